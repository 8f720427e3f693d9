#pragma once

#include "platform/db/Value.h"

#include <functional>
#include <string>
#include <string_view>

namespace orbelan::db {

class Query;

// One column of a query's result. Reads and writes the query's current row
// (the edit buffer while editing or inserting). A field object survives a
// reopen of its query as long as the statement still has a column of that
// name, so labels and handlers set once stay.
class Field {
public:
    Field(Query& query, std::string name, FieldType type, int size);
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;

    // The name as Oracle reports it: an all-lower-case result label in upper
    // case (unquoted names), any other label as written.
    const std::string& name() const { return name_; }
    FieldType type() const { return type_; }
    // Declared length of a varchar column, 0 otherwise.
    int size() const { return size_; }
    int index() const { return index_; }
    Query& query() const { return *query_; }
    bool isBlob() const { return type_ == FieldType::Blob; }
    bool isNumeric() const;

    // Value of the current row (the new value while editing); null when the
    // query has no current row.
    const Value& value() const;
    const Value& newValue() const { return value(); }
    // The value as read, or as of the last commit of the cached updates;
    // for an inserted row, null.
    const Value& oldValue() const;
    bool isNull() const { return value().isNull(); }

    std::string asString() const { return value().toString(); }
    double asFloat() const;
    Decimal asDecimal() const;
    std::int64_t asInteger() const { return value().toInteger(); }
    bool asBoolean() const { return value().toBool(); }
    DateTime asDateTime() const { return value().toDateTime(); }
    Blob asBlob() const { return value().toBlob(); }

    // Only while the query is editing or inserting (DatasetError otherwise).
    // The value is converted to the field's kind (ConversionError when it
    // does not convert; "" becomes null for every type but String).
    void setValue(const Value& value);
    void setString(std::string_view text) { setValue(Value(text)); }
    void setFloat(double v) { setValue(Value(v)); }
    void setInteger(std::int64_t v) { setValue(Value(static_cast<long long>(v))); }
    void setBoolean(bool v) { setValue(Value(v)); }
    void setDateTime(const DateTime& v) { setValue(Value(v)); }
    void setBlob(Blob v) { setValue(Value(std::move(v))); }
    void clear() { setValue(Value()); }

    // Set when a value was assigned since the row was entered, posted or
    // cancelled; for BLOB fields this is the original platform's modified flag.
    bool modified() const;

    // Presentation, kept across reopens.
    const std::string& displayLabel() const { return displayLabel_.empty() ? name_ : displayLabel_; }
    void setDisplayLabel(std::string label) { displayLabel_ = std::move(label); }
    // How a number is shown when not being edited ("#0.000", ",0.00"); empty
    // for the general format.
    const std::string& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(std::string format) { displayFormat_ = std::move(format); }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    bool readOnly() const { return readOnly_; }
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // onValidate runs before a value is stored, with the new value as its
    // argument, and may throw to refuse it; onChange runs after it was stored.
    std::function<void(Field&, const Value&)> onValidate;
    std::function<void(Field&)> onChange;

private:
    friend class Query;
    void redefine(FieldType type, int size, int index);

    Query* query_;
    std::string name_;
    FieldType type_;
    int size_;
    int index_ = 0;
    std::string displayLabel_;
    std::string displayFormat_;
    bool visible_ = true;
    bool readOnly_ = false;
};

// The field name Oracle would report for a PostgreSQL result label.
std::string reportedFieldName(std::string_view label);
// Names compared without regard to letter case (ASCII and Latin-1 letters).
bool sameName(std::string_view a, std::string_view b);
std::string upperName(std::string_view name);

} // namespace orbelan::db
