#pragma once

#include "platform/db/SqlLines.h"

#include <string_view>

namespace orbelan::framework {

// Rewrites the text to order by `fieldName`, ascending: drops the last ORDER
// BY marker line after the first line and everything after it (or, without
// one, appends the WHERE marker), then appends the ORDER BY marker and
// ORDER BY "fieldName" (TitleSort.h has the markers).
void markerSort(db::SqlLines& sql, std::string_view fieldName);

} // namespace orbelan::framework
