/*
 * Turns Oracle SQL text into tokens. tokenize() makes one Lexer and runs it once: run() checks the
 * size, then alternates trivia(), which gathers blanks and comments, with next(), which reads one
 * token; the gathered text becomes that token's lead. Both move the shared offset at_, so the
 * order of the tests in next() decides how a character is read. countNesting() sees each token in
 * turn and ends the scan with an exception once the depth limit is passed.
 */
#include "platform/db/oracle/Lexer.h"

#include "platform/db/Translator.h"

#include <array>

namespace orbelan::db::oracle {

namespace {

bool isNameStart(char c)
{
    // Plain char may be signed, and a byte from 0x80 up would then be negative and fail the test
    // below. Taking such bytes as letters keeps a UTF-8 name in one word.
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || c == '_' || u >= 0x80;
}

bool isNameChar(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '#' || c == '$';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::array<std::string_view, 9> multiCharSymbols{"||", "<=", ">=", "<>", "!=", "^=", "::", ":=", "=>"};

class Lexer {
public:
    explicit Lexer(std::string_view sql) : sql_(sql) {}

    std::vector<Token> run()
    {
        // Comes first, so an oversized text costs nothing but this comparison.
        checkStatementSize(sql_);
        std::vector<Token> tokens;
        while (true) {
            std::string lead = trivia();
            // Blanks and comments after the last token have no token to lead and are dropped.
            if (at_ >= sql_.size())
                break;
            Token token = next();
            token.lead = std::move(lead);
            countNesting(token);
            tokens.push_back(std::move(token));
        }
        return tokens;
    }

private:
    // CASE nests without parentheses: its levels add to theirs, as the
    // passes recurse once per level of either.
    void countNesting(const Token& token)
    {
        // An outer join mark is a token of its own kind, so its parentheses do not count here.
        // With 255 parentheses and one CASE open the sum is 256, still accepted; one more of
        // either is refused.
        if (token.kind == Token::Kind::Symbol && token.text == "(") {
            if (++parentheses_ + cases_ > maxNesting)
                nestingTooDeep(token.position);
        } else if (token.kind == Token::Kind::Symbol && token.text == ")") {
            --parentheses_;
        } else if (token.kind == Token::Kind::Word && isWord(token, "CASE")) {
            if (parentheses_ + ++cases_ > maxNesting)
                nestingTooDeep(token.position);
        } else if (token.kind == Token::Kind::Word && isWord(token, "END") && cases_ > 0) {
            // The test on cases_ in the condition above keeps an END without an open CASE from
            // pushing the count below zero.
            --cases_;
        }
    }

    static bool isWord(const Token& token, std::string_view upperWord)
    {
        if (token.text.size() != upperWord.size())
            return false;
        // Clearing bit 0x20 maps a lower-case ASCII letter to its capital, 'c' (0x63) to 'C'
        // (0x43). It works only because upperWord holds nothing but capitals.
        for (std::size_t k = 0; k < upperWord.size(); ++k)
            if ((token.text[k] & ~0x20) != upperWord[k])
                return false;
        return true;
    }

    // Past the end it gives '\0', which equals none of the characters looked for, so callers need
    // no bounds check.
    char peek(std::size_t ahead = 0) const { return at_ + ahead < sql_.size() ? sql_[at_ + ahead] : '\0'; }

    std::string trivia()
    {
        std::string out;
        while (at_ < sql_.size()) {
            char c = sql_[at_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') {
                out += c;
                ++at_;
            } else if (c == '-' && peek(1) == '-') {
                std::size_t end = sql_.find('\n', at_);
                end = end == std::string_view::npos ? sql_.size() : end;
                out.append(sql_.substr(at_, end - at_));
                // Added even when the text ends without a line break; at_ then steps over the
                // original one, so it is not doubled.
                out += '\n';
                at_ = end == sql_.size() ? end : end + 1;
            } else if (c == '/' && peek(1) == '*') {
                std::size_t end = sql_.find("*/", at_ + 2);
                if (end == std::string_view::npos)
                    throw TranslationError("unterminated comment", at_);
                // PostgreSQL nests comments: it would read on past this end.
                if (std::size_t inner = sql_.substr(0, end).find("/*", at_ + 2); inner != std::string_view::npos)
                    throw TranslationError("comment opened inside a comment", inner);
                out.append(sql_.substr(at_, end + 2 - at_));
                at_ = end + 2;
            } else {
                break;
            }
        }
        return out;
    }

    // Copies the slice [start, end) and moves at_ to end, so calling it is what consumes the
    // token.
    Token make(Token::Kind kind, std::size_t start, std::size_t end)
    {
        Token t;
        t.kind = kind;
        t.text = std::string(sql_.substr(start, end - start));
        t.position = start;
        at_ = end;
        return t;
    }

    Token quoted(Token::Kind kind, char quote)
    {
        std::size_t start = at_;
        std::size_t i = at_ + 1;
        while (true) {
            i = sql_.find(quote, i);
            if (i == std::string_view::npos)
                throw TranslationError(quote == '\'' ? "unterminated string literal" : "unterminated quoted name", start);
            // A doubled quote stands for one quote inside the text. In 'it''s' the quote at offset
            // 3 is followed by another, so the search goes on at 5 and ends at 6; the token keeps
            // all 7 characters as written.
            if (i + 1 < sql_.size() && sql_[i + 1] == quote) {
                i += 2;
                continue;
            }
            return make(kind, start, i + 1);
        }
    }

    Token next()
    {
        std::size_t start = at_;
        char c = sql_[at_];
        if (c == '\'')
            return quoted(Token::Kind::String, '\'');
        if (c == '"')
            return quoted(Token::Kind::QuotedName, '"');
        // Must precede the name test, which would take the N as a word. The N is left out of the
        // text, but the position still points at it.
        if ((c == 'N' || c == 'n') && peek(1) == '\'') { // N'...': a text like any other
            ++at_;
            Token t = quoted(Token::Kind::String, '\'');
            t.position = start;
            return t;
        }
        if (isNameStart(c)) {
            std::size_t i = at_ + 1;
            while (i < sql_.size() && isNameChar(sql_[i]))
                ++i;
            return make(Token::Kind::Word, start, i);
        }
        if (isDigit(c) || (c == '.' && isDigit(peek(1))))
            return number();
        if (c == ':' && (isNameChar(peek(1)) && peek(1) != '#' && peek(1) != '$')) {
            // :1 is a number's digits (:5and is :5 then AND), :name a name's characters.
            const bool numbered = isDigit(peek(1));
            std::size_t i = at_ + 1;
            while (i < sql_.size() && (numbered ? isDigit(sql_[i]) : isNameChar(sql_[i])))
                ++i;
            Token t = make(Token::Kind::Bind, start, i);
            // Only the text loses the colon; the position stays on it.
            t.text.erase(0, 1);
            return t;
        }
        if (c == '$') // PostgreSQL would open a dollar-quoted string here
            throw TranslationError("$ outside a string literal or a quoted name (Oracle has no dollar quoting)", start);
        if (c == '(') {
            // An end of 0 means no mark; a real one is at least three characters past at_. Then
            // "(" becomes an ordinary symbol below.
            if (auto end = outerJoinMarkEnd())
                return make(Token::Kind::OuterJoinMark, start, end);
        }
        for (std::string_view symbol : multiCharSymbols)
            if (sql_.substr(at_, symbol.size()) == symbol)
                return make(Token::Kind::Symbol, start, at_ + symbol.size());
        // Whatever matched nothing above becomes a symbol of one byte, so each call moves forward
        // and run() ends.
        return make(Token::Kind::Symbol, start, at_ + 1);
    }

    Token number()
    {
        std::size_t i = at_;
        while (i < sql_.size() && isDigit(sql_[i]))
            ++i;
        // A point followed by a second one is not part of the number: in 1..10 the number ends
        // after the 1.
        if (i < sql_.size() && sql_[i] == '.' && !(i + 1 < sql_.size() && sql_[i + 1] == '.')) {
            ++i;
            while (i < sql_.size() && isDigit(sql_[i]))
                ++i;
        }
        if (i < sql_.size() && (sql_[i] == 'e' || sql_[i] == 'E')) {
            std::size_t j = i + 1;
            if (j < sql_.size() && (sql_[j] == '+' || sql_[j] == '-'))
                ++j;
            // The e counts only if digits follow, with or without a sign: 1e5 is one number, while
            // 1else is the number 1 and then the word else.
            if (j < sql_.size() && isDigit(sql_[j])) {
                i = j;
                while (i < sql_.size() && isDigit(sql_[i]))
                    ++i;
            }
        }
        return make(Token::Kind::Number, at_, i);
    }

    // "(+)", blanks allowed inside; returns the end offset or 0.
    std::size_t outerJoinMarkEnd() const
    {
        std::size_t i = at_ + 1;
        auto skipBlanks = [&] {
            while (i < sql_.size() && (sql_[i] == ' ' || sql_[i] == '\t' || sql_[i] == '\r' || sql_[i] == '\n'))
                ++i;
        };
        skipBlanks();
        if (i >= sql_.size() || sql_[i] != '+')
            return 0;
        ++i;
        skipBlanks();
        if (i >= sql_.size() || sql_[i] != ')')
            return 0;
        return i + 1;
    }

    // A view: the text must outlive the Lexer. Tokens hold copies of their own.
    std::string_view sql_;
    std::size_t at_ = 0;
    int parentheses_ = 0;
    int cases_ = 0;
};

} // namespace

void checkStatementSize(std::string_view sql)
{
    // A text of exactly 1048576 bytes passes. The position reported is the first byte beyond the
    // limit.
    if (sql.size() > maxStatementSize)
        throw TranslationError("statement text of " + std::to_string(sql.size()) + " bytes, longer than the limit of "
                                   + std::to_string(maxStatementSize) + " bytes",
                               maxStatementSize);
}

void nestingTooDeep(std::size_t at)
{
    throw TranslationError("statement nested deeper than the limit of " + std::to_string(maxNesting)
                               + " levels (parentheses, CASE, sub-selects)",
                           at);
}

std::vector<Token> tokenize(std::string_view sql)
{
    return Lexer(sql).run();
}

} // namespace orbelan::db::oracle
