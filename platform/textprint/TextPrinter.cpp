/*
 * Collects placed texts into the pages of one open report and, on closing, hands the trimmed
 * document to a print device, either at once or from the preview. Abrir comes first, the text and
 * page calls then work on the last page, and Fechar or Abortar ends the report. Both ways of
 * closing lead to deliver, which settles the output file, cuts the page range and picks the
 * device. Misplaced calls are journaled or ignored, but a second Abrir throws.
 */
#include "platform/textprint/TextPrinter.h"

#include "platform/textprint/RawPrinterDevice.h"
#include "platform/textprint/SystemPrinterDevice.h"

#include <QFileInfo>

namespace orbelan::textprint {

namespace {

constexpr int LastPosition = 999;

bool inRange(int position)
{
    return position >= 1 && position <= LastPosition;
}

} // namespace

TextPrinter::TextPrinter()
    : spooled_(std::make_shared<SystemPrinterDevice>())
    , direct_(std::make_shared<RawPrinterDevice>())
    , dialog_(std::make_shared<QtPrinterSetupDialog>())
    , preview_(std::make_shared<QtPreviewPresenter>())
{
}

bool TextPrinter::Abrir()
{
    if (report_) {
        journal_.append(QStringLiteral("Abrir: refused"));
        throw TextPrinterError("Erro #01 - (ABRIR) Relatório já foi aberto...");
    }
    // Geometry and the direct choice are copied here, so changing those properties later affects
    // the next report. OpcoesPreview.Preview is read only when the report closes.
    const PageSettings settings{TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP, FonteTamanhoPadrao};
    // The report starts with one empty page, so ImpF can use pages.back() unchecked.
    report_ = Report{TextDocument{settings, {TextPage{}}}, !UsaGerenciadorImpr};
    journal_.append(QStringLiteral("Abrir"));
    return true;
}

void TextPrinter::Imp(int line, int column, const QString& text)
{
    ImpF(line, column, text, style::None);
}

void TextPrinter::ImpF(int line, int column, const QString& text, TextStyle textStyle)
{
    if (text.isEmpty())
        return;
    const QString where = QStringLiteral("%1,%2").arg(line).arg(column);
    if (!report_) {
        journal_.append(QStringLiteral("Imp %1: no report").arg(where));
        return;
    }
    const PageSettings& settings = report_->document.settings;
    if (!inRange(line) || !inRange(column) || column > settings.columns) {
        journal_.append(QStringLiteral("Imp %1: refused").arg(where));
        return;
    }
    if (line > settings.lines)
        journal_.append(QStringLiteral("Imp %1: below the last line").arg(where));
    report_->document.pages.back().placements.push_back(Placement{line, column, text, textStyle});
}

void TextPrinter::NovaPagina()
{
    if (!report_)
        return;
    report_->document.pages.emplace_back();
    journal_.append(QStringLiteral("NovaPagina"));
}

bool TextPrinter::Setup()
{
    // The dialog edits a copy, so a cancelled setup leaves setup_ and the preview property
    // unchanged.
    PrintSetup chosen = setup_;
    chosen.preview = OpcoesPreview.Preview;
    const bool confirmed = dialog_->choose(chosen);
    if (confirmed) {
        setup_ = chosen;
        OpcoesPreview.Preview = chosen.preview;
        // The dialog asks itself before a file of its choice is replaced.
        fileChosenForReport_ = true;
        journal_.append(QStringLiteral("Setup: confirmed"));
        return true;
    }
    journal_.append(QStringLiteral("Setup: cancelled"));
    // Cancelling also drops an open report, so a later Fechar finds nothing to print.
    if (report_) {
        report_.reset();
        journal_.append(QStringLiteral("report abandoned"));
    }
    return false;
}

void TextPrinter::Fechar()
{
    if (!report_) {
        journal_.append(QStringLiteral("Fechar: no report"));
        return;
    }
    journal_.append(QStringLiteral("Fechar"));
    // The report leaves the member before it is shown or printed, so isOpen() is already false by
    // then, also if a device throws.
    Report report = std::move(*report_);
    report_.reset();
    std::vector<TextPage>& pages = report.document.pages;
    // Only trailing pages go: text, empty, text, empty prints as three pages.
    while (!pages.empty() && pages.back().empty())
        pages.pop_back();
    if (pages.empty()) {
        journal_.append(QStringLiteral("nothing to print"));
        return;
    }
    if (OpcoesPreview.Preview) {
        journal_.append(QStringLiteral("preview"));
        // The callback refers to the local report, so it must not be called after Fechar returns.
        preview_->show(report.document, [this, &report] { deliver(report.document, report.direct); });
    } else {
        deliver(report.document, report.direct);
    }
    // Needed when the preview ends without printing: the file choice must not carry over to the
    // next report.
    fileChosenForReport_ = false;
}

void TextPrinter::Abortar()
{
    if (!report_)
        return;
    report_.reset();
    journal_.append(QStringLiteral("Abortar"));
}

TextDocument TextPrinter::currentDocument() const
{
    return report_ ? report_->document : TextDocument{};
}

PrintSetup TextPrinter::printSetup() const
{
    PrintSetup setup = setup_;
    setup.preview = OpcoesPreview.Preview;
    return setup;
}

bool TextPrinter::outputMayBeWritten()
{
    // The question stands last, so the user is asked only about an existing file that was not
    // chosen for this report.
    if (setup_.outputFile.isEmpty() || fileChosenForReport_ || !QFileInfo::exists(setup_.outputFile)
        || dialog_->replaceFile(setup_.outputFile))
        return true;
    journal_.append(QStringLiteral("file kept: %1").arg(setup_.outputFile));
    PrintSetup chosen = setup_;
    chosen.preview = OpcoesPreview.Preview;
    if (!dialog_->choose(chosen))
        return false;
    setup_ = chosen;
    return true;
}

void TextPrinter::deliver(const TextDocument& document, bool direct)
{
    if (!outputMayBeWritten()) {
        journal_.append(QStringLiteral("not printed"));
        return;
    }
    // The choice covers one delivery; printing again from the same preview checks the file anew.
    fileChosenForReport_ = false;
    // The range is read after outputMayBeWritten, which can replace setup_ with a new choice.
    const TextDocument chosen = document.pageRange(setup_.firstPage, setup_.lastPage);
    journal_.append(QStringLiteral("printed %1 page(s)%2").arg(chosen.pages.size()).arg(direct ? " direct" : ""));
    // A printer that writes a PDF file takes no printer commands: the print
    // manager's device draws the pages into it.
    const bool raw = direct && setup_.outputFile.isEmpty();
    (raw ? direct_ : spooled_)->print(chosen, printSetup());
}

} // namespace orbelan::textprint
