#pragma once

#include <string_view>

namespace orbelan::db {

// A condition a user writes into a statement (a list's free criterion) must
// be exactly one boolean expression, so that it can never change the
// statement around it. Throws TranslationError naming what it found: a
// comment, a statement separator, an unbalanced parenthesis, or a clause or
// set operator outside parentheses. What the condition may read is then the
// user's own database rights.
void checkCondition(std::string_view condition);

} // namespace orbelan::db
