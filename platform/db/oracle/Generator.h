#pragma once

#include "platform/db/oracle/Syntax.h"

#include <string>
#include <vector>

namespace orbelan::db::oracle {

struct GeneratedSql {
    std::string sql;
    std::vector<std::string> parameters; // bind name of $1..$n, upper case; a name may repeat
};

// PostgreSQL text of a rewritten statement; binds are numbered in order of
// first appearance, one number per name whatever its letter case, except
// for binds marked to have a number of their own.
GeneratedSql generate(const Nodes& nodes);

} // namespace orbelan::db::oracle
