/*
 * Converts database rows and texts into the JSON values the notices carry. rowToJson walks the
 * fields of the current row, fieldValue picks a form by column type, and floating and decimal
 * columns pass through jsonNumber so that whole values lose their decimals. A column of unknown
 * type raises an error instead of being left out.
 */
#include "webhooks/RowJson.h"

#include <QString>

#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>

namespace orbelan::webhooks {

namespace {

using nlohmann::ordered_json;

std::string twoDigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string timeText(const db::DateTime& value)
{
    return twoDigits(value.hour()) + ":" + twoDigits(value.minute()) + ":" + twoDigits(value.second());
}

// One array element per byte; an empty blob gives [].
ordered_json bytes(const db::Blob& blob)
{
    ordered_json array = ordered_json::array();
    for (const auto byte : blob)
        array.push_back(byte);
    return array;
}

ordered_json fieldValue(const db::Field& field)
{
    // Consulted for decimal, date and time columns, which become JSON null; for the other types
    // the field's own accessor decides what a null yields.
    const bool null = field.isNull();
    switch (field.type()) {
    case db::FieldType::String:
        return field.asString();
    case db::FieldType::Integer:
    case db::FieldType::LargeInt:
        return field.asInteger();
    case db::FieldType::Float:
        return jsonNumber(field.asFloat());
    case db::FieldType::Bcd:
        return null ? ordered_json() : jsonNumber(field.asFloat());
    case db::FieldType::Date:
        return null ? ordered_json() : ordered_json(field.asDateTime().toDateString());
    case db::FieldType::Time:
        return null ? ordered_json() : ordered_json(timeText(field.asDateTime()));
    case db::FieldType::DateTime:
        return null ? ordered_json() : ordered_json(field.asDateTime().toDateString() + " " + timeText(field.asDateTime()));
    case db::FieldType::Boolean:
        return field.asBoolean();
    case db::FieldType::Blob:
        return bytes(field.asBlob());
    case db::FieldType::Unknown:
        break;
    }
    throw std::runtime_error("Cannot find type for field \"" + field.name() + "\"");
}

} // namespace

ordered_json jsonNumber(double value)
{
    constexpr double limit = 9007199254740992.0; // 2^53: every integer below is exact
    // The library writes the double 12.0 as "12.0", so it is turned into the integer 12, while
    // 12.5 stays a double. The tests also keep NaN, infinities and values too large for the
    // integer type out of the cast.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < limit)
        return static_cast<std::int64_t>(value);
    return value;
}

double numberOf(const std::string& text)
{
    bool ok = false;
    // Blanks around the number are accepted and the decimal sign is the point whatever the locale:
    // " 1.5 " gives 1.5, while "1,5" and "" give 0.
    const double value = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok ? value : 0;
}

ordered_json jsonNumber(const std::string& text)
{
    return jsonNumber(numberOf(text));
}

ordered_json rowToJson(const db::Query& query)
{
    ordered_json row = ordered_json::object();
    for (int i = 0; i < query.fieldCount(); ++i) {
        const db::Field& field = query.field(i);
        // A new name is appended, which keeps the column order; names that differ only in case
        // share one member, and the later value stays.
        row[QString::fromStdString(field.name()).toLower().toStdString()] = fieldValue(field);
    }
    return row;
}

} // namespace orbelan::webhooks
