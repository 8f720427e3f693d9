#pragma once

#include "platform/db/SqlLines.h"

#include <string_view>

namespace orbelan::framework {

// Marker lines of a query whose filter or order the user may change.
inline constexpr std::string_view kClausulaWhere = "/* Clausula WHERE */";
inline constexpr std::string_view kClausulaOrderBy = "/* Clausula ORDER BY */";

// Rewrites the text to order by `fieldName`, ascending: drops the last ORDER
// BY marker line after the first line and everything after it (or, without
// one, appends the WHERE marker), then appends the ORDER BY marker and
// ORDER BY "fieldName".
void markerSort(db::SqlLines& sql, std::string_view fieldName);

// `name` in double quotes, a quote inside it doubled.
std::string quotedName(std::string_view name);

} // namespace orbelan::framework
