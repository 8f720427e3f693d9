#include "platform/textprint/SystemPrinterDevice.h"

#include "platform/textprint/PagePainter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <stdexcept>

namespace orbelan::textprint {

namespace {

bool toFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat;
}

// The printer as the user chose it in the printer dialog.
QString printerDescription(const QPrinter& printer)
{
    if (toFile(printer))
        return QStringLiteral("arquivo PDF %1").arg(printer.outputFileName());
    if (printer.printerName().isEmpty())
        return QStringLiteral("impressora padrão do sistema");
    return QStringLiteral("impressora %1").arg(printer.printerName());
}

QString whyFileNotWritten(const QString& fileName)
{
    if (fileName.isEmpty())
        return QStringLiteral("nenhum arquivo de saída foi escolhido");
    const QFileInfo file(fileName);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("a pasta %1 não existe").arg(folder.absoluteFilePath());
    if (file.isDir())
        return QStringLiteral("o nome escolhido é de uma pasta");
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return QStringLiteral("sem permissão para gravar em %1").arg(file.exists() ? file.absoluteFilePath()
                                                                                 : folder.absoluteFilePath());
    return QStringLiteral("o arquivo não pôde ser criado");
}

QString whyPrinterNotStarted(const QPrinter& printer)
{
    if (QPrinterInfo::availablePrinters().isEmpty())
        return QStringLiteral("nenhuma impressora está instalada no sistema de impressão (CUPS)");
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    if (info.isNull())
        return QStringLiteral("o sistema de impressão (CUPS) não conhece essa impressora");
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        return QStringLiteral("a impressora está parada ou com erro no sistema de impressão (CUPS)");
    return QStringLiteral("o sistema de impressão (CUPS) recusou o trabalho");
}

// What the user reads when the printer does not start: which printer, and why.
std::runtime_error notStarted(const QPrinter& printer)
{
    const QString reason = toFile(printer) ? whyFileNotWritten(printer.outputFileName()) : whyPrinterNotStarted(printer);
    return std::runtime_error(
        QStringLiteral("Não foi possível iniciar a impressão em %1: %2.").arg(printerDescription(printer), reason)
            .toStdString());
}

} // namespace

void SystemPrinterDevice::print(const TextDocument& document, const PrintSetup& setup)
{
    if (document.pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!setup.outputFile.isEmpty())
        printer.setOutputFileName(setup.outputFile);
    else if (!setup.printerName.isEmpty())
        printer.setPrinterName(setup.printerName);
    if (!printer.isValid())
        throw std::runtime_error("Impressora não encontrada: " + setup.printerName.toStdString());
    printer.setCopyCount(qMax(1, setup.copies));
    printer.setFullPage(true);
    PagePainter::preparePage(printer, document.settings);
    QPainter painter;
    if (!painter.begin(&printer))
        throw notStarted(printer);
    PagePainter::paintDocument(painter, printer, document);
    painter.end();
}

} // namespace orbelan::textprint
