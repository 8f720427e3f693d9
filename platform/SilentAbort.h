#pragma once

#include <exception>

namespace orbelan {

// Ends an operation that has already told the user why: every error handler
// lets it pass unseen. It is a std::exception so that handlers that catch
// every error catch it too, as they must.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

} // namespace orbelan
