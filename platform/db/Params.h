#pragma once

#include "platform/db/Value.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {

// One named query parameter. A text value is sent untyped (the server infers
// the type from where the parameter stands) and an empty text is sent as
// NULL, as Oracle has no empty string; numbers, dates, blobs and Booleans are
// sent in their own types.
class Param {
public:
    explicit Param(std::string name) : name_(std::move(name)) {}

    // Upper case, as the statement's ":name" after folding ("1" for ":1").
    const std::string& name() const { return name_; }

    void setText(std::string_view text);
    void setInteger(std::int64_t value);
    void setFloat(double value);
    void setBoolean(bool value);
    void setDateTime(const DateTime& value);
    void setBlob(Blob value);
    // Typed by the value's kind; a Text value is untyped as with setText.
    void setValue(const Value& value);
    void setNull();
    // Back to "no value given": executing then fails with ParameterError.
    void clear();

    const Value& value() const { return value_; }
    bool isNull() const { return value_.isNull(); }
    // Whether code gave a value (possibly null).
    bool isBound() const { return bound_; }

private:
    std::string name_;
    Value value_;
    bool bound_ = false;
};

// The parameters of a statement, one per distinct name, in order of first
// appearance. Names are matched without regard to letter case.
class Params {
public:
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    Param& operator[](std::size_t index) { return *items_.at(index); }
    const Param& operator[](std::size_t index) const { return *items_.at(index); }

    Param* find(std::string_view name);
    const Param* find(std::string_view name) const;
    // Throws ParameterError naming the parameter when there is none.
    Param& byName(std::string_view name);
    const Param& byName(std::string_view name) const;

    // Makes the list hold exactly `names`; a parameter whose name remains
    // keeps its object and its value.
    void setNames(const std::vector<std::string>& names);

private:
    std::vector<std::unique_ptr<Param>> items_;
};

} // namespace orbelan::db
