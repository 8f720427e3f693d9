/*
 * Checks the functions that build or rewrite SQL text for sorting by a column title and for lookup
 * searches. No database is involved: each test passes text in and compares the result exactly,
 * blanks and line breaks included. The title sorts feed each result into the next click, the
 * lookup tests check a condition's text apart from its bound value, and one test runs searches and
 * sorts in turn over the same SqlLines.
 */
#include "framework/LookupSql.h"
#include "framework/TitleSort.h"
#include "platform/db/SqlLines.h"

#include <gtest/gtest.h>

using namespace orbelan::framework;

namespace {

// A list's query clicked on titles in turn; each click starts from the text
// the previous one left.
struct TitleCase {
    const char* name;
    const char* sql;
    // Toggle reverses the direction when the same column is clicked again; Ascending writes no
    // direction at all.
    TitleOrder order;
    std::vector<const char*> clicks;
    // Needs at least as many entries as clicks, because the test reads both with the same index.
    std::vector<const char*> texts; // after each click
};

class TitleSorts : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleSorts, TextAfterEachClick)
{
    const TitleCase& c = GetParam();
    std::string sql = c.sql;
    for (std::size_t i = 0; i < c.clicks.size(); ++i) {
        // The result replaces the input, so a second click on NOME sees the ASC left by the first
        // and turns it into DESC, and a third turns it back.
        sql = titleSortedText(sql, c.clicks[i], c.order);
        EXPECT_EQ(sql, c.texts[i]) << "after click " << i + 1;
    }
}

// A text without the ORDER BY marker is wrapped as a subselect named X and gets the marker. With
// the marker present only the part after it changes, so "ORDER BY 1" gives way to the clicked
// column. Under Toggle the direction stands twice, as keyword and in the trailing comment, and
// both change together. A quote inside a name is doubled: A"B is written as "A""B".
INSTANTIATE_TEST_SUITE_P(
    Clicks, TitleSorts,
    ::testing::Values(
        TitleCase{"FirstClickWrapsThenToggles",
                  "SELECT * FROM T",
                  TitleOrder::Toggle,
                  {"NOME", "NOME", "NOME"},
                  {"SELECT * FROM (SELECT * FROM T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */",
                   "SELECT * FROM (SELECT * FROM T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" DESC /* ORDER DESC */",
                   "SELECT * FROM (SELECT * FROM T) X\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */"}},
        TitleCase{"AnotherColumnStartsAscending",
                  "SELECT * FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"NOME\" ASC /* ORDER ASC */",
                  TitleOrder::Toggle,
                  {"CODIGO"},
                  {"SELECT * FROM T\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"CODIGO\" ASC /* ORDER ASC */"}},
        TitleCase{"AscendingOnlyWritesNoDirection",
                  "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY 1",
                  TitleOrder::Ascending,
                  {"NOME", "NOME"},
                  {"SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"NOME\"",
                   "SELECT * FROM T\n/* Clausula ORDER BY */\nORDER BY \"NOME\""}},
        TitleCase{"QuoteInTheNameIsDoubled",
                  "SELECT 1 \"A\"\"B\" FROM DUAL\n/* Clausula ORDER BY */",
                  TitleOrder::Toggle,
                  {"A\"B"},
                  {"SELECT 1 \"A\"\"B\" FROM DUAL\n/* Clausula ORDER BY */\nORDER BY \"A\"\"B\" ASC /* ORDER ASC */"}}),
    [](const auto& info) { return info.param.name; });

struct ComparisonCase {
    const char* name;
    const char* word;
    const char* typed;
    // The expected SQL, which holds the parameter's name and not the typed text.
    const char* text;
    // The expected parameter value, with the percent signs the operator adds.
    const char* bound;
};

class LookupComparisons : public ::testing::TestWithParam<ComparisonCase> {};

TEST_P(LookupComparisons, ValueIsBoundNeverWritten)
{
    const ComparisonCase& c = GetParam();
    // The typed text may appear only in the value. A quote in it therefore needs no doubling, as
    // the case a'b shows.
    const Comparison comparison = lookupComparison(c.word, c.typed);
    EXPECT_EQ(comparison.text, c.text);
    EXPECT_EQ(comparison.value, c.bound);
}

// Outer blanks are trimmed before the percent signs are added: " abc " under Contendo gives %abc%.
// Empty input gives %%, a pattern that matches every non-null text. Wildcards typed by the user
// are kept as wildcards, so a_% under Iniciado becomes a_%%.
INSTANTIATE_TEST_SUITE_P(
    Operators, LookupComparisons,
    ::testing::Values(ComparisonCase{"Contendo", "Contendo", " abc ", "LIKE :ValorPesquisa", "%abc%"},
                      ComparisonCase{"ContendoEmpty", "Contendo", "", "LIKE :ValorPesquisa", "%%"},
                      ComparisonCase{"Iniciado", "Iniciado", "abc", "LIKE :ValorPesquisa", "abc%"},
                      ComparisonCase{"Finalizado", "Finalizado", "abc", "LIKE :ValorPesquisa", "%abc"},
                      ComparisonCase{"Equal", "=", "a'b", "= :ValorPesquisa", "a'b"},
                      ComparisonCase{"NotEqual", "<>", " 3", "<> :ValorPesquisa", "3"},
                      ComparisonCase{"UserWildcardsStay", "Iniciado", "a_%", "LIKE :ValorPesquisa", "a_%%"}),
    [](const auto& info) { return info.param.name; });

