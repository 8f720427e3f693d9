/*
 * Checks exact decimal numbers through their text form: parsing, two rounding rules, sums and
 * differences, conversion to double and to 64-bit integers, ordering and copying. Most tests are
 * tables, in which a struct describes one case, a fixture class carries it as the parameter, a
 * single TEST_P body runs it and a lambda turns its name into the test's suffix. Results are
 * mostly compared as toString() text, so a single lost digit fails the test. Many cases sit on
 * both sides of 38 digits, where storage changes between inline and heap. The tests share no state
 * and can run in any order.
 */
#include "platform/db/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace orbelan::db::testing {
namespace {

// One text to parse. The name ends up in the test's name, so here and in the tables below it must
// be unique within its table and hold only letters, digits or underscores, as GoogleTest requires.
struct ParseCase {
    const char* name;
    const char* text;
    const char* exact; // toString(), or nullptr when refused
};

class DecimalParse : public ::testing::TestWithParam<ParseCase> {};

// The text that comes back is the shortest plain form, not the input: a plus sign, leading zeros,
// trailing decimal zeros and the sign of a zero are dropped, and an exponent is written out. So
// "1234.50" gives "1234.5" and "1.5e-05" gives "0.000015".
TEST_P(DecimalParse, KeepsTheServersDigits)
{
    const ParseCase& c = GetParam();
    const auto parsed = Decimal::parse(c.text);
    if (!c.exact) {
        // The message dereferences parsed, which works because it is evaluated only when the
        // expectation fails, that is when parsed does hold a value.
        EXPECT_FALSE(parsed) << parsed->toString();
        return;
    }
    // ASSERT rather than EXPECT, because the next line dereferences parsed and must not be reached
    // when it is empty.
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->toString(), c.exact);
}

// The long cases step over the limits one digit at a time: 1e37 has 38 digits and 1E+38 has 39. In
// ServerZerosBringItInline 41 digits are written, but dropping the three trailing zeros leaves 38,
// so the count that matters is the one after trimming. The refused texts include HugeExponent,
// which is well formed but would need about a billion digits when written out.
INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalParse,
    ::testing::Values(ParseCase{"Scaled", "1234.50", "1234.5"}, ParseCase{"Negative", "-0.0500", "-0.05"},
                      ParseCase{"NegativeZero", "-0.00", "0"}, ParseCase{"LeadingZeros", "007", "7"},
                      ParseCase{"PointFirst", ".5", "0.5"}, ParseCase{"Plus", "+3", "3"},
                      ParseCase{"BeyondADouble", "12345678901234567890.123456789",
                                "12345678901234567890.123456789"},
                      ParseCase{"SmallExponent", "1.5e-05", "0.000015"}, ParseCase{"LargeExponent", "2E+20",
                                                                                    "200000000000000000000"},
                      // Up to 38 digits are held inline, longer numbers on the heap.
                      ParseCase{"NineteenDigits", "-9999999999999999999", "-9999999999999999999"},
                      ParseCase{"BeyondSixtyFourBits", "18446744073709551616", "18446744073709551616"},
                      ParseCase{"ThirtyEightDigits", "99999999999999999999999999999999999999",
                                "99999999999999999999999999999999999999"},
                      ParseCase{"ThirtyNineDigits", "-100000000000000000000000000000000000000",
                                "-100000000000000000000000000000000000000"},
                      ParseCase{"BeyondOneHundredTwentyEightBits", "340282366920938463463374607431768211456",
                                "340282366920938463463374607431768211456"},
                      ParseCase{"ThirtyEightDecimals", "-0.00000000000000000000000000000000000001",
                                "-0.00000000000000000000000000000000000001"},
                      ParseCase{"ThirtyEightDigitsAroundThePoint", "1234567890123456789.0123456789012345678",
                                "1234567890123456789.0123456789012345678"},
                      ParseCase{"ThirtyNineDigitsAroundThePoint", "-1234567890123456789.01234567890123456789",
                                "-1234567890123456789.01234567890123456789"},
                      ParseCase{"ServerZerosBringItInline", "1234567890123456789012345678901234567.8000",
                                "1234567890123456789012345678901234567.8"},
                      ParseCase{"ExponentToThirtyEightDigits", "1e37", "10000000000000000000000000000000000000"},
                      ParseCase{"ExponentToThirtyNineDigits", "1E+38", "100000000000000000000000000000000000000"},
                      ParseCase{"ZeroWithExponent", "-0.000e-40", "0"},
                      ParseCase{"Empty", "", nullptr}, ParseCase{"OnlySign", "-", nullptr},
                      ParseCase{"OnlyPoint", ".", nullptr}, ParseCase{"Comma", "1,5", nullptr},
                      ParseCase{"Trailing", "1.5x", nullptr}, ParseCase{"ExponentWithoutDigits", "1e", nullptr},
                      ParseCase{"HugeExponent", "1e999999999", nullptr}),
    [](const auto& info) { return info.param.name; });

