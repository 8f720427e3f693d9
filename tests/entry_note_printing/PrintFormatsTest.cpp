/*
 * Checks the functions that turn numbers, dates, document numbers and long texts into the strings
 * printed on the forms. They take values and return text with no shared state, so the tests are
 * independent and need no printer or database. Masks and document numbers run from tables of named
 * cases, the rest from short tests of their own. The expected strings use a point between
 * thousands and a comma before the decimals, although the masks are written the other way round.
 */
#include "entry_note_printing/PrintFormats.h"

#include "tests/platform/textprint/QtPrint.h"
#include "tests/support/DecimalLiteral.h"

#include <gtest/gtest.h>

#include <limits>

using namespace orbelan::entry_note_printing;

namespace {

// The value is a decimal and not a double because the rounding cases need exact halves: as a
// double, 1.005 lies slightly below the half and would round to 1,00.
struct MaskCase {
    const char* name;
    const char* mask;
    orbelan::db::Decimal value;
    const char* expected;
};

class Masks : public testing::TestWithParam<MaskCase> {};

TEST_P(Masks, FormatWithBrazilianSeparators)
{
    EXPECT_EQ(formatNumber(GetParam().mask, GetParam().value), QString::fromUtf8(GetParam().expected));
}

// A 0 in the mask forces a digit, a # shows one only if needed, and a comma turns on grouping.
// Hence 5.5 in 00#.### gives 005,5, and zero in ###### gives an empty text. A mask never cuts
// whole digits: 1234567 in 000000 prints in full. Surplus decimals round half away from zero, so
// -1.005 becomes -1,01, and a negative value that rounds to zero loses its sign. The percent sign
// is plain text and does not multiply by 100.
INSTANTIATE_TEST_SUITE_P(
    PrintFormats, Masks,
    testing::Values(
        MaskCase{"NoteNumber", "000000", 1234, "001234"},
        MaskCase{"NoteNumberLonger", "000000", 1234567, "1234567"},
        MaskCase{"NoteNumberZero", "000000", 0, "000000"},
        MaskCase{"Money", "###,###,##0.00", 1234.5_dec, "1.234,50"},
        MaskCase{"MoneyZero", "###,###,##0.00", 0, "0,00"},
        MaskCase{"MoneyNegative", "###,###,##0.00", -5, "-5,00"},
        MaskCase{"MoneyNegativeGrouped", "###,###,##0.00", -1234567.891_dec, "-1.234.567,89"},
        MaskCase{"MoneyHalfUp", "###,###,##0.00", 1.005_dec, "1,01"},
        MaskCase{"MoneyHalfAwayFromZero", "###,###,##0.00", -1.005_dec, "-1,01"},
        MaskCase{"MoneyThirdDecimal", "###,###,##0.00", 103.456_dec, "103,46"},
        MaskCase{"MoneyRoundsIntoTheNextThousand", "###,###,##0.00", 999.999_dec, "1.000,00"},
        MaskCase{"MoneyNegativeRoundingToZero", "###,###,##0.00", -0.001_dec, "0,00"},
        MaskCase{"MoneyBeyondTheMask", "###,###,##0.00", 123456789012.34_dec, "123.456.789.012,34"},
        MaskCase{"MoneySmall", "###,###,##0.00", 0.07_dec, "0,07"},
        MaskCase{"CarryMask", "##,###,##0.00", 12345678.9_dec, "12.345.678,90"},
        MaskCase{"Quantity", "00#.###", 5.5_dec, "005,5"},
        MaskCase{"QuantityWhole", "00#.###", 12, "012"},
        MaskCase{"QuantityDecimals", "00#.###", 1234.56789_dec, "1234,568"},
        MaskCase{"Rate", "#0.0", 18, "18,0"},
        MaskCase{"RateRounded", "#0.0", 12.25_dec, "12,3"},
        MaskCase{"RateInteger", "#0", 7.5_dec, "8"},
        MaskCase{"RateTwoDecimals", "##0.00", 18, "18,00"},
        MaskCase{"QuantityGrouped", "#,##0.00", 1.5_dec, "1,50"},
        MaskCase{"OptionalDigitsOnly", "######", 0, ""},
        MaskCase{"OptionalDecimal", "##0.000#", 1.5_dec, "1,500"},
        MaskCase{"OptionalDecimalUsed", "##0.000#", 1.23456_dec, "1,2346"},
        MaskCase{"PercentLiteral", "0%", 12, "12%"},
        MaskCase{"PercentOfZero", "###%", 0, "%"},
        MaskCase{"PercentForcedDigit", "#0%", 0, "0%"},
        MaskCase{"LeadingGroupingComma", ",##0.0000", 1234.5_dec, "1.234,5000"},
        MaskCase{"Weights", "#,##0.000", 1234.5_dec, "1.234,500"}),
    [](const testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

// The stored text may hold digits alone or digits with separators; both must give the same result.
struct DocumentCase {
    const char* name;
    const char* stored;
    const char* expected;
};

class Documents : public testing::TestWithParam<DocumentCase> {};

TEST_P(Documents, GroupTheDigitsByTheirCount)
{
    EXPECT_EQ(documentText(GetParam().stored), QString(GetParam().expected));
}

// Separators are stripped first, then the digit count picks the grouping: up to 11 digits take the
// CPF form, 12 or more the CNPJ form. Missing digits leave their group empty but keep the
// separators, so 12345 becomes 123.45.- here. A text without any digit gives an empty result
// instead of bare separators.
INSTANTIATE_TEST_SUITE_P(
    PrintFormats, Documents,
    testing::Values(DocumentCase{"Cnpj", "12345678000190", "12.345.678/0001-90"},
                    DocumentCase{"CnpjStoredWithSeparators", "12.345.678/0001-90", "12.345.678/0001-90"},
                    DocumentCase{"Cpf", "12345678901", "123.456.789-01"},
                    DocumentCase{"CpfStoredWithSeparators", "123.456.789-01", "123.456.789-01"},
                    DocumentCase{"TwelveDigitsTakeTheCnpjGrouping", "123456789012", "12.345.678/9012-"},
                    DocumentCase{"ThirteenDigits", "1234567890123", "12.345.678/9012-3"},
                    DocumentCase{"ShortValueLeavesEmptyGroups", "12345", "123.45.-"},
                    DocumentCase{"Empty", "", ""},
                    DocumentCase{"NoDigits", " ./- ", ""}),
    [](const testing::TestParamInfo<DocumentCase>& info) { return info.param.name; });

TEST(PrintFormats, MoneyIsRightAlignedToTheWidthAndNeverCut)
{
    // The width is ten characters: 617,28 has six and gets four blanks. The last value needs
    // thirteen and prints whole, running past its column instead of losing digits.
    EXPECT_EQ(moneyAligned(617.28_dec), "    617,28");
    EXPECT_EQ(moneyAligned(1034.56_dec), "  1.034,56");
    EXPECT_EQ(moneyAligned(12345678.9_dec), "12.345.678,90");
}

TEST(PrintFormats, PreencheEsquerdaPadsOnTheLeftAndKeepsTheTextAsItIs)
{
    EXPECT_EQ(PreencheEsquerda("12", 5), "   12");
    // Blanks already in the text count towards the width and are kept, so this three-character
    // text gets two more in front.
    EXPECT_EQ(PreencheEsquerda(" 1 ", 5), "   1 ");
    EXPECT_EQ(PreencheEsquerda("1.234,56", 7), "1.234,56");
    EXPECT_EQ(PreencheEsquerda("", 3), "   ");
}

TEST(PrintFormats, NumberTextIsTheShortestFormWithADecimalComma)
{
    EXPECT_EQ(numberText(12), "12");
    EXPECT_EQ(numberText(12.5_dec), "12,5");
    // Zeros at the end of the decimals are dropped, so 12.50 and 12.5 give the same text.
    EXPECT_EQ(numberText(12.50_dec), "12,5");
    EXPECT_EQ(numberText(-3), "-3");
}

TEST(PrintFormats, LastSixTextCutsOnlyLongerNumbers)
{
    EXPECT_EQ(lastSixText(123), "123");
    EXPECT_EQ(lastSixText(123456), "123456");
    EXPECT_EQ(lastSixText(1234567), "234567");
    // The cut works on the text, not on the value, so the zeros at the front of the remaining six
    // characters survive. Shorter numbers are not filled up.
    EXPECT_EQ(lastSixText(1000001), "000001");
}

TEST(PrintFormats, DateTimeTextShowsTheTimeOnlyWhenNotMidnight)
{
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2024, 3, 14), QTime(0, 0))), "14/03/2024");
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2024, 3, 14), QTime(8, 5, 9))), "14/03/2024 08:05:09");
    // An invalid date stands for a missing one and prints as nothing.
    EXPECT_EQ(dateTimeText(QDateTime()), "");
}

