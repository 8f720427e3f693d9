/*
 * Tests the conversions between database values, the text shown for them and the variants Qt's
 * models carry. Values go out through displayText and formatFloat, and typed text comes back
 * through valueFromText, which throws ConversionError for what the field type cannot hold. The
 * expected texts use a decimal comma, grouping points and day/month/year dates. Each test walks a
 * table and prints the failing entry.
 */
#include "platform/db/Errors.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/FieldText.h"
#include "tests/platform/ui/QtPrinters.h"
#include "tests/support/DecimalLiteral.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace orbelan;
using namespace orbelan::ui;
using db::FieldType;

namespace {

TEST(FieldText, DisplayTexts)
{
    struct Case {
        db::Value value;
        FieldType type;
        const char* text;
    };
    // The type decides the text as much as the value does: 31/12/2020 08:05:09 keeps its time as
    // DateTime and loses it as Date, while a DateTime at midnight shows the date alone. The double
    // 0.1 + 0.2 is slightly above 0.3, yet shows as 0,3 without the binary remainder. Null gives
    // an empty text.
    const Case cases[] = {
        {db::Value(), FieldType::Float, ""},
        {db::Value(12.5), FieldType::Float, "12,5"},
        {db::Value(0.1 + 0.2), FieldType::Float, "0,3"},
        {db::Value(1234567.0), FieldType::Bcd, "1234567"},
        {db::Value(42), FieldType::Integer, "42"},
        {db::Value(db::DateTime(2020, 12, 31)), FieldType::DateTime, "31/12/2020"},
        {db::Value(db::DateTime(2020, 12, 31, 8, 5, 9)), FieldType::DateTime, "31/12/2020 08:05:09"},
        {db::Value(db::DateTime(2020, 12, 31, 8, 5, 9)), FieldType::Date, "31/12/2020"},
        {db::Value(true), FieldType::Boolean, "True"},
        {db::Value("Açúcar"), FieldType::String, "Açúcar"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(displayText(c.value, c.type), QString::fromUtf8(c.text)) << c.text;
}

TEST(FieldText, DisplayFormats)
{
    struct Case {
        const char* format;
        const char* value;
        const char* text;
    };
    // Sections split by semicolons serve positive, negative and zero numbers. In ";; " only zero
    // has a section, a blank, so 12.5 falls back to its plain text 12,5. A comma in the mask
    // groups thousands, and zeros set the least number of digits: "#000" turns 7 into 007 but
    // leaves 1234 whole. The percent sign is plain text and does not multiply: 12.345 becomes
    // 12,35 %. Ties round away from zero, so 12.25 with one decimal gives 12,3.
    const Case cases[] = {
        {"#0.000", "1.5", "1,500"},
        {"#0.000", "0", "0,000"},
        {"#0.000", "1234.5678", "1234,568"},
        {"#0.000", "-2.0005", "-2,001"}, // half away from zero
        {",0.00", "1234567.891", "1.234.567,89"},
        {",0.00", "0.5", "0,50"},
        {",0.0", "12.25", "12,3"},
        {"##0.00", "0.004", "0,00"},
        {"#0.00 %", "12.345", "12,35 %"},
        {"#000", "7", "007"},
        {"#000", "1234", "1234"},
        {"##,###,##0.00", "1234.5", "1.234,50"},
        {"##,##0.0000", "2.5", "2,5000"},
        {"#,0.00;-#,0.00", "-1234.5", "-1.234,50"},
        {" ,0.00%;-,0.00%", "45.5", " 45,50%"},
        {" ,0.00%;-,0.00%", "-3.25", "-3,25%"},
        {" ,0.00%;-,0.00%", "-0.001", " 0,00%"}, // rounds to zero: no sign
        {";; ", "0", " "},
        {";; ", "12.5", "12,5"},
        {";; ", "-3.5", "-3,5"},
        {"0.00;;", "-3.5", "-3,50"}, // empty negative section: the first, with its sign
        {"", "0.1", "0,1"},
    };
    // The numbers are parsed as decimals from text, so a tie such as 2.0005 is exact and its
    // rounding does not depend on a double's nearest value.
    for (const Case& c : cases)
        EXPECT_EQ(formatFloat(QString::fromUtf8(c.format), *db::Decimal::parse(c.value)), QString::fromUtf8(c.text))
            << c.format << " " << c.value;

    EXPECT_EQ(displayText(db::Value(42), FieldType::Integer, "#000"), QStringLiteral("042"));
    EXPECT_EQ(displayText(db::Value(0.5), FieldType::Float, "#0.00 %"), QStringLiteral("0,50 %"));
    EXPECT_EQ(displayText(db::Value("abc"), FieldType::String, "#000"), QStringLiteral("abc")) << "numbers only";
    // Null stays empty even under a mask that would write zero as 000.
    EXPECT_EQ(displayText(db::Value(), FieldType::Float, "#000"), QString());
}

TEST(FieldText, TypedTexts)
{
    struct Case {
        const char* text;
        FieldType type;
        db::Value value;
    };
    // Empty text reads as null. A point groups thousands when a decimal comma follows, so 1.234,5
    // is 1234.5, but 12.5 with no comma is twelve and a half. The number with 19 digits has more
    // than a double can hold, so it must be read as a decimal. In dates the day comes first:
    // 1/2/2021 is 1 February.
    const Case cases[] = {
        {"", FieldType::Float, db::Value()},
        {"12,5", FieldType::Float, db::Value(12.5_dec)},
        {"1.234,5", FieldType::Bcd, db::Value(1234.5_dec)},
        {"12.5", FieldType::Float, db::Value(12.5_dec)},
        {"12345678901234567,89", FieldType::Float, db::Value(12345678901234567.89_dec)}, // as typed, every digit
        {" 7 ", FieldType::Integer, db::Value(7)},
        {"31/12/2020", FieldType::DateTime, db::Value(db::DateTime(2020, 12, 31))},
        {"1/2/2021 13:45", FieldType::DateTime, db::Value(db::DateTime(2021, 2, 1, 13, 45))},
        {"04/11/2018", FieldType::Date, db::Value(db::DateTime(2018, 11, 4))}, // no midnight in São Paulo
        {"abc", FieldType::String, db::Value("abc")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valueFromText(QString::fromUtf8(c.text), c.type), c.value) << c.text;

    // Refused rather than adjusted: a fraction is not cut to an integer, 31 February does not roll
    // into March, and a date with the year first is not accepted.
    for (const auto& [text, type] : {std::pair{"abc", FieldType::Float}, std::pair{"1,5", FieldType::Integer},
                                     std::pair{"31/02/2020", FieldType::Date}, std::pair{"2020-12-31", FieldType::Date}})
        EXPECT_THROW(valueFromText(QString::fromUtf8(text), type), db::ConversionError) << text;
}

TEST(FieldText, VariantsGoBothWays)
{
    const db::Value values[] = {db::Value(), db::Value(3), db::Value(2.5), db::Value("x"), db::Value(true),
                                db::Value(db::DateTime(2021, 3, 4, 5, 6, 7)), db::Value(db::Blob{1, 0, 255})};
    // No field type is given on the way out, so the variant alone must carry enough to rebuild the
    // same kind of value.
    for (const db::Value& v : values)
        EXPECT_EQ(fromVariant(toVariant(v, FieldType::Unknown)), v) << displayText(v, FieldType::Unknown).toStdString();
    EXPECT_EQ(toVariant(db::Value(db::DateTime(2021, 3, 4)), FieldType::Date), QVariant(QDate(2021, 3, 4)));
}

} // namespace
