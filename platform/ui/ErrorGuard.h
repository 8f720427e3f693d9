#pragma once

#include <QApplication>
#include <QObject>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace orbelan::ui {

// Receives every error that escapes an event handler of the library's windows.
using ErrorHandler = std::function<void(const std::exception&)>;

// Installs `handler` and returns the previous one; an empty handler restores
// the default, which shows the error's text in an error message box.
ErrorHandler setErrorHandler(ErrorHandler handler);

// Hands the exception being handled to the error handler; call inside a catch
// block. A SilentAbort is dropped unseen; an error raised by the handler
// itself is logged and dropped. Never throws.
void handleCurrentException() noexcept;

// Runs `action`; whatever it throws goes to handleCurrentException().
template <class Action>
void guard(Action&& action) noexcept
{
    try {
        std::invoke(std::forward<Action>(action));
    } catch (...) {
        handleCurrentException();
    }
}

namespace detail {

// Calls `f` with as many of the leading arguments as it accepts, as a Qt slot
// may take fewer arguments than its signal.
template <class F, class Tuple, std::size_t... I>
void invokeLeading(F& f, Tuple&& args, std::index_sequence<I...>)
{
    if constexpr (std::is_invocable_v<F&, std::tuple_element_t<I, std::remove_reference_t<Tuple>>...>)
        std::invoke(f, std::get<I>(std::forward<Tuple>(args))...);
    else if constexpr (sizeof...(I) > 0)
        invokeLeading(f, std::forward<Tuple>(args), std::make_index_sequence<sizeof...(I) - 1>{});
    else
        static_assert(sizeof...(I) > 0, "the slot cannot be called with the signal's arguments");
}

} // namespace detail

// A callable that runs the wrapped one under guard().
template <class F>
class Guarded {
public:
    explicit Guarded(F f) : f_(std::move(f)) {}

    template <class... Args>
    void operator()(Args&&... args)
    {
        guard([&] {
            detail::invokeLeading(f_, std::forward_as_tuple(std::forward<Args>(args)...),
                                  std::index_sequence_for<Args...>{});
        });
    }

private:
    F f_;
};

template <class F>
Guarded<std::decay_t<F>> guarded(F&& f)
{
    return Guarded<std::decay_t<F>>(std::forward<F>(f));
}

// Connects `signal` to a guarded functor, alive while `context` is.
template <class Sender, class Signal, class Slot>
    requires(!std::is_member_function_pointer_v<std::decay_t<Slot>>)
QMetaObject::Connection guardedConnect(const Sender* sender, Signal signal, const QObject* context, Slot&& slot)
{
    return QObject::connect(sender, signal, context, guarded(std::forward<Slot>(slot)));
}

// Connects `signal` to a guarded member function of `receiver`.
template <class Sender, class Signal, class Receiver, class Method>
    requires std::is_member_function_pointer_v<Method>
QMetaObject::Connection guardedConnect(const Sender* sender, Signal signal, Receiver* receiver, Method method)
{
    return QObject::connect(sender, signal, receiver, guarded(std::bind_front(method, receiver)));
}

// An application object for hosts that let the library create it: events
// whose handlers throw end in the error handler instead of the event loop.
class GuardedApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace orbelan::ui
