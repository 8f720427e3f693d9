#pragma once

#include "platform/textprint/PageSettings.h"
#include "platform/textprint/PreviewWindow.h"
#include "platform/textprint/PrintDevice.h"
#include "platform/textprint/PrinterSetupDialog.h"
#include "platform/textprint/TextDocument.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <stdexcept>

namespace orbelan::textprint {

class TextPrinterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The host's text-mode printing component. A report is opened with the page
// properties stored just before, filled with texts at line and column
// positions, and closed into the printer (or the preview). One report is open
// at a time. The properties and Tag stay as set between reports.
class TextPrinter {
public:
    struct PreviewOptions {
        bool Preview = false;
    };

    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    LinesPerInch TamanhoQteLPP = LinesPerInch::Seis;
    Pitch FonteTamanhoPadrao = Pitch::S10cpp;
    bool UsaGerenciadorImpr = true;
    PreviewOptions OpcoesPreview;
    int Tag = 0;

    // Prints through the system's print manager or straight to the printer,
    // asks with the desktop's printer dialog and previews in a window.
    TextPrinter();

    bool Abrir();
    void Imp(int line, int column, const QString& text);
    void ImpF(int line, int column, const QString& text, TextStyle textStyle);
    void NovaPagina();
    bool Setup();
    void Fechar();
    void Abortar();

    // Reports printed while UsaGerenciadorImpr is true go to the spooled
    // device, the others to the direct one.
    void setSpooledDevice(std::shared_ptr<PrintDevice> device) { spooled_ = std::move(device); }
    void setDirectDevice(std::shared_ptr<PrintDevice> device) { direct_ = std::move(device); }
    void setSetupDialog(std::shared_ptr<PrinterSetupDialog> dialog) { dialog_ = std::move(dialog); }
    void setPreview(std::shared_ptr<PreviewPresenter> preview) { preview_ = std::move(preview); }

    bool isOpen() const { return report_.has_value(); }
    // The report being filled; empty when none is open.
    TextDocument currentDocument() const;
    PrintSetup printSetup() const;
    // Every operation and its outcome, in call order ("Abrir", "Setup: cancelled", ...).
    const QStringList& journal() const { return journal_; }

private:
    struct Report {
        TextDocument document;
        bool direct = false;
    };

    void deliver(const TextDocument& document, bool direct);
    // A file the user did not choose for this report is replaced only when
    // the user agrees; refused, the printer dialog offers another place.
    // False when the report is not to be printed.
    bool outputMayBeWritten();

    std::optional<Report> report_;
    PrintSetup setup_;
    bool fileChosenForReport_ = false; // the printer dialog chose setup_'s file for this report
    std::shared_ptr<PrintDevice> spooled_;
    std::shared_ptr<PrintDevice> direct_;
    std::shared_ptr<PrinterSetupDialog> dialog_;
    std::shared_ptr<PreviewPresenter> preview_;
    QStringList journal_;
};

} // namespace orbelan::textprint
