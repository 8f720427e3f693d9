#include "platform/ui/ExitCheck.h"

#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace orbelan::ui {

namespace {

constexpr const char* kHolderName = "orbelan_exit_check";

// Focus changes made while a Quiet lives run no check (the messages a check
// shows move the focus too).
int quietDepth = 0;

struct Quiet {
    Quiet() { ++quietDepth; }
    ~Quiet() { --quietDepth; }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;
};

class Holder;

Holder* holderOf(const QWidget& control)
{
    return control.findChild<Holder*>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly);
}

// The control with a check that holds the focus in `focus` (itself, or the
// compound control it is part of).
QWidget* checkedControl(QWidget* focus);

// Holds a control's check as its child and watches the application's focus
// changes for it, so that check and watch die with the control: nothing of
// the library stays in the application object.
class Holder : public QObject {
public:
    Holder(QWidget& control, ExitCheck check) : QObject(&control), check(std::move(check))
    {
        setObjectName(QLatin1String(kHolderName));
        connect(qApp, &QApplication::focusChanged, this, &Holder::focusChanged);
    }

    ExitCheck check;

private:
    void focusChanged(QWidget* old, QWidget* now)
    {
        if (quietDepth || !old || !now || old->window() != now->window())
            return;
        QPointer<QWidget> control = checkedControl(old);
        if (control != parent() || control == now || control->isAncestorOf(now))
            return;
        const ExitCheck run = check;
        Quiet quiet;
        try {
            run();
        } catch (...) {
            handleCurrentException();
            if (control)
                control->setFocus(Qt::OtherFocusReason);
        }
    }
};

QWidget* checkedControl(QWidget* focus)
{
    for (QWidget* w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const Holder* holder = holderOf(*w); holder && holder->check)
            return w;
    return nullptr;
}

} // namespace

void setExitCheck(QWidget& control, ExitCheck check)
{
    if (Holder* holder = holderOf(control))
        holder->check = std::move(check);
    else
        new Holder(control, std::move(check));
}

ExitCheck takeExitCheck(QWidget& control)
{
    Holder* holder = holderOf(control);
    if (!holder)
        return {};
    ExitCheck check = std::move(holder->check);
    delete holder;
    return check;
}

bool hasExitCheck(const QWidget& control)
{
    const Holder* holder = holderOf(control);
    return holder && holder->check;
}

void takeFocusAway(QWidget& window)
{
    QPointer<QWidget> control = checkedControl(window.focusWidget());
    const Quiet quiet;
    window.setFocus(Qt::OtherFocusReason);
    if (!control)
        return;
    const ExitCheck check = holderOf(*control)->check;
    try {
        check();
    } catch (...) {
        if (control)
            control->setFocus(Qt::OtherFocusReason);
        throw;
    }
}

} // namespace orbelan::ui
