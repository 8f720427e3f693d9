#pragma once

#include "platform/db/Value.h"

namespace orbelan::db {
class Database;
}

namespace orbelan::framework {

// The user's insert, update and delete rights as the server's session
// package gives them; each flag is true when the right is denied.
struct UserRights {
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};

inline constexpr const char* kRightsSql =
    "SELECT NVL(ZORPA.pkg_ZORPA.get_NO_INSERT,0) NO_INSERT, NVL(ZORPA.pkg_ZORPA.get_NO_UPDATE,0) NO_UPDATE, "
    "NVL(ZORPA.pkg_ZORPA.get_NO_DELETE,0) NO_DELETE from DUAL";

// Only exactly 1 denies; any other value, and null, grants.
bool deniesRight(const db::Value& value);

// Runs the rights query on `database`; its errors reach the caller.
UserRights readUserRights(db::Database& database);

} // namespace orbelan::framework
