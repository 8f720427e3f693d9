/*
 * Checks what a result's columns turn into: field names, field types, and the text and numbers
 * read from them. Tests built on DbTest set a query's text, open it and then look at its fields;
 * that order matters, since the fields describe the result of the latest open. The Values test
 * works on free-standing values and conversions and sends no query.
 */
#include "platform/db/Errors.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/DecimalLiteral.h"

namespace orbelan::db::testing {
namespace {

TEST_F(DbTest, FieldNamesAsOracleReportsThem)
{
    Query query(database);
    // PostgreSQL folds unquoted names to lower case, so nome and a quoted "descrição" look alike
    // in the result. A name wholly in lower case is therefore reported in upper case, accented
    // letters included, while the mixed-case "Descrição" keeps its spelling.
    query.sql().setText("SELECT id, name AS nome, 1 AS \"Descrição\", 2 AS \"descrição\", 3 AS \"CODIGO\" FROM item");
    query.open();
    std::vector<std::string> names;
    for (int i = 0; i < query.fieldCount(); ++i)
        names.push_back(query.field(i).name());
    EXPECT_EQ(names, (std::vector<std::string>{"ID", "NOME", "Descrição", "DESCRIÇÃO", "CODIGO"}));
    // Lookup ignores case and takes the first match in column order: field 3 is spelled exactly
    // DESCRIÇÃO, yet field 2 is returned.
    EXPECT_EQ(&query.fieldByName("DESCRIÇÃO"), &query.field(2)) << "the first of two names equal but for case";
    EXPECT_EQ(&query.fieldByName("Nome"), &query.field(1));
}

struct TypeCase {
    const char* name;
    const char* expression;
    FieldType type;
    const char* text;
};

// The declared precision decides the type: numeric(9) is Integer, numeric(15) is LargeInt because
// 12345678901 does not fit 32 bits, a scale gives Bcd and no precision gives Float. The null case
// is Float too, so the type comes from the column and not from the value.
const TypeCase typeCases[] = {
    {"PlainNumberIsFloat", "plain", FieldType::Float, "2.5"},
    {"ScaledNumberIsBcd", "scaled", FieldType::Bcd, "2.5"},
    {"WholeNumberIsInteger", "whole", FieldType::Integer, "7"},
    {"LongWholeNumber", "long_whole", FieldType::LargeInt, "12345678901"},
    {"OracleDate", "oracle_date", FieldType::DateTime, "2020-12-31 23:59:58"},
    {"Text", "text", FieldType::String, "abc"},
    {"Blob", "file", FieldType::Blob, "ab"},
    {"Null", "nothing", FieldType::Float, ""},
};

class FieldTypes : public DbTest, public ::testing::WithParamInterface<TypeCase> {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        server.exec("CREATE TABLE typed (plain numeric, scaled numeric(10,2), whole numeric(9), long_whole numeric(15), "
                    "oracle_date timestamp(0), text varchar(10), file bytea, nothing numeric)");
        // The date is day first; read month first, 31 would be refused as a month. 'ab' is stored
        // in the bytea column as two bytes.
        server.exec("INSERT INTO typed VALUES (2.5, 2.5, 7, 12345678901, '31/12/2020 23:59:58', 'abc', 'ab', NULL)");
    }
};

TEST_P(FieldTypes, MappedOnceFromTheColumnType)
{
    Query query(database);
    query.sql().setText(std::string("SELECT ") + GetParam().expression + " v FROM typed");
    query.open();
    EXPECT_EQ(query.field(0).type(), GetParam().type) << fieldTypeName(query.field(0).type());
    EXPECT_EQ(query.field(0).asString(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldTypes, ::testing::ValuesIn(typeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DbTest, FieldObjectsSurviveAReopen)
{
    Query query(database);
    query.sql().setText("SELECT id, name FROM item ORDER BY id");
    query.open();
    Field* name = &query.fieldByName("NAME");
    name->setDisplayLabel("Nome");
    query.sql().setText("SELECT name, price FROM item ORDER BY id DESC");
    query.open();
    // The column moved from index 1 to index 0, but the field is matched by name, so a pointer
    // held across the reopen stays valid and keeps its label while index and value follow the new
    // result.
    EXPECT_EQ(&query.fieldByName("NAME"), name);
    EXPECT_EQ(name->displayLabel(), "Nome");
    EXPECT_EQ(name->index(), 0);
    EXPECT_EQ(name->asString(), "three");
    // Not the length of the value: "three" has five characters.
    EXPECT_EQ(name->size(), 30);
}

// A number without declared precision (most of the stand-in's) is read as
// the server wrote it, not through a double, and is bound back the same way;
// asFloat still gives the double.
TEST_F(DbTest, NumbersAreReadAndBoundExactly)
{
    Query query(database);
    // PostgreSQL divides two integers to an integer, so 100000/3 has decimals here only if it is
    // sent as a numeric division.
    query.sql().setText("SELECT 100000/3 THIRD, 12345678901234567890 BIG, 0.1 + 0.2 SUM_ FROM DUAL");
    query.open();
    const std::string third = query.fieldByName("THIRD").asString();
    EXPECT_EQ(third.substr(0, 6), "33333.");
    EXPECT_GT(third.size(), 16u) << "more digits than a double keeps: " << third;
    EXPECT_EQ(third.find_first_not_of('3', 6), std::string::npos) << third;
    EXPECT_DOUBLE_EQ(query.fieldByName("THIRD").asFloat(), 100000.0 / 3);
    EXPECT_EQ(query.fieldByName("BIG").type(), FieldType::Float);
    EXPECT_EQ(query.fieldByName("BIG").asString(), "12345678901234567890");
    // In doubles 0.1 + 0.2 gives 0.30000000000000004, which would not equal 0.3.
    EXPECT_EQ(query.fieldByName("SUM_").asDecimal(), 0.3_dec);

    Query next(database);
    // Doubles of this size lie 2048 apart, so the added 1 shows in the last digit only if BIG was
    // read and bound without passing through one.
    next.sql().setText("SELECT TO_CHAR(:BIG + 1) FROM DUAL");
    next.paramByName("BIG").setValue(query.fieldByName("BIG").value());
    next.open();
    EXPECT_EQ(next.field(0).asString(), "12345678901234567891");
}

TEST(Values, ConversionsAndTextForms)
{
    EXPECT_EQ(Value(0.1).toString(), "0.1");
    EXPECT_EQ(Value(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(Value(5.0).toString(), "5");
    EXPECT_EQ(Value("1,5").toFloat(), 1.5);
    EXPECT_EQ(Value("12").convertedTo(FieldType::Integer), Value(12));
    EXPECT_TRUE(Value("").convertedTo(FieldType::Float).isNull());
    EXPECT_THROW(Value("x1").toInteger(), ConversionError);
    EXPECT_EQ(Value("31/12/2020 10:20").toDateTime(), DateTime(2020, 12, 31, 10, 20));
    // An impossible day gives no value; it does not roll over to 1 March.
    EXPECT_EQ(DateTime::parse("2020-02-30"), std::nullopt);
    EXPECT_EQ(DateTime(2020, 1, 2, 3, 4, 5, 60).toString(), "2020-01-02 03:04:05.000060");
    // Midnight is written as the date alone.
    EXPECT_EQ(Value(DateTime(2020, 1, 2)).toString(), "2020-01-02");
    EXPECT_EQ(Value(2.50_dec).toString(), "2.5");
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    EXPECT_EQ(Value(2.5_dec).toInteger(), 3);
    EXPECT_EQ(Value(-2.5_dec).toInteger(), -3);
    // Larger than a signed 64-bit integer can hold, so the conversion throws instead of wrapping.
    EXPECT_THROW(Value(12345678901234567890_dec).toInteger(), ConversionError);
    // Tested against zero before any rounding: 0.001 as an integer would be 0 and so false.
    EXPECT_TRUE(Value(0.001_dec).toBool());
    EXPECT_EQ(Value("2,5").convertedTo(FieldType::Float), Value(2.5_dec));
    EXPECT_EQ(Value(2.5).convertedTo(FieldType::Bcd), Value(2.5_dec));
}

} // namespace
} // namespace orbelan::db::testing
