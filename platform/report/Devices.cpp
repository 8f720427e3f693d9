/*
 * Paints a finished Document on three kinds of device: a picture, a PDF file and a printer. Each
 * route with pages ends in paintPage, which converts item positions from millimetres to device
 * dots through one Scale and paints the items in list order. The PDF and the printer share
 * paintPages for their page breaks, and a device that cannot start becomes a DeviceError.
 */
#include "platform/report/Devices.h"

#include "platform/messages/ResourceErrors.h"

#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace orbelan::report {

namespace {

class Scale {
public:
    // At 600 dpi a millimetre is about 23.6 dots, so 10 mm become about 236.
    explicit Scale(double dpi) : factor_(dpi / kMmPerInch) {}
    double operator()(double mm) const { return mm * factor_; }
    QPointF operator()(const QPointF& p) const { return p * factor_; }
    QRectF operator()(const QRectF& r) const { return {(*this)(r.topLeft()), r.size() * factor_}; }

private:
    double factor_;
};

QPen pen(const DrawItem& item, const Scale& scale)
{
    // Qt draws a pen of width 0 as a one-pixel line, so drawing no line takes NoPen.
    if (item.penWidth <= 0)
        return Qt::NoPen;
    return QPen(item.color, scale(item.penWidth));
}

void paintCheckBox(QPainter& painter, const DrawItem& item, const Scale& scale)
{
    // A rectangle of 6 by 4 mm gives a box of 4 by 4 at its top left corner; the cross keeps a
    // fifth, 0.8 mm, free on each side.
    const double side = std::min(item.rect.width(), item.rect.height());
    const QRectF box = scale(QRectF(item.rect.topLeft(), QSizeF(side, side)));
    painter.setPen(pen(item, scale));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);
    if (item.checked) {
        const QRectF mark = box.adjusted(box.width() / 5, box.height() / 5, -box.width() / 5, -box.height() / 5);
        painter.drawLine(mark.topLeft(), mark.bottomRight());
        painter.drawLine(mark.topRight(), mark.bottomLeft());
    }
}

void paintItem(QPainter& painter, const DrawItem& item, const Scale& scale)
{
    switch (item.kind) {
    case DrawKind::Text:
        // The font is not scaled: a size in points follows the device's resolution, which
        // renderPage therefore sets on its image.
        painter.setFont(item.font);
        painter.setPen(item.color);
        painter.drawText(scale(item.rect), static_cast<int>(item.alignment), item.text);
        break;
    case DrawKind::Line:
        painter.setPen(pen(item, scale));
        painter.drawLine(scale(item.rect.topLeft()), scale(item.rect.bottomRight()));
        break;
    case DrawKind::Box:
        painter.setPen(pen(item, scale));
        // The painter keeps its brush between items, so a box without a fill must clear it.
        painter.setBrush(item.fill.isValid() ? QBrush(item.fill) : QBrush(Qt::NoBrush));
        painter.drawRect(scale(item.rect));
        break;
    case DrawKind::CheckBox:
        paintCheckBox(painter, item, scale);
        break;
    case DrawKind::Image:
        painter.drawImage(scale(item.rect), item.image);
        break;
    }
}

// False when painting cannot start on the device.
bool paintPages(QPagedPaintDevice& device, const Document& document, int from, int to, double dpi)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (int p = from; p <= to; ++p) {
        // Painting begins on a first page that already exists, so newPage comes only between
        // pages.
        if (p > from)
            device.newPage();
        paintPage(painter, document.pages[p], dpi);
    }
    return painter.end();
}

} // namespace

QPageLayout pageLayout(const PageSetup& setup)
{
    const auto orientation =
        setup.orientation == Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
    return QPageLayout(QPageSize(setup.paper, QPageSize::Millimeter), orientation, QMarginsF(), QPageLayout::Millimeter);
}

void paintPage(QPainter& painter, const Page& page, double dpi)
{
    const Scale scale(dpi);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DrawItem& item : page.items)
        paintItem(painter, item, scale);
    painter.restore();
}

QImage renderPage(const Document& document, int index, double dpi, const QColor& paper)
{
    // A page of 210 by 297 mm at 96 dpi gives 794 by 1123 pixels.
    const QSizeF size = document.setup.pageSize() * (dpi / kMmPerInch);
    QImage image(size.toSize(), QImage::Format_RGB32);
    const int dotsPerMeter = qRound(dpi / kMmPerInch * 1000.0);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(paper);
    QPainter painter(&image);
    paintPage(painter, document.pages.at(index), dpi);
    return image;
}

void writePdf(const Document& document, const QString& fileName)
{
    constexpr int kResolution = 600;
    QPdfWriter writer(fileName);
    // The writer and paintPages must use the same resolution, or positions and sizes would not
    // match the paper.
    writer.setResolution(kResolution);
    writer.setPageLayout(pageLayout(document.setup));
    writer.setCreator(QStringLiteral("Orbelan"));
    if (document.pages.empty()) {
        // a PDF needs a page; an empty report gives a blank one
        QPainter painter;
        if (!painter.begin(&writer))
            throw DeviceError(cannotWriteFile(fileName.toStdString(), "QPdfWriter cannot open the file"));
        return;
    }
    if (!paintPages(writer, document, 0, document.pageCount() - 1, kResolution))
        throw DeviceError(cannotWriteFile(fileName.toStdString(), "QPdfWriter cannot open the file"));
}

void printDocument(const Document& document, QPrinter& printer)
{
    if (document.pages.empty())
        return;
    printer.setPageLayout(pageLayout(document.setup));
    // Makes the paper's corner the origin, as paintPage expects, instead of the corner of the
    // printer's printable area.
    printer.setFullPage(true);
    const int last = document.pageCount() - 1;
    int from = 0;
    int to = last;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // The printer counts pages from 1. With 5 pages, a range of 2 to 9 gives indexes 1 to 4;
        // one that begins past the end prints the last page.
        from = std::min(printer.fromPage() - 1, last);
        to = std::clamp(printer.toPage() - 1, from, last);
    }
    if (!paintPages(printer, document, from, to, printer.resolution())) {
        const QString target = printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
        throw DeviceError(cannotStartPrinting(target.toStdString(), "QPainter cannot start on the printer"));
    }
}

} // namespace orbelan::report
