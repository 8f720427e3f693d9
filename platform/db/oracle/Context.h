#pragma once

#include "platform/db/oracle/Syntax.h"

#include <optional>
#include <string>

namespace orbelan::db::oracle {

// State shared by the passes over one statement.
struct Context {
    int derivedTables = 0; // aliases made up for unaliased sub-selects
    int hierarchies = 0;   // WITH RECURSIVE names made up for CONNECT BY
    bool window = false;   // inside OVER (...): frame words are keywords
    // PostgreSQL text for LEVEL inside a CONNECT BY query, unset elsewhere.
    std::optional<std::string> level;
};

} // namespace orbelan::db::oracle
