#include "platform/db/Decimal.h"
#include "platform/db/RowValues.h"
#include "tests/support/DecimalLiteral.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace orbelan::db {

// Failures show a value's kind and text.
void PrintTo(const Value& value, std::ostream* out)
{
    *out << static_cast<int>(value.kind()) << ":" << value.toString();
}

namespace {

using ResultPtr = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// A one-row result as the server would send it; a null pointer is NULL.
ResultPtr serverRow(const std::vector<const char*>& texts)
{
    ResultPtr result(PQmakeEmptyPGresult(nullptr, PGRES_TUPLES_OK), PQclear);
    std::vector<PGresAttDesc> columns(texts.size());
    std::vector<std::string> names(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        names[i] = "c" + std::to_string(i);
        columns[i].name = names[i].data();
        columns[i].typid = 25;
        columns[i].typlen = -1;
        columns[i].atttypmod = -1;
    }
    PQsetResultAttrs(result.get(), static_cast<int>(columns.size()), columns.data());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        char* text = const_cast<char*>(texts[i]);
        PQsetvalue(result.get(), 0, static_cast<int>(i), text, text ? static_cast<int>(std::strlen(text)) : -1);
    }
    return result;
}

struct ParseCase {
    const char* name;
    const char* text; // as the server sends it; null: NULL
    FieldType type;
    Value expected;
};

const ParseCase parseCases[] = {
    {"Integer", "7", FieldType::Integer, Value(7)},
    {"LargeInteger", "12345678901", FieldType::LargeInt, Value(12345678901LL)},
    // Numbers exactly as the server wrote them, beyond what a double holds.
    {"ScaledNumber", "2.50", FieldType::Bcd, Value(2.50_dec)},
    {"NegativeNumber", "-0.125", FieldType::Float, Value(-0.125_dec)},
    {"ThirdOfAHundredThousand", "33333.3333333333333333", FieldType::Float, Value(33333.3333333333333333_dec)},
    {"TwentyDigits", "12345678901234567890", FieldType::Float, Value(12345678901234567890_dec)},
    {"DoubleInScientificNotation", "1.5e-07", FieldType::Float, Value(0.00000015_dec)},
    {"InfinityIsADouble", "-Infinity", FieldType::Float, Value(-std::numeric_limits<double>::infinity())},
    {"NumberThatIsNoneStaysText", "x1", FieldType::Integer, Value("x1")},
    {"True", "t", FieldType::Boolean, Value(true)},
    {"False", "f", FieldType::Boolean, Value(false)},
    {"Date", "2020-12-31", FieldType::Date, Value(DateTime(2020, 12, 31))},
    {"OracleDate", "2020-12-31 23:59:58", FieldType::DateTime, Value(DateTime(2020, 12, 31, 23, 59, 58))},
    {"ZoneDropped", "2020-12-31 23:59:58.5-03", FieldType::DateTime, Value(DateTime(2020, 12, 31, 23, 59, 58, 500000))},
    {"HexBytes", "\\x61ff", FieldType::Blob, Value(Blob{0x61, 0xff})},
    {"Text", "abc", FieldType::String, Value("abc")},
    {"EmptyTextIsText", "", FieldType::String, Value("")},
    {"NullNumber", nullptr, FieldType::Float, Value()},
    {"NullText", nullptr, FieldType::String, Value()},
};

class ParsedWhenAskedFor : public ::testing::TestWithParam<ParseCase> {};

// Each value parses to what the column's type holds, whatever its
// neighbours are and in whichever order they are asked for.
TEST_P(ParsedWhenAskedFor, AsTheColumnTypeHoldsIt)
{
    const ParseCase& c = GetParam();
    ResultPtr result = serverRow({"1", c.text, nullptr, "last"});
    const RowValues row(result.get(), 0);
    ASSERT_EQ(row.size(), 4u);
    EXPECT_EQ(row.at(1, c.type), c.expected);
    EXPECT_EQ(row.at(1, c.type), c.expected); // asked again: the same value
    EXPECT_EQ(row.at(3, FieldType::String), Value("last"));
    EXPECT_EQ(row.at(0, FieldType::Integer), Value(1));
    EXPECT_TRUE(row.at(2, FieldType::String).isNull());
}

INSTANTIATE_TEST_SUITE_P(Cases, ParsedWhenAskedFor, ::testing::ValuesIn(parseCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FloatCase {
    const char* name;
    const char* text; // as the server sends it; null: NULL
    FieldType type;
    double nearest;
};

const FloatCase floatCases[] = {
    {"Amount", "1234.56", FieldType::Bcd, 1234.56},
    {"ServerZeros", "-2.5000", FieldType::Bcd, -2.5},
    {"NegativeZeroIsZero", "-0", FieldType::Float, 0.0},
    {"TwentyDecimals", "0.14285714285714285714", FieldType::Float, 0.14285714285714285714},
    {"BelowTheSmallestDouble", "1e-400", FieldType::Float, 0.0},
    {"Infinity", "-Infinity", FieldType::Float, -std::numeric_limits<double>::infinity()},
    {"LargeInteger", "12345678901", FieldType::LargeInt, 12345678901.0},
    {"Null", nullptr, FieldType::Float, 0.0},
};

class FloatOfAValue : public ::testing::TestWithParam<FloatCase> {};

// A double is taken from the server's text before the value is parsed, and
// from the value after: the same nearest double either way.
TEST_P(FloatOfAValue, IsTheSameReadOrNot)
{
    const FloatCase& c = GetParam();
    ResultPtr result = serverRow({"1", c.text});
    const RowValues unread(result.get(), 0);
    const RowValues read(result.get(), 0);
    read.at(1, c.type);
    for (const RowValues* row : {&unread, &read}) {
        const double value = row->floatAt(1, c.type);
        EXPECT_EQ(value, c.nearest) << (row == &read ? "read" : "unread");
        EXPECT_EQ(std::signbit(value), std::signbit(c.nearest)) << (row == &read ? "read" : "unread");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FloatOfAValue, ::testing::ValuesIn(floatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RowValues, AssignedValuesAndCopies)
{
    ResultPtr result = serverRow({"10.25", "text", nullptr});
    RowValues row(result.get(), 0);
    // Set before it was ever read: the server's text is not parsed over it.
    row.set(0, Value(3.5));
    EXPECT_EQ(row.floatAt(0, FieldType::Bcd), 3.5);
    EXPECT_EQ(row.at(0, FieldType::Bcd), Value(3.5));
    // A copy taken before any value was read parses its own values, and
    // changes to one do not reach the other.
    RowValues original(result.get(), 0);
    RowValues copy = original;
    copy.set(1, Value("changed"));
    EXPECT_EQ(copy.at(0, FieldType::Bcd).toDecimal().toString(), "10.25");
    EXPECT_EQ(original.at(1, FieldType::String), Value("text"));
    EXPECT_EQ(copy.at(1, FieldType::String), Value("changed"));
    // Read first, then set, then copied: the copy holds the set value.
    EXPECT_EQ(original.at(0, FieldType::Bcd), Value(10.25_dec));
    original.set(0, Value());
    const RowValues later = original;
    EXPECT_TRUE(later.at(0, FieldType::Bcd).isNull());
    EXPECT_TRUE(later.at(2, FieldType::String).isNull());
    // A new row: every value null until set.
    RowValues fresh(2);
    EXPECT_TRUE(fresh.at(0, FieldType::Integer).isNull());
    fresh.set(1, Value(4));
    EXPECT_EQ(fresh.at(1, FieldType::Integer), Value(4));
}

} // namespace
} // namespace orbelan::db
