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

// Longest statement text taken, in bytes: far beyond any of the library's,
// and it bounds what a hostile text can make the passes hold.
constexpr std::size_t maxStatementSize = 1 << 20;
// Refuses a longer text, before anything of it is read.
void checkStatementSize(std::string_view sql);

// Deepest nesting taken, counting parentheses (sub-selects included) and
// CASE: far beyond any real statement, and it keeps every pass's recursion
// off the stack's end.
constexpr int maxNesting = 256;
[[noreturn]] void nestingTooDeep(std::size_t at);

// Splits Oracle SQL into tokens, refusing a text longer or nested deeper than
// the limits as soon as it gets there. A line comment in the lead always ends
// with a line break, so text placed after it can never be swallowed by it.
// What PostgreSQL would read otherwise than Oracle is refused: a dollar sign
// outside literals and quoted names (dollar quoting) and a comment opened
// inside a comment (nested comments).
std::vector<Token> tokenize(std::string_view sql);

} // namespace orbelan::db::oracle