// One double to round. The input is a double on purpose, since the point is how binary noise in it
// is treated.
struct RoundCase {
    const char* name;
    double value;
    int decimals;
    const char* rounded;
};

class DecimalRounding : public ::testing::TestWithParam<RoundCase> {};

// Rounding has to work on the decimal digits a person would write, not on the binary value. The
// double nearest to 1.005 is slightly below it, about 1.00499999999999989, so rounding the binary
// value to 2 decimals would give 1 instead of the expected 1.01.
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

// Only an exact tie looks at the digit before it. At 2 decimals 0.125 keeps its even 2 and gives
// 0.12, 0.135 moves its odd 3 up to 0.14, and 0.1251 is past the tie and goes up to 0.13 although
// the 2 is even.
TEST_P(DecimalRoundingToEven, TiesGoToTheEvenDigit)
{
    const EvenCase& c = GetParam();
    EXPECT_EQ(Decimal::parse(c.value)->roundedHalfToEven(c.decimals).toString(), c.rounded);
}

// Trailing zeros must not hide a tie: 0.12500 is rounded like 0.125. A tie can also carry, as in
// 99.995, where the odd 9 goes up and the result is 100, while 100.005 stays at 100 because its
// last kept digit is the even 0.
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

// One pair of operands with both results, where difference is a minus b, so the order of the
// operands matters.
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

// Signs decide whether digits are added or subtracted: -60 + 39.99 subtracts and gives -20.01,
// while -60 - 39.99 adds and gives -99.99. The last two cases change storage in the middle of a
// calculation: 38 nines plus 1 needs 39 digits, and 10^38 plus -1 comes back to 38.
INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalArithmetic,
    ::testing::Values(SumCase{"Fractions", "0.1", "0.2", "0.3", "-0.1"},
                      SumCase{"CarryIntoNewDigit", "99.99", "0.01", "100", "99.98"},
                      SumCase{"BorrowAcrossThePoint", "100", "0.01", "100.01", "99.99"},
                      SumCase{"MixedSigns", "-60", "39.99", "-20.01", "-99.99"},
                      SumCase{"BothNegative", "-1.5", "-2.25", "-3.75", "0.75"},
                      SumCase{"ToZero", "12.5", "-12.5", "0", "25"},
                      SumCase{"BeyondADouble", "12345678901234567890.5", "0.25", "12345678901234567890.75",
                              "12345678901234567890.25"},
                      SumCase{"OntoTheHeapAndBack", "99999999999999999999999999999999999999", "1",
                              "100000000000000000000000000000000000000", "99999999999999999999999999999999999998"},
                      SumCase{"FromTheHeapToInline", "100000000000000000000000000000000000000", "-1",
                              "99999999999999999999999999999999999999", "100000000000000000000000000000000000001"}),
    [](const auto& info) { return info.param.name; });

// One number with its result under each rounding rule, so that both are checked on the same
// digits.
struct BothRoundingsCase {
    const char* name;
    const char* value;
    int decimals;
    const char* halfAwayFromZero;
    const char* halfToEven;
};

class DecimalBothRoundings : public ::testing::TestWithParam<BothRoundingsCase> {};

TEST_P(DecimalBothRoundings, RoundLongNumbersAsShortOnes)
{
    const BothRoundingsCase& c = GetParam();
    const Decimal value = *Decimal::parse(c.value);
    EXPECT_EQ(value.roundedTo(c.decimals).toString(), c.halfAwayFromZero);
    EXPECT_EQ(value.roundedHalfToEven(c.decimals).toString(), c.halfToEven);
}

