#pragma once

#include "platform/db/Query.h"

#include <nlohmann/json.hpp>

#include <string>

namespace orbelan::webhooks {

// The current row of a query as a JSON object: one member per field, in the
// query's column order, named by the field name in lower case, its value by
// the field's type.
nlohmann::ordered_json rowToJson(const db::Query& query);

// A number as the notices write it: an integral value without decimals.
nlohmann::ordered_json jsonNumber(double value);
// The number a text holds (jsonNumber), 0 when it holds none.
nlohmann::ordered_json jsonNumber(const std::string& text);
// A text as a number, 0 when it is not one.
double numberOf(const std::string& text);

} // namespace orbelan::webhooks
