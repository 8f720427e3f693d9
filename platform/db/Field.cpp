/*
 * Fields hold no value: reads and writes go to the query's current row by column index. That index
 * is set again by redefine() when the query describes a changed result. The name helpers fold
 * ASCII and Latin-1 letters for lookups that ignore case.
 */
#include "platform/db/Field.h"

#include "platform/db/Decimal.h"
#include "platform/db/Errors.h"
#include "platform/db/Query.h"

namespace orbelan::db {

namespace {

// Upper case of ASCII letters and of the UTF-8 Latin-1 letters (à..þ).
std::string foldUpper(std::string_view name, bool* hadUpper = nullptr)
{
    std::string out(name);
    for (std::size_t i = 0; i < out.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'a' && c <= 'z') {
            out[i] = static_cast<char>(c - 32);
        } else if (c >= 'A' && c <= 'Z') {
            if (hadUpper)
                *hadUpper = true;
        } else if (c == 0xC3 && i + 1 < out.size()) {
            // In UTF-8 these letters are 0xC3 plus one byte, small and capital 0x20 apart: à (C3
            // A0) becomes À (C3 80). 0xB7 and 0x97 are the division and multiplication signs,
            // which have no case.
            unsigned char next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0xA0 && next <= 0xBE && next != 0xB7)
                out[i + 1] = static_cast<char>(next - 0x20);
            else if (next >= 0x80 && next <= 0x9E && next != 0x97 && hadUpper)
                *hadUpper = true;
            ++i;
        }
    }
    return out;
}

} // namespace

std::string upperName(std::string_view name)
{
    return foldUpper(name);
}

std::string reportedFieldName(std::string_view label)
{
    bool hadUpper = false;
    std::string upper = foldUpper(label, &hadUpper);
    // One capital keeps the whole label: "id" gives "ID", "Id" stays "Id".
    return hadUpper ? std::string(label) : upper;
}

bool sameName(std::string_view a, std::string_view b)
{
    // Folding never changes the length, so differing sizes settle it without building copies.
    return a.size() == b.size() && foldUpper(a) == foldUpper(b);
}

Field::Field(Query& query, std::string name, FieldType type, int size)
    : query_(&query), name_(std::move(name)), type_(type), size_(size)
{
}

void Field::redefine(FieldType type, int size, int index)
{
    type_ = type;
    size_ = size;
    index_ = index;
}

bool Field::isNumeric() const
{
    const Value::Kind kind = valueKindOf(type_);
    return kind == Value::Kind::Integer || kind == Value::Kind::Decimal;
}

double Field::asFloat() const
{
    return query_->currentFloat(index_);
}

Decimal Field::asDecimal() const
{
    return value().toDecimal();
}

const Value& Field::value() const
{
    return query_->currentValue(index_);
}

const Value& Field::oldValue() const
{
    return query_->currentOldValue(index_);
}

bool Field::modified() const
{
    return query_->currentModified(index_);
}

void Field::setValue(const Value& value)
{
    query_->setCurrentValue(*this, value);
}

} // namespace orbelan::db
