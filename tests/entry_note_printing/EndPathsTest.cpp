/*
 * Runs the entry-note routines to their different ends and checks what is left behind: the exit
 * the caller sees, the printed page, the marked flag, the messages and the printer's journal. Each
 * EndCase changes a reference note or scripts the setup dialog, run() turns the way the routine
 * ends into an Outcome, and a second print on the same printer then shows that no state was kept.
 * The first two PrinterDialog tests check the opposite: what the printer does keep from one print
 * to the next.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

#include "entry_note_printing/SinglePageForm.h"
#include "platform/SilentAbort.h"

#include <functional>

using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;

namespace {

constexpr double Key = 9001;

enum class Outcome { Returned, SilentAbort, Error };

struct EndCase {
    const char* name;
    std::function<void(FixtureNote&, orbelan::textprint::ScriptedPrinterSetupDialog&)> arrange;
    Outcome outcome;
    int printedLines; // length of the printed page; 0: nothing printed
    bool marked;
    QStringList messages;
    QString journalEnd;
};

class EndPath : public LayoutHarness, public ::testing::WithParamInterface<EndCase> {};

// Turns the routine's exit into a value the cases can compare. An exception that is neither a
// SilentAbort nor a std::runtime_error, such as the std::out_of_range of a failed map lookup,
// passes through and fails the test.
Outcome run(Routine routine, TextPrinter& printer)
{
    try {
        routine(nullptr, printer, Key);
        return Outcome::Returned;
    } catch (const orbelan::SilentAbort&) {
        return Outcome::SilentAbort;
    } catch (const std::runtime_error&) {
        return Outcome::Error;
    }
}

TEST_P(EndPath, KelvanoPrintEndsWithItsReportClosed)
{
    FixtureNote note = referenceNote();
    GetParam().arrange(note, *setupDialog);
    // The source keeps a copy, so arrange has to run first, and the marked flag has to be read
    // from the stored note.
    source->notes[Key] = note;

    EXPECT_EQ(run(ImprimeNotaEntradaKelvano, printer), GetParam().outcome);

    if (GetParam().printedLines) {
        ASSERT_EQ(printed->documents.size(), 1u);
        EXPECT_EQ(printed->documents[0].settings.lines, GetParam().printedLines);
    } else {
        EXPECT_TRUE(printed->documents.empty());
    }
    EXPECT_EQ(source->notes[Key].marked, GetParam().marked);
    EXPECT_EQ(messages->shownTexts(), GetParam().messages);
    EXPECT_EQ(printer.journal().last(), GetParam().journalEnd) << printer.journal().join(" | ").toStdString();
    EXPECT_FALSE(printer.isOpen());

    // Nothing of this print carries into the next one.
    source->notes[Key + 1] = referenceNote();
    // Called outside run(), so an exception here fails the case, whichever way the first print
    // ended.
    ImprimeNotaEntradaKelvano(nullptr, printer, Key + 1);
    ASSERT_FALSE(printed->documents.empty());
    EXPECT_EQ(printed->documents.back().pages[0].placements[0].text, "XX");
    EXPECT_TRUE(source->notes[Key + 1].marked);
}

// Companies 4 and 5 print on a form of 96 lines instead of Kelvano's 86, and the call still ends
// in a SilentAbort, so that outcome alone does not mean that nothing was printed.
INSTANTIATE_TEST_SUITE_P(
    Kelvano, EndPath,
    ::testing::Values(
        EndCase{"Success", [](FixtureNote&, auto&) {}, Outcome::Returned, 86, true, {}, "printed 1 page(s)"},
        EndCase{"TwentyBodyLinesPrint",
                [](FixtureNote& note, auto&) {
                    note.items = plainItems(20);
                    note.header->OBSERVACOES.clear();
                },
                Outcome::Returned, 86, true, {}, "printed 1 page(s)"},
        EndCase{"LineLimitExceeded",
                [](FixtureNote& note, auto&) {
                    note.items = plainItems(20);
                    // One observation line on top of twenty items makes 21 body lines, one more
                    // than the case above prints.
                    note.header->OBSERVACOES = "X";
                },
                Outcome::SilentAbort, 0, false, {MoreItemsThanAllowed}, "Abortar"},
        EndCase{"NoHeaderRow", [](FixtureNote& note, auto&) { note.header.reset(); }, Outcome::SilentAbort, 0, false,
                {NoteNotFound}, "Abortar"},
        EndCase{"DatabaseErrorAfterAbrir", [](FixtureNote& note, auto&) { note.itemsFail = true; }, Outcome::Error,
                0, false, {}, "Abortar"},
        EndCase{"CancelledPrinterDialog",
                [](FixtureNote&, orbelan::textprint::ScriptedPrinterSetupDialog& dialog) {
                    // The refusal shows no message, and the journal ends with its own entry
                    // instead of Abortar.
                    dialog.enqueue({false, {}});
                },
                Outcome::SilentAbort, 0, false, {}, "report abandoned"},
        EndCase{"HandOverToTesselo", [](FixtureNote& note, auto&) { note.company = 4; }, Outcome::SilentAbort, 96,
                true, {}, "printed 1 page(s)"},
        EndCase{"HandOverToCalmira", [](FixtureNote& note, auto&) { note.company = 5; }, Outcome::SilentAbort, 96,
                true, {}, "printed 1 page(s)"},
        EndCase{"BranchRefusesTheNote",
                [](FixtureNote& note, auto&) {
                    note.company = 5;
                    note.items = plainItems(21);
                },
                Outcome::SilentAbort, 0, false, {MoreItemsThanAllowed}, "Abortar"}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.name; });

class PrinterDialog : public LayoutHarness {};

TEST_F(PrinterDialog, ShowsOnTheFirstPrintOfAComponentOnly)
{
    source->notes[Key] = referenceNote();
    source->notes[Key + 1] = referenceNote();
    source->notes[Key + 1].company = 4;

    ImprimeNotaEntradaZandora(nullptr, printer, Key);
    EXPECT_EQ(printer.Tag, 1);
    // Company 4 is handed over to another form: the call throws, yet its page counts among the
    // three documents below.
    EXPECT_THROW(ImprimeNotaEntradaKelvano(nullptr, printer, Key + 1), orbelan::SilentAbort);
    ImprimeNotaEntradaKelvanoCalmira(nullptr, printer, Key);

    EXPECT_EQ(setupDialog->timesShown(), 1);
    EXPECT_EQ(printed->documents.size(), 3u);
    EXPECT_EQ(printer.Tag, 1);
}

TEST_F(PrinterDialog, PreviewChosenThereServesLaterPrints)
{
    source->notes[Key] = referenceNote();
    setupDialog->enqueue({true, true});
    ImprimeNotaEntradaKelvanoTesselo(nullptr, printer, Key);
    // Only one answer was scripted; this print goes to the preview by the choice kept from the
    // first.
    ImprimeNotaEntradaKelvanoTesselo(nullptr, printer, Key);
    EXPECT_EQ(preview->documents.size(), 2u);
    EXPECT_TRUE(printed->documents.empty()); // the user closed the preview without printing
}

TEST_F(PrinterDialog, MissingNoteGoesToKelvanosOwnFormAndIsNotFound)
{
    EXPECT_THROW(ImprimeNotaEntradaKelvano(nullptr, printer, 404), orbelan::SilentAbort);
    // An unknown key gives company 0, which selects no branch. The titles are still read, but the
    // abort comes before the items.
    EXPECT_EQ(source->calls, (QStringList{"company 404", "header 404 /*PRG#7783*/ client time", "titles 404"}));
    EXPECT_EQ(messages->shownTexts(), QStringList{NoteNotFound});
    EXPECT_EQ(messages->shown()[0].caption, ".:: Advertência ::.");
    EXPECT_EQ(printer.Tag, 0);
}

} // namespace
