#pragma once

#include "platform/db/Decimal.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orbelan::db {

// Field types of the dataset layer. One table (fieldTypeOf) maps PostgreSQL
// types onto them; grids, exports, JSON and print formats all go by it.
enum class FieldType {
    Unknown,
    String,   // text, varchar, char and anything without a type of its own
    Integer,  // int2, int4, numeric(p,0) with p <= 9
    LargeInt, // int8, numeric(p,0) with 9 < p <= 18
    Float,    // float4, float8 and numeric without a declared scale
    Bcd,      // numeric declared with a scale (fixed point)
    // (Values of both are held as exact decimals: asFloat gives the double.)
    Boolean,
    Date,
    Time,
    DateTime, // timestamp (Oracle DATE is timestamp(0))
    Blob,     // bytea
};

// The field type of a result column of PostgreSQL type `type` with type
// modifier `typmod` (PQftype / PQfmod).
FieldType fieldTypeOf(Oid type, int typmod);
const char* fieldTypeName(FieldType type);

using Blob = std::vector<std::uint8_t>;

// A local date and time to the microsecond (timestamp without time zone).
class DateTime {
public:
    using TimePoint = std::chrono::local_time<std::chrono::microseconds>;

    DateTime() = default;
    explicit DateTime(TimePoint time) : time_(time) {}
    DateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0,
             int microsecond = 0);

    // "YYYY-MM-DD" or "YYYY-MM-DD HH:MM[:SS[.ffffff]]" ('T' also separates);
    // "HH:MM[:SS[.ffffff]]" alone is a time of day on 1970-01-01.
    static std::optional<DateTime> parse(std::string_view text);
    static DateTime now(); // local clock, microseconds

    TimePoint timePoint() const { return time_; }
    int year() const;
    unsigned month() const;
    unsigned day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int microsecond() const;
    // Days since 1970-01-01 and the time of day, for conversions.
    std::chrono::sys_days date() const;
    std::chrono::microseconds timeOfDay() const;

    // "YYYY-MM-DD HH:MM:SS", with ".ffffff" only when there is a fraction.
    std::string toString() const;
    std::string toDateString() const; // "YYYY-MM-DD"

    auto operator<=>(const DateTime&) const = default;

private:
    TimePoint time_{};
};

// A field or parameter value with its kind. Null is a kind of its own. A
// number read from the server is a Decimal, exactly as the server wrote it.
class Value {
public:
    enum class Kind { Null, Boolean, Integer, Float, Text, DateTime, Blob, Decimal };

    Value() = default;
    Value(bool v) : data_(v) {}
    Value(int v) : data_(std::int64_t{v}) {}
    Value(long v) : data_(std::int64_t{v}) {}
    Value(long long v) : data_(static_cast<std::int64_t>(v)) {}
    Value(double v) : data_(v) {}
    Value(std::string v) : data_(std::move(v)) {}
    Value(std::string_view v) : data_(std::string(v)) {}
    Value(const char* v) : data_(std::string(v)) {}
    Value(DateTime v) : data_(v) {}
    Value(Blob v) : data_(std::move(v)) {}
    Value(Decimal v) : data_(std::move(v)) {}

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool isNull() const { return kind() == Kind::Null; }

    // Conversions as the original platform's AsXxx did them; a text that
    // does not convert throws ConversionError. Null converts to false, 0,
    // 0.0, "", the zero date and an empty blob.
    bool toBool() const;
    std::int64_t toInteger() const;
    double toFloat() const;
    std::string toString() const; // numbers without locale ("1.5", a Decimal all its digits); dates as DateTime::toString
    DateTime toDateTime() const;
    Blob toBlob() const;
    // Amounts and quantities: a Decimal as it is, a double to its 15
    // significant digits, a text exactly as written.
    Decimal toDecimal() const;

    // Direct access; nullptr when the kind differs.
    const std::string* text() const { return std::get_if<std::string>(&data_); }
    const Blob* blob() const { return std::get_if<Blob>(&data_); }

    // This value converted to the kind that stores a field of `type`
    // (text "12" for a Float field becomes the Decimal 12; "" for a non-text field becomes null).
    Value convertedTo(FieldType type) const;

    bool operator==(const Value& other) const = default;

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, DateTime, Blob, Decimal> data_;
};

// The value kind that holds fields of `type`.
Value::Kind valueKindOf(FieldType type);

} // namespace orbelan::db
