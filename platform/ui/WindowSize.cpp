/*
 * Places windows inside the available area of the screen the user is on. Both placing functions
 * ask screenInUse first; without a screen, fitToScreen only resizes and centreOnScreen does
 * nothing.
 */
#include "platform/ui/WindowSize.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace orbelan::ui {

namespace {

// Room left around the window for its title bar and frame.
constexpr int FrameWidth = 16;
constexpr int FrameHeight = 48;

} // namespace

QScreen* screenInUse()
{
    for (const QWidget* window : {QApplication::activeWindow(), QApplication::activeModalWidget()})
        if (window && window->screen())
            return window->screen();
    return QGuiApplication::primaryScreen();
}

void fitToScreen(QWidget& window, QSize preferred)
{
    QScreen* screen = screenInUse();
    if (!screen) {
        window.resize(preferred);
        return;
    }
    window.setScreen(screen);
    const QRect available = screen->availableGeometry();
    // resize does not count the frame, so its room comes off the limit: in an area of 1366 x 768,
    // a preferred 1400 x 700 becomes 1350 x 700.
    const QSize size(std::min(preferred.width(), available.width() - FrameWidth),
                     std::min(preferred.height(), available.height() - FrameHeight));
    window.resize(size);
    // With those numbers the offsets are 8 and 18; vertically 48 - 16 = 32 is first taken off the
    // free height.
    window.move(available.x() + (available.width() - size.width()) / 2,
                available.y() + (available.height() - size.height() - FrameHeight + FrameWidth) / 2);
}

void centreOnScreen(QWidget& window)
{
    QScreen* screen = screenInUse();
    if (!screen)
        return;
    window.setScreen(screen);
    const QRect available = screen->availableGeometry();
    // Uses the window's present size, so the window must be sized before this call.
    window.move(available.x() + (available.width() - window.width()) / 2,
                available.y() + (available.height() - window.height()) / 2);
}

} // namespace orbelan::ui
