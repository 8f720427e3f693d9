/*
 * Maps PostgreSQL column types to the dataset layer's field types and converts single values
 * between kinds, with date and time parsing and printing alongside. A field type leads to a
 * storage kind, and convertedTo uses that kind to pick one of the toXxx conversions, each of which
 * switches on the kind currently held. Text goes through the small parsing helpers at the top,
 * which accept a form only if it is used up to its end. Failed conversions throw ConversionError,
 * while DateTime::parse returns an empty optional and leaves the throwing to its caller. Nothing
 * here keeps mutable shared state.
 */
#include "platform/db/Value.h"

#include "platform/db/Decimal.h"
#include "platform/db/Errors.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace orbelan::db {

namespace {

using namespace std::chrono;

// PostgreSQL type OIDs (pg_type.dat) and the field type each maps onto.
// numeric is decided by its declared precision and scale (fieldTypeOf).
struct TypeRow {
    Oid oid;
    FieldType type;
};
constexpr Oid numericOid = 1700;
// Searched from start to end by fieldTypeOf, so the order of rows carries no meaning. A type
// without a row is treated as a string.
constexpr TypeRow typeTable[] = {
    {16, FieldType::Boolean},   {17, FieldType::Blob},      {18, FieldType::String},
    {19, FieldType::String},    {20, FieldType::LargeInt},  {21, FieldType::Integer},
    {23, FieldType::Integer},   {25, FieldType::String},    {26, FieldType::LargeInt},
    {700, FieldType::Float},    {701, FieldType::Float},    {705, FieldType::String},
    {1042, FieldType::String},  {1043, FieldType::String},  {1082, FieldType::Date},
    {1083, FieldType::Time},    {1114, FieldType::DateTime}, {1184, FieldType::DateTime},
};

// Indexed by the numeric value of FieldType, so the names must stay in the order of that enum's
// members; a new member needs its name at the same place.
constexpr const char* typeNames[] = {"Unknown", "String", "Integer", "LargeInt", "Float", "Bcd",
                                     "Boolean", "Date",   "Time",    "DateTime", "Blob"};

std::string_view trimmed(std::string_view text)
{
    // The cast matters: std::isspace is undefined for a negative char, which bytes of 0x80 and
    // above would be where char is signed.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Being noreturn lets the callers' switch cases end with this call, without a break or a return
// after it.
[[noreturn]] void notA(std::string_view what, std::string_view text)
{
    throw ConversionError("'" + std::string(text) + "' is not a valid " + std::string(what));
}

// A number's text trimmed, without a leading '+', with a decimal comma
// turned into a point when no point is present ("1,5").
std::string plainNumber(std::string_view text)
{
    std::string copy(trimmed(text));
    // Only a single comma with no point counts as decimal. "1,234,567" and "1.234,5" keep their
    // commas, so the number parser that follows gets to reject them instead of reading a wrong
    // amount.
    if (copy.find('.') == std::string::npos && std::count(copy.begin(), copy.end(), ',') == 1)
        std::replace(copy.begin(), copy.end(), ',', '.');
    // std::from_chars does not accept a leading '+', so it has to go before parsing.
    if (!copy.empty() && copy.front() == '+')
        copy.erase(0, 1);
    return copy;
}

// Rounded half away from zero, as a double's conversion; out of range throws.
std::int64_t wholeNumber(const Decimal& value)
{
    if (const std::optional<std::int64_t> whole = value.toInteger())
        return *whole;
    throw ConversionError("'" + value.toString() + "' is out of the range of an integer value");
}

double parseFloat(std::string_view text)
{
    const std::string copy = plainNumber(text);
    double value = 0;
    auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
    // Parsing must reach the end of the text: "12abc" gives 12 without an error code but stops
    // early, and is refused. The message quotes the text as it was given, not the adjusted copy.
    if (copy.empty() || error != std::errc() || end != copy.data() + copy.size())
        notA("floating point value", text);
    return value;
}

// Reads `digits` decimal digits at `pos`; false when they are not there.
bool readNumber(std::string_view text, std::size_t& pos, int minDigits, int maxDigits, int& out)
{
    // On failure pos stays after the digits already read, so a caller trying another layout must
    // reset it. Reading stops at maxDigits: with a limit of 4, "20245" yields 2024 and leaves the
    // "5" for the next check to trip over.
    std::size_t start = pos;
    out = 0;
    while (pos < text.size() && pos - start < static_cast<std::size_t>(maxDigits)
           && std::isdigit(static_cast<unsigned char>(text[pos])))
        out = out * 10 + (text[pos++] - '0');
    return pos - start >= static_cast<std::size_t>(minDigits);
}

// Consumes one character if it is in the allowed set; otherwise pos does not move, which lets
// callers probe for optional parts.
bool readChar(std::string_view text, std::size_t& pos, std::string_view allowed)
{
    if (pos < text.size() && allowed.find(text[pos]) != std::string_view::npos) {
        ++pos;
        return true;
    }
    return false;
}

// "HH:MM[:SS[.ffffff]]" at pos.
bool readTime(std::string_view text, std::size_t& pos, microseconds& out)
{
    int h = 0, mi = 0, s = 0, us = 0;
    if (!readNumber(text, pos, 1, 2, h) || !readChar(text, pos, ":") || !readNumber(text, pos, 2, 2, mi))
        return false;
    if (readChar(text, pos, ":")) {
        if (!readNumber(text, pos, 2, 2, s))
            return false;
        if (readChar(text, pos, ".")) {
            std::size_t start = pos;
            if (!readNumber(text, pos, 1, 6, us))
                return false;
            // Scales a short fraction to microseconds by the count of digits read: ".25" reads 25
            // from two digits, then four multiplications by ten make 250000.
            for (std::size_t n = pos - start; n < 6; ++n)
                us *= 10;
            // Digits beyond the sixth are skipped, so a finer fraction is truncated, not rounded,
            // and cannot carry into the seconds.
            while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos])))
                ++pos;
        }
    }
    // Checked only after all parts are read. Neither 24:00 nor a leap second of 60 is accepted.
    if (h > 23 || mi > 59 || s > 59)
        return false;
    out = hours(h) + minutes(mi) + seconds(s) + microseconds(us);
    return true;
}

