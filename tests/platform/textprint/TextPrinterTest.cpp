/*
 * Runs reports through a TextPrinter whose devices, setup dialog and preview are recording or
 * scripted test doubles. A report goes through Abrir, then Imp and NovaPagina, perhaps Setup, and
 * ends with Fechar, which settles whether anything is printed and on which device. The outcome is
 * read from what the devices recorded and from the printer's journal. Answers for the dialog are
 * queued before the call that will ask for them. Page settings and the direct printer option count
 * as they stood at Abrir, while the preview option and the output file can still change through
 * Setup.
 */
#include "platform/textprint/TextPrinter.h"

#include "tests/platform/textprint/QtPrint.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace orbelan::textprint;

namespace {

// A printer wired to its doubles, built afresh for each test so that journals, queued answers and
// recordings do not mix. The doubles stay reachable here because the tests queue answers in them
// and read their recordings after Fechar.
struct Printer {
    Printer()
    {
        printer.setSpooledDevice(spooled);
        printer.setDirectDevice(direct);
        printer.setSetupDialog(dialog);
        printer.setPreview(preview);
        // A small page of 10 lines by 20 columns puts its limits within easy reach of the tests.
        printer.TamanhoQteLinhas = 10;
        printer.TamanhoQteColunas = 20;
    }

