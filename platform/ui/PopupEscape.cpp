#include "platform/ui/PopupEscape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace orbelan::ui {

namespace {

// Before a key reaches a shortcut, Qt offers it to the focused widget as a
// shortcut override; accepting it for Esc while a pop-up is open sends the
// key to the pop-up, which closes itself.
class PopupEscapeFilter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !QApplication::activePopupWidget())
            return false;
        if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        event->accept();
        return true;
    }

    QPointer<QCoreApplication> installedOn;
};

} // namespace

void giveEscapeToPopups()
{
    // Static, so that it leaves with the library; the application forgets a
    // filter that is gone.
    static PopupEscapeFilter filter;
    QCoreApplication* application = QCoreApplication::instance();
    if (!application || filter.installedOn == application)
        return;
    application->installEventFilter(&filter);
    filter.installedOn = application;
}

} // namespace orbelan::ui
