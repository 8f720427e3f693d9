/*
 * Measures and wraps text against an in-memory image set to a fixed resolution, so the results do
 * not depend on a screen or printer. Widths go from millimetres to reference pixels before layout,
 * and line heights come back the other way.
 */
#include "platform/report/TextMetrics.h"

#include "platform/report/PageSetup.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace orbelan::report {

namespace {

constexpr double kReferenceDpi = 1200.0;

const QPaintDevice* referenceDevice()
{
    // Built once on first use and kept, so the returned pointer stays valid. The image counts dots
    // per metre: 1200 / 25.4 * 1000 rounds to 47244.
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kReferenceDpi / kMmPerInch * 1000.0);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

double toMm(double px) { return px * kMmPerInch / kReferenceDpi; }
double toPx(double mm) { return mm * kReferenceDpi / kMmPerInch; }

} // namespace

double FontTextMetrics::lineHeight(const QFont& font) const
{
    return toMm(QFontMetricsF(font, referenceDevice()).lineSpacing());
}

QStringList FontTextMetrics::wrap(const QString& text, const QFont& font, double width) const
{
    QStringList lines;
    const QStringList paragraphs = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
    for (const QString& paragraph : paragraphs) {
        // Blank lines must keep their height, so "a", blank, "b" gives three lines, and an empty
        // text gives one.
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, font, referenceDevice());
        QTextOption option;
        // A word wider than the line is broken inside rather than left to stick out.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set before textLength() is read, since it decides how many
            // characters the line takes.
            line.setLineWidth(toPx(width));
            QString part = paragraph.mid(line.textStart(), line.textLength());
            // Spaces at a break stay with the line before it; left in, they would shift
            // right-aligned or centred text.
            while (!part.isEmpty() && part.back().isSpace())
                part.chop(1);
            lines << part;
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace orbelan::report
