#pragma once

#include <functional>

class QWidget;

namespace orbelan::ui {

// The exit check of a control: it runs when the focus leaves the control for
// another control of the same window. When it throws, the error goes to the
// error handler and the focus returns to the control, as if it never left.
// The check dies with the control.
using ExitCheck = std::function<void()>;

void setExitCheck(QWidget& control, ExitCheck check);
// Removes the control's check and returns it (empty when it had none).
ExitCheck takeExitCheck(QWidget& control);
bool hasExitCheck(const QWidget& control);

// Takes the focus away from the window's focused control so that its exit
// check runs now. When the check throws, the control gets the focus back and
// the error reaches the caller.
void takeFocusAway(QWidget& window);

} // namespace orbelan::ui
