/*
 * Checks the exact results of turning a text document into output: rendered lines, one string for
 * a whole report, sizes in inches and the bytes for a printer. Each test builds its own settings
 * and pages and shares no state with the others. Placements give line, then column, both counted
 * from 1.
 */
#include "platform/textprint/RawPrinterDevice.h"
#include "platform/textprint/TextDocument.h"

#include "tests/platform/textprint/QtPrint.h"

#include <gtest/gtest.h>

using namespace orbelan::textprint;

namespace {

TEST(RenderPage, LaterTextsOverwriteButBlanksNeverErase)
{
    const PageSettings settings{4, 20, LinesPerInch::Seis, Pitch::S10cpp};
    TextPage page;
    page.placements = {
        {1, 1, "ABCDEFGH", style::None},
        {1, 3, "x  y", style::None},        // blanks leave C and D
        {2, 5, "WIDE", style::Pitch12},     // one cell per character whatever the pitch
        {3, 18, "PAST THE EDGE", style::None},
        {5, 1, "BELOW THE PAGE", style::None},
        {4, 1, "   ", style::None},
    };
    EXPECT_EQ(renderPage(page, settings),
              (QStringList{"ABxDEyGH", "    WIDE", "                 PAST THE EDGE", ""}));
}

TEST(RenderText, PagesAreSeparatedByFormFeeds)
{
    TextDocument document{{2, 10, LinesPerInch::Seis, Pitch::S10cpp}, {}};
    document.pages.resize(2);
    document.pages[0].placements = {{1, 2, "A", style::None}};
    document.pages[1].placements = {{2, 1, "B", style::None}};
    // A blank line still ends in a newline; the form feed stands between the pages and does not
    // follow the last.
    EXPECT_EQ(renderText(document), QString(" A\n\n\f\nB\n"));
}

TEST(PageSettings, PhysicalSizeAndAdvanceFollowPitchAndSpacing)
{
    const PageSettings kelvano{86, 160, LinesPerInch::Oito, Pitch::S20cpp};
    // 160 columns at 20 per inch make 8 inches, 86 lines at 8 per inch 10.75. Column 21 has 20
    // columns before it, so it starts at 1 inch.
    EXPECT_DOUBLE_EQ(kelvano.widthInches(), 8.0);
    EXPECT_DOUBLE_EQ(kelvano.heightInches(), 10.75);
    EXPECT_DOUBLE_EQ(kelvano.columnInches(21), 1.0);
    EXPECT_DOUBLE_EQ(kelvano.advanceInches(style::None), 1.0 / 20);
    EXPECT_DOUBLE_EQ(kelvano.advanceInches(style::Expanded), 2.0 / 20);
    EXPECT_DOUBLE_EQ(kelvano.advanceInches(style::Pitch12 | style::Bold), 1.0 / 12);
    EXPECT_DOUBLE_EQ((PageSettings{66, 80, LinesPerInch::Seis, Pitch::S5cpp}).widthInches(), 16.0);
    EXPECT_DOUBLE_EQ((PageSettings{66, 150, LinesPerInch::Seis, Pitch::S15cpp}).heightInches(), 11.0);
}

TEST(RawPrinter, EncodesSetUpLinesInCodePage850AndAFormFeedPerPage)
{
    TextDocument document{{66, 80, LinesPerInch::Oito, Pitch::S12cpp}, {}};
    document.pages.resize(2);
    document.pages[0].placements = {{2, 3, "Ação €", style::None}};
    document.pages[1].placements = {{1, 1, "X", style::None}};
    // The literal is split after \x1b because the hex escape would otherwise swallow the 0 or C
    // that follows.
    const QByteArray expected = QByteArray("\x1b@\x1b" "0\x1b" "C\x42\x1bM\x12", 10)
        + "\r\n  A\x87\xc6o ?\r\n\f" + "X\r\n\f";
    EXPECT_EQ(encodeRawJob(document), expected);
}

TEST(RawPrinter, DeliversNothingForAnEmptyReport)
{
    int deliveries = 0;
    RawPrinterDevice device([&](const QByteArray&, const PrintSetup&) { ++deliveries; });
    device.print(TextDocument{}, PrintSetup{});
    EXPECT_EQ(deliveries, 0);
}

} // namespace
