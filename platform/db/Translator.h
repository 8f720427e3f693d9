#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {

// One statement to run on PostgreSQL. A plain Oracle statement becomes one
// step; an anonymous block becomes one step per statement inside it, where a
// COMMIT is a step the database layer carries out on the connection.
struct TranslatedStep {
    enum class Kind { Statement, Commit };
    Kind kind = Kind::Statement;
    std::string sql;                     // PostgreSQL text with $1..$n
    // Bind name of $1..$n, upper case. Usually one number per name; a bind that
    // Oracle converts differently at two places (DECODE, NVL) gets a number per
    // place, so a name may repeat: bind every $i to the value of parameters[i-1].
    std::vector<std::string> parameters;
};

struct Translation {
    std::vector<TranslatedStep> steps; // none for a text that is only comments
    bool block = false; // came from BEGIN ... END; runs under one savepoint
};

// A construct the translator cannot express in PostgreSQL, or text it cannot
// parse. Never silently different SQL.
class TranslationError : public std::runtime_error {
public:
    TranslationError(const std::string& message, std::size_t position)
        : std::runtime_error(message), position_(position) {}
    // Offset in the Oracle text where the problem lies.
    std::size_t position() const { return position_; }

private:
    std::size_t position_;
};

// Translates one Oracle statement or anonymous block. Results are cached by
// the exact text; safe to call from several threads.
const Translation& translate(std::string_view oracleSql);
// The same, translated anew at each call and kept nowhere.
Translation translateUncached(std::string_view oracleSql);

} // namespace orbelan::db
