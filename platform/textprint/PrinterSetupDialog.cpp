/*
 * Lets the user edit a PrintSetup in the desktop's print dialog. The choices are loaded into a
 * QPrinter, the dialog changes that printer, and they are read back on confirmation; a cancelled
 * dialog leaves the setup untouched. QPrinter has no preview setting, so that choice travels
 * through a check box on an extra tab.
 */
#include "platform/textprint/PrinterSetupDialog.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/Language.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <QWidget>

namespace orbelan::textprint {

namespace {

constexpr UserText kPreviewTab{"Visualização", "Vista previa", "Preview"};
constexpr UserText kPreviewFirst{"Visualizar antes de imprimir", "Vista previa antes de imprimir",
                                 "Preview before printing"};

} // namespace

bool PrinterSetupDialog::replaceFile(const QString& file)
{
    return ui::confirmReplace(file);
}

bool QtPrinterSetupDialog::choose(PrintSetup& setup)
{
    QPrinter printer(QPrinter::HighResolution);
    if (!setup.printerName.isEmpty())
        printer.setPrinterName(setup.printerName);
    if (!setup.outputFile.isEmpty())
        printer.setOutputFileName(setup.outputFile);
    printer.setCopyCount(setup.copies);
    if (setup.firstPage > 0 || setup.lastPage > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(setup.firstPage, setup.lastPage);
    }

    auto* options = new QWidget;
    options->setWindowTitle(ui::localizedText(kPreviewTab));
    auto* preview = new QCheckBox(ui::localizedText(kPreviewFirst), options);
    preview->setObjectName(QStringLiteral("CB_Visualizar"));
    preview->setChecked(setup.preview);
    auto* layout = new QVBoxLayout(options);
    layout->addWidget(preview);
    layout->addStretch();

    QPrintDialog dialog(&printer);
    dialog.setObjectName(QStringLiteral("PrinterSetupDialog"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    // The dialog takes ownership of the tab, which is why options has no parent here. The check
    // box can still be read below because the dialog is alive until the method returns.
    dialog.setOptionTabs({options});
    if (ui::showModal(dialog) != ui::ModalResult::Ok)
        return false;

    setup.printerName = printer.printerName();
    // Cleared for a real printer, so that a PDF file chosen earlier does not divert the next
    // print.
    setup.outputFile = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    setup.copies = printer.copyCount();
    const bool range = printer.printRange() == QPrinter::PageRange;
    // Zeros stand for the whole report and wipe out a range left from an earlier print.
    setup.firstPage = range ? printer.fromPage() : 0;
    setup.lastPage = range ? printer.toPage() : 0;
    setup.preview = preview->isChecked();
    return true;
}

} // namespace orbelan::textprint
