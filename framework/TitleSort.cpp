/*
 * Rewrites a query's text so that it sorts by one field, keeping the last direction in the text
 * itself.
 */
#include "framework/TitleSort.h"

#include "framework/MarkerSort.h"

namespace orbelan::framework {

namespace {

constexpr std::string_view kAscending = " ASC /* ORDER ASC */";
constexpr std::string_view kDescending = " DESC /* ORDER DESC */";

std::string direction(std::string_view sql, const std::string& quoted, TitleOrder order)
{
    // Toggle reads the old text: without this field's ascending clause it writes ASC, with it
    // DESC, and after DESC it finds no ascending clause and writes ASC again.
    if (order == TitleOrder::Ascending)
        return {};
    const std::string ascending = "ORDER BY " + quoted + std::string(kAscending);
    return std::string(sql.find(ascending) != std::string_view::npos ? kDescending : kAscending);
}

} // namespace

std::string titleSortedText(std::string_view sql, std::string_view fieldName, TitleOrder order)
{
    const std::string quoted = quotedName(fieldName);
    const std::string dir = direction(sql, quoted, order);
    const auto marker = sql.find(kClausulaOrderBy);
    // Cutting at the marker drops the previous order, so repeated sorts do not nest another
    // SELECT.
    std::string text = marker != std::string_view::npos ? std::string(sql.substr(0, marker))
                                                          : "SELECT * FROM (" + std::string(sql) + ") X";
    if (!text.empty() && text.back() != '\n')
        text += '\n';
    return text + std::string(kClausulaOrderBy) + "\nORDER BY " + quoted + dir;
}

} // namespace orbelan::framework
