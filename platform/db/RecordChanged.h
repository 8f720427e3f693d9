#pragma once

namespace orbelan::db {

class Query;

// Whether the current record of a query differs from what was read: while
// editing, a field whose text changed; while inserting, a field with a
// value; in any state, a modified BLOB. False for no query, a closed one or
// one without a current row.
bool recordChanged(const Query* query);

} // namespace orbelan::db
