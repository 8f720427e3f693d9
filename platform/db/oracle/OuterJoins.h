#pragma once

#include "platform/db/oracle/Context.h"
#include "platform/db/oracle/Queries.h"

namespace orbelan::db::oracle {

struct JoinedFrom {
    Nodes from;                  // FROM body with explicit joins
    std::vector<Nodes> remaining; // conditions left for WHERE
};

bool hasOuterJoinMark(const Nodes& condition);

// Oracle (+) conditions to LEFT JOINs: each optional table joins after every
// table its conditions name; conditions without (+) stay in WHERE.
JoinedFrom outerJoins(const std::vector<FromItem>& items, const std::vector<Nodes>& conditions, Context& context);

} // namespace orbelan::db::oracle
