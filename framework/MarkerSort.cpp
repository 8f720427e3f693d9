#include "framework/MarkerSort.h"

#include "framework/TitleSort.h"

#include <string>
#include <vector>

namespace orbelan::framework {

void markerSort(db::SqlLines& sql, std::string_view fieldName)
{
    std::vector<std::string> lines = sql.lines();
    std::size_t marker = 0;
    for (std::size_t i = lines.size(); i-- > 1;) {
        if (lines[i].find(kOrderByMarker) != std::string::npos) {
            marker = i;
            break;
        }
    }
    if (marker > 0)
        lines.resize(marker);
    else
        lines.emplace_back(kWhereMarker);
    lines.emplace_back(kOrderByMarker);
    lines.push_back("ORDER BY " + quotedFieldName(fieldName));
    sql.assign(std::move(lines));
}

} // namespace orbelan::framework
