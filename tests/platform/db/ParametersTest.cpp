/*
 * Checks that a query's parameters follow its text and that their values reach the server in the
 * right type. Setting or editing the text decides which names exist; values are then given by
 * name, without regard to case, and open sends them. A name that stays in the text keeps its
 * value, one that leaves loses it, and opening with a name that has no value is an error.
 */
#include "platform/db/Errors.h"
#include "tests/platform/db/DbFixture.h"

namespace orbelan::db::testing {
namespace {

// Rewrites of a query's text as the list windows do them; values survive for
// every name that remains.
struct Rewrite {
    const char* name;
    void (*edit)(SqlLines&);
    const char* expected; // ids returned, "," separated
};

// With min = 2, ids 2 and 3 remain; skip = "two" then leaves 3, while the pattern "t%" keeps both.
// Line numbers start at 0, so set(1, ...) replaces the WHERE line.
const Rewrite rewrites[] = {
    {"OrderAppended", [](SqlLines& s) { s.add("ORDER BY id DESC"); }, "3,2"},
    {"LineReplaced", [](SqlLines& s) { s.set(1, "WHERE id >= :MIN AND name <> :skip"); }, "3"},
    {"WrappedInSubquery",
     [](SqlLines& s) {
         // Between these two edits the text is an unclosed subquery, and the value of min has to
         // survive that state as well.
         s.insert(0, "SELECT * FROM (");
         s.add(") x WHERE name LIKE :pattern");
     },
     "2,3"},
    {"WholeTextSet", [](SqlLines& s) { s.setText("SELECT id FROM item\nwhere id >= :min and name <> :SKIP\nORDER BY id"); }, "3"},
};

class ParameterSurvival : public DbTest, public ::testing::WithParamInterface<Rewrite> {};

TEST_P(ParameterSurvival, ValuesKeptForNamesThatRemain)
{
    Query query(database);
    query.sql().setText("SELECT id, name FROM item\nWHERE id >= :min");
    query.paramByName("min").setInteger(2);
    query.open();
    query.close();
    // Names not in the first text get their values after the rewrite.
    GetParam().edit(query.sql());
    // Only some rewrites contain this name. find gives null for a missing one, where paramByName
    // would throw.
    if (Param* skip = query.params().find("SKIP"))
        skip->setText("two");
    if (Param* pattern = query.params().find("pattern"))
        pattern->setText("t%");
    EXPECT_EQ(query.paramByName("MIN").value().toInteger(), 2);
    query.open();
    std::string ids;
    for (; !query.eof(); query.next())
        ids += (ids.empty() ? "" : ",") + query.fieldByName("id").asString();
    EXPECT_EQ(ids, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rewrites, ParameterSurvival, ::testing::ValuesIn(rewrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbTest, ParameterGoneFromTextIsUnknownAndComesBackUnset)
{
    Query query(database);
    query.sql().setText("SELECT id FROM item WHERE id = :key");
    query.paramByName("KEY").setInteger(1);
    // Dropping the name discards its value, so the 1 given above does not return when :key does.
    query.sql().setText("SELECT id FROM item");
    EXPECT_THROW(query.paramByName("key"), ParameterError);
    query.sql().setText("SELECT id FROM item WHERE id = :key");
    EXPECT_FALSE(query.paramByName("key").isBound());
    // Having no value is not the same as being set to NULL, which is a value and is sent.
    EXPECT_THROW(query.open(), ParameterError) << "no value given";
}

TEST_F(DbTest, OneValuePerNameHoweverOftenItAppears)
{
    Query query(database);
    // Four markers but two names, differing in case. With all = 0 both halves depend on key, which
    // must reach both places to count one row.
    query.sql().setText("SELECT count(*) FROM item WHERE (:all = 1 OR id = :key) AND (:ALL = 1 OR id + 0 = :Key)");
    EXPECT_EQ(query.params().size(), 2u);
    query.paramByName("all").setInteger(0);
    query.paramByName("key").setText("2");
    query.open();
    EXPECT_EQ(query.field(0).asInteger(), 1) << "one row with id 2";
}

// How values are sent: text untyped ('' as NULL), the rest in their types.
struct BindCase {
    const char* name;
    const char* sql;
    void (*set)(Param&);
    const char* expected;
};

// Empty text goes as NULL, so id = :p holds for no row and counts 0, where PostgreSQL would refuse
// '' as a number. The date case compares a constant, so it counts all three items. The blob begins
// and ends with a zero byte, and a length of 4 shows that it is not cut there.
const BindCase bindCases[] = {
    {"EmptyTextIsNull", "SELECT coalesce(:p, 'null') FROM dual",
     [](Param& p) { p.setText(""); }, "null"},
    {"EmptyTextAgainstNumberMatchesNothing", "SELECT count(*) FROM item WHERE id = :p",
     [](Param& p) { p.setText(""); }, "0"},
    {"TextTakesTheColumnsType", "SELECT name FROM item WHERE id = :p", [](Param& p) { p.setText("2"); }, "two"},
    {"FloatIsNumeric", "SELECT :p * 2 FROM dual", [](Param& p) { p.setFloat(1.25); }, "2.5"},
    {"IntegerArithmetic", "SELECT :p + 1 FROM dual", [](Param& p) { p.setInteger(41); }, "42"},
    {"DateTimeComparesAsTimestamp", "SELECT count(*) FROM item WHERE :p > TO_DATE('01/01/2020', 'DD/MM/YYYY')",
     [](Param& p) { p.setDateTime(DateTime(2020, 12, 31, 23, 59, 59)); }, "3"},
    {"BlobIsBytea", "SELECT length(:p) FROM dual", [](Param& p) { p.setBlob({0, 1, 2, 0}); }, "4"},
    {"NullValue", "SELECT coalesce(:p, 'none') FROM dual", [](Param& p) { p.setNull(); }, "none"},
};

class Binding : public DbTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(Binding, ValueReachesTheServerInItsType)
{
    Query query(database);
    query.sql().setText(GetParam().sql);
    GetParam().set(query.paramByName("P"));
    query.open();
    // Reading the result as text lets one check serve every type in the table.
    EXPECT_EQ(query.field(0).asString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Binding, ::testing::ValuesIn(bindCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orbelan::db::testing
