#pragma once

#include <QSize>

class QWidget;

namespace orbelan::ui {

// Gives a top-level window its opening size: `preferred`, or less where the
// screen it opens on is smaller (its frame included), centred on that screen.
void fitToScreen(QWidget& window, QSize preferred);

} // namespace orbelan::ui
