#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db::oracle {

struct Token {
    enum class Kind {
        Word,           // unquoted name or keyword; may hold '#' and '$' as Oracle allows
        QuotedName,     // "..." with the quotes
        String,         // '...' with the quotes
        Number,
        Bind,           // :name or :1; text is the name without the colon
        OuterJoinMark,  // (+)
        Symbol,         // operators and punctuation
        Raw             // generated PostgreSQL text, emitted as it is
    };
    Kind kind = Kind::Raw;
    std::string text;
    std::string lead;          // blanks and comments before the token, line breaks kept
    std::size_t position = 0;  // offset in the Oracle text
    int depth = 0;             // parentheses around it
    // A bind that gets a parameter number of its own, so that PostgreSQL may
    // give this occurrence a type of its own (Oracle converts each use).
    bool ownParameter = false;
};

// Splits Oracle SQL into tokens. A line comment in the lead always ends with a
// line break, so text placed after it can never be swallowed by it.
std::vector<Token> tokenize(std::string_view sql);

} // namespace orbelan::db::oracle
