#pragma once

#include <string>
#include <string_view>

namespace orbelan::framework {

enum class TitleOrder {
    Toggle,    // ascending, or descending when already ascending by that field
    Ascending, // always ascending, no direction written
};

// The text of a list's query sorted by `fieldName`: cut at the first order
// marker, or, without one, wrapped as "SELECT * FROM (...) X"; then the
// marker line and the order line.
std::string titleSortedText(std::string_view sql, std::string_view fieldName, TitleOrder order);

} // namespace orbelan::framework
