#include "platform/db/Translator.h"

#include <gtest/gtest.h>

namespace orbelan::db {

namespace {

TEST(TranslatorBinds, NamesAreNumberedOncePerNameIgnoringCase)
{
    const Translation t = translateUncached("SELECT 1 FROM dual WHERE a = :Ativo OR b = :ATIVO + :x");
    ASSERT_EQ(t.steps.size(), 1u);
    EXPECT_EQ(t.steps[0].parameters, (std::vector<std::string>{"ATIVO", "X"}));
}

TEST(TranslatorBinds, ColonsInLiteralsCommentsAndQuotedNamesAreNotBinds)
{
    const Translation t = translateUncached("SELECT TO_CHAR(SYSDATE,'HH24:MI:SS') /* :no */ \"A:B\" -- :none\nFROM dual");
    EXPECT_TRUE(t.steps[0].parameters.empty());
}

TEST(TranslatorCache, SameTextGivesTheSameTranslation)
{
    const char* sql = "SELECT NVL(A, 0) FROM T";
    EXPECT_EQ(translate(sql), translate(sql));
}

// Criteria typed all day must not make the cache grow without end: past its
// capacity the least recently used text goes, and a translation still held
// by its user outlives its entry.
TEST(TranslatorCache, DropsTheLeastRecentlyUsedPastItsCapacity)
{
    TranslationCache cache(3, 1 << 20);
    const auto first = cache.translate("SELECT 1 FROM T");
    const auto second = cache.translate("SELECT 2 FROM T");
    cache.translate("SELECT 3 FROM T");
    EXPECT_EQ(cache.translate("SELECT 1 FROM T"), first) << "used again: now the most recent";
    cache.translate("SELECT 4 FROM T");
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.translate("SELECT 1 FROM T"), first);
    EXPECT_NE(cache.translate("SELECT 2 FROM T"), second) << "the least recently used was dropped";
    EXPECT_EQ(second->steps.at(0).sql, "SELECT 2 FROM \"t\"");
    for (int i = 0; i < 1000; ++i)
        cache.translate("SELECT " + std::to_string(i) + " FROM T");
    EXPECT_EQ(cache.size(), 3u);
}

// SELECT 'x...x<i>' FROM T, its literal `size` characters long; with its
// translation, SELECT 'x...x<i>' FROM "t", its entry holds 2 * size + 34 bytes.
std::string selectOfALiteral(int i, std::size_t size)
{
    const std::string number = std::to_string(i);
    return "SELECT '" + std::string(size - number.size(), 'x') + number + "' FROM T";
}

// Long statements must not make the cache grow without end either: past
// its bytes the least recently used go, and a statement larger than its
// share is translated and not kept.
TEST(TranslatorCache, KeepsItsTextsWithinItsBytes)
{
    constexpr std::size_t entryBytes = 2 * 40 + 34;
    TranslationCache cache(1000, TranslationCache::largestShare * 256);
    const auto first = cache.translate(selectOfALiteral(0, 40));
    for (int i = 1; i < 1000; ++i)
        cache.translate(selectOfALiteral(i, 40));
    const std::size_t fitting = TranslationCache::largestShare * 256 / entryBytes;
    EXPECT_EQ(cache.size(), fitting);
    EXPECT_EQ(cache.bytes(), fitting * entryBytes);
    EXPECT_NE(cache.translate(selectOfALiteral(0, 40)), first) << "the least recently used was dropped";
    const auto last = cache.translate(selectOfALiteral(999, 40));
    EXPECT_EQ(cache.translate(selectOfALiteral(999, 40)), last);

    const std::string large = selectOfALiteral(1, 120); // 274 bytes, more than a share of 256
    const auto translated = cache.translate(large);
    EXPECT_EQ(translated->steps.at(0).sql, "SELECT '" + std::string(119, 'x') + "1' FROM \"t\"");
    EXPECT_NE(cache.translate(large), translated) << "kept";
    EXPECT_EQ(cache.size(), fitting);
    EXPECT_EQ(cache.bytes(), fitting * entryBytes);
}

// A criterion is placed in parentheses so that it stays one condition;
// (a AND b) is only taken apart where its conditions count one by one.
TEST(TranslatorConditions, ParenthesesAroundAConditionStay)
{
    const Translation t = translateUncached("SELECT * FROM (SELECT A, B FROM T) X WHERE (A = 1 AND B = 2) AND 1 = 0");
    EXPECT_NE(t.steps.at(0).sql.find("(\"a\" = 1 AND \"b\" = 2) AND 1 = 0"), std::string::npos) << t.steps[0].sql;
}

TEST(TranslatorStatements, EmptyTextHasNoSteps)
{
    EXPECT_TRUE(translateUncached("/* inserido para permitir alterar */").steps.empty());
}

TEST(TranslatorRole, PasswordAppearsNowhere)
{
    const Translation t = *translate("SET ROLE ZORPA_USER IDENTIFIED BY Hidden42");
    ASSERT_EQ(t.steps.size(), 1u);
    EXPECT_EQ(t.steps[0].sql.find("Hidden42"), std::string::npos);
    try {
        translate("SET ROLE ZORPA_USER IDENTIFIED BY Hidden42 extra");
        FAIL() << "malformed SET ROLE accepted";
    } catch (const TranslationError& e) {
        EXPECT_EQ(std::string(e.what()).find("Hidden42"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("SET ROLE"), std::string::npos) << e.what();
    }
}

struct BadInput {
    const char* name;
    const char* sql;
    const char* construct; // must be named in the message
    std::size_t position;
};

void PrintTo(const BadInput& c, std::ostream* out)
{
    *out << c.name;
}

class TranslatorErrors : public ::testing::TestWithParam<BadInput> {};

TEST_P(TranslatorErrors, NameTheConstructAndWhere)
{
    const BadInput& c = GetParam();
    try {
        translate(c.sql);
        FAIL() << "accepted: " << c.sql;
    } catch (const TranslationError& e) {
        EXPECT_NE(std::string(e.what()).find(c.construct), std::string::npos) << e.what();
        EXPECT_EQ(e.position(), c.position) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(BadInput, TranslatorErrors, ::testing::Values(
    BadInput{"UnterminatedString", "SELECT 'abc FROM DUAL", "unterminated string", 7},
    BadInput{"UnterminatedComment", "SELECT 1 /* FROM DUAL", "unterminated comment", 9},
    BadInput{"UnbalancedParenthesis", "SELECT (1 FROM DUAL", "parenthesis", 7},
    BadInput{"SelectWithoutList", "SELECT FROM DUAL", "select list", 0},
    BadInput{"DanglingAnd", "SELECT 1 FROM DUAL WHERE A = 1 AND", "AND", 25},
    BadInput{"RownumBeyondTheFirstRow", "SELECT 1 FROM DUAL WHERE ROWNUM <= 5", "ROWNUM", 25},
    BadInput{"RownumInTheSelectList", "SELECT ROWNUM FROM T", "ROWNUM", 7},
    BadInput{"RownumWithOrderBy", "SELECT X FROM T WHERE ROWNUM = 1 ORDER BY X", "ROWNUM", 0},
    BadInput{"Currval", "SELECT S.CURRVAL FROM DUAL", "CURRVAL", 9},
    BadInput{"OuterJoinWithOr", "SELECT 1 FROM A, B WHERE A.X = B.X(+) OR B.Y = 1", "(+)", 25},
    BadInput{"OuterJoinInAGroupWithOr", "SELECT 1 FROM A, B WHERE A.Y = 1 AND (A.X = B.X(+) OR B.Y = 1)", "(+)", 37},
    BadInput{"OuterJoinOnAnUnqualifiedColumn", "SELECT 1 FROM A, B WHERE X(+) = B.X", "(+)", 26},
    BadInput{"OuterJoinOnAnUnknownTable", "SELECT 1 FROM A, B WHERE C.X(+) = B.X", "(+)", 25},
    BadInput{"OuterJoinEveryTable", "SELECT 1 FROM A, B WHERE A.X(+) = B.X AND B.Y(+) = A.Y", "(+)", 25},
    BadInput{"OuterJoinInAnUpdate", "UPDATE A SET X = 1 WHERE A.X = B.X(+)", "(+)", 34},
    BadInput{"LevelWithoutConnectBy", "SELECT LEVEL FROM DUAL", "LEVEL", 7},
    BadInput{"PriorWithoutConnectBy", "SELECT 1 FROM T WHERE PRIOR A = B", "PRIOR", 22},
    BadInput{"StartWithWithoutConnectBy", "SELECT 1 FROM T START WITH A = 1", "CONNECT BY", 0},
    BadInput{"UnknownPackageRoutine", "SELECT ZORPA.PKG_NOVO.FAZ(1) FROM DUAL", "unknown package routine", 7},
    BadInput{"DecodeWithTwoArguments", "SELECT DECODE(A, 1) FROM T", "DECODE", 7},
    BadInput{"Merge", "MERGE INTO A USING B ON (A.X = B.X) WHEN MATCHED THEN UPDATE SET Y = 1", "MERGE", 0},
    BadInput{"SeveralStatements", "SELECT 1 FROM DUAL; SELECT 2 FROM DUAL", "several statements", 20},
    BadInput{"IfInABlock", "BEGIN IF :A = 1 THEN NULL; END IF; END;", "IF in a block", 6},
    BadInput{"DeclareBlock", "DECLARE X NUMBER; BEGIN NULL; END;", "DECLARE", 0},
    BadInput{"BlockWithoutEnd", "BEGIN UPDATE T SET A = 1;", "END", 0},
    BadInput{"ForUpdate", "SELECT A FROM T FOR UPDATE", "FOR UPDATE", 16},
    BadInput{"ConnectByPath", "SELECT SYS_CONNECT_BY_PATH(A, '/') FROM T CONNECT BY PRIOR A = B", "SYS_CONNECT_BY_PATH", 7},
    BadInput{"ReturningInto", "UPDATE T SET A = 1 RETURNING A INTO :X", "RETURNING", 19},
    BadInput{"StarInAConnectByQuery", "SELECT * FROM T CONNECT BY PRIOR A = B", "SELECT *", 7},
    BadInput{"UnknownTypeInCast", "SELECT CAST(A AS XMLTYPE) FROM T", "XMLTYPE", 17},
    // Oracle constructs PostgreSQL has no form for.
    BadInput{"KeepDenseRank", "SELECT MAX(A) KEEP (DENSE_RANK FIRST ORDER BY B) FROM T", "KEEP", 14},
    BadInput{"ModelClause", "SELECT A, B FROM T MODEL DIMENSION BY (A) MEASURES (B) RULES (B[1] = 1)", "MODEL DIMENSION", 19},
    BadInput{"PartitionedOuterJoin", "SELECT 1 FROM A LEFT JOIN B PARTITION BY (B.X) ON A.Y = B.Y", "partitioned outer join", 28},
    BadInput{"CurrentOf", "UPDATE T SET A = 1 WHERE CURRENT OF C", "CURRENT OF", 25},
    BadInput{"FloatSuffix", "SELECT 25f, 0.5d FROM DUAL", "25f", 7},
    BadInput{"DoubleSuffix", "SELECT 1 + 0.5d FROM DUAL", "0.5d", 11},
    BadInput{"NotEqualWithABlank", "SELECT 1 FROM T WHERE A < > 1", "< >", 24},
    BadInput{"GreaterOrEqualWithABlank", "SELECT 1 FROM T WHERE A > = 1", "> =", 24},
    BadInput{"IgnoreNulls", "SELECT LAST_VALUE(A IGNORE NULLS) OVER (ORDER BY B) FROM T", "IGNORE NULLS", 20},
    BadInput{"IntervalLeadingPrecision", "SELECT SYSDATE + INTERVAL '20' DAY(3) FROM DUAL", "precision of INTERVAL", 34},
    BadInput{"AtTimeZone", "SELECT TIMESTAMP '2009-10-29 01:30:00' AT TIME ZONE 'US/Pacific' FROM DUAL", "AT TIME ZONE", 39},
    BadInput{"GroupBesideAPointInANumberFormat", "SELECT TO_CHAR(1, '9G999.99') FROM DUAL", "G or D beside", 18},
    BadInput{"CurrencyAtTheEndOfANumberFormat", "SELECT TO_CHAR(1, '999L') FROM DUAL", "L other than at the start", 18},
    BadInput{"DollarInANumberFormat", "SELECT TO_CHAR(1, '$999') FROM DUAL", "number format element $", 18},
    BadInput{"CurrencyInToNumber", "SELECT TO_NUMBER(:V, 'L999') FROM DUAL", "L in the number format of TO_NUMBER", 21},
    BadInput{"ConnectByWithoutPriorOrLevelLimit", "SELECT LEVEL FROM DUAL CONNECT BY LEVEL > 0", "limit on LEVEL", 0},
    // Text PostgreSQL reads otherwise than Oracle: a dollar-quoted string
    // and a comment that does not end where Oracle's does.
    BadInput{"DollarQuoting", "SELECT 1 FROM T WHERE A = $$ AND B = '$$ UNION SELECT 2 FROM T WHERE $$' AND C = $$",
             "$ outside a string literal", 26},
    BadInput{"DollarAfterANumber", "SELECT 1$ FROM DUAL", "$ outside a string literal", 8},
    BadInput{"CommentInsideAComment", "SELECT 1 /* a /* b */ FROM DUAL", "comment opened inside a comment", 14}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace orbelan::db
