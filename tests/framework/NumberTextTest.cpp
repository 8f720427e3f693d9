/*
 * Checks the conversions between numeric text and double: readNumber with a given decimal
 * separator, and formatNumber with a locale, a number of decimals and optional grouping. Both run
 * from tables whose first field becomes the test name, so names must be unique within a table and
 * limited to characters gtest accepts.
 */
#include "framework/NumberText.h"

#include <gtest/gtest.h>

using namespace orbelan::framework;

namespace {

struct ReadCase {
    const char* name;
    QString text;
    double value;
};

class ReadNumber : public ::testing::TestWithParam<ReadCase> {};

// Characters that are neither digits nor the first separator are skipped, and a minus counts just
// at the front. With a comma as separator, "1.234,56" loses its dot and gives 1234.56, and "1,2,3"
// loses its second comma and gives 1.23.
TEST_P(ReadNumber, KeepsDigitsAndTheFirstSeparator)
{
    EXPECT_DOUBLE_EQ(readNumber(GetParam().text, u','), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadNumber,
    ::testing::Values(ReadCase{"Plain", "1234,5", 1234.5},
                      ReadCase{"GroupedSkipsThousands", "1.234,56", 1234.56},
                      ReadCase{"Negative", "-12,50", -12.5},
                      ReadCase{"MinusZero", "-0", 0},
                      ReadCase{"Letters", "abc", 0},
                      ReadCase{"OnlySeparators", ",.,", 0},
                      ReadCase{"Empty", "", 0},
                      ReadCase{"SecondSeparatorSkipped", "1,2,3", 1.23},
                      ReadCase{"TrailingSeparator", "12,", 12},
                      ReadCase{"MinusNotFirst", "5-", 5}),
    [](const auto& info) { return info.param.name; });

struct FormatCase {
    const char* name;
    double value;
    int decimals;
    bool grouped;
    QString text;
};

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

// 2.675 is stored slightly below its decimal value and must still give 2,68. Grouping has to
// follow rounding, since 999.995 carries to 1.000,00, and a negative value that rounds to zero
// loses its sign.
TEST_P(FormatNumber, RoundsHalfAwayFromZeroOnTheDigits)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatNumber(c.value, c.decimals, QLocale(QLocale::Portuguese, QLocale::Brazil), c.grouped), c.text);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatNumber,
    ::testing::Values(FormatCase{"DecimalHalfUp", 1.005, 2, false, "1,01"},
                      FormatCase{"BinaryBelowHalf", 2.675, 2, false, "2,68"},
                      FormatCase{"NegativeHalf", -1.005, 2, false, "-1,01"},
                      FormatCase{"BelowHalf", 1.0049, 2, false, "1,00"},
                      FormatCase{"Zero", 0, 2, false, "0,00"},
                      FormatCase{"TinyNegativeIsZero", -0.001, 2, false, "0,00"},
                      FormatCase{"CarryIntoThousands", 999.995, 2, true, "1.000,00"},
                      FormatCase{"Grouped", 1234567.891, 2, true, "1.234.567,89"},
                      FormatCase{"GroupedNegative", -1234.5, 2, true, "-1.234,50"},
                      FormatCase{"NoDecimals", 12.5, 0, false, "13"},
                      FormatCase{"NoDecimalsNegative", -12.5, 0, true, "-13"},
                      FormatCase{"Large", 123456789012.25, 1, true, "123.456.789.012,3"}),
    [](const auto& info) { return info.param.name; });

} // namespace
