#pragma once

#include "platform/db/Value.h"

#include <libpq-fe.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orbelan::db {

// The values of one dataset row. A row read from the server keeps the text
// PostgreSQL sent, and each value is parsed when it is first asked for: a
// list reads many more values than it shows.
class RowValues {
public:
    RowValues() = default;
    // `columns` null values.
    explicit RowValues(std::size_t columns);
    // Row `index` of `result`, as sent.
    RowValues(const PGresult* result, int index);

    std::size_t size() const { return ends_.size(); }
    // Value `column` as a field of `type` stores it: the server's text turned
    // into the type's kind (anything unexpected stays text).
    const Value& at(std::size_t column, FieldType type) const;
    // at(column, type).toFloat(); a number not parsed yet is converted from
    // the server's text, without keeping a value.
    double floatAt(std::size_t column, FieldType type) const;
    void set(std::size_t column, Value value);

private:
    void prepare() const;
    bool parsed(std::size_t column) const { return ends_[column] & readyFlag; }
    std::string_view textOf(std::size_t column) const;

    static constexpr std::uint32_t nullFlag = 0x80000000u;  // the server sent NULL
    static constexpr std::uint32_t readyFlag = 0x40000000u; // values_ holds the value
    static constexpr std::uint32_t endMask = readyFlag - 1;
    std::string text_; // the values as sent, back to back
    // Where each ends in text_, with its flags.
    mutable std::vector<std::uint32_t> ends_;
    // Parsed or assigned values; allocated when the first one is asked for.
    mutable std::vector<Value> values_;
};

// A value in PostgreSQL's text output as the field type's kind (a number of
// a Float or Bcd field as a Decimal).
Value parseServerValue(std::string_view text, FieldType type);

} // namespace orbelan::db
