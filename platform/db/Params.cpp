/*
 * Keeps a statement's parameters and their values when its text changes. The typed setters all end
 * in setValue(), where a value is normalized and marked as bound; only clear() takes that mark
 * away. Lookups scan the list with sameName(), so letter case does not matter.
 */
#include "platform/db/Params.h"

#include "platform/db/Errors.h"
#include "platform/db/Field.h"

#include <algorithm>

namespace orbelan::db {

void Param::setText(std::string_view text)
{
    setValue(Value(text));
}

void Param::setInteger(std::int64_t value)
{
    setValue(Value(static_cast<long long>(value)));
}

void Param::setFloat(double value)
{
    setValue(Value(value));
}

void Param::setBoolean(bool value)
{
    setValue(Value(value));
}

void Param::setDateTime(const DateTime& value)
{
    setValue(Value(value));
}

void Param::setBlob(Blob value)
{
    setValue(Value(std::move(value)));
}

void Param::setValue(const Value& value)
{
    // An empty text is stored as null but still counts as bound, so isBound() tells it from a
    // parameter never set.
    value_ = value.text() && value.text()->empty() ? Value() : value;
    bound_ = true;
}

void Param::setNull()
{
    setValue(Value());
}

void Param::clear()
{
    value_ = Value();
    bound_ = false;
}

Param* Params::find(std::string_view name)
{
    auto it = std::find_if(items_.begin(), items_.end(), [&](const auto& p) { return sameName(p->name(), name); });
    return it == items_.end() ? nullptr : it->get();
}

const Param* Params::find(std::string_view name) const
{
    return const_cast<Params*>(this)->find(name);
}

Param& Params::byName(std::string_view name)
{
    if (Param* p = find(name))
        return *p;
    throw ParameterError("Parameter '" + std::string(name) + "' not found");
}

const Param& Params::byName(std::string_view name) const
{
    return const_cast<Params*>(this)->byName(name);
}

void Params::setNames(const std::vector<std::string>& names)
{
    std::vector<std::unique_ptr<Param>> items;
    for (const std::string& name : names) {
        // Objects already taken over leave null pointers in items_, hence the test of p; a name
        // listed twice gets a fresh, unbound parameter the second time.
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& p) { return p && sameName(p->name(), name); });
        items.push_back(it != items_.end() ? std::move(*it) : std::make_unique<Param>(upperName(name)));
    }
    items_ = std::move(items);
}

} // namespace orbelan::db
