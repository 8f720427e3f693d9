/*
 * Keeps a fetched row as one string plus an array of end offsets, and turns a column into a typed
 * Value when at() first asks for it. The two top bits of each offset carry the NULL and ready
 * flags, so an offset is masked before it is used as a position. Parsed values stay in values_,
 * where set() also writes, so later reads find either kind the same way. The const readers fill
 * mutable members, so threads sharing a row must take turns even for reading.
 */
#include "platform/db/RowValues.h"

#include "platform/db/Errors.h"

#include <charconv>
#include <string_view>

namespace orbelan::db {

namespace {

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Value parseBytea(std::string_view text)
{
    Blob bytes;
    if (text.size() >= 2 && text[0] == '\\' && text[1] == 'x') {
        bytes.reserve((text.size() - 2) / 2);
        for (std::size_t i = 2; i + 1 < text.size(); i += 2)
            bytes.push_back(static_cast<std::uint8_t>(hexDigit(text[i]) * 16 + hexDigit(text[i + 1])));
    } else {
        bytes.assign(text.begin(), text.end());
    }
    return Value(std::move(bytes));
}

} // namespace

Value parseServerValue(std::string_view text, FieldType type)
{
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt: {
        long long v = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text must be used up: "12a" stops early and a number beyond long long sets an
        // error, and both end up kept as text.
        if (error == std::errc() && end == text.data() + text.size())
            return Value(v);
        break;
    }
    case FieldType::Float:
    case FieldType::Bcd: {
        // Exactly as the server wrote it; only NaN and the infinities,
        // which a decimal does not hold, as a double.
        if (auto decimal = Decimal::parse(text))
            return Value(std::move(*decimal));
        double v = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (error == std::errc() && end == text.data() + text.size())
            return Value(v);
        break;
    }
    case FieldType::Boolean:
        return Value(text == "t");
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        std::string_view t = text;
        // timestamptz: drop the zone offset ("...:SS-03", "...+05:30")
        if (t.size() > 19) {
            // Position 19 is just past "YYYY-MM-DD HH:MM:SS", so the hyphens of the date are not
            // taken for a zone: "2024-03-05 10:20:30.5-03" is cut to "2024-03-05 10:20:30.5".
            std::size_t zone = t.find_first_of("+-", 19);
            if (zone != std::string_view::npos)
                t = t.substr(0, zone);
        }
        if (auto parsed = DateTime::parse(t))
            return Value(*parsed);
        break;
    }
    case FieldType::Blob:
        return parseBytea(text);
    case FieldType::Unknown:
    case FieldType::String:
        break;
    }
    return Value(text);
}

RowValues::RowValues(std::size_t columns)
    : ends_(columns, nullFlag | readyFlag), values_(columns)
{
}

RowValues::RowValues(const PGresult* result, int index)
{
    const int columns = PQnfields(result);
    ends_.resize(static_cast<std::size_t>(columns));
    std::size_t length = 0;
    for (int i = 0; i < columns; ++i) {
        length += static_cast<std::size_t>(PQgetlength(result, index, i));
        // Offsets have 30 bits, at most 1073741823; a larger one would spill into the flag bits.
        if (length > endMask)
            throw DatasetError("A row of 1 GB or more cannot be held");
        ends_[i] = static_cast<std::uint32_t>(length);
    }
    text_.reserve(length);
    for (int i = 0; i < columns; ++i) {
        // text_ ends where the previous column ended, so lengths 3, 0, 2 (ends 3, 3, 5) come back
        // as 3-0, 3-3 and 5-3. The flag may be set only after this subtraction.
        const std::size_t size = ends_[i] - text_.size();
        if (size == 0 && PQgetisnull(result, index, i)) // only an empty value can be NULL
            ends_[i] |= nullFlag;
        else
            text_.append(PQgetvalue(result, index, i), size);
    }
}

void RowValues::prepare() const
{
    if (values_.empty())
        values_.resize(ends_.size());
}

std::string_view RowValues::textOf(std::size_t column) const
{
    const std::uint32_t start = column == 0 ? 0 : ends_[column - 1] & endMask;
    return std::string_view(text_).substr(start, (ends_[column] & endMask) - start);
}

const Value& RowValues::at(std::size_t column, FieldType type) const
{
    prepare();
    if (!parsed(column)) {
        // Set for NULL too, whose slot keeps its default Value. From here on `type` no longer
        // matters for this column.
        ends_[column] |= readyFlag;
        if (!(ends_[column] & nullFlag))
            values_[column] = parseServerValue(textOf(column), type);
    }
    return values_[column];
}

double RowValues::floatAt(std::size_t column, FieldType type) const
{
    // A column already parsed or set must skip the text, which may be out of date.
    if ((type == FieldType::Float || type == FieldType::Bcd) && !(ends_[column] & nullFlag) && !parsed(column)) {
        // The nearest double to the server's digits, as the decimal would give.
        const std::string_view text = textOf(column);
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size())
            return value == 0 ? 0.0 : value; // a decimal zero has no sign
    }
    return at(column, type).toFloat();
}

// Leaves the old text and NULL flag in place; the ready flag makes the readers pass over both.
void RowValues::set(std::size_t column, Value value)
{
    prepare();
    values_[column] = std::move(value);
    ends_[column] |= readyFlag;
}

} // namespace orbelan::db
