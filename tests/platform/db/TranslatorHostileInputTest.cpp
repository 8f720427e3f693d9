/*
 * Gives the translator malformed, very deep and very long statements and checks that each is
 * translated or refused with the expected message. The parameterized test covers the table of
 * inputs, most of them built by the small text helpers, and two separate tests check the position
 * an error reports. No database is involved, only translate() and TranslationError.
 */
#include "platform/db/Translator.h"

#include <gtest/gtest.h>

#include <string>

namespace orbelan::db {

namespace {

std::string repeated(const std::string& text, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// `levels` copies of `open`, the core, then `levels` copies of `close`.
std::string nested(const std::string& open, const std::string& core, const std::string& close, int levels)
{
    // The core appears once, so the text grows by the length of open plus close for each level.
    return repeated(open, levels) + core + repeated(close, levels);
}

// `sql` followed by a comment that makes it `size` bytes long.
std::string padded(const std::string& sql, std::size_t size)
{
    // The 5 is the space and the four comment marks. Size must be at least the statement's length
    // plus 5, or the unsigned subtraction wraps. For the 18-byte statement and 1048576 it writes
    // 1048553 x's.
    return sql + " /*" + std::string(size - sql.size() - 5, 'x') + "*/";
}

struct HostileInput {
    std::string name;
    std::string sql;
    const char* error; // in the message; null: it translates
};

// GoogleTest finds this overload by argument type and prints the name, instead of a statement that
// can be over a megabyte long.
void PrintTo(const HostileInput& c, std::ostream* out)
{
    *out << c.name;
}

class TranslatorHostileInput : public ::testing::TestWithParam<HostileInput> {};

// Any text gives a translation or an error, never a crash or a stack overflow.
TEST_P(TranslatorHostileInput, TranslatesOrNamesTheProblem)
{
    const HostileInput& c = GetParam();
    try {
        translate(c.sql);
        // Reached only when translate() returns, which is right only for a case that expects no
        // error.
        EXPECT_EQ(c.error, nullptr) << "accepted";
    } catch (const TranslationError& e) {
        // Must be an ASSERT: it leaves the test when no error was expected, before the null
        // pointer could reach find() on the next line.
        ASSERT_NE(c.error, nullptr) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
}

// Shared by the nesting cases, so a change of the limit or of the wording is made here once; the
// 250-level cases must stay below the limit.
const char* const tooDeep = "nested deeper than the limit of 256 levels";

// Cases with a NUL pass the length explicitly, because a string built from a plain literal would
// end at the NUL. Long flat texts must translate, since length alone is not nesting: 200000 signs
// take 400000 bytes, below the size limit. The CASE nested 60000 times is 25 bytes a level, about
// 1.5 million in all, so it must be refused for its size although it is also too deep.
INSTANTIATE_TEST_SUITE_P(Hostile, TranslatorHostileInput, ::testing::Values(
    HostileInput{"OnlyASemicolon", ";", nullptr},
    HostileInput{"OnlySemicolons", " ;; ; ", nullptr},
    HostileInput{"SemicolonAfterComments", "/* x */ ; -- y\n;", nullptr},
    HostileInput{"EmptyBlock", "BEGIN ; ; END;", nullptr},
    HostileInput{"ParenthesesAtTheLimit", "SELECT " + nested("(", "1", ")", 250) + " FROM DUAL", nullptr},
    HostileInput{"NvlAtTheLimit", "SELECT " + nested("NVL(", "A", ", 0)", 250) + " FROM T", nullptr},
    HostileInput{"DecodeAtTheLimit", "SELECT " + nested("DECODE(A, 1, ", "2", ", 3, 4)", 250) + " FROM T", nullptr},
    HostileInput{"SubSelectsAtTheLimit", "SELECT " + nested("(SELECT ", "1", " FROM DUAL)", 250) + " FROM DUAL", nullptr},
    HostileInput{"CaseAtTheLimit", "SELECT " + nested("CASE WHEN A = 1 THEN ", "1", " END", 250) + " FROM T", nullptr},
    HostileInput{"NestedParentheses", "SELECT " + nested("(", "1", ")", 4800) + " FROM DUAL", tooDeep},
    HostileInput{"NestedConcatenation", "SELECT " + nested("'a' || (", "'b'", ")", 8000) + " FROM DUAL", tooDeep},
    HostileInput{"NestedNvl", "SELECT " + nested("NVL(", "A", ", 0)", 4000) + " FROM T", tooDeep},
    HostileInput{"NestedDecode", "SELECT " + nested("DECODE(A, 1, ", "2", ", 3)", 4000) + " FROM T", tooDeep},
    HostileInput{"NestedCaseWithoutParentheses",
                 "SELECT " + nested("CASE WHEN A = 1 THEN ", "1", " END", 8000) + " FROM T", tooDeep},
    HostileInput{"NestedSubSelects", "SELECT " + nested("(SELECT ", "1", " FROM DUAL)", 2000) + " FROM DUAL", tooDeep},
    HostileInput{"NestedInASet", "SELECT 1 FROM T WHERE A IN " + nested("(SELECT A FROM T WHERE A IN ", "(1)", ")", 2000),
                 tooDeep},
    HostileInput{"LongFlatConcatenation", "SELECT 'a'" + repeated(" || A", 20000) + " FROM T", nullptr},
    HostileInput{"LongInList", "SELECT 1 FROM T WHERE A IN (1" + repeated(", 1", 20000) + ")", nullptr},
    HostileInput{"NulInTheStatement", std::string("DELETE zorpa.clausula_in\0 WHERE chave = 2", 41), "NUL byte"},
    HostileInput{"NulInAComment", std::string("SELECT 1 /* \0 */ FROM DUAL", 26), "NUL byte"},
    HostileInput{"NulInALiteral", std::string("SELECT '\0' FROM DUAL", 20), "NUL byte"},
    HostileInput{"TextAtTheSizeLimit", padded("SELECT 1 FROM DUAL", 1 << 20), nullptr},
    HostileInput{"TextPastTheSizeLimit", padded("SELECT 1 FROM DUAL", (1 << 20) + 1), "longer than the limit of 1048576 bytes"},
    HostileInput{"NestedCasePastTheSizeLimit",
                 "SELECT " + nested("CASE WHEN A = 1 THEN ", "1", " END", 60000) + " FROM T", "longer than the limit"},
    HostileInput{"DollarsInNamesAndLiterals", "SELECT 'a$$b', \"X$$\", V$SESSION.A$$ FROM V$SESSION", nullptr},
    // Unary signs bind tighter than ||, on either side.
    HostileInput{"SignedOperandsOfConcatenation", "SELECT 'v=' || -1, 'a' || +1, - - - A || 'x', 'b' || - A * - 2 FROM T",
                 nullptr},
    HostileInput{"ManySignsBeforeAConcatenation", "SELECT " + repeated("- ", 200000) + "A || 'x' FROM T", nullptr},
    HostileInput{"LongConcatenationOfSignedOperands", "SELECT 'a'" + repeated(" || - A", 20000) + " FROM T", nullptr},
    HostileInput{"ConcatenationEndingInSigns", "SELECT 'a' || - + FROM T", "|| without a right operand"},
    HostileInput{"NationalTextUnterminated", "SELECT N'abc FROM DUAL", "unterminated string literal"},
    HostileInput{"NationalTextQuoteAtTheEnd", "SELECT 1 FROM DUAL WHERE A = n'", "unterminated string literal"},
    HostileInput{"LongNumberFormat", "SELECT TO_CHAR(A, 'FML" + repeated("9G", 100000) + "9D99') FROM T", nullptr},
    HostileInput{"LongDateFormatToggledThroughout", "SELECT TO_CHAR(A, '" + repeated("fmDD", 100000) + "') FROM T",
                 nullptr},
    HostileInput{"NumberFormatWithQuotedText", "SELECT TO_CHAR(A, '9\"x\"9') FROM T", "number format element \""},
    HostileInput{"ConcatOfThreeArguments", "SELECT CONCAT('a', 'b', 'c') FROM DUAL", "CONCAT needs two arguments"},
    HostileInput{"RegexpReplaceOfOneArgument", "SELECT REGEXP_REPLACE('a') FROM DUAL",
                 "REGEXP_REPLACE needs at least two arguments"}),
    [](const auto& info) { return info.param.name; });

TEST(TranslatorHostileInput, NestingErrorPointsAtTheLevelPastTheLimit)
{
    const std::string sql = "SELECT " + nested("(", "1", ")", 300) + " FROM DUAL";
    try {
        translate(sql);
        FAIL() << "accepted";
    } catch (const TranslationError& e) {
        // Positions count bytes from 0. "SELECT " fills 0 to 6, so the first parenthesis is at 7
        // and the 257th, the first past the limit, at 7 + 256 = 263.
        EXPECT_EQ(e.position(), 7u + 256u) << e.what();
    }
}

TEST(TranslatorHostileInput, NulByteIsRefusedWhereItIs)
{
    try {
        translate(std::string("DELETE zorpa.clausula_in\0 WHERE chave = 2", 41));
        FAIL() << "accepted";
    } catch (const TranslationError& e) {
        // "DELETE " takes 7 bytes and the qualified table name 17, which puts the NUL at offset
        // 24.
        EXPECT_EQ(e.position(), 24u) << e.what();
    }
}

} // namespace

} // namespace orbelan::db
