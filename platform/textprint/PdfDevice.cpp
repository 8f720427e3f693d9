/*
 * Opens the PDF writer with the first document that has pages and adds later ones to the same file
 * until finish closes it.
 */
#include "platform/textprint/PdfDevice.h"

#include "platform/messages/ResourceErrors.h"
#include "platform/textprint/PagePainter.h"

namespace orbelan::textprint {

PdfDevice::PdfDevice(const QString& fileName)
    : fileName_(fileName)
{
}

PdfDevice::~PdfDevice()
{
    finish();
}

void PdfDevice::print(const TextDocument& document, const PrintSetup&)
{
    if (document.pages.empty())
        return;
    if (!writer_) {
        writer_ = std::make_unique<QPdfWriter>(fileName_);
        writer_->setResolution(720);
        writer_->setCreator(QStringLiteral("Orbelan"));
        PagePainter::preparePage(*writer_, document.settings);
        if (!painter_.begin(writer_.get()))
            throw cannotWriteFile(fileName_.toStdString(), "QPdfWriter cannot open the file");
    } else {
        // Must precede newPage: a changed page size takes effect on the page started next.
        PagePainter::preparePage(*writer_, document.settings);
        writer_->newPage();
    }
    PagePainter::paintDocument(painter_, *writer_, document);
}

void PdfDevice::finish()
{
    // The painter has to end before the writer it draws on is destroyed.
    if (painter_.isActive())
        painter_.end();
    writer_.reset();
}

} // namespace orbelan::textprint
