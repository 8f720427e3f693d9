#include "platform/ui/ExitCheck.h"

#include "platform/ui/ErrorGuard.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace orbelan::ui {

namespace {

constexpr const char* kHolderName = "orbelan_exit_check";

// Holds a control's check as its child, so that both die together.
class Holder : public QObject {
public:
    Holder(QWidget& control, ExitCheck check) : QObject(&control), check(std::move(check))
    {
        setObjectName(QLatin1String(kHolderName));
    }
    ExitCheck check;
};

Holder* holderOf(const QWidget& control)
{
    return control.findChild<Holder*>(QLatin1String(kHolderName), Qt::FindDirectChildrenOnly);
}

// The control with a check that holds the focus in `focus` (itself, or the
// compound control it is part of).
QWidget* checkedControl(QWidget* focus)
{
    for (QWidget* w = focus; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (const Holder* holder = holderOf(*w); holder && holder->check)
            return w;
    return nullptr;
}

// Watches the application's focus changes and runs the checks.
class Watcher : public QObject {
public:
    Watcher()
    {
        connect(qApp, &QApplication::focusChanged, this, &Watcher::focusChanged);
    }

    // Focus changes made while this lives run no check.
    struct Quiet {
        explicit Quiet(Watcher& watcher) : watcher(watcher), before(watcher.quiet_) { watcher.quiet_ = true; }
        ~Quiet() { watcher.quiet_ = before; }
        Watcher& watcher;
        bool before;
    };

private:
    void focusChanged(QWidget* old, QWidget* now)
    {
        if (quiet_ || !old || !now || old->window() != now->window())
            return;
        QPointer<QWidget> control = checkedControl(old);
        if (!control || control == now || control->isAncestorOf(now))
            return;
        const ExitCheck check = holderOf(*control)->check;
        Quiet quiet(*this); // messages the check shows move the focus too
        try {
            check();
        } catch (...) {
            handleCurrentException();
            if (control)
                control->setFocus(Qt::OtherFocusReason);
        }
    }

    bool quiet_ = false;
};

Watcher& watcher()
{
    static QPointer<Watcher> instance; // lives as long as the application object
    if (!instance) {
        instance = new Watcher;
        instance->setParent(qApp);
    }
    return *instance;
}

} // namespace

void setExitCheck(QWidget& control, ExitCheck check)
{
    watcher();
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
    Watcher::Quiet quiet(watcher());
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