TEST(PrintFormats, ChunksCutAtTheWidthAndDropTheRest)
{
    const QString text(250, QLatin1Char('x'));
    // The result has three pieces whatever the length. Of 250 characters the first 240 fill them
    // and the last 10 are lost, while short texts leave the remaining pieces empty, so callers can
    // index all three.
    const QStringList pieces = chunks(text, 80);
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[2].size(), 80);
    EXPECT_EQ(chunks(QString(170, 'y'), 80)[2].size(), 10);
    EXPECT_EQ(chunks(QString(123, 'z'), 122), (QStringList{QString(122, 'z'), "z", ""}));
    EXPECT_EQ(chunks("", 80), (QStringList{"", "", ""}));
}

TEST(PrintFormats, FixedLinesTrimOnlyTheThird)
{
    // The text is cut into three pieces of three characters. The first two keep their blanks, and
    // the third loses them at both ends.
    EXPECT_EQ(fixedLines(" a  b  c ", 3), (QStringList{" a ", " b ", "c"}));
}

TEST(PrintFormats, StoredLinesEndAtCrLfLfOrCr)
{
    // A CR followed by LF counts as one line end, not two. A line end at the very end of the text
    // opens one more, empty line, and an empty text is still one line.
    EXPECT_EQ(storedLines("UM\r\nDOIS\nTRES\rQUATRO\n"), (QStringList{"UM", "DOIS", "TRES", "QUATRO", ""}));
    EXPECT_EQ(storedLines(""), QStringList{""});
}

} // namespace
