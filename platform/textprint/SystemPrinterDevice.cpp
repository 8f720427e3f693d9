/*
 * Prints a report through QPrinter, to a PDF file or to a printer, and explains a failed start in
 * words the user can act on. print selects the output, checks it, sets the page size and begins
 * the painter, in that order, before drawing the pages. QPainter::begin tells no more than success
 * or failure, so the helpers look for the cause afterwards, in the file system or in CUPS. The
 * message joins that reason with a description of the chosen output.
 */
#include "platform/textprint/SystemPrinterDevice.h"

#include "platform/messages/UserError.h"
#include "platform/textprint/PagePainter.h"

#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace orbelan::textprint {

namespace {

constexpr UserText printerMissing{"Impressora não encontrada: %1", "Impresora no encontrada: %1",
                                  "Printer not found: %1"};
// %1 takes one of the descriptions below and %2 one of the reasons; they are worded to stand
// inside this sentence, hence no capital and no full stop.
constexpr UserText notStarted{"Não foi possível iniciar a impressão em %1: %2.",
                              "No fue posible iniciar la impresión en %1: %2.", "Could not start printing on %1: %2."};

// The printer as the user chose it in the printer dialog.
constexpr UserText pdfFile{"arquivo PDF %1", "archivo PDF %1", "PDF file %1"};
constexpr UserText defaultPrinter{"impressora padrão do sistema", "impresora predeterminada del sistema",
                                  "the system's default printer"};
constexpr UserText namedPrinter{"impressora %1", "impresora %1", "printer %1"};

// Why it did not start.
constexpr UserText noFile{"nenhum arquivo de saída foi escolhido", "no se eligió ningún archivo de salida",
                          "no output file was chosen"};
constexpr UserText noFolder{"a pasta %1 não existe", "la carpeta %1 no existe", "the folder %1 does not exist"};
constexpr UserText folderName{"o nome escolhido é de uma pasta", "el nombre elegido es de una carpeta",
                              "the name chosen is a folder's"};
constexpr UserText noPermission{"sem permissão para gravar em %1", "sin permiso para grabar en %1",
                                "no permission to write in %1"};
constexpr UserText notCreated{"o arquivo não pôde ser criado", "no fue posible crear el archivo",
                              "the file could not be created"};
constexpr UserText noPrinters{"nenhuma impressora está instalada no sistema de impressão (CUPS)",
                              "ninguna impresora está instalada en el sistema de impresión (CUPS)",
                              "no printer is installed in the printing system (CUPS)"};
constexpr UserText unknownPrinter{"o sistema de impressão (CUPS) não conhece essa impressora",
                                  "el sistema de impresión (CUPS) no conoce esa impresora",
                                  "the printing system (CUPS) does not know that printer"};
constexpr UserText stoppedPrinter{"a impressora está parada ou com erro no sistema de impressão (CUPS)",
                                  "la impresora está detenida o con error en el sistema de impresión (CUPS)",
                                  "the printer is stopped or in error in the printing system (CUPS)"};
constexpr UserText refusedJob{"o sistema de impressão (CUPS) recusou o trabalho",
                              "el sistema de impresión (CUPS) rechazó el trabajo",
                              "the printing system (CUPS) refused the job"};

std::string text(const UserText& userText, const QString& argument = {})
{
    return localized(userText, {argument.toStdString()});
}

// Decides both how the output is described and where the cause is sought, so the two halves of the
// message agree.
bool toFile(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::PdfFormat;
}

std::string printerDescription(const QPrinter& printer)
{
    if (toFile(printer))
        return text(pdfFile, printer.outputFileName());
    if (printer.printerName().isEmpty())
        return text(defaultPrinter);
    return text(namedPrinter, printer.printerName());
}

// Goes by elimination, and the order matters: a missing folder is not writable either, so testing
// permission first would report the wrong cause.
std::string whyFileNotWritten(const QString& fileName)
{
    if (fileName.isEmpty())
        return text(noFile);
    const QFileInfo file(fileName);
    // The directory part, with a relative name resolved against the current directory: for
    // /tmp/a/r.pdf this is /tmp/a.
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir())
        return text(noFolder, folder.absoluteFilePath());
    if (file.isDir())
        return text(folderName);
    // An existing file must itself be writable, while a new one needs a writable folder. The
    // message names whichever of the two was tested.
    if (file.exists() ? !file.isWritable() : !folder.isWritable())
        return text(noPermission, file.exists() ? file.absoluteFilePath() : folder.absoluteFilePath());
    // Left for causes that the tests above do not see, such as a full disk.
    return text(notCreated);
}

// Narrows down from the printing system to the named printer and then to its state; a refused job
// is what remains when none of these explains the failure.
std::string whyPrinterNotStarted(const QPrinter& printer)
{
    if (QPrinterInfo::availablePrinters().isEmpty())
        return text(noPrinters);
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    if (info.isNull())
        return text(unknownPrinter);
    // An idle or active printer passes this test and ends in the refused job below.
    if (info.state() == QPrinter::Error || info.state() == QPrinter::Aborted)
        return text(stoppedPrinter);
    return text(refusedJob);
}

// What the user reads when the printer does not start: which printer, and why.
UserError notStartedError(const QPrinter& printer)
{
    const std::string reason =
        toFile(printer) ? whyFileNotWritten(printer.outputFileName()) : whyPrinterNotStarted(printer);
    return UserError(notStarted, {printerDescription(printer), reason});
}

} // namespace

void SystemPrinterDevice::print(const TextDocument& document, const PrintSetup& setup)
{
    // Returns before the painter begins, since beginning on a printer starts a job even if nothing
    // is drawn.
    if (document.pages.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The output file takes precedence over the printer name; with neither, QPrinter keeps the
    // system's default.
    if (!setup.outputFile.isEmpty())
        printer.setOutputFileName(setup.outputFile);
    else if (!setup.printerName.isEmpty())
        printer.setPrinterName(setup.printerName);
    // PDF output counts as valid, so a bad file path passes here and shows up when the painter
    // begins.
    if (!printer.isValid())
        throw UserError(printerMissing, {setup.printerName.toStdString()});
    printer.setCopyCount(qMax(1, setup.copies));
    // Puts the origin at the corner of the paper instead of the printable area, in line with a
    // page geometry that has no margins.
    printer.setFullPage(true);
    // The first page takes the size in force when the painter begins, so this comes before begin.
    PagePainter::preparePage(printer, document.settings);
    // Declared after the printer, so that it is destroyed first if drawing throws.
    QPainter painter;
    if (!painter.begin(&printer))
        throw notStartedError(printer);
    PagePainter::paintDocument(painter, printer, document);
    painter.end();
}

} // namespace orbelan::textprint
