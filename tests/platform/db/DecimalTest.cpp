#include "platform/db/Decimal.h"

#include <gtest/gtest.h>

namespace orbelan::db::testing {
namespace {

struct ParseCase {
    const char* name;
    const char* text;
    const char* exact; // toString(), or nullptr when refused
};

class DecimalParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DecimalParse, KeepsTheServersDigits)
{
    const ParseCase& c = GetParam();
    const auto parsed = Decimal::parse(c.text);
    if (!c.exact) {
        EXPECT_FALSE(parsed) << parsed->toString();
        return;
    }
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->toString(), c.exact);
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalParse,
    ::testing::Values(ParseCase{"Scaled", "1234.50", "1234.5"}, ParseCase{"Negative", "-0.0500", "-0.05"},
                      ParseCase{"NegativeZero", "-0.00", "0"}, ParseCase{"LeadingZeros", "007", "7"},
                      ParseCase{"PointFirst", ".5", "0.5"}, ParseCase{"Plus", "+3", "3"},
                      ParseCase{"BeyondADouble", "12345678901234567890.123456789",
                                "12345678901234567890.123456789"},
                      ParseCase{"SmallExponent", "1.5e-05", "0.000015"}, ParseCase{"LargeExponent", "2E+20",
                                                                                    "200000000000000000000"},
                      ParseCase{"Empty", "", nullptr}, ParseCase{"OnlySign", "-", nullptr},
                      ParseCase{"OnlyPoint", ".", nullptr}, ParseCase{"Comma", "1,5", nullptr},
                      ParseCase{"Trailing", "1.5x", nullptr}, ParseCase{"ExponentWithoutDigits", "1e", nullptr},
                      ParseCase{"HugeExponent", "1e999999999", nullptr}),
    [](const auto& info) { return info.param.name; });

struct RoundCase {
    const char* name;
    double value;
    int decimals;
    const char* rounded;
};

class DecimalRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, HalfAwayFromZeroOnTheWrittenDigits)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(Decimal::fromDouble(c.value).roundedTo(c.decimals).toString(), c.rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalRounding,
    ::testing::Values(RoundCase{"HalfUp", 1.005, 2, "1.01"}, RoundCase{"HalfNegative", -1.005, 2, "-1.01"},
                      RoundCase{"HalfToOdd", 0.125, 2, "0.13"}, RoundCase{"WholeHalf", 2.5, 0, "3"},
                      RoundCase{"WholeHalfNegative", -2.5, 0, "-3"}, RoundCase{"BelowHalf", 1.0049, 2, "1"},
                      RoundCase{"CarryIntoNewDigit", 999.995, 2, "1000"},
                      RoundCase{"NegativeRoundsToZero", -0.004, 2, "0"},
                      RoundCase{"SumOfBinaryFractions", 0.1 + 0.2, 2, "0.3"},
                      RoundCase{"SumNoiseBeyondFifteenDigits", 20.004 + 80, 2, "100"},
                      RoundCase{"FewerDecimalsThanAsked", 12.5, 4, "12.5"},
                      RoundCase{"LargeAmount", 123456789012.25, 1, "123456789012.3"},
                      RoundCase{"Zero", 0.0, 2, "0"}),
    [](const auto& info) { return info.param.name; });

struct EvenCase {
    const char* name;
    const char* value;
    int decimals;
    const char* rounded;
};

class DecimalRoundingToEven : public ::testing::TestWithParam<EvenCase> {};

TEST_P(DecimalRoundingToEven, TiesGoToTheEvenDigit)
{
    const EvenCase& c = GetParam();
    EXPECT_EQ(Decimal::parse(c.value)->roundedHalfToEven(c.decimals).toString(), c.rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalRoundingToEven,
    ::testing::Values(EvenCase{"TieDown", "0.125", 2, "0.12"}, EvenCase{"TieUp", "0.135", 2, "0.14"},
                      EvenCase{"TieNegative", "-0.125", 2, "-0.12"}, EvenCase{"TieNegativeUp", "-1.015", 2, "-1.02"},
                      EvenCase{"AboveTie", "0.1251", 2, "0.13"}, EvenCase{"BelowTie", "0.1249", 2, "0.12"},
                      EvenCase{"TieOnTheUnits", "2.5", 0, "2"}, EvenCase{"TieOnOddUnits", "3.5", 0, "4"},
                      EvenCase{"TieBelowOne", "0.5", 0, "0"}, EvenCase{"TieToZero", "-0.005", 2, "0"},
                      EvenCase{"HundredTie", "100.005", 2, "100"}, EvenCase{"CarryIntoNewDigit", "99.995", 2, "100"},
                      EvenCase{"ServerZerosAreNoDigits", "0.12500", 2, "0.12"},
                      EvenCase{"FewerDecimalsThanAsked", "12.5", 4, "12.5"},
                      EvenCase{"BeyondADouble", "12345678901234567890.125", 2, "12345678901234567890.12"}),
    [](const auto& info) { return info.param.name; });

struct SumCase {
    const char* name;
    const char* a;
    const char* b;
    const char* sum;
    const char* difference;
};

class DecimalArithmetic : public ::testing::TestWithParam<SumCase> {};

TEST_P(DecimalArithmetic, AddsAndSubtractsExactly)
{
    const SumCase& c = GetParam();
    EXPECT_EQ((*Decimal::parse(c.a) + *Decimal::parse(c.b)).toString(), c.sum);
    EXPECT_EQ((*Decimal::parse(c.a) - *Decimal::parse(c.b)).toString(), c.difference);
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalArithmetic,
    ::testing::Values(SumCase{"Fractions", "0.1", "0.2", "0.3", "-0.1"},
                      SumCase{"CarryIntoNewDigit", "99.99", "0.01", "100", "99.98"},
                      SumCase{"BorrowAcrossThePoint", "100", "0.01", "100.01", "99.99"},
                      SumCase{"MixedSigns", "-60", "39.99", "-20.01", "-99.99"},
                      SumCase{"BothNegative", "-1.5", "-2.25", "-3.75", "0.75"},
                      SumCase{"ToZero", "12.5", "-12.5", "0", "25"},
                      SumCase{"BeyondADouble", "12345678901234567890.5", "0.25", "12345678901234567890.75",
                              "12345678901234567890.25"}),
    [](const auto& info) { return info.param.name; });

TEST(Decimal, OrdersByValue)
{
    const auto d = [](const char* text) { return *Decimal::parse(text); };
    EXPECT_LT(d("-10"), d("-9.99"));
    EXPECT_LT(d("-0.5"), d("0"));
    EXPECT_LT(d("0.49"), d("0.5"));
    EXPECT_LT(d("0.5"), d("0.51"));
    EXPECT_LT(d("9.99"), d("10"));
    EXPECT_EQ(d("1.50"), d("1.5"));
    EXPECT_GT(d("0.01"), 0);
}

TEST(Decimal, ConvertsToADoubleAndBack)
{
    EXPECT_EQ(Decimal::parse("1234.56")->toDouble(), 1234.56);
    EXPECT_EQ(Decimal(-42).toString(), "-42");
    EXPECT_EQ(Decimal::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(roundHalfAwayFromZero(0.135, 2), 0.14);
    EXPECT_EQ(roundHalfAwayFromZero(0.125, 2), 0.13);
    EXPECT_EQ(roundHalfToEven(0.125, 2), 0.12);
    EXPECT_EQ(roundHalfToEven(20.004 + 80, 2), 100.0);
}

} // namespace
} // namespace orbelan::db::testing
