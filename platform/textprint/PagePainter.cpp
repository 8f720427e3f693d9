/*
 * Paints pages of placed text at exact line and column positions. preparePage gives the device the
 * paper size without margins; the caller runs it, as paintDocument does not. paintDocument then
 * walks the pages and has paint draw each placement.
 */
#include "platform/textprint/PagePainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>

namespace orbelan::textprint {

namespace {

QFont fontFor(TextStyle textStyle, double lineHeight)
{
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setStyleHint(QFont::TypeWriter);
    font.setBold(textStyle & style::Bold);
    font.setItalic(textStyle & style::Italic);
    font.setUnderline(textStyle & style::Underline);
    // The glyphs take 80% of the line, so a 200-dot line gives 160 pixels. The floor of 1 is
    // needed because Qt rejects a pixel size of zero.
    font.setPixelSize(qMax(1, static_cast<int>(lineHeight * 0.8)));
    return font;
}

} // namespace

void PagePainter::preparePage(QPagedPaintDevice& device, const PageSettings& settings)
{
    const QPageSize size(QSizeF(settings.widthInches(), settings.heightInches()), QPageSize::Inch, QString(),
                         QPageSize::ExactMatch);
    device.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
}

void PagePainter::paint(QPainter& painter, const TextPage& page, const PageSettings& settings, double dotsPerInch)
{
    const double lineHeight = dotsPerInch / linesPerInch(settings.spacing);
    for (const Placement& placement : page.placements) {
        // Lines count from 1; placements outside the page are skipped.
        if (placement.line < 1 || placement.line > settings.lines)
            continue;
        // The glyphs are stretched to the character width of the text's pitch.
        const QFont font = fontFor(placement.textStyle, lineHeight);
        const double glyphWidth = QFontMetricsF(font, painter.device()).horizontalAdvance(QLatin1Char('M'));
        const double advance = settings.advanceInches(placement.textStyle) * dotsPerInch;
        painter.save();
        painter.setFont(font);
        painter.translate(settings.columnInches(placement.column) * dotsPerInch, (placement.line - 0.25) * lineHeight);
        // Scaling after the translation leaves the column offset unstretched. An advance of 120
        // over a glyph width of 96 widens by 1.25.
        painter.scale(advance / glyphWidth, 1);
        painter.drawText(QPointF(0, 0), placement.text);
        painter.restore();
    }
}

void PagePainter::paintDocument(QPainter& painter, QPagedPaintDevice& device, const TextDocument& document)
{
    bool first = true;
    for (const TextPage& page : document.pages) {
        // The device already starts on a page, so a break before the first would leave a blank
        // sheet.
        if (!first)
            device.newPage();
        first = false;
        paint(painter, page, document.settings, device.logicalDpiX());
    }
}

} // namespace orbelan::textprint