    TextPrinter printer;
    std::shared_ptr<RecordingDevice> spooled = std::make_shared<RecordingDevice>();
    std::shared_ptr<RecordingDevice> direct = std::make_shared<RecordingDevice>();
    std::shared_ptr<ScriptedPrinterSetupDialog> dialog = std::make_shared<ScriptedPrinterSetupDialog>();
    // This preview prints by itself when shown: the preview cases below do nothing after Fechar
    // and still expect a printed page.
    std::shared_ptr<RecordingPreview> preview = std::make_shared<RecordingPreview>(true);
};

// A preview whose Imprimir the user presses twice.
class PrintingTwicePreview : public PreviewPresenter {
public:
    void show(const TextDocument&, const std::function<void()>& print) override
    {
        // Both calls come from within one show(), so the printer has to settle the output file
        // anew for each print and not once per report.
        print();
        print();
    }
};

struct ReportCase {
    const char* name;
    std::function<void(Printer&)> run;
    // The value -1 speaks of the spooled device alone. A report sent to the direct device also has
    // -1 here, and its journal tail tells that it was printed.
    int printedPages;          // pages that reached the spooled device; -1: nothing printed
    // Only the end of the journal is compared, so a case names the entries that matter and leaves
    // out those of the earlier calls.
    QStringList journalTail;   // last entries of the journal
};

class ReportEnd : public testing::TestWithParam<ReportCase> {};

// Runs the steps of the case on a fresh printer, then compares the page count, the end of the
// journal and the state of the report. Expectations special to one case stand inside its own
// steps.
TEST_P(ReportEnd, PrintsOnlyWhatTheReportKept)
{
    Printer p;
    GetParam().run(p);
    if (GetParam().printedPages < 0) {
        EXPECT_TRUE(p.spooled->documents.empty());
    } else {
        // An ASSERT, since the next line reads documents[0] and must not run on an empty list.
        ASSERT_EQ(p.spooled->documents.size(), 1u);
        EXPECT_EQ(static_cast<int>(p.spooled->documents[0].pages.size()), GetParam().printedPages);
    }
    const QStringList& journal = p.printer.journal();
    // Keeps the start position of mid() below from going negative when the journal is shorter than
    // the expected tail.
    ASSERT_GE(journal.size(), GetParam().journalTail.size()) << journal.join(" | ").toStdString();
    EXPECT_EQ(journal.mid(journal.size() - GetParam().journalTail.size()), GetParam().journalTail)
        << journal.join(" | ").toStdString();
    // Holds for every way a report ends here: printed, empty, aborted or cancelled. None of them
    // may block the next Abrir.
    EXPECT_FALSE(p.printer.isOpen());
}

INSTANTIATE_TEST_SUITE_P(
    TextPrinter, ReportEnd,
    testing::Values(
        ReportCase{"TrailingEmptyPageIsNotPrinted",
                   [](Printer& p) {
                       // NovaPagina starts page 2, nothing is written on it, and Fechar drops it:
                       // 2 pages begun, 1 printed.
                       p.printer.Abrir();
                       p.printer.Imp(1, 1, "A");
                       p.printer.NovaPagina();
                       p.printer.Fechar();
                   },
                   1, {"NovaPagina", "Fechar", "printed 1 page(s)"}},
        ReportCase{"EmptyPageBetweenTextsIsKept",
                   [](Printer& p) {
                       // Only empty pages at the end are dropped. Page 2 is empty but has page 3
                       // with C after it, so all 3 are printed and C keeps its page number.
                       p.printer.Abrir();
                       p.printer.Imp(1, 1, "A");
                       p.printer.NovaPagina();
                       p.printer.NovaPagina();
                       p.printer.Imp(1, 1, "C");
                       p.printer.Fechar();
                   },
                   3, {"Fechar", "printed 3 page(s)"}},
        ReportCase{"ReportWithoutTextPrintsNoPage",
                   [](Printer& p) {
                       // Both pages are empty, so dropping them from the end leaves none, and the
                       // device is not called at all.
                       p.printer.Abrir();
                       p.printer.NovaPagina();
                       p.printer.Fechar();
                   },
                   -1, {"Fechar", "nothing to print"}},
        ReportCase{"AbortedReportPrintsNothing",
                   [](Printer& p) {
                       // Abortar already closes the report. The Fechar that follows finds none
                       // open, which it notes in the journal without throwing, so callers may
                       // close after aborting.
                       p.printer.Abrir();
                       p.printer.Imp(1, 1, "A");
                       p.printer.Abortar();
                       p.printer.Fechar();
                   },
                   -1, {"Abortar", "Fechar: no report"}},
        ReportCase{"CancelledDialogAbandonsTheReport",
                   [](Printer& p) {
                       // The first member of a queued answer is whether the user confirmed.
                       // Cancelling makes Setup return false and discards the report, including
                       // the page already filled, so the later Fechar has nothing to close.
                       p.dialog->enqueue({false, {}});
                       p.printer.Abrir();
                       p.printer.Imp(1, 1, "A");
                       p.printer.NovaPagina();
                       EXPECT_FALSE(p.printer.Setup());
                       p.printer.Fechar();
                   },
                   -1, {"Setup: cancelled", "report abandoned", "Fechar: no report"}},
        ReportCase{"ConfirmedDialogPrints",
                   [](Printer& p) {
                       // No answer is queued here: the scripted dialog then confirms and leaves
                       // the setup as it was.
                       p.printer.Abrir();
                       p.printer.Imp(1, 1, "A");
                       EXPECT_TRUE(p.printer.Setup());
                       p.printer.Fechar();
                   },
                   1, {"Setup: confirmed", "Fechar", "printed 1 page(s)"}},
        ReportCase{"PreviewShowsAndTheUserPrints",
                   [](Printer& p) {
                       // With the preview on, Fechar hands the document to the preview, and
                       // printing happens through the callback given to it. That is why the
                       // journal has "preview" before "printed".
                       p.printer.OpcoesPreview.Preview = true;
                       p.printer.Abrir();
                       p.printer.Imp(1, 1, "A");
                       p.printer.Fechar();
                       EXPECT_EQ(p.preview->documents.size(), 1u);
                   },
                   1, {"Fechar", "preview", "printed 1 page(s)"}},
        ReportCase{"DialogSwitchesThePreviewOn",
                   [](Printer& p) {
                       // The second member of the answer is the preview choice. It is made after
                       // Abrir and still takes effect, so the option is read at Fechar; it also
                       // stays set on the printer afterwards.
                       p.dialog->enqueue({true, true});
                       p.printer.Abrir();
                       p.printer.Imp(1, 1, "A");
                       p.printer.Setup();
                       p.printer.Fechar();
                       EXPECT_TRUE(p.printer.OpcoesPreview.Preview);
                   },
                   1, {"Fechar", "preview", "printed 1 page(s)"}},
        ReportCase{"DirectPrinterGetsTheReportWithoutPrintManager",
                   [](Printer& p) {
                       // The spooled device gets nothing, hence -1, although the report is
                       // printed: the direct device must hold it.
                       p.printer.UsaGerenciadorImpr = false;
                       p.printer.Abrir();
                       p.printer.Imp(1, 1, "A");
                       p.printer.UsaGerenciadorImpr = true; // read when the report opened
                       p.printer.Fechar();
                       EXPECT_EQ(p.direct->documents.size(), 1u);
                   },
                   -1, {"Fechar", "printed 1 page(s) direct"}}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

TEST(TextPrinter, SecondAbrirIsRefusedAndTheOpenReportKeepsItsText)
{
    Printer p;
    p.printer.Abrir();
    p.printer.Imp(2, 3, "FIRST");
    // The refusal must come before anything of the open report is touched; the placement checked
    // below would otherwise be lost.
    EXPECT_THROW(p.printer.Abrir(), TextPrinterError);
    p.printer.Fechar();
    ASSERT_EQ(p.spooled->documents.size(), 1u);
    EXPECT_EQ(p.spooled->documents[0].pages[0].placements, (std::vector<Placement>{{2, 3, "FIRST", style::None}}));

    p.printer.Abrir(); // a closed report leaves the component free
    EXPECT_TRUE(p.printer.isOpen());
}

// Positions count from 1, and the column limit applies to where a text starts, not to where it
// ends. With 20 columns, a start at 20 is accepted and one at 21 is refused.
TEST(TextPrinter, RefusesPositionsOutsideThePageByStartColumnOnly)
{
    Printer p; // 10 lines x 20 columns
    p.printer.Abrir();
    p.printer.Imp(1, 20, "LONGER THAN THE LINE"); // starts on the last column: kept whole
    p.printer.Imp(1, 21, "X");
    p.printer.Imp(0, 1, "X");
    p.printer.Imp(1000, 1, "X");
    p.printer.Imp(12, 1, "BELOW"); // kept, not rendered
    // An empty text adds no placement, so it cannot make a page count as filled.
    p.printer.Imp(3, 1, "");
    // Read while the report is still open, since the test is about what Imp stored and not about
    // what gets printed.
    const TextDocument document = p.printer.currentDocument();
    EXPECT_EQ(document.pages[0].placements,
              (std::vector<Placement>{{1, 20, "LONGER THAN THE LINE", style::None}, {12, 1, "BELOW", style::None}}));
    EXPECT_TRUE(p.printer.journal().contains("Imp 1,21: refused"));
    EXPECT_TRUE(p.printer.journal().contains("Imp 12,1: below the last line"));
}

TEST(TextPrinter, ReportTakesThePageSettingsStoredBeforeAbrir)
{
    Printer p;
    p.printer.TamanhoQteLinhas = 86;
    p.printer.TamanhoQteColunas = 160;
    p.printer.TamanhoQteLPP = LinesPerInch::Oito;
    p.printer.FonteTamanhoPadrao = Pitch::S20cpp;
    p.printer.Abrir();
    // This change comes too late for the open report. Column 150 is still accepted because the
    // report kept its 160 columns; under the new limit of 10 it would be refused.
    p.printer.TamanhoQteColunas = 10;
    p.printer.Imp(1, 150, "X");
    p.printer.Fechar();
    ASSERT_EQ(p.spooled->documents.size(), 1u);
    EXPECT_EQ(p.spooled->documents[0].settings, (PageSettings{86, 160, LinesPerInch::Oito, Pitch::S20cpp}));
}

// The printer dialog's choice of a printer that writes a PDF file.
class PdfPrinterDialog : public PrinterSetupDialog {
public:
    // The choice is written into the caller's setup, and returning true confirms it.
    bool choose(PrintSetup& setup) override
    {
        setup.outputFile = "/var/tmp/nota.pdf";
        return true;
    }
};

// A report meant for a printer driven directly goes to a PDF printer drawn
// by the print manager's device, never as printer commands.
TEST(TextPrinter, DirectReportToAPdfPrinterIsDrawn)
{
    Printer p;
    p.printer.setSetupDialog(std::make_shared<PdfPrinterDialog>());
    p.printer.UsaGerenciadorImpr = false;
    p.printer.Abrir();
    p.printer.Imp(1, 1, "A");
    // The output file becomes known only here, after Abrir has taken the direct option, so the
    // device cannot be settled before Fechar.
    p.printer.Setup();
    p.printer.Fechar();
    EXPECT_TRUE(p.direct->documents.empty());
    ASSERT_EQ(p.spooled->setups.size(), 1u);
    EXPECT_EQ(p.spooled->setups[0].outputFile, "/var/tmp/nota.pdf");
}

class RangeDialog : public PrinterSetupDialog {
public:
    bool choose(PrintSetup& setup) override
    {
        // The range counts pages from 1 and includes both ends.
        setup.firstPage = 2;
        setup.lastPage = 3;
        setup.copies = 2;
        return true;
    }
};

TEST(TextPrinter, ChosenPageRangeAndCopiesReachTheDevice)
{
    Printer p;
    p.printer.setSetupDialog(std::make_shared<RangeDialog>());
    p.printer.Abrir();
    // Each text is followed by NovaPagina, which leaves an empty fourth page. The range 2 to 3
    // then picks TWO and THREE, so the recorded document has 2 pages and begins with TWO.
    for (const char* text : {"ONE", "TWO", "THREE"}) {
        p.printer.Imp(1, 1, text);
        p.printer.NovaPagina();
    }
    p.printer.Setup();
    p.printer.Fechar();
    ASSERT_EQ(p.spooled->documents.size(), 1u);
    ASSERT_EQ(p.spooled->documents[0].pages.size(), 2u);
    EXPECT_EQ(p.spooled->documents[0].pages[0].placements[0].text, "TWO");
    // Copies are passed on as a number for the device; the pages of the document are not repeated,
    // as the count of 2 above shows.
    EXPECT_EQ(p.spooled->setups[0].copies, 2);
}

// Prints to a printer that writes a PDF file: the file chosen in the printer
// dialog for the first report already exists, as it does once that report
// is printed; the next reports go there without a dialog.
struct FileCase {
    const char* name;
    // Queues answers, changes options or removes the file. It runs after the first report has been
    // printed, so the first file is already the current choice.
    std::function<void(Printer&, const QString& other)> arrange; // before the second report
    QStringList questions;  // the files the user is asked to replace ("first" or "other")
    QStringList printedTo;  // the files of the second report's prints
};

class PrintToAFile : public testing::TestWithParam<FileCase> {};

// The first report makes the file the current choice through the dialog. The second report then
// reuses that choice, and the case tells which questions it must raise and where its prints end
// up.
TEST_P(PrintToAFile, ReplacesAFileOnlyWhenTheUserAgrees)
{
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("nota1001.pdf"));
    const QString other = folder.filePath(QStringLiteral("nota1207.pdf"));
    // The recording device writes no file, so an empty one is created here; the temporary QFile
    // closes it at the end of the statement.
    QFile(first).open(QIODevice::WriteOnly);
    Printer p;
    // The third member of the answer is the output file. The preview choice is left empty and
    // changes nothing.
    p.dialog->enqueue({true, {}, first});
    p.printer.Abrir();
    p.printer.Imp(1, 1, "1001");
    p.printer.Setup();
    p.printer.Fechar();
    ASSERT_EQ(p.spooled->setups.size(), 1u);
    EXPECT_EQ(p.spooled->setups[0].outputFile, first);
    EXPECT_TRUE(p.dialog->replaceQuestions().isEmpty()) << "the printer dialog asked about its own choice";

    GetParam().arrange(p, other);
    p.printer.Abrir();
    p.printer.Imp(1, 1, "1207");
    p.printer.Fechar();

    // The temporary folder has a different path in each run, so paths are turned into the fixed
    // names used by the cases. An unexpected path stays as it is and shows up in the failure
    // message.
    const auto named = [&](const QString& file) { return file == first ? "first" : file == other ? "other" : file; };
    QStringList questions, printedTo;
    for (const QString& file : p.dialog->replaceQuestions())
        questions << named(file);
    // Starts at 1 because setups[0] belongs to the first report. If the second report printed
    // nothing, the list stays empty.
    for (std::size_t i = 1; i < p.spooled->setups.size(); ++i)
        printedTo << named(p.spooled->setups[i].outputFile);
    EXPECT_EQ(questions, GetParam().questions);
    EXPECT_EQ(printedTo, GetParam().printedTo);
}

INSTANTIATE_TEST_SUITE_P(
    TextPrinter, PrintToAFile,
    testing::Values(
        FileCase{"ReplacedWhenTheUserAgrees", [](Printer& p, const QString&) { p.dialog->enqueueReplace(true); },
                 {"first"}, {"first"}},
        FileCase{"RefusedTheDialogChoosesAnotherFile",
                 [](Printer& p, const QString& other) {
                     // A refusal brings up the printer dialog, so two answers are needed: no to
                     // replacing, then another file. That file is a fresh choice and raises no
                     // question of its own.
                     p.dialog->enqueueReplace(false);
                     p.dialog->enqueue({true, {}, other});
                 },
                 {"first"}, {"other"}},
        FileCase{"RefusedAndTheDialogCancelledPrintsNothing",
                 [](Printer& p, const QString&) {
                     // After the refusal the dialog is cancelled as well, which leaves the report
                     // without a destination, and no print is recorded.
                     p.dialog->enqueueReplace(false);
                     p.dialog->enqueue({false, {}});
                 },
                 {"first"}, {}},
        FileCase{"AFileNoLongerThereIsWrittenWithoutAQuestion",
                 [](Printer& p, const QString&) { QFile::remove(p.printer.printSetup().outputFile); }, {}, {"first"}},
        FileCase{"PrintedTwiceFromThePreviewAsksEachTime",
                 [](Printer& p, const QString&) {
                     p.printer.OpcoesPreview.Preview = true;
                     p.printer.setPreview(std::make_shared<PrintingTwicePreview>());
                     // Replace answers are used in order: the first print is agreed to, the second
                     // refused and its dialog cancelled. That makes two questions but one print.
                     p.dialog->enqueueReplace(true);
                     p.dialog->enqueueReplace(false);
                     p.dialog->enqueue({false, {}});
                 },
                 {"first", "first"}, {"first"}},
        FileCase{"ChosenAgainInTheDialogIsWrittenWithoutAQuestion",
                 [](Printer& p, const QString&) {
                     // Setup runs here between two reports. Choosing the same file again counts as
                     // agreement to replace it, and the choice carries over to the report opened
                     // next.
                     p.dialog->enqueue({true, {}, p.printer.printSetup().outputFile});
                     p.printer.Setup();
                 },
                 {}, {"first"}}),
    [](const testing::TestParamInfo<FileCase>& info) { return info.param.name; });

} // namespace
