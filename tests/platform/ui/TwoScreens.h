#pragma once

#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <memory>

namespace orbelan::ui::testing {

// The window the user works in, on `screen`: shown and active.
inline std::unique_ptr<QDialog> activeWindowOn(QScreen& screen)
{
    auto window = std::make_unique<QDialog>();
    window->setScreen(&screen);
    window->setGeometry(QRect(screen.geometry().topLeft() + QPoint(40, 40), QSize(600, 400)));
    window->show();
    QApplication::setActiveWindow(window.get());
    return window;
}

} // namespace orbelan::ui::testing