// The first case has 39 digits and rounds to 38, so the result moves from the heap to inline
// storage. Its dropped 5 is a tie after an even 8, hence .89 away from zero but .88 to even; the
// extra 1 in AboveTieFromTheHeap makes both rules agree. The opposite move is a carry: 38 nines
// and a half become 10^38, under both rules because 9 is odd.
INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalBothRoundings,
    ::testing::Values(
        BothRoundingsCase{"TieFromTheHeapToInline", "123456789012345678901234567890123456.885", 2,
                          "123456789012345678901234567890123456.89", "123456789012345678901234567890123456.88"},
        BothRoundingsCase{"AboveTieFromTheHeap", "-123456789012345678901234567890123456.8851", 2,
                          "-123456789012345678901234567890123456.89", "-123456789012345678901234567890123456.89"},
        BothRoundingsCase{"CarryToThirtyNineDigits", "99999999999999999999999999999999999999.5", 0,
                          "100000000000000000000000000000000000000", "100000000000000000000000000000000000000"},
        BothRoundingsCase{"NegativeCarryToThirtyNineDigits", "-99999999999999999999999999999999999999.5", 0,
                          "-100000000000000000000000000000000000000", "-100000000000000000000000000000000000000"},
        BothRoundingsCase{"EvenTieWithThirtyEightDigits", "1234567890123456789012345678901234562.5", 0,
                          "1234567890123456789012345678901234563", "1234567890123456789012345678901234562"},
        BothRoundingsCase{"InlineTie", "-0.125", 2, "-0.13", "-0.12"},
        BothRoundingsCase{"HalfOfTheSmallestDecimalIsAway", "0.00000000000000000000000000000000000005", 37,
                          "0.0000000000000000000000000000000000001", "0"},
        BothRoundingsCase{"NegativeTieToZero", "-0.5", 0, "-1", "0"},
        BothRoundingsCase{"Zero", "-0", 2, "0", "0"}),
    [](const auto& info) { return info.param.name; });

// One text and the double it must convert to. The expected value is a literal, in hexadecimal
// where the exact bits matter.
struct DoubleCase {
    const char* name;
    const char* text;
    double nearest;
};

class DecimalToDouble : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(DecimalToDouble, GivesTheNearestDoubleTiesToEven)
{
    const DoubleCase& c = GetParam();
    const double value = Decimal::parse(c.text)->toDouble();
    EXPECT_EQ(value, c.nearest) << c.text;
    // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign is compared separately. The text "-0.00"
    // must give a positive zero, while "-1e-400" is a real negative number too small for a double
    // and must give -0.0.
    EXPECT_EQ(std::signbit(value), std::signbit(c.nearest)) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalToDouble,
    ::testing::Values(
        DoubleCase{"Amount", "1234.56", 1234.56}, DoubleCase{"Negative", "-0.1", -0.1},
        DoubleCase{"NegativeZeroIsZero", "-0.00", 0.0},
        // 2^53 + 1 and 2^53 + 3 lie halfway between two doubles.
        DoubleCase{"TieToTheEvenBelow", "9007199254740993", 0x1p53},
        DoubleCase{"TieToTheEvenAbove", "9007199254740995", 0x1.0000000000002p53},
        DoubleCase{"LargestSixtyFourBits", "18446744073709551615", 0x1p64},
        // Beyond 2^53 with decimals: 2^52 + 0.5 and 2^52 + 1.5 are ties too.
        DoubleCase{"DecimalTieToTheEvenBelow", "4503599627370496.5", 0x1p52},
        DoubleCase{"DecimalTieToTheEvenAbove", "-4503599627370497.5", -0x1.0000000000002p52},
        DoubleCase{"AboveTheDecimalTie", "4503599627370496.6", 0x1.0000000000001p52},
        DoubleCase{"BelowTheDecimalTie", "4503599627370497.4", 0x1.0000000000001p52},
        DoubleCase{"EighteenDigits", "142857.142857142857", 142857.142857142857},
        DoubleCase{"NineteenDecimals", "1.2345678901234567891", 1.2345678901234567891},
        DoubleCase{"TwentyDecimals", "142857.14285714285714285714", 142857.14285714285714285714},
        DoubleCase{"ThirtyEightDigits", "-12345678901234567890123456789012345678",
                   -12345678901234567890123456789012345678.0},
        DoubleCase{"ThirtyNineDigits", "340282366920938463463374607431768211456", 0x1p128},
        // 1 + 2^-53, halfway between 1 and the next double; then just above.
        DoubleCase{"LongTieToTheEvenBelow", "1.00000000000000011102230246251565404236316680908203125", 1.0},
        DoubleCase{"LongJustAboveTheTie", "1.00000000000000011102230246251565404236316680908203126",
                   0x1.0000000000001p0},
        DoubleCase{"BelowTheSmallestDouble", "-1e-400", -0.0},
        DoubleCase{"AboveTheLargestDouble", "1e400", std::numeric_limits<double>::infinity()}),
    [](const auto& info) { return info.param.name; });

// One text and its whole number, or nullopt when the rounded value does not fit into 64 bits.
struct IntegerCase {
    const char* name;
    const char* text;
    std::optional<std::int64_t> whole;
};

class DecimalToInteger : public ::testing::TestWithParam<IntegerCase> {};

