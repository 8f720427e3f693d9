#pragma once

#include "platform/report/Document.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <stdexcept>

class QPainter;
class QPrinter;

namespace orbelan::report {

class DeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The page as a paper size and orientation, without margins: items carry
// their own page positions.
QPageLayout pageLayout(const PageSetup& setup);

// Paints one page; the painter's device has dpi dots per inch and the page
// starts at its origin.
void paintPage(QPainter& painter, const Page& page, double dpi);

// One page as a picture at the given resolution, on paper of the given colour.
QImage renderPage(const Document& document, int index, double dpi, const QColor& paper = Qt::white);

// Writes every page to a PDF file, without asking anything. Throws DeviceError
// when the file cannot be written.
void writePdf(const Document& document, const QString& fileName);

// Prints to a configured printer; honours its page range.
void printDocument(const Document& document, QPrinter& printer);

} // namespace orbelan::report
