#include "tests/platform/db/Fixtures.h"
#include "tests/platform/db/QueryCase.h"

#include <map>

namespace orbelan::testing {

namespace {

// Adds 0 fifteen times: a DECODE subject too large to be written once per search.
const std::string largeSequence = "(N.SEQUENCIAL_NOTA_ENTRADA + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0 + 0)";
const std::string largeOrigin = "NVL(NVL(NVL(NVL(NVL(NVL(NVL(NVL(NVL(N.ORIGEM, NULL), NULL), NULL), NULL), NULL), NULL), NULL), NULL), NULL)";

using Arithmetic = QueryCaseTest<loadEntryNotes>;
TEST_P(Arithmetic, ReturnOracleRows) { check(); }

// Numbers as TO_CHAR writes them with Brazilian settings (,5); dates as the
// masks write them. Note 1 was issued 05/03/2024 10:20:00, notes 2 and 3 on
// 06/03 and 07/03 at midnight.
INSTANTIATE_TEST_SUITE_P(OracleNumbersAndDates, Arithmetic, ::testing::Values(
    QueryCase{"IntegerDivisionIsDecimal", "SELECT TO_CHAR(1/2), TO_CHAR(7/2), TO_CHAR(-7/2) FROM DUAL", {},
              {{",5", "3,5", "-3,5"}}},
    QueryCase{"CountDividedIsDecimal", "SELECT TO_CHAR(ROUND(COUNT(*)/3, 2)) FROM ZORPA_MAT.ITEM_ENTRADA", {}, {{"1,33"}}},
    QueryCase{"DivisionInsideAnExpression",
              "SELECT TO_CHAR(I.QUANTIDADE_UND / 4 * 2 + 1) FROM ZORPA_MAT.ITEM_ENTRADA I WHERE I.CODIGO_MATERIAL = 701",
              {}, {{"3,5"}}},
    QueryCase{"DivisionOfBinds", "SELECT TO_CHAR(:A / :B) FROM DUAL", {{"A", "1"}, {"B", "4"}}, {{",25"}}},
    QueryCase{"DatePlusDays",
              "SELECT TO_CHAR(N.DATA_EMISSAO + 1, 'DD/MM/YYYY HH24:MI:SS'), TO_CHAR(2 + N.DATA_EMISSAO, 'DD/MM/YYYY') "
              "FROM ZORPA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = 1",
              {}, {{"06/03/2024 10:20:00", "07/03/2024"}}},
    QueryCase{"DatePlusPartsOfADay",
              "SELECT TO_CHAR(N.DATA_EMISSAO + 1/24, 'HH24:MI:SS'), TO_CHAR(N.DATA_EMISSAO + 0.5, 'DD/MM HH24:MI') "
              "FROM ZORPA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = 1",
              {}, {{"11:20:00", "05/03 22:20"}}},
    QueryCase{"DateMinusDaysAcrossALeapDay",
              "SELECT TO_CHAR(N.DATA_EMISSAO - 5, 'DD/MM/YYYY HH24:MI') FROM ZORPA_MAT.NOTA_ENTRADA N "
              "WHERE N.SEQUENCIAL_NOTA_ENTRADA = 1", {}, {{"29/02/2024 10:20"}}},
    QueryCase{"DateMinusDateIsDays",
              "SELECT TO_CHAR(ROUND(B.DATA_EMISSAO - A.DATA_EMISSAO, 4)) FROM ZORPA_MAT.NOTA_ENTRADA A, "
              "ZORPA_MAT.NOTA_ENTRADA B WHERE A.SEQUENCIAL_NOTA_ENTRADA = 1 AND B.SEQUENCIAL_NOTA_ENTRADA = 3",
              {}, {{"1,5694"}}},
    QueryCase{"DaysSinceCompareAsNumbers",
              "SELECT N.NOTA_ENTRADA FROM ZORPA_MAT.NOTA_ENTRADA N "
              "WHERE N.DATA_EMISSAO - TO_DATE('01/03/2024', 'DD/MM/YYYY') > 5", {}, {{"103"}}},
    QueryCase{"SysdatePlusOneMinusSysdateIsOne", "SELECT TO_CHAR(SYSDATE + 1 - SYSDATE) FROM DUAL", {}, {{"1"}}},
    QueryCase{"SysdateMinusAnOldDateIsManyDays",
              "SELECT COUNT(*) FROM ZORPA_MAT.NOTA_ENTRADA N WHERE SYSDATE - N.DATA_EMISSAO > 30", {}, {{"3"}}}),
    caseName);

using ResultTypes = QueryCaseTest<loadEntryNotes>;
TEST_P(ResultTypes, ReturnOracleRows) { check(); }

// Oracle converts later DECODE results and NVL's second argument to the type
// of the first; a DECODE subject is compared NULL-safely however large it is.
INSTANTIATE_TEST_SUITE_P(DecodeAndNvl, ResultTypes, ::testing::Values(
    QueryCase{"DecodeNumberAfterAText",
              "SELECT DECODE(N.ORIGEM, 'D', 'direto', 2) FROM ZORPA_MAT.NOTA_ENTRADA N ORDER BY N.SEQUENCIAL_NOTA_ENTRADA",
              {}, {{"direto"}, {"2"}, {"2"}}},
    QueryCase{"DecodeNegativeNumberAfterAText",
              "SELECT DECODE(N.ORIGEM, NULL, 'sem', -1.5) FROM ZORPA_MAT.NOTA_ENTRADA N ORDER BY N.SEQUENCIAL_NOTA_ENTRADA",
              {}, {{"-1.5"}, {"sem"}, {"sem"}}},
    QueryCase{"NvlOfATextWithANumber",
              "SELECT NVL(N.ORIGEM, 0) FROM ZORPA_MAT.NOTA_ENTRADA N ORDER BY N.SEQUENCIAL_NOTA_ENTRADA", {},
              {{"D"}, {"0"}, {"0"}}},
    QueryCase{"NvlOfANumberStaysANumber",
              "SELECT NVL(N.ID_PROPRIEDADE_RURAL, 0) + 1 FROM ZORPA_MAT.NOTA_ENTRADA N ORDER BY N.SEQUENCIAL_NOTA_ENTRADA", {},
              {{"301"}, {"1"}, {"1"}}},
    QueryCase{"LargeSubjectWithLiteralSearches",
              "SELECT DECODE(" + largeSequence + ", 1, 'um', 2, 'dois', 'outro') FROM ZORPA_MAT.NOTA_ENTRADA N "
              "ORDER BY N.SEQUENCIAL_NOTA_ENTRADA", {}, {{"um"}, {"dois"}, {"outro"}}},
    QueryCase{"LargeSubjectMatchesNull",
              "SELECT DECODE(" + largeOrigin + ", NULL, 'nula', 'D', 'direta', 'outra') FROM ZORPA_MAT.NOTA_ENTRADA N "
              "ORDER BY N.SEQUENCIAL_NOTA_ENTRADA", {}, {{"direta"}, {"nula"}, {"nula"}}},
    QueryCase{"LargeSubjectAgainstColumns",
              "SELECT DECODE(" + largeOrigin + ", N.PLACA_VEICULO, 'igual', :D, 'direta', 'outra') "
              "FROM ZORPA_MAT.NOTA_ENTRADA N ORDER BY N.SEQUENCIAL_NOTA_ENTRADA", {{"D", "D"}},
              {{"direta"}, {"igual"}, {"outra"}}},
    QueryCase{"LargeSubjectOfAnAggregate",
              "SELECT DECODE(SUM" + largeSequence + ", 6, 'seis', 7, 'sete') FROM ZORPA_MAT.NOTA_ENTRADA N", {},
              {{"seis"}}}),
    caseName);

using SharedSyntax = QueryCaseTest<loadEntryNotes>;
TEST_P(SharedSyntax, ReturnOracleRows) { check(); }

// Keywords PostgreSQL reads as Oracle does pass as they are, never as names.
// Note values: 1000, 500 and 50; suppliers 200 (note 1) and 201 (notes 2 and 3).
INSTANTIATE_TEST_SUITE_P(Keywords, SharedSyntax, ::testing::Values(
    QueryCase{"GroupingSetsAndNullsFirst",
              "SELECT N.CODIGO_FORNECEDOR, COUNT(*) FROM ZORPA_MAT.NOTA_ENTRADA N "
              "GROUP BY GROUPING SETS ((N.CODIGO_FORNECEDOR), ()) ORDER BY N.CODIGO_FORNECEDOR NULLS FIRST",
              {}, {{"<null>", "3"}, {"200", "1"}, {"201", "2"}}},
    QueryCase{"NullsLast",
              "SELECT N.PLACA_VEICULO FROM ZORPA_MAT.NOTA_ENTRADA N ORDER BY N.PLACA_VEICULO DESC NULLS LAST", {},
              {{"XYZ9876"}, {"NOTA111"}, {"<null>"}}},
    QueryCase{"IntervalLiterals",
              "SELECT TO_CHAR(N.DATA_EMISSAO + INTERVAL '20' DAY, 'DD/MM/YYYY'), "
              "TO_CHAR(N.DATA_EMISSAO + INTERVAL '1-2' YEAR TO MONTH, 'DD/MM/YYYY'), "
              "TO_CHAR(N.DATA_EMISSAO - INTERVAL '30' MINUTE, 'HH24:MI') "
              "FROM ZORPA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA = 1",
              {}, {{"25/03/2024", "05/05/2025", "09:50"}}},
    QueryCase{"WindowFrames",
              "SELECT SUM(N.VALOR_TOTAL) OVER (ORDER BY N.SEQUENCIAL_NOTA_ENTRADA RANGE BETWEEN 1 PRECEDING AND CURRENT ROW), "
              "SUM(N.VALOR_TOTAL) OVER (ORDER BY N.SEQUENCIAL_NOTA_ENTRADA ROWS UNBOUNDED PRECEDING) "
              "FROM ZORPA_MAT.NOTA_ENTRADA N ORDER BY N.SEQUENCIAL_NOTA_ENTRADA",
              {}, {{"1000", "1000"}, {"1500", "1500"}, {"550", "1550"}}},
    QueryCase{"DateLiteral",
              "SELECT COUNT(*) FROM ZORPA_MAT.NOTA_ENTRADA N WHERE N.DATA_EMISSAO >= DATE '2024-03-06'", {}, {{"2"}}}),
    caseName);

using EmptyTextAndConversions = QueryCaseTest<loadEntryNotes>;
TEST_P(EmptyTextAndConversions, ReturnOracleRows) { check(); }

// Oracle has no empty text, also as a function's result; it converts a text
// operand of arithmetic to a number, the later arguments of GREATEST and
// LEAST to the first's type, and writes any number as its text in ||. The
// session writes numbers as Brazil does: the decimal comma, the point
// between thousands, R$ (item 700 of note 1: 10 units, 600 in all).
INSTANTIATE_TEST_SUITE_P(Oracle, EmptyTextAndConversions, ::testing::Values(
    QueryCase{"UnarySignsBindTighterThanConcatenation",
              "SELECT -1 || '', -0.5 || 'x', - I.QUANTIDADE_UND || ' und', 'v=' || -1, 'a' || +1, "
              "'b' || - - I.VALOR_TOTAL / 1000 FROM ZORPA_MAT.ITEM_ENTRADA I WHERE I.CODIGO_MATERIAL = 700",
              {}, {{"-1", "-,5x", "-10 und", "v=-1", "a1", "b,6"}}},
    QueryCase{"RegexpReplaceWithoutAReplacementRemoves",
              "SELECT REGEXP_REPLACE('aaa', 'a'), REGEXP_REPLACE('abcb', 'b', NULL), REGEXP_REPLACE('abcb', 'b', 'x') "
              "FROM DUAL",
              {}, {{"<null>", "ac", "axcx"}}},
    QueryCase{"ConcatWritesNumbersAsConcatenationDoes",
              "SELECT CONCAT(0.5, 'x'), CONCAT('v', 0.5), CONCAT(NULL, -1) FROM DUAL", {}, {{",5x", "v,5", "-1"}}},
    QueryCase{"FillModeHoldsUntilTheNextFm",
              "SELECT TO_CHAR(DATE '2024-02-01', 'fmDD/MM/YYYY'), TO_CHAR(DATE '2024-02-01', 'fmDD/fmMM/YYYY'), "
              "TO_CHAR(DATE '2024-02-01', 'DD/FMMM/YYYY'), TO_CHAR(DATE '2024-02-01', 'fmDD \"de 09\" YYYY') FROM DUAL",
              {}, {{"1/2/2024", "1/02/2024", "01/2/2024", "1 de 09 2024"}}},
    QueryCase{"DecodeConvertsOnlyTheResultReturned",
              "SELECT DECODE('a', 'a', 1, 'x'), DECODE('b', 'a', 1, '2,5') FROM DUAL", {}, {{"1", "2.5"}}},
    // A '#' in each place of the format, the sign's included.
    QueryCase{"NumberTooLargeForItsFormat",
              "SELECT TO_CHAR(12345, '999'), TO_CHAR(-1000, '999'), TO_CHAR(12345.5, '9G999D99'), TO_CHAR(999, '999'), "
              "TO_CHAR(-999, '999') FROM DUAL",
              {}, {{"####", "####", "#########", " 999", "-999"}}},
    // G and D are the session's characters; the comma and the point are themselves.
    QueryCase{"GroupAndDecimalAreTheSessions",
              "SELECT TO_CHAR(1234.5, '9G999D99'), TO_CHAR(1234.5, '9,999.99'), TO_CHAR(0.5, 'FM9990D99'), "
              "TO_NUMBER('1,5'), TO_NUMBER('1.234,5', '9G999D9') FROM DUAL",
              {}, {{" 1.234,50", " 1,234.50", "0,5", "1.5", "1234.5"}}},
    // L is ten places, the symbol at their right and the sign ahead of it:
    // with the sign's place and eight for the number, nineteen.
    QueryCase{"CurrencyIsTheSessions",
              "SELECT TO_CHAR(1234.5, 'L9G999D99'), TO_CHAR(-5, 'L9G999D99'), TO_CHAR(1234.5, 'FML9G999D99') FROM DUAL", {},
              {{"         R$1.234,50", "            -R$5,00", "R$1.234,5"}}},
    QueryCase{"NationalTextLiterals", "SELECT N'abc', n'it''s' FROM DUAL", {}, {{"abc", "it's"}}},
    QueryCase{"TextFunctionsGiveNullForNothing",
              "SELECT NVL(TRIM(' '), 'N'), NVL(SUBSTR('abc', 5), 'N'), NVL(LTRIM('xx', 'x'), 'N'), NVL(RTRIM('  '), 'N'), "
              "NVL(LPAD('abc', 0), 'N'), NVL(TRANSLATE('ab', 'ab', 'ab') || NULL, 'N'), NVL(CONCAT(NULL, NULL), 'N') FROM DUAL",
              {}, {{"N", "N", "N", "N", "N", "ab", "N"}}},
    QueryCase{"SubstrPastTheEndIsNull", "SELECT COUNT(*) FROM DUAL WHERE SUBSTR('abc', 4) IS NULL", {}, {{"1"}}},
    QueryCase{"ReplaceWithoutAReplacementRemoves",
              "SELECT REPLACE('12.345.678/0001-95', '.', ''), REPLACE('abc', 'b'), REPLACE('abc', NULL, 'x'), "
              "NVL(REPLACE('aa', 'a'), 'N'), REPLACE('abc', 'b', 'xy') FROM DUAL",
              {}, {{"12345678/0001-95", "ac", "abc", "N", "axyc"}}},
    QueryCase{"TrimWithItsSide",
              "SELECT TRIM(BOTH 'x' FROM 'xaxx'), TRIM(LEADING '0' FROM '00120'), TRIM(TRAILING FROM '  a  ') || '|', "
              "NVL(TRIM(BOTH 'x' FROM 'xx'), 'N') FROM DUAL",
              {}, {{"a", "120", "  a|", "N"}}},
    QueryCase{"TextOperandsOfArithmetic",
              "SELECT TO_CHAR('1.5' * 1), TO_CHAR(10 / '4'), TO_CHAR(1 - '0.25'), TO_CHAR('2' + 1) FROM DUAL", {},
              {{"1,5", "2,5", ",75", "3"}}},
    QueryCase{"NvlOfAWholeNumberWithDecimals",
              "SELECT NVL(CAST(NULL AS INTEGER), 0.5), NVL(CAST(2 AS INTEGER), 0.5) + 1, NVL(M.NOME, 0) "
              "FROM ZORPA_MAT.MATERIAL M WHERE M.CODIGO_MATERIAL = 700",
              {}, {{"0.5", "3", "BOI GORDO"}}},
    QueryCase{"GreatestAndLeastCompareAsTheFirstArgument",
              "SELECT GREATEST('2', 10), LEAST('10', 9), GREATEST(1, '2.5'), LEAST(3, '2.5', 4) FROM DUAL", {},
              {{"2", "10", "2.5", "2.5"}}},
    QueryCase{"ToDateMinusToDateIsDays",
              "SELECT TO_DATE('2024-03-01', 'YYYY-MM-DD') - TO_DATE('2024-02-01', 'YYYY-MM-DD'), "
              "(TO_DATE('2024-03-01', 'YYYY-MM-DD') - TO_DATE('2024-02-01', 'YYYY-MM-DD')) || ' dias' FROM DUAL",
              {}, {{"29", "29 dias"}}},
    QueryCase{"EveryNumberTypeConcatenatesAsOraclesText",
              "SELECT CAST(2.5 AS FLOAT) || ' ' || COUNT(*) || ' ' || LENGTH('abc') || ' ' || CAST(7 AS INTEGER) "
              "FROM ZORPA_MAT.MATERIAL",
              {}, {{"2,5 4 3 7"}}}),
    caseName);

using RowGenerator = QueryCaseTest<loadEntryNotes>;
TEST_P(RowGenerator, ReturnOracleRows) { check(); }

// CONNECT BY without PRIOR joins every row to every row of the level above,
// as long as the limit on LEVEL (the child's level) holds: four materials
// give four rows at level 1 and sixteen at level 2.
INSTANTIATE_TEST_SUITE_P(ConnectByLevel, RowGenerator, ::testing::Values(
    QueryCase{"NumbersFromDual", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL <= 3", {}, {{"1"}, {"2"}, {"3"}}},
    QueryCase{"LimitWrittenTheOtherWay", "SELECT LEVEL N FROM DUAL CONNECT BY 3 > LEVEL", {}, {{"1"}, {"2"}}},
    QueryCase{"EveryRowUnderEveryRow",
              "SELECT LEVEL, COUNT(*) FROM ZORPA_MAT.MATERIAL CONNECT BY LEVEL <= 2 GROUP BY LEVEL ORDER BY LEVEL", {},
              {{"1", "4"}, {"2", "16"}}},
    QueryCase{"LimitFromABind", "SELECT COUNT(*) FROM DUAL CONNECT BY LEVEL <= :N", {{"N", "5"}}, {{"5"}}}),
    caseName);

// Each row followed by its subtree (siblings in the order read): for each
// row below the top, the nearest row above it one level up is its parent.
TEST(HierarchyOrder, WithoutOrderByRowsComeDepthFirst)
{
    TestDatabase database;
    loadTechnicalSheets(database);
    TranslationRunner runner(database);
    const Rows rows = runner.run(
        "SELECT ID_FICHA_TECNICA_ITEM, NVL(ID_FICHA_TECNICA_ITEM_PAI, 0), LEVEL FROM ZORPA_PCP.FICHA_TECNICA_ITEM "
        "WHERE ID_FICHA_TECNICA = 1 START WITH ID_FICHA_TECNICA_ITEM_PAI IS NULL "
        "CONNECT BY PRIOR ID_FICHA_TECNICA_ITEM = ID_FICHA_TECNICA_ITEM_PAI");
    ASSERT_EQ(rows.size(), 6u);
    std::map<std::string, std::string> lastAtLevel;
    for (const Row& row : rows) {
        const int level = std::stoi(row[2]);
        if (level > 1) {
            EXPECT_EQ(lastAtLevel[std::to_string(level - 1)], row[1]) << "parent of " << row[0] << " is not above it";
        }
        lastAtLevel[row[2]] = row[0];
    }
}

// SYSDATE is the statement's: one value however long the statement runs,
// and a later statement of the same transaction sees a later one.
TEST(Sysdate, OneValuePerStatementToTheSecond)
{
    TestDatabase database;
    ensureSuiteBasics(database);
    TranslationRunner runner(database);
    runner.exec("BEGIN");
    const char* const clock = "TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS')";
    const Rows first = runner.run(std::string("SELECT ") + clock + " A, PG_SLEEP(1.1) S, " + clock + " B FROM DUAL");
    const Rows second = runner.run(std::string("SELECT ") + clock + " FROM DUAL");
    runner.exec("COMMIT");
    EXPECT_EQ(first[0][0], first[0][2]);
    EXPECT_LT(first[0][0], second[0][0]);
}

TEST(UpdateTargets, AliasQualifierIsDropped)
{
    TestDatabase database;
    loadEntryNotes(database);
    TranslationRunner runner(database);
    runner.run("UPDATE ZORPA_MAT.MATERIAL M SET M.NOME = 'BOI MAGRO' WHERE M.CODIGO_MATERIAL = 700");
    runner.run("UPDATE ZORPA_MAT.MATERIAL M SET (M.NOME, ZORPA_MAT.MATERIAL.ID_CLASSIFICACAO_FISCAL) = "
               "(SELECT 'VACA MAGRA', 800 FROM DUAL) WHERE M.CODIGO_MATERIAL = 701");
    runner.run("UPDATE ZORPA_MAT.MATERIAL SET MATERIAL.NOME = MATERIAL.NOME || '!' WHERE CODIGO_MATERIAL = 702");
    EXPECT_EQ(runner.run("SELECT NOME, NVL(ID_CLASSIFICACAO_FISCAL, 0) FROM ZORPA_MAT.MATERIAL ORDER BY CODIGO_MATERIAL"),
              (Rows{{"BOI MAGRO", "800"}, {"VACA MAGRA", "800"}, {"NOVILHA!", "800"}, {"BEZERRO", "0"}}));
}

} // namespace

} // namespace orbelan::testing
