/*
 * Shows one page of a document at a time as a pixmap in a label inside the scroll area. Changes of
 * document, page or zoom end in render(), which draws the current page again at the resolution
 * dpi() derives from the zoom mode. Navigation passes through gotoPage(), which clamps the number,
 * and setPage(), which renders and then emits the signals.
 */
#include "platform/report/PreviewWidget.h"

#include "platform/report/Devices.h"

#include <QLabel>
#include <QPixmap>
#include <QScrollBar>

#include <algorithm>

namespace orbelan::report {

PreviewWidget::PreviewWidget(QWidget* parent) : QScrollArea(parent), canvas_(new QLabel)
{
    setObjectName(QStringLiteral("PreviewWidget"));
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    canvas_->setContentsMargins(kGap, kGap, kGap, kGap);
    canvas_->setAlignment(Qt::AlignCenter);
    canvas_->setBackgroundRole(QPalette::Dark);
    // The scroll area takes ownership of the label. Not being resizable, it leaves the label at
    // the size adjustSize() gives it, so a page larger than the viewport can be scrolled.
    setWidget(canvas_);
    setWidgetResizable(false);
}

void PreviewWidget::setDocument(Document document)
{
    document_ = std::move(document);
    // No index equals -1, so setPage(0) counts as a change and the signals go out even if the old
    // document was also on its first page.
    page_ = -1;
    setPage(0);
}

void PreviewWidget::gotoPage(int number)
{
    // The inner max keeps the clamp range valid without pages: lastPage() then passes 0, which
    // becomes number 1 and index 0.
    setPage(std::clamp(number, 1, std::max(1, pageCount())) - 1);
}

void PreviewWidget::firstPage() { gotoPage(1); }
void PreviewWidget::priorPage() { gotoPage(pageNumber() - 1); }
void PreviewWidget::nextPage() { gotoPage(pageNumber() + 1); }
void PreviewWidget::lastPage() { gotoPage(pageCount()); }

void PreviewWidget::setPage(int index)
{
    const bool changed = index != page_;
    page_ = std::max(0, index);
    // Drawn even when the index is unchanged, and before the signals, so receivers find the new
    // page in place.
    render();
    if (changed) {
        emit pageChanged(pageNumber());
        emit statusChanged(status());
    }
}

void PreviewWidget::setZoom(Zoom mode, int percent)
{
    zoom_ = mode;
    percent_ = std::max(1, percent);
    render();
}

double PreviewWidget::dpi() const
{
    const QSizeF page = document_.setup.pageSize();
    const double screenDpi = logicalDpiX();
    const QSize room = viewport()->size() - QSize(2 * kGap, 2 * kGap);
    // The gaps are taken off first. With 840 pixels left, a page 210 mm wide gets 840 / 210 * 25.4
    // = 101.6 dpi. The lower bound of 1 keeps the result positive in a tiny viewport.
    const double widthDpi = std::max(1, room.width()) / page.width() * kMmPerInch;
    switch (zoom_) {
    case Zoom::PageWidth:
        return widthDpi;
    case Zoom::WholePage:
        // The smaller resolution wins, so neither side of the page overflows.
        return std::min(widthDpi, std::max(1, room.height()) / page.height() * kMmPerInch);
    case Zoom::Percent:
        break;
    }
    return screenDpi * percent_ / 100.0;
}

QString PreviewWidget::status() const
{
    return tr("Página %1 de %2").arg(pageNumber()).arg(pageCount());
}

void PreviewWidget::scrollDownOrNextPage(int increments)
{
    QScrollBar* bar = verticalScrollBar();
    // A page that fits entirely is at top and bottom at once, so scrolling turns the page straight
    // away.
    if (!atBottom()) {
        bar->setValue(bar->value() + increments * bar->singleStep());
    } else if (pageNumber() < pageCount()) {
        nextPage();
        bar->setValue(bar->minimum());
    }
}

void PreviewWidget::scrollUpOrPriorPage(int increments)
{
    QScrollBar* bar = verticalScrollBar();
    if (!atTop()) {
        bar->setValue(bar->value() - increments * bar->singleStep());
    } else if (pageNumber() > 1) {
        priorPage();
        // The maximum must be read after priorPage() has rendered, since the page before may have
        // another scroll range.
        bar->setValue(bar->maximum());
    }
}

bool PreviewWidget::atTop() const
{
    return verticalScrollBar()->value() <= verticalScrollBar()->minimum();
}

bool PreviewWidget::atBottom() const
{
    return verticalScrollBar()->value() >= verticalScrollBar()->maximum();
}

void PreviewWidget::print(QPrinter& printer) const
{
    printDocument(document_, printer);
}

void PreviewWidget::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // A percentage zoom does not depend on the viewport, so resizing needs no new image.
    if (zoom_ != Zoom::Percent)
        render();
}

void PreviewWidget::render()
{
    if (pageCount() == 0) {
        canvas_->clear();
        canvas_->adjustSize();
        return;
    }
    const QImage image = renderPage(document_, page_, dpi(), palette().color(QPalette::Base));
    canvas_->setPixmap(QPixmap::fromImage(image));
    canvas_->adjustSize();
}

} // namespace orbelan::report