// Column and value must be changed alike, or the comparison would miss rows. The typed aÇão has
// accented letters in both cases, so a conversion limited to ASCII would fail here.
TEST(LookupSearchCondition, LetterCaseChoosesTheColumnExpressionAndTheValue)
{
    struct Case {
        LetterCase letterCase;
        const char* line;
        const char* value;
    };
    const Case cases[] = {
        {LetterCase::Upper, "WHERE Upper(\"NOME\") LIKE :ValorPesquisa", "%AÇÃO%"},
        {LetterCase::Lower, "WHERE Lower(\"NOME\") LIKE :ValorPesquisa", "%ação%"},
        {LetterCase::Identical, "WHERE \"NOME\" LIKE :ValorPesquisa", "%aÇão%"},
    };
    for (const Case& c : cases) {
        const SearchCondition condition = searchCondition("NOME", c.letterCase, "Contendo", QStringLiteral("aÇão"));
        EXPECT_EQ(condition.line, c.line);
        EXPECT_EQ(condition.value, c.value);
    }
}

TEST(LookupStatement, SearchesReplaceTheConditionAndTitleClicksKeepIt)
{
    orbelan::db::SqlLines lines;
    // The blanks around NOME are trimmed before quoting, since "NOME" and " NOME " would be
    // different columns inside quotes. The inner statement keeps lines of its own between the
    // parentheses.
    lines.assign(wrappedLookupLines("SELECT codigo, nome FROM t", " NOME "));
    EXPECT_EQ(lines.text(), "SELECT * FROM (\nSELECT codigo, nome FROM t\n)\n/* Clausula WHERE */\n"
                            "/* Clausula ORDER BY */\nORDER BY \"NOME\"");

    // Two searches in a row: the condition on A must be gone afterwards, not joined to the one on
    // B. The new order then has to leave the condition on B in place.
    replaceSearchCondition(lines, "WHERE \"A\" = :ValorPesquisa");
    replaceSearchCondition(lines, "WHERE \"B\" = :ValorPesquisa");
    replaceLookupOrder(lines, "CODIGO");
    EXPECT_EQ(lines.text(), "SELECT * FROM (\nSELECT codigo, nome FROM t\n)\n/* Clausula WHERE */\n"
                            "WHERE \"B\" = :ValorPesquisa\n/* Clausula ORDER BY */\nORDER BY \"CODIGO\"");
}

// OrdenaPelaColuna's text: the same result whatever the line ends.
struct ColumnSortCase {
    const char* name;
    const char* sql;
    const char* field;
    const char* expected;
};

// Names the suite; the cases below carry all the data.
class ColumnSorts : public ::testing::TestWithParam<ColumnSortCase> {};

TEST_P(ColumnSorts, SplitAtWhereAndOrderBy)
{
    const ColumnSortCase& c = GetParam();
    EXPECT_EQ(columnSortedText(c.sql, c.field), c.expected);
}

// The words where and order by are found in either letter case and written back in lower case
// after a blank. A blank already before WHERE stays, which explains the two blanks in "t  where".
// The line break before WHERE is kept as it was, LF or CRLF, while the one ending the condition is
// dropped. In the last case the old order is just the quoted column without a direction, and the
// result has no order at all.
INSTANTIATE_TEST_SUITE_P(
    Texts, ColumnSorts,
    ::testing::Values(
        ColumnSortCase{"NoWhereNoOrder", "SELECT a FROM t\n", "A", "SELECT a FROM t\n order by \"A\" ASC /* ORDER ASC */"},
        ColumnSortCase{"WhereWithLf", "SELECT a FROM t\nWHERE nome like :wordsearch\n", "A",
                       "SELECT a FROM t\n where nome like :wordsearch order by \"A\" ASC /* ORDER ASC */"},
        ColumnSortCase{"WhereWithCrLf", "SELECT a FROM t\r\nWHERE nome like :wordsearch\r\n", "A",
                       "SELECT a FROM t\r\n where nome like :wordsearch order by \"A\" ASC /* ORDER ASC */"},
        ColumnSortCase{"WhereWithoutFinalBreak", "SELECT a FROM t WHERE x = 1", "A",
                       "SELECT a FROM t  where x = 1 order by \"A\" ASC /* ORDER ASC */"},
        ColumnSortCase{"SecondClickDescends",
                       "SELECT a FROM t where x = 1 order by \"A\" ASC /* ORDER ASC */", "A",
                       "SELECT a FROM t  where x = 1 order by \"A\" DESC /* ORDER DESC */"},
        ColumnSortCase{"ThirdClickAscends",
                       "SELECT a FROM t where x = 1 order by \"A\" DESC /* ORDER DESC */", "A",
                       "SELECT a FROM t  where x = 1 order by \"A\" ASC /* ORDER ASC */"},
        ColumnSortCase{"OrderWithoutWhere", "SELECT a FROM t\nORDER BY b\n", "A",
                       "SELECT a FROM t\n order by \"A\" ASC /* ORDER ASC */"},
        ColumnSortCase{"OrderExactlyTheColumnIsDropped", "SELECT a FROM t\nORDER BY \"A\"\n", "A",
                       "SELECT a FROM t\n"}),
    [](const auto& info) { return info.param.name; });

} // namespace
