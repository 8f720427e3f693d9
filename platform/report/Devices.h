#pragma once

#include "platform/messages/UserError.h"
#include "platform/report/Document.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QString>

class QPainter;
class QPrinter;

namespace orbelan::report {

// A page device that cannot be used; its message tells the user what to do.
class DeviceError : public UserError {
public:
    using UserError::UserError;
    explicit DeviceError(const UserError& error) : UserError(error) {}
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

// Prints to a configured printer; honours its page range. Throws DeviceError
// when the printer cannot start.
void printDocument(const Document& document, QPrinter& printer);

} // namespace orbelan::report
