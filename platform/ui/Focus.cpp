/*
 * Walks up from a control to its window, noting each tab page on the way, then shows those pages
 * and sets the focus.
 */
#include "platform/ui/Focus.h"

#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>
#include <vector>

namespace orbelan::ui {

void focusControl(QWidget& control)
{
    // A tab page's parent is the tab widget's stack.
    std::vector<std::pair<QTabWidget*, QWidget*>> pages;
    for (QWidget* w = &control; w && !w->isWindow(); w = w->parentWidget()) {
        auto* stack = qobject_cast<QStackedWidget*>(w->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (tabs && tabs->indexOf(w) >= 0)
            pages.emplace_back(tabs, w);
    }
    // The walk found the innermost page first, so going backwards shows the outermost first.
    for (auto it = pages.rbegin(); it != pages.rend(); ++it)
        it->first->setCurrentWidget(it->second);
    control.setFocus(Qt::OtherFocusReason);
}

} // namespace orbelan::ui
