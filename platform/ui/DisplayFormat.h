#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <string_view>
#include <utility>
#include <vector>

namespace orbelan::db {
class Query;
}

namespace orbelan::ui {

// A number through a display format ("#0.000", ",0.00", "##0.00 %",
// " ,0.00%;-,0.00%", ";; "), with the separators of the session's locale
// (Brazil's: 1.234,50). Up to three sections separated by ';': positive (and
// the default), negative, zero.
// In a section "0" is a digit always shown, "#" a digit shown when
// significant, "," anywhere in the integer part groups thousands, "." is the
// decimal point; characters before and after the digits are shown as they
// stand. The value is rounded half away from zero to the section's decimals;
// integer digits beyond the section are shown whole. A negative value in a
// format without a negative section gets a '-' after the leading characters.
// An empty negative or zero section falls back to the first; an empty first
// section shows the value in the general format (15 significant digits); a
// section without digits shows only its characters.
QString formatFloat(const QString& format, const db::Decimal& value);
QString formatFloat(const QString& format, double value);

// The general format: up to 15 significant digits, the session's decimal
// separator, no grouping.
QString generalNumberText(double value);

// Field name and display format.
using DisplayFormats = std::vector<std::pair<std::string_view, std::string_view>>;
// Gives the open query's fields their display formats, in order (a later
// row for the same field wins); names match without regard to letter case,
// and a field the query lacks is skipped.
void setDisplayFormats(db::Query& query, const DisplayFormats& formats);

} // namespace orbelan::ui
