#include "platform/ui/WindowSize.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace orbelan::ui {

namespace {

// Room left around the window for its title bar and frame.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 48;

} // namespace

void fitToScreen(QWidget& window, QSize preferred)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(preferred);
        return;
    }
    const QRect available = screen->availableGeometry();
    const QSize size(std::min(preferred.width(), available.width() - FrameWidth),
                     std::min(preferred.height(), available.height() - FrameHeight));
    window.resize(size);
    window.move(available.x() + (available.width() - size.width()) / 2,
                available.y() + (available.height() - size.height() - FrameHeight + FrameWidth) / 2);
}

} // namespace orbelan::ui