// The range is judged after rounding, not before: 9223372036854775807.4 rounds down to the largest
// integer and fits, while the same number with .5 rounds up to one beyond it and gives nullopt.
TEST_P(DecimalToInteger, RoundsHalfAwayFromZeroWithinSixtyFourBits)
{
    const IntegerCase& c = GetParam();
    EXPECT_EQ(Decimal::parse(c.text)->toInteger(), c.whole);
}

// BelowHalf shows why the conversion can't go through a double: 2.4999999999999999999999 would
// become 2.5 there and round to 3 instead of 2.
INSTANTIATE_TEST_SUITE_P(
    Decimal, DecimalToInteger,
    ::testing::Values(IntegerCase{"Half", "2.5", 3}, IntegerCase{"NegativeHalf", "-2.5", -3},
                      IntegerCase{"BelowHalf", "2.4999999999999999999999", 2},
                      IntegerCase{"Largest", "9223372036854775807.4", std::numeric_limits<std::int64_t>::max()},
                      IntegerCase{"AboveTheLargest", "9223372036854775807.5", std::nullopt},
                      IntegerCase{"Smallest", "-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                      IntegerCase{"BelowTheSmallest", "-9223372036854775808.5", std::nullopt},
                      IntegerCase{"LongFractionBelowHalf", "0.123456789012345678901234567890123456789", 0},
                      IntegerCase{"LongFractionAboveHalf", "-0.5000000000000000000000000000000000000001", -1},
                      IntegerCase{"ThirtyNineDigits", "100000000000000000000000000000000000000", std::nullopt}),
    [](const auto& info) { return info.param.name; });

// Numbers with different counts of decimals must be lined up at the point before their digits are
// compared; otherwise 0.49 would count as 49 against 5 and seem larger than 0.5. The first lines
// compare an inline number with one on the heap, and negative numbers reverse the order.
TEST(Decimal, OrdersByValue)
{
    const auto d = [](const char* text) { return *Decimal::parse(text); };
    EXPECT_LT(d("99999999999999999999999999999999999999"), d("100000000000000000000000000000000000000"));
    EXPECT_LT(d("-100000000000000000000000000000000000000"), d("-99999999999999999999999999999999999999.9"));
    EXPECT_LT(d("0.00000000000000000000000000000000000001"), d("0.000000000000000000000000000000000000011"));
    EXPECT_EQ(d("1e38"), d("100000000000000000000000000000000000000.000"));
    EXPECT_EQ(d("-0"), d("0.000"));
    EXPECT_LT(d("-10"), d("-9.99"));
    EXPECT_LT(d("-0.5"), d("0"));
    EXPECT_LT(d("0.49"), d("0.5"));
    EXPECT_LT(d("0.5"), d("0.51"));
    EXPECT_LT(d("9.99"), d("10"));
    EXPECT_EQ(d("1.50"), d("1.5"));
    EXPECT_GT(d("0.01"), 0);
}

// The number has 39 digits and so lives on the heap. Each copy must own its digits, because a
// shared buffer would show up once the original is overwritten.
TEST(Decimal, CopiesOfALongNumberAreItsOwn)
{
    const char* const digits = "-12345678901234567890123456789012345678.9";
    Decimal original = *Decimal::parse(digits);
    Decimal copy = original;
    Decimal assigned;
    assigned = copy;
    original = 1;
    // Assigns over a value that already holds a long number, so the old digits have to be replaced
    // properly.
    copy = assigned;
    EXPECT_EQ(copy.toString(), digits);
    EXPECT_EQ(assigned.toString(), digits);
    EXPECT_EQ(original.toString(), "1");
    // Here digits + 1 skips the minus sign, leaving the text expected after negation.
    EXPECT_EQ((-assigned).toString(), std::string(digits + 1));
}

TEST(Decimal, ConvertsToADoubleAndBack)
{
    EXPECT_EQ(Decimal::parse("1234.56")->toDouble(), 1234.56);
    EXPECT_EQ(Decimal(-42).toString(), "-42");
    EXPECT_EQ(Decimal::fromDouble(1e20).toString(), "100000000000000000000");
    EXPECT_EQ(roundHalfAwayFromZero(0.135, 2), 0.14);
    EXPECT_EQ(roundHalfAwayFromZero(0.125, 2), 0.13);
    // The value 0.125 is exact in binary and therefore a true tie, which separates the two
    // functions: 0.13 in the line above, 0.12 here.
    EXPECT_EQ(roundHalfToEven(0.125, 2), 0.12);
    EXPECT_EQ(roundHalfToEven(20.004 + 80, 2), 100.0);
}

} // namespace
} // namespace orbelan::db::testing
