#include "platform/textprint/SystemPrinterDevice.h"

#include "platform/textprint/PagePainter.h"

#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace orbelan::textprint {

void SystemPrinterDevice::print(const TextDocument& document, const PrintSetup& setup)
{
    if (document.pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!setup.printerName.isEmpty())
        printer.setPrinterName(setup.printerName);
    if (!printer.isValid())
        throw std::runtime_error("Impressora não encontrada: " + setup.printerName.toStdString());
    printer.setCopyCount(qMax(1, setup.copies));
    printer.setFullPage(true);
    PagePainter::preparePage(printer, document.settings);
    QPainter painter;
    if (!painter.begin(&printer))
        throw std::runtime_error("Não foi possível iniciar a impressão em " + printer.printerName().toStdString());
    PagePainter::paintDocument(painter, printer, document);
    painter.end();
}

} // namespace orbelan::textprint
