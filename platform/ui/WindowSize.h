#pragma once

#include <QSize>

class QScreen;
class QWidget;

namespace orbelan::ui {

// The screen the user works on: the active window's, else the modal
// window's on top, else the primary screen.
QScreen* screenInUse();

// Gives a top-level window its opening size: `preferred`, or less where the
// screen in use is smaller (its frame included), centred on that screen.
void fitToScreen(QWidget& window, QSize preferred);

// Centres a top-level window without a frame on the screen in use.
void centreOnScreen(QWidget& window);

} // namespace orbelan::ui