std::optional<local_days> makeDate(int y, int m, int d)
{
    // The calendar type can hold impossible dates, so ok() must be asked before converting to
    // days: 2023-02-29 is refused here instead of turning into 1 March.
    year_month_day ymd{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)}, std::chrono::day{static_cast<unsigned>(d)}};
    if (!ymd.ok())
        return std::nullopt;
    return local_days{ymd};
}

} // namespace

FieldType fieldTypeOf(Oid type, int typmod)
{
    if (type == numericOid) {
        // PostgreSQL passes -1 for a numeric declared without precision. Otherwise the modifier is
        // 4 plus the precision in the upper 16 bits and the scale below: numeric(10,2) arrives as
        // 655366, and taking off 4 leaves 10 and 2.
        if (typmod < 4)
            return FieldType::Float;
        const int precision = ((typmod - 4) >> 16) & 0xffff;
        const int scale = (typmod - 4) & 0xffff;
        if (scale > 0)
            return FieldType::Bcd;
        // Any 9-digit number fits 32 bits and any 18-digit one fits 64 bits. Wider whole numbers
        // would not, so they become Float fields, whose values are held as decimals.
        return precision <= 9 ? FieldType::Integer : precision <= 18 ? FieldType::LargeInt : FieldType::Float;
    }
    for (const TypeRow& row : typeTable)
        if (row.oid == type)
            return row.type;
    return FieldType::String;
}

const char* fieldTypeName(FieldType type)
{
    return typeNames[static_cast<int>(type)];
}

