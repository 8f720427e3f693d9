/*
 * Pins the exact SQL that the filter builders produce, as plain strings and without a database.
 * One route turns typed text into literals and comparisons, then wraps a query with the joined
 * criteria into a validation and a result statement. The other turns rows of a criteria table into
 * a WHERE clause with bound parameters and puts it between the marker comments of an existing
 * statement. Whole strings are compared, so spacing, letter case and marker text all count.
 */
#include "framework/CriteriaFilter.h"
#include "framework/FiltroGlobalText.h"

#include <gtest/gtest.h>

#include <map>

using namespace orbelan::framework;
using orbelan::db::DateTime;
using orbelan::db::FieldType;
using orbelan::db::Value;

namespace {

// --- free criterion -------------------------------------------------------

struct ValueCase {
    // Becomes the end of the generated test's name, so it must be unique within its table and hold
    // only letters, digits and underscores.
    const char* name;
    FieldType type;
    const char* typed;
    const char* sql;   // expected literal, "" when refused
    // Left null where the value is accepted; QString compares null and empty as equal, so an empty
    // message passes too.
    QString error;
};

class FormataValorFiltroTest : public testing::TestWithParam<ValueCase> {};

// An accepted value carries a literal and no error, a refused one an error and an empty literal,
// so both parts are compared in every case.
TEST_P(FormataValorFiltroTest, FormatsOrRefusesByFieldKind)
{
    const ValueCase& c = GetParam();
    const FilterValue value = FormataValorFiltro(c.type, QString::fromUtf8(c.typed));
    EXPECT_EQ(value.sql, c.sql);
    EXPECT_EQ(value.error, c.error);
}

// The break is a line feed followed by a carriage return, in that order, and a swap fails the
// number cases.
const QString NumeroInvalidoEmPortugues = QStringLiteral("Número Inválido!\n\rUse somente dígitos e a vírgula decimal.");

// A quote is doubled, so the whole of x' OR 1=1 -- stays inside one literal. Dates are read day
// first and padded, 5/3/2020 giving 05/03/2020, and a day missing from the calendar is refused
// like a word. Numbers go into the SQL unquoted, hence the strict form: blanks are trimmed, a
// comma or a point may separate decimals, but 1,000.5 has both and is refused.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FormataValorFiltroTest,
    testing::Values(
        ValueCase{"TextQuoteDoubled", FieldType::String, "O'Brien", "'O''Brien'", {}},
        ValueCase{"TextLooksLikeSql", FieldType::String, "x' OR 1=1 --", "'x'' OR 1=1 --'", {}},
        ValueCase{"Date", FieldType::DateTime, "5/3/2020", "TO_DATE('05/03/2020', 'DD-MM-YYYY')", {}},
        ValueCase{"DateOutOfCalendar", FieldType::Date, "31/02/2020", "", kDataInvalida},
        ValueCase{"DateNotADate", FieldType::DateTime, "ontem", "", kDataInvalida},
        ValueCase{"IntegerAsTyped", FieldType::Integer, " 42 ", "42", {}},
        ValueCase{"DecimalComma", FieldType::Float, "1,5", "1.5", {}},
        ValueCase{"DecimalPointNegative", FieldType::Bcd, "-0.25", "-0.25", {}},
        ValueCase{"NumberWithStatement", FieldType::Float, "1; DELETE FROM T", "", NumeroInvalidoEmPortugues},
        ValueCase{"NumberWithTwoSeparators", FieldType::LargeInt, "1,000.5", "", NumeroInvalidoEmPortugues}),
    [](const auto& info) { return std::string(info.param.name); });

