/*
 * Quotes identifiers for SQL and rewrites the tail of a marked statement to sort by one field,
 * working on a copy of the lines that is assigned back at the end.
 */
#include "framework/MarkerSort.h"

#include <string>
#include <vector>

namespace orbelan::framework {

std::string quotedName(std::string_view name)
{
    std::string quoted = "\"";
    for (char c : name) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

void markerSort(db::SqlLines& sql, std::string_view fieldName)
{
    std::vector<std::string> lines = sql.lines();
    std::size_t marker = 0;
    // Stops at index 1, which leaves 0 free to mean that no marker was found.
    for (std::size_t i = lines.size(); i-- > 1;) {
        if (lines[i].find(kClausulaOrderBy) != std::string::npos) {
            marker = i;
            break;
        }
    }
    if (marker > 0)
        lines.resize(marker);
    else
        lines.emplace_back(kClausulaWhere);
    lines.emplace_back(kClausulaOrderBy);
    lines.push_back("ORDER BY " + quotedName(fieldName));
    sql.assign(std::move(lines));
}

} // namespace orbelan::framework