Value::Kind valueKindOf(FieldType type)
{
    // Float and Bcd fields share the Decimal kind, so a Float field's exact digits survive
    // storage. Listing each member without a default lets the compiler warn when a new field type
    // is not handled.
    switch (type) {
    case FieldType::Integer:
    case FieldType::LargeInt:
        return Value::Kind::Integer;
    case FieldType::Float:
    case FieldType::Bcd:
        return Value::Kind::Decimal;
    case FieldType::Boolean:
        return Value::Kind::Boolean;
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        return Value::Kind::DateTime;
    case FieldType::Blob:
        return Value::Kind::Blob;
    case FieldType::Unknown:
    case FieldType::String:
        break;
    }
    return Value::Kind::Text;
}

// --- DateTime ---------------------------------------------------------------

DateTime::DateTime(int y, unsigned mo, unsigned d, int h, int mi, int s, int us)
    : time_(local_days{year_month_day{std::chrono::year{y}, std::chrono::month{mo}, std::chrono::day{d}}} + hours(h) + minutes(mi) + seconds(s)
            + microseconds(us))
{
}

// Tries year-first, then day-first with slashes, then a bare time. Each failed attempt may have
// moved pos, hence the resets to 0. "05/03/2024 14:30" fails the first attempt after two digits,
// then reads as 5 March 2024 with 14:30 as its time.
std::optional<DateTime> DateTime::parse(std::string_view input)
{
    std::string_view text = trimmed(input);
    std::size_t pos = 0;
    microseconds time{0};
    int a = 0, b = 0, c = 0;
    std::optional<local_days> date;
    if (readNumber(text, pos, 4, 4, a) && readChar(text, pos, "-") && readNumber(text, pos, 1, 2, b)
        && readChar(text, pos, "-") && readNumber(text, pos, 1, 2, c)) {
        date = makeDate(a, b, c); // ISO year-month-day
    } else {
        pos = 0;
        if (readNumber(text, pos, 1, 2, a) && readChar(text, pos, "/") && readNumber(text, pos, 1, 2, b)
            && readChar(text, pos, "/") && readNumber(text, pos, 4, 4, c)) {
            date = makeDate(c, b, a); // day/month/year
        } else {
            pos = 0;
            if (!readTime(text, pos, time) || pos != text.size())
                return std::nullopt;
            return DateTime(TimePoint(local_days{std::chrono::year{1970} / 1 / 1} + time));
        }
    }
    // The layout matched but the day does not exist, as in 31/04/2024; no other layout is tried.
    if (!date)
        return std::nullopt;
    if (pos < text.size()) {
        // Anything after the date must be one separator and a complete time, up to the end of the
        // text.
        if (!readChar(text, pos, " T") || !readTime(text, pos, time))
            return std::nullopt;
        if (pos != text.size())
            return std::nullopt;
    }
    return DateTime(TimePoint(*date + time));
}

DateTime DateTime::now()
{
    const auto clock = system_clock::now();
    const std::time_t t = system_clock::to_time_t(clock);
    std::tm local{};
    localtime_r(&t, &local);
    // Taken from the same clock reading as the seconds, so the fraction and the second belong
    // together.
    const auto us = duration_cast<microseconds>(clock.time_since_epoch()) % seconds(1);
    // tm counts years from 1900 and months from 0. Seconds are capped at 59 because tm_sec may be
    // 60 for a leap second, which parse would not read back.
    return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                    std::min(local.tm_sec, 59), static_cast<int>(us.count()));
}

std::chrono::sys_days DateTime::date() const
{
    // Relabels the local day count as sys_days without any time zone shift, so the calendar day
    // stays the same.
    return sys_days{floor<days>(time_).time_since_epoch()};
}

std::chrono::microseconds DateTime::timeOfDay() const
{
    // floor rounds towards the past, so the result is never negative, even before 1970: one second
    // before the epoch is 23:59:59 of 1969-12-31.
    return time_ - floor<days>(time_);
}