// Each expression starts with a blank so that it can be appended to text already composed.
// comparisonExpression and periodExpression insert their values as given, so the caller must pass
// finished literals; the field name is quoted and a quote inside it doubled.
TEST(FiltroGlobalText, ComposingButtonsAppendQuotedComparisons)
{
    EXPECT_EQ(comparisonExpression("NOME", " = ", "'A'"), R"( "NOME" = 'A')");
    EXPECT_EQ(comparisonExpression(R"(A"B)", "<>", "1"), R"( "A""B" <> 1)");
    // Unlike the comparisons, this one takes raw text: it trims it, doubles quotes and adds the
    // percent signs. 1 matches the start, 2 any place, 3 the end.
    EXPECT_EQ(likeExpression("NOME", 1, " ab "), R"( "NOME" like 'ab%')");
    EXPECT_EQ(likeExpression("NOME", 2, "O'B"), R"( "NOME" like '%O''B%')");
    EXPECT_EQ(likeExpression("NOME", 3, "z"), R"( "NOME" like '%z')");
    EXPECT_EQ(periodExpression("DT", "1", "2"), R"( "DT" BETWEEN 1 AND 2)");
}

struct StatementCase {
    const char* name;
    const char* memo;
    const char* extra;
    QStringList order;
    const char* validationTail;
    const char* resultTail;
};

class FilterStatementsTest : public testing::TestWithParam<StatementCase> {};

// Both statements wrap the query as X and share criterion and order. The validation one adds 1 =
// 0, so running it checks the syntax and the names without returning rows.
TEST_P(FilterStatementsTest, BuildsValidationAndResult)
{
    const StatementCase& c = GetParam();
    const std::string criterion = filterCriterion(QString::fromUtf8(c.memo), QString::fromUtf8(c.extra));
    const FilterStatements statements = filterStatements("select * from t", criterion, filterOrder(c.order));
    const std::string head = "SELECT * FROM ( select * from t) X";
    EXPECT_EQ(statements.validation, head + c.validationTail);
    EXPECT_EQ(statements.result, head + c.resultTail);
}

// A blank memo or extra adds nothing, and with both blank the result has no WHERE at all. Each
// part gets its own parentheses, so an OR inside one cannot change how the other binds. In the
// order list an entry ending in desc, in either letter case, has its name quoted and the word kept
// as typed, while a plain NOME stays bare.
INSTANTIATE_TEST_SUITE_P(
    Criteria, FilterStatementsTest,
    testing::Values(
        StatementCase{"Nothing", "  ", "", {}, " where 1 = 0", ""},
        StatementCase{"MemoAndExtra", "NOME = 'A'", " ATIVO = 1 ", {},
                      " where (NOME = 'A') AND (ATIVO = 1) and 1 = 0", " where (NOME = 'A') AND (ATIVO = 1)"},
        StatementCase{"ExtraOnly", "", "ATIVO = 1", {}, " where (ATIVO = 1) and 1 = 0", " where (ATIVO = 1)"},
        StatementCase{"OrderDescFirst", "", "", {"CODIGO desc", "NOME"},
                      R"( where 1 = 0/* Clausula ORDER BY */ order by "CODIGO" desc,NOME)",
                      R"(/* Clausula ORDER BY */ order by "CODIGO" desc,NOME)"},
        StatementCase{"OrderDescUpperCase", "A = 1", "", {"NOME DESC"},
                      R"( where (A = 1) and 1 = 0/* Clausula ORDER BY */ order by "NOME" DESC)",
                      R"( where (A = 1)/* Clausula ORDER BY */ order by "NOME" DESC)"}),
    [](const auto& info) { return std::string(info.param.name); });

// Entries with a blank, a comma or a quote are quoted, with inner quotes doubled; others stay
// bare.
TEST(FiltroGlobalText, CommaTextRoundTripsQuotedEntries)
{
    const QStringList entries{"CODIGO desc", "NOME", R"(A"B)", "X,Y"};
    const QString text = commaText(entries);
    EXPECT_EQ(text, R"("CODIGO desc",NOME,"A""B","X,Y")");
    EXPECT_EQ(fromCommaText(text), entries);
    // A title-click order is the quoted field name alone.
    EXPECT_EQ(fromCommaText(R"("CODIGO")"), QStringList{"CODIGO"});
    // Empty text must give no entries, not a single empty one, which would become an order by
    // nothing.
    EXPECT_EQ(fromCommaText(""), QStringList{});
}

// --- criteria table -------------------------------------------------------

const std::map<QString, FieldType> kFields{
    {"CODIGO", FieldType::Float}, {"NOME", FieldType::String}, {"DT", FieldType::DateTime}, {"X", FieldType::String}};

// Stands in for the dataset's field list. A name it doesn't know gives nullopt, on which the
// builder has to reject the row.
FieldTypeOf fieldTypes()
{
    return [](const QString& name) -> std::optional<FieldType> {
        const auto found = kFields.find(name);
        return found == kFields.end() ? std::nullopt : std::optional(found->second);
    };
}

struct CriteriaCase {
    const char* name;
    std::vector<CriterionRow> rows;
    CriteriaWhere::Outcome outcome;
    std::vector<std::string> lines;
    std::vector<std::pair<std::string, Value>> params;
};

class CriteriaWhereTest : public testing::TestWithParam<CriteriaCase> {};

// When the outcome is not Built, lines and parameters must both be empty, so no half-made clause
// can be used by mistake.
TEST_P(CriteriaWhereTest, BuildsLinesAndBoundValues)
{
    const CriteriaCase& c = GetParam();
    const CriteriaWhere where = buildCriteriaWhere(c.rows, fieldTypes());
    EXPECT_EQ(where.outcome, c.outcome);
    EXPECT_EQ(where.lines, c.lines);
    EXPECT_EQ(where.params, c.params);
}

using P = std::pair<std::string, Value>;
// Shared with the rewriting test below, where the same line is the marker at which the statement
// is cut.
const std::string kW = "/* Clausula WHERE */";

// Values travel as typed parameters and do not appear in the lines. Numbering counts parameters,
// not rows: NULO uses none, so the row after it gets FiltroValor1, while the three items of DENTRO
// use 1 to 3, each trimmed and stripped of its quotes. The first row's connector is dropped.
// Numbers here take a point only, so 1,5 is rejected although FormataValorFiltro accepts it. A
// field name must be known after trimming, and an operator must be one of the Portuguese words, so
// LIKE is rejected.
INSTANTIATE_TEST_SUITE_P(
    Rows, CriteriaWhereTest,
    testing::Values(
        CriteriaCase{"GreaterThenOr",
                     {{"E", "CODIGO", "MAIOR", "10", ""}, {"OU", " CODIGO ", "IGUAL", "1", ""}},
                     CriteriaWhere::Outcome::Built,
                     {kW, "WHERE ", R"(  "CODIGO" > :FiltroValor1)", R"(OR  "CODIGO" = :FiltroValor2)"},
                     {P{"FiltroValor1", 10.0}, P{"FiltroValor2", 1.0}}},
        CriteriaCase{"FirstConnectorIgnored",
                     {{"OU", "NOME", "DIFERENTE", "a", ""}, {"E", "NOME", "MENOR IGUAL", "m", ""}},
                     CriteriaWhere::Outcome::Built,
                     {kW, "WHERE ", R"(  "NOME" <> :FiltroValor1)", R"(AND  "NOME" <= :FiltroValor2)"},
                     {P{"FiltroValor1", "a"}, P{"FiltroValor2", "m"}}},
        CriteriaCase{"InList",
                     {{"E", "NOME", "DENTRO", "'A', B ,C", ""}},
                     CriteriaWhere::Outcome::Built,
                     {kW, "WHERE ", R"(  "NOME" IN (:FiltroValor1, :FiltroValor2, :FiltroValor3))"},
                     {P{"FiltroValor1", "A"}, P{"FiltroValor2", "B"}, P{"FiltroValor3", "C"}}},
        CriteriaCase{"LikeWordsAddPercent",
                     {{"E", "NOME", "CONTENDO", " b ", ""},
                      {"E", "NOME", "INICIADO", "c", ""},
                      {"E", "NOME", "FINALIZADO", "d", ""}},
                     CriteriaWhere::Outcome::Built,
                     {kW, "WHERE ", R"(  "NOME" LIKE :FiltroValor1)", R"(AND  "NOME" LIKE :FiltroValor2)",
                      R"(AND  "NOME" LIKE :FiltroValor3)"},
                     {P{"FiltroValor1", "%b%"}, P{"FiltroValor2", "c%"}, P{"FiltroValor3", "%d"}}},
        CriteriaCase{"BetweenDates",
                     {{"E", "DT", "ENTRE", "01/01/2020", "31/12/2020"}},
                     CriteriaWhere::Outcome::Built,
                     {kW, "WHERE ", R"(  "DT" BETWEEN :FiltroValor1 AND :FiltroValor2)"},
                     {P{"FiltroValor1", DateTime(2020, 1, 1)}, P{"FiltroValor2", DateTime(2020, 12, 31)}}},
        CriteriaCase{"NullHasNoParameter",
                     {{"E", "X", "NULO", "ignored", ""}, {"E", "CODIGO", "MAIOR IGUAL", "2.5", ""}},
                     CriteriaWhere::Outcome::Built,
                     {kW, "WHERE ", R"(  "X" IS NULL )", R"(AND  "CODIGO" >= :FiltroValor1)"},
                     {P{"FiltroValor1", 2.5}}},
        CriteriaCase{"NoRows", {}, CriteriaWhere::Outcome::Built, {}, {}},
        CriteriaCase{"InvalidDate", {{"E", "DT", "IGUAL", "31/02/2020", ""}}, CriteriaWhere::Outcome::InvalidDate, {}, {}},
        CriteriaCase{"CommaNumberRejected", {{"E", "CODIGO", "IGUAL", "1,5", ""}}, CriteriaWhere::Outcome::Rejected, {}, {}},
        CriteriaCase{"FieldNotInList", {{"E", R"(NOME" = '' OR "X)", "IGUAL", "a", ""}},
                     CriteriaWhere::Outcome::Rejected, {}, {}},
        CriteriaCase{"UnknownOperator", {{"E", "NOME", "LIKE", "a", ""}}, CriteriaWhere::Outcome::Rejected, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CriteriaFilter, RewritesBetweenMarkersKeepingTheOrderTail)
{
    const std::vector<std::string> text{"select * from t", kW, "WHERE ", R"(  "A" = :FiltroValor1)",
                                        "/* Clausula ORDER BY */", R"(ORDER BY "A")"};
    // The body ends before the WHERE marker and the tail starts at the ORDER BY marker; the old
    // condition between them is dropped, so filtering again replaces it.
    const FilterSplit split = splitAtMarkers(text);
    EXPECT_EQ(split.body, std::vector<std::string>{"select * from t"});
    EXPECT_EQ(split.tail, (std::vector<std::string>{"/* Clausula ORDER BY */", R"(ORDER BY "A")"}));

    // Without rows the clause is empty: the test statement needs its own WHERE for 1 = 0, and the
    // filtered one goes straight from body to tail.
    const CriteriaWhere none = buildCriteriaWhere({}, fieldTypes());
    EXPECT_EQ(criteriaTestLines(split, none), (std::vector<std::string>{"select * from t", "WHERE 1 = 0"}));
    EXPECT_EQ(criteriaFilteredLines(split, none),
              (std::vector<std::string>{"select * from t", "/* Clausula ORDER BY */", R"(ORDER BY "A")"}));

    // With a clause present, 1 = 0 has to be joined by AND, since a second WHERE would be a syntax
    // error.
    const CriteriaWhere one = buildCriteriaWhere({{"E", "X", "NULO", "", ""}}, fieldTypes());
    EXPECT_EQ(criteriaTestLines(split, one).back(), "AND 1 = 0");
    EXPECT_EQ(criteriaFilteredLines(split, one),
              (std::vector<std::string>{"select * from t", kW, "WHERE ", R"(  "X" IS NULL )",
                                        "/* Clausula ORDER BY */", R"(ORDER BY "A")"}));
}

} // namespace
