#pragma once

#include "platform/messages/UserText.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orbelan {

// An error whose message (what()) is meant for the person using the program:
// where the library words it, it says in the session's language what
// happened and what to do. detail() keeps the technical text for developers
// and logs (what a library or the operating system reported); the error
// window offers it as technical information.
class UserError : public std::runtime_error {
public:
    explicit UserError(const std::string& message, std::string detail = {});
    // `text` in the session's language with its arguments.
    UserError(const UserText& text, std::initializer_list<std::string_view> arguments, std::string detail = {});

    const std::string& detail() const noexcept { return detail_; }

    // `prefix` followed by the message of `cause`, keeping its detail: for
    // the system's own texts that name an error after them.
    static UserError prefixed(std::string_view prefix, const std::exception& cause);

private:
    std::string detail_;
};

// What developers read of `error`: the detail of a UserError that has one,
// else its message.
std::string technicalText(const std::exception& error);

} // namespace orbelan