int DateTime::year() const { return static_cast<int>(year_month_day{floor<days>(time_)}.year()); }
unsigned DateTime::month() const { return static_cast<unsigned>(year_month_day{floor<days>(time_)}.month()); }
unsigned DateTime::day() const { return static_cast<unsigned>(year_month_day{floor<days>(time_)}.day()); }
int DateTime::hour() const { return static_cast<int>(duration_cast<hours>(timeOfDay()).count()); }
int DateTime::minute() const { return static_cast<int>(duration_cast<minutes>(timeOfDay()).count() % 60); }
int DateTime::second() const { return static_cast<int>(duration_cast<seconds>(timeOfDay()).count() % 60); }
int DateTime::microsecond() const { return static_cast<int>(timeOfDay().count() % 1000000); }

std::string DateTime::toDateString() const
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", year(), month(), day());
    return buffer;
}

std::string DateTime::toString() const
{
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%s %02d:%02d:%02d", toDateString().c_str(), hour(), minute(), second());
    std::string text = buffer;
    // The fraction is padded to six digits, so 500 microseconds print as ".000500" and parse back
    // to the same value.
    if (int us = microsecond()) {
        std::snprintf(buffer, sizeof buffer, ".%06d", us);
        text += buffer;
    }
    return text;
}

// --- Value ------------------------------------------------------------------

// A row holds many values: a decimal takes no more room than a text.
static_assert(sizeof(Value) <= sizeof(std::string) + 8);

bool Value::toBool() const
{
    switch (kind()) {
    case Kind::Null:
        return false;
    case Kind::Boolean:
        return std::get<bool>(data_);
    case Kind::Integer:
        return std::get<std::int64_t>(data_) != 0;
    case Kind::Float:
        return std::get<double>(data_) != 0;
    case Kind::Decimal:
        return !std::get<Decimal>(data_).isZero();
    // Letter case and surrounding blanks are ignored. Blank text is false, like null, but any word
    // outside the two lists throws instead of counting as false.
    case Kind::Text: {
        std::string t = upperAscii(trimmed(*text()));
        if (t == "1" || t == "T" || t == "TRUE" || t == "S" || t == "Y")
            return true;
        if (t == "0" || t == "F" || t == "FALSE" || t == "N" || t.empty())
            return false;
        notA("Boolean value", *text());
    }
    case Kind::DateTime:
    case Kind::Blob:
        break;
    }
    throw ConversionError("value is not a Boolean");
}

std::int64_t Value::toInteger() const
{
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Boolean:
        return std::get<bool>(data_) ? 1 : 0;
    case Kind::Integer:
        return std::get<std::int64_t>(data_);
    case Kind::Float:
        // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3, matching what wholeNumber
        // does for decimals.
        return std::llround(std::get<double>(data_));
    case Kind::Decimal:
        return wholeNumber(std::get<Decimal>(data_));
    case Kind::Text: {
        std::string_view t = trimmed(*text());
        std::int64_t value = 0;
        // Text is not rounded as numbers are: "12.5" stops at the point and throws.
        auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
        if (!t.empty() && error == std::errc() && end == t.data() + t.size())
            return value;
        notA("integer value", *text());
    }
    case Kind::DateTime:
    case Kind::Blob:
        break;
    }
    throw ConversionError("value is not a number");
}

double Value::toFloat() const
{
    switch (kind()) {
    case Kind::Null:
        return 0;
    case Kind::Boolean:
        return std::get<bool>(data_) ? 1 : 0;
    case Kind::Integer:
        return static_cast<double>(std::get<std::int64_t>(data_));
    case Kind::Float:
        return std::get<double>(data_);
    case Kind::Decimal:
        return std::get<Decimal>(data_).toDouble();
    case Kind::Text:
        return parseFloat(*text());
    case Kind::DateTime:
    case Kind::Blob:
        break;
    }
    throw ConversionError("value is not a number");
}

