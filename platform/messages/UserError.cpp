/*
 * Joins a message for the user with the technical detail behind it, and reads that detail back
 * from a caught exception.
 */
#include "platform/messages/UserError.h"

namespace orbelan {

UserError::UserError(const std::string& message, std::string detail)
    : std::runtime_error(message), detail_(std::move(detail))
{
}

// The translation is chosen here, at construction, so a later change of the session's language
// does not alter the error.
UserError::UserError(const UserText& text, std::initializer_list<std::string_view> arguments, std::string detail)
    : UserError(localized(text, arguments), std::move(detail))
{
}

UserError UserError::prefixed(std::string_view prefix, const std::exception& cause)
{
    const auto* own = dynamic_cast<const UserError*>(&cause);
    return UserError(std::string(prefix) + cause.what(), own ? own->detail() : std::string());
}

std::string technicalText(const std::exception& error)
{
    const auto* own = dynamic_cast<const UserError*>(&error);
    return own && !own->detail().empty() ? own->detail() : std::string(error.what());
}

} // namespace orbelan
