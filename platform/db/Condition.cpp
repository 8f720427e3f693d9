/*
 * Checks a user's condition in one pass over its tokens, tracking how deep in parentheses each one
 * lies. The text between tokens is searched for comments, and the tokens themselves for
 * separators, stray parentheses and clause words. The first offence throws with its position; a
 * condition that passes is left unchanged.
 */
#include "platform/db/Condition.h"

#include "platform/db/Translator.h"
#include "platform/db/oracle/Lexer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace orbelan::db {

namespace {

// Words that end a condition and begin another part of a statement.
constexpr std::array kStatementWords{"UNION", "INTERSECT", "MINUS", "EXCEPT", "SELECT", "FROM", "WHERE",
                                     "GROUP", "HAVING", "ORDER", "CONNECT", "START", "INTO", "FOR",
                                     "LIMIT", "OFFSET", "FETCH", "RETURNING", "WINDOW"};

std::string upper(std::string_view text)
{
    std::string result(text);
    // The cast to unsigned char matters: toupper is undefined for a negative char.
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return result;
}

bool holdsComment(std::string_view text)
{
    return text.find("--") != std::string_view::npos || text.find("/*") != std::string_view::npos;
}

} // namespace

void checkCondition(std::string_view condition)
{
    const auto tokens = oracle::tokenize(condition);
    int depth = 0;
    // Marks where the last token stops, so that the text after it, which is no token's lead, can
    // be searched too.
    std::size_t end = 0;
    for (const oracle::Token& token : tokens) {
        if (holdsComment(token.lead))
            throw TranslationError("a comment is not allowed in a condition", token.position);
        end = token.position + token.text.size();
        if (token.kind == oracle::Token::Kind::Symbol) {
            if (token.text == ";")
                throw TranslationError("a statement separator is not allowed in a condition", token.position);
            if (token.text == "(")
                ++depth;
            // Testing inside the loop catches "a) OR (b": its counts balance, but the depth falls
            // to -1 at the first parenthesis.
            if (token.text == ")" && --depth < 0)
                throw TranslationError("unbalanced parenthesis in the condition", token.position);
        }
        // In "id IN (SELECT x FROM t)" both words stand at depth 1 and pass.
        if (token.kind == oracle::Token::Kind::Word && depth == 0
            && std::find(kStatementWords.begin(), kStatementWords.end(), upper(token.text)) != kStatementWords.end())
            throw TranslationError(upper(token.text) + " is not allowed outside parentheses in a condition",
                                   token.position);
    }
    if (end < condition.size() && holdsComment(condition.substr(end)))
        throw TranslationError("a comment is not allowed in a condition", end);
    if (depth != 0)
        throw TranslationError("unbalanced parenthesis in the condition", condition.size());
}

} // namespace orbelan::db
