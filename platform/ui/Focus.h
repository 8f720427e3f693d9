#pragma once

#include <QCursor>
#include <QGuiApplication>

class QWidget;

namespace orbelan::ui {

// Brings every tab page that holds `control` to the front, outermost first,
// then gives it the focus.
void focusControl(QWidget& control);

// The hourglass cursor for the lifetime of this object.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace orbelan::ui
