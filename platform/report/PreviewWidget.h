#pragma once

#include "platform/report/Document.h"

#include <QScrollArea>

class QLabel;
class QPrinter;

namespace orbelan::report {

// Shows the pages of a laid-out report one at a time on a dark background,
// with zoom modes, page navigation and a status text. A preview window adds
// its buttons and keys around it.
class PreviewWidget : public QScrollArea {
    Q_OBJECT
public:
    enum class Zoom { PageWidth, WholePage, Percent };

    static constexpr int kGap = 30; // pixels around the page

    explicit PreviewWidget(QWidget* parent = nullptr);

    void setDocument(Document document);
    const Document& document() const { return document_; }

    int pageCount() const { return document_.pageCount(); }
    // Absolute page number from 1; 0 without pages.
    int pageNumber() const { return page_ + (pageCount() > 0 ? 1 : 0); }
    // Numbers outside the document go to its first or last page.
    void gotoPage(int number);
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();

    void setZoom(Zoom mode, int percent = 100);
    Zoom zoomMode() const { return zoom_; }
    // Screen pixels per inch of paper at the current zoom.
    double dpi() const;

    QString status() const;

    // Scrolls down by increments of the vertical scroll bar; at the bottom
    // of the page goes to the top of the next page.
    void scrollDownOrNextPage(int increments);
    // Scrolls up; at the top of the page goes to the bottom of the prior one.
    void scrollUpOrPriorPage(int increments);
    bool atTop() const;
    bool atBottom() const;

    void print(QPrinter& printer) const;

signals:
    void pageChanged(int number);
    void statusChanged(const QString& status);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setPage(int index);
    void render();

    Document document_;
    int page_ = 0;
    Zoom zoom_ = Zoom::PageWidth;
    int percent_ = 100;
    QLabel* canvas_;
};

} // namespace orbelan::report
