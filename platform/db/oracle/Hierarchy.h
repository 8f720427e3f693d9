#pragma once

#include "platform/db/oracle/Context.h"
#include "platform/db/oracle/Queries.h"

namespace orbelan::db::oracle {

struct HierarchySource {
    Nodes from;                   // FROM body, joins included
    std::vector<FromItem> items;  // its tables
    std::vector<Nodes> joins;     // WHERE conditions applied before the hierarchy
    Nodes startWith;              // may be empty: every row is a root
    Nodes connectBy;
    std::size_t position = 0;
    bool ordered = false;         // the query has its own ORDER BY
};

struct HierarchyPlan {
    Nodes with;    // WITH RECURSIVE ... CYCLE ..., placed before SELECT
    Nodes from;    // FROM body of the outer query
    Nodes filter;  // drops the rows that would close a cycle; empty for a walk without PRIOR
    std::string level;
};

// CONNECT BY as WITH RECURSIVE, in Oracle's order: joins, then the hierarchy,
// then the remaining WHERE conditions on its rows. Each row of the recursion
// carries the joined tables' rows whole, and the outer query unpacks them
// under their own names, so its select list and conditions stay as written.
HierarchyPlan hierarchy(const HierarchySource& source, Context& context);

} // namespace orbelan::db::oracle
