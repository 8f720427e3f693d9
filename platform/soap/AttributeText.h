#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

namespace orbelan::soap {

// "[Key="value", Key2="value2"]"; pairs with an empty value are left out, and
// no pair at all gives an empty text.
QString attributeText(std::initializer_list<std::pair<const char*, QString>> pairs);

} // namespace orbelan::soap