Decimal Value::toDecimal() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Boolean:
        return Decimal(std::get<bool>(data_) ? 1 : 0);
    case Kind::Integer:
        return Decimal(std::get<std::int64_t>(data_));
    case Kind::Float:
        return Decimal::fromDouble(std::get<double>(data_));
    case Kind::Decimal:
        return std::get<Decimal>(data_);
    case Kind::Text:
        // Goes from text to decimal without passing through a double, so no digits are lost on the
        // way; a lone decimal comma is accepted as in toFloat.
        if (const auto decimal = Decimal::parse(plainNumber(*text())))
            return *decimal;
        notA("decimal value", *text());
    case Kind::DateTime:
    case Kind::Blob:
        break;
    }
    throw ConversionError("value is not a number");
}

std::string Value::toString() const
{
    switch (kind()) {
    case Kind::Null:
        return {};
    case Kind::Boolean:
        return std::get<bool>(data_) ? "True" : "False";
    case Kind::Integer:
        return std::to_string(std::get<std::int64_t>(data_));
    case Kind::Float: {
        const double v = std::get<double>(data_);
        if (!std::isfinite(v))
            return std::isnan(v) ? "NaN" : v > 0 ? "Infinity" : "-Infinity";
        // Fixed notation writes out every zero: the largest double takes 309 digits and the
        // smallest ones somewhat over 320 characters, so 400 holds them all. Non-finite values
        // have been dealt with above.
        char buffer[400];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed);
        return std::string(buffer, result.ptr);
    }
    case Kind::Decimal:
        return std::get<Decimal>(data_).toString();
    case Kind::Text:
        return *text();
    case Kind::DateTime: {
        const DateTime& d = std::get<DateTime>(data_);
        // Midnight prints as the date alone, whatever the field's type. Parsing that text gives
        // midnight again, so the value survives the round trip.
        return d.timeOfDay().count() == 0 ? d.toDateString() : d.toString();
    }
    case Kind::Blob: {
        const Blob& b = std::get<Blob>(data_);
        return std::string(b.begin(), b.end());
    }
    }
    return {};
}

DateTime Value::toDateTime() const
{
    switch (kind()) {
    case Kind::Null:
        return DateTime();
    case Kind::DateTime:
        return std::get<DateTime>(data_);
    case Kind::Text:
        if (auto parsed = DateTime::parse(*text()))
            return *parsed;
        notA("date and time", *text());
    default:
        break;
    }
    throw ConversionError("value is not a date");
}

Blob Value::toBlob() const
{
    // A blob is copied as it is; other kinds except null become the bytes of their toString text.
    if (const Blob* b = blob())
        return *b;
    if (isNull())
        return {};
    const std::string s = toString();
    return Blob(s.begin(), s.end());
}

Value Value::convertedTo(FieldType type) const
{
    if (isNull())
        return {};
    const Kind target = valueKindOf(type);
    // Compares kinds, not field types: a DateTime stored into a Date field is returned unchanged
    // and keeps its time of day.
    if (kind() == target)
        return *this;
    // Blank text means no value for a non-text field. This must come before the switch, where
    // toInteger or toDateTime would throw on it and toBool would make it false.
    if (target != Kind::Text && kind() == Kind::Text && trimmed(*text()).empty())
        return {};
    switch (target) {
    case Kind::Boolean:
        return Value(toBool());
    case Kind::Integer:
        return Value(static_cast<long long>(toInteger()));
    case Kind::Float:
        return Value(toFloat());
    case Kind::Decimal:
        return Value(toDecimal());
    case Kind::DateTime:
        return Value(toDateTime());
    case Kind::Blob:
        return Value(toBlob());
    case Kind::Text:
        return Value(toString());
    case Kind::Null:
        break;
    }
    return {};
}

} // namespace orbelan::db
