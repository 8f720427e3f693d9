/*
 * Routes exceptions that escape an event handler to one handler shared by the whole process.
 * notify() catches whatever is thrown during delivery, handleCurrentException() rethrows it to
 * learn its type, and dispatch() calls the installed handler, a message box unless
 * setErrorHandler() put another in its place.
 */
#include "platform/ui/ErrorGuard.h"

#include "platform/SilentAbort.h"
#include "platform/ui/Dialogs.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <stdexcept>

namespace orbelan::ui {

namespace {

void showError(const std::exception& error)
{
    showMessageBox(QString::fromUtf8(error.what()), QGuiApplication::applicationDisplayName(), BoxIcon::Error);
}

ErrorHandler& installed()
{
    static ErrorHandler handler = showError;
    return handler;
}

void dispatch(const std::exception& error)
{
    const ErrorHandler handler = installed(); // the handler may replace itself
    try {
        handler(error);
    } catch (const SilentAbort&) {
    } catch (const std::exception& failure) {
        qCritical("the error handler failed: %s", failure.what());
    } catch (...) {
        qCritical("the error handler failed");
    }
}

} // namespace

ErrorHandler setErrorHandler(ErrorHandler handler)
{
    if (!handler)
        handler = showError;
    std::swap(installed(), handler);
    return handler;
}

void handleCurrentException() noexcept
{
    try {
        // Rethrows the exception in flight so that the clauses below can sort it by type; outside
        // a catch block this would end the program.
        throw;
    } catch (const SilentAbort&) {
    } catch (const std::exception& error) {
        dispatch(error);
    } catch (...) {
        dispatch(std::runtime_error("unknown error"));
    }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        handleCurrentException();
        // False tells Qt that the event was not handled.
        return false;
    }
}

} // namespace orbelan::ui
