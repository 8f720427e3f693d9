/*
 * The tests run the routines whose notes fit on one page and check the recorded page, the order of
 * source calls, the printer's journal and whether the note was marked as printed. Each test stores
 * a changed copy of a reference note under Key, calls one routine and reads the recorders that the
 * harness provides. Output lands in the printed documents or, for Brindol and Palvrin, in the
 * preview, and the helpers of the fixture turn it into short lists by line or by column. Marking
 * belongs to the end of a successful run, so the refused, cancelled and failed cases check that it
 * did not happen.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

#include "entry_note_printing/SinglePageForm.h"
#include "platform/SilentAbort.h"
#include "tests/support/DecimalLiteral.h"

using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;
namespace style = orbelan::textprint::style;

namespace {

constexpr double Key = 9001;

class SinglePageLayouts : public LayoutHarness {
protected:
    // The placements of the one page printed (or previewed) on the given line.
    std::vector<Placement> printedLine(int line) const
    {
        // Falls back to the preview when nothing was printed, so one helper serves both kinds of
        // form. With neither, at() throws and the test fails instead of reading invalid memory.
        const auto& documents = printed->documents.empty() ? preview->documents : printed->documents;
        std::vector<Placement> found;
        for (const Placement& p : documents.at(0).pages.at(0).placements) {
            if (p.line == line)
                found.push_back(p);
        }
        return sorted(found);
    }

    // "line:text" of the printed texts in the column, from the first line on.
    QStringList textsAt(int column, int firstLine = 1) const
    {
        QStringList texts;
        for (const Placement& p : sorted(printed->documents.at(0).pages.at(0).placements)) {
            if (p.column == column && p.line >= firstLine)
                texts.append(QStringLiteral("%1:%2").arg(p.line).arg(p.text));
        }
        return texts;
    }
};

// The item count decides the outcome: two items fit on Sovrak's form, while 21 are refused.
struct HandOverCase {
    const char* name;
    Routine routine;
    int items;
    bool sovrakRefuses;
};

class HandOver : public SinglePageLayouts, public ::testing::WithParamInterface<HandOverCase> {};

// Company 3 is printed on Sovrak's form, and the call ends in the silent
// abort also when Sovrak printed it.
TEST_P(HandOver, CompanyThreeGoesToSovrak)
{
    FixtureNote note = referenceNote();
    note.company = SovrakCompany;
    note.items = plainItems(GetParam().items);
    source->notes[Key] = note;

    // The exception alone does not tell success from refusal, so the checks below look at
    // documents, messages and the mark.
    EXPECT_THROW(GetParam().routine(&window, printer, Key), orbelan::SilentAbort);

    // The company is read first because it decides which form prints the note. The header read
    // that follows is already Sovrak's, with its own query tag.
    EXPECT_EQ(source->calls.mid(0, 2), (QStringList{"company 9001", "header 9001 /*PRG#7783*/ supplier"}));
    if (GetParam().sovrakRefuses) {
        EXPECT_TRUE(printed->documents.empty());
        EXPECT_EQ(messages->shownTexts(), QStringList{MoreItemsThanAllowed});
        EXPECT_FALSE(source->notes[Key].marked);
    } else {
        ASSERT_EQ(printed->documents.size(), 1u);
        // The page length shows that Sovrak's form settings were used and not those of the routine
        // that was called.
        EXPECT_EQ(printed->documents[0].settings.lines, 86);
        EXPECT_EQ(printedLine(5), (std::vector<Placement>{{5, 116, "000123", style::Expanded}}));
        // The mark is the last call, after the items were read, so a note that is refused earlier
        // stays unmarked.
        EXPECT_EQ(source->calls.last(), "mark 9001 /*PRG#7783*/");
        EXPECT_TRUE(messages->shownTexts().isEmpty());
    }
    EXPECT_FALSE(printer.isOpen());
}

INSTANTIATE_TEST_SUITE_P(TessaroAndDornel, HandOver,
                         ::testing::Values(HandOverCase{"TessaroPrintedBySovrak", ImprimeNotaEntradaTessaro, 2, false},
                                           HandOverCase{"DornelPrintedBySovrak", ImprimeNotaEntradaDornel, 2, false},
                                           HandOverCase{"SovrakRefusesForTessaro", ImprimeNotaEntradaTessaro, 21, true},
                                           HandOverCase{"SovrakRefusesForDornel", ImprimeNotaEntradaDornel, 21, true}),
                         [](const ::testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

TEST_F(SinglePageLayouts, TessaroLeavesABlankLineBeforeTheObservations)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(3);
    note.header->OBSERVACOES = QString(133, 'A') + QString(17, 'B');
    source->notes[Key] = note;
    ImprimeNotaEntradaTessaro(&window, printer, Key);
    EXPECT_EQ(textsAt(12, 24), (QStringList{"29:1", "30:2", "31:3", "63:O Mesmo"}));
    EXPECT_EQ(textsAt(22, 24), (QStringList{"29:ALFA 1", "30:ALFA 2", "31:ALFA 3", "33:" + QString(133, 'A'),
                                        "34:" + QString(17, 'B')}));
}

struct NumberCase {
    const char* name;
    QString usoInterno;
    // Absence and a number are separate cases: without a value the test adds no entry for the
    // company, and the form prints "000000".
    std::optional<double> nextNumber; // none: the company has no sales parameters
    QString printed;
    QStringList calls;
};

class MaruvelNumber : public SinglePageLayouts, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(MaruvelNumber, FirstPrintShowsTheNextNumberAndAReprintTheStoredOne)
{
    FixtureNote note = referenceNote();
    note.header->USO_INTERNO = GetParam().usoInterno;
    source->notes[Key] = note;
    // The index 1 is the company of the reference note, the same one that appears in the expected
    // call "next number 1".
    if (GetParam().nextNumber)
        source->nextNumbers[1] = *GetParam().nextNumber;

    ImprimeNotaEntradaMaruvel(&window, printer, Key);

    EXPECT_EQ(printedLine(4)[1], (Placement{4, 144, GetParam().printed, style::Pitch12}));
    EXPECT_EQ(printedLine(62), (std::vector<Placement>{{62, 144, GetParam().printed, style::Pitch12}}));
    EXPECT_EQ(source->calls, GetParam().calls);
}

// Shared by the three first-print cases. A reprint has the same calls without "next number 1", and
// it marks the note again.
const QStringList FirstPrintCalls{"header 9001 /*PRG #7591*/ supplier", "next number 1", "items 9001 /*PRG #7591*/",
                                  "mark 9001 /*PRG #7591*/"};

// Numbers are padded to six digits, so 1501 prints as "001501". A mark other than "I", such as
// "X", still counts as a first print. The reprint case offers 1501 as well, to show that the
// stored 000123 wins.
INSTANTIATE_TEST_SUITE_P(
    Maruvel, MaruvelNumber,
    ::testing::Values(NumberCase{"FirstPrint", "", 1501, "001501", FirstPrintCalls},
                      NumberCase{"FirstPrintOfAnotherMark", "X", 1, "000001", FirstPrintCalls},
                      NumberCase{"FirstPrintWithoutSalesParameters", "", std::nullopt, "000000", FirstPrintCalls},
                      NumberCase{"Reprint", "I", 1501, "000123",
                                 {"header 9001 /*PRG #7591*/ supplier", "items 9001 /*PRG #7591*/",
                                  "mark 9001 /*PRG #7591*/"}}),
    [](const ::testing::TestParamInfo<NumberCase>& info) { return info.param.name; });

TEST_F(SinglePageLayouts, MaruvelPrintsStraightToThePrinterPort)
{
    source->notes[Key] = referenceNote();
    // Switched on beforehand so that the test can see the routine switch it off; the setting stays
    // off on the printer after the call.
    printer.UsaGerenciadorImpr = true;
    ImprimeNotaEntradaMaruvel(&window, printer, Key);
    EXPECT_FALSE(printer.UsaGerenciadorImpr);
    EXPECT_EQ(printer.journal().last(), "printed 1 page(s) direct");
}

TEST_F(SinglePageLayouts, MaruvelObservationsOnFixedLinesAndCarrierWithoutAccents)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(13);
    // The third 80-character piece starts with two blanks and ends with two more. Both pairs are
    // dropped, so the 38 letters begin right at column 7.
    note.header->OBSERVACOES = QString(160, 'O') + "  " + QString(38, 'P') + "  ";
    note.header->RAZAO_SOCIAL_TRANSPORTADORA = QString::fromUtf8("TRANSPORTES SÃO JOÃO");
    source->notes[Key] = note;
    ImprimeNotaEntradaMaruvel(&window, printer, Key);
    EXPECT_EQ(textsAt(7), (QStringList{"33:" + QString(80, 'O'), "34:" + QString(80, 'O'), "35:" + QString(38, 'P')}));
    EXPECT_EQ(printedLine(44)[0].text, "TRANSPORTES SAO JOAO");
    EXPECT_EQ(printedLine(31)[0].text, "13"); // the last item line
}

// An empty setting means that the company has no sales parameters, which is a different state from
// a stored 0 even though both print no mark.
struct NoteTypeCase {
    const char* name;
    std::optional<double> setting;
    bool entryMark;
};

class VesputaEntryMark : public SinglePageLayouts, public ::testing::WithParamInterface<NoteTypeCase> {};

TEST_P(VesputaEntryMark, FollowsTheCompanysSalesParameters)
{
    source->notes[Key] = referenceNote();
    if (GetParam().setting)
        source->noteTypeSettings[1] = *GetParam().setting;
    ImprimeNotaEntradaVesputa(&window, printer, Key);
    const std::vector<Placement> expected = GetParam().entryMark ? std::vector<Placement>{{8, 119, "XX", 0}}
                                                                 : std::vector<Placement>{};
    EXPECT_EQ(printedLine(8), expected);
}

// The values 1 and 4 enclose the accepted range from both sides: only 2 and 3 print the mark.
INSTANTIATE_TEST_SUITE_P(Vesputa, VesputaEntryMark,
                         ::testing::Values(NoteTypeCase{"NoSalesParameters", std::nullopt, false},
                                           NoteTypeCase{"Zero", 0, false}, NoteTypeCase{"One", 1, false},
                                           NoteTypeCase{"Two", 2, true}, NoteTypeCase{"Three", 3, true},
                                           NoteTypeCase{"Four", 4, false}),
                         [](const ::testing::TestParamInfo<NoteTypeCase>& info) { return info.param.name; });

TEST_F(SinglePageLayouts, VesputaAsksForThePrinterOnceOnEveryPrint)
{
    source->notes[Key] = referenceNote();
    ImprimeNotaEntradaVesputa(&window, printer, Key);
    EXPECT_EQ(setupDialog->timesShown(), 1);
    EXPECT_EQ(printer.Tag, 1);
    // The dialog comes directly after the report is opened and before a text is placed, so a
    // cancel leaves no half-built page.
    EXPECT_EQ(printer.journal().mid(0, 2), (QStringList{"Abrir", "Setup: confirmed"}));

    ImprimeNotaEntradaVesputa(&window, printer, Key);
    EXPECT_EQ(setupDialog->timesShown(), 2);
    EXPECT_EQ(printed->documents.size(), 2u);

    // The dialog shown for this component: a Kelvano print after it asks no more.
    ImprimeNotaEntradaKelvanoCalmira(&window, printer, Key);
    // The count stays at 2 because Vesputa left Tag at 1, which the Kelvano routine takes as a
    // dialog already answered. Vesputa itself asks again whatever Tag holds.
    EXPECT_EQ(setupDialog->timesShown(), 2);
}

TEST_F(SinglePageLayouts, VesputaCancelledDialogPrintsAndMarksNothing)
{
    source->notes[Key] = referenceNote();
    // The cancel leaves by the silent exception and must still close the printer; otherwise the
    // component would stay open for the next print.
    setupDialog->enqueue({false, {}});
    EXPECT_THROW(ImprimeNotaEntradaVesputa(&window, printer, Key), orbelan::SilentAbort);
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_FALSE(source->notes[Key].marked);
    EXPECT_FALSE(printer.isOpen());
    EXPECT_FALSE(source->calls.join(" ").contains("items")); // nothing placed after the dialog
}

TEST_F(SinglePageLayouts, VesputaPrintsItemValuesWhateverTheyAre)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(1);
    // Zero quantity, price and total are printed as "000" and "0,00" instead of being left blank.
    note.items[0].QUANTIDADE_UND = 0;
    note.items[0].VALOR_UNITARIO = 0;
    note.items[0].VALOR_TOTAL = 0;
    note.titles.clear();
    note.header->OBSERVACOES = QString(200, 'O');
    source->notes[Key] = note;
    ImprimeNotaEntradaVesputa(&window, printer, Key);
    EXPECT_EQ(printedLine(28), (std::vector<Placement>{{28, 6, "1", 0}, {28, 18, "ALFA 1", 0}, {28, 99, "UN", 0},
                                                       {28, 110, "000", 0}, {28, 122, "      0,00", 0},
                                                       {28, 148, "      0,00", 0}, {28, 159, "0,00", 0}}));
    EXPECT_TRUE(printedLine(24).empty()); // no titles
    EXPECT_EQ(textsAt(7), (QStringList{"41:" + QString(80, 'O'), "42:" + QString(80, 'O'), "43:" + QString(40, 'O')}));
}

struct WindowCase {
    const char* name;
    Routine routine;
    int lines;
};

class WindowForm : public SinglePageLayouts, public ::testing::WithParamInterface<WindowCase> {};

// The header reads the window's client and carrier; the page opens in the
// preview after the printer dialog, and the note is marked once it closes.
TEST_P(WindowForm, PrintsTheWindowsPartyInThePreview)
{
    source->notes[Key] = referenceNote();
    // The client and carrier are set on the window and not on the note, so their numbers in the
    // header call prove where the routine took them from.
    window.client = 77;
    window.carrier = 9;
    GetParam().routine(&window, printer, Key);

    EXPECT_EQ(source->calls.first(), "header 9001 /*PRG #7653*/ window client 77 carrier 9");
    ASSERT_EQ(preview->documents.size(), 1u);
    EXPECT_EQ(preview->documents[0].settings.lines, GetParam().lines);
    EXPECT_TRUE(printed->documents.empty()); // the user closed the preview without printing
    // Here the dialog comes after the page has been started, unlike Vesputa, where it follows the
    // opening. The preview is shown when the report is closed.
    EXPECT_EQ(printer.journal().mid(printer.journal().size() - 4),
              (QStringList{"NovaPagina", "Setup: confirmed", "Fechar", "preview"}));
    // Marking does not depend on paper: the user closed the preview without printing, and the note
    // is marked all the same.
    EXPECT_TRUE(source->notes[Key].marked);
    EXPECT_TRUE(printer.OpcoesPreview.Preview);
}

TEST_P(WindowForm, PrintsFromThePreviewWhenTheUserAsks)
{
    source->notes[Key] = referenceNote();
    // This preview acts as a user who presses print, so the same page also reaches the printed
    // documents.
    printer.setPreview(std::make_shared<orbelan::textprint::RecordingPreview>(true));
    GetParam().routine(&window, printer, Key);
    ASSERT_EQ(printed->documents.size(), 1u);
    EXPECT_EQ(printed->documents[0].settings.lines, GetParam().lines);
}

TEST_P(WindowForm, OwnerMustBeTheEntryNoteWindow)
{
    // The note exists, so the exception can only come from the owner. A null owner is refused in
    // the same way as an object of another type, before the first query.
    source->notes[Key] = referenceNote();
    QObject other;
    EXPECT_THROW(GetParam().routine(&other, printer, Key), std::invalid_argument);
    EXPECT_THROW(GetParam().routine(nullptr, printer, Key), std::invalid_argument);
    EXPECT_TRUE(source->calls.isEmpty());
    EXPECT_TRUE(printer.journal().isEmpty());
}

TEST_P(WindowForm, MissingHeaderRowIsReported)
{
    FixtureNote note = referenceNote();
    // The note itself stays in the source and only its header row is missing. The user gets one
    // message, and the printer is closed again.
    note.header.reset();
    source->notes[Key] = note;
    EXPECT_THROW(GetParam().routine(&window, printer, Key), orbelan::SilentAbort);
    EXPECT_EQ(messages->shownTexts(), QStringList{NoteNotFound});
    EXPECT_TRUE(preview->documents.empty());
    EXPECT_FALSE(source->notes[Key].marked);
    EXPECT_FALSE(printer.isOpen());
}

INSTANTIATE_TEST_SUITE_P(BrindolAndPalvrin, WindowForm,
                         ::testing::Values(WindowCase{"Brindol", ImprimeNotaEntradaBrindol, 72},
                                           WindowCase{"Palvrin", ImprimeNotaEntradaPalvrin, 96}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return info.param.name; });

TEST_F(SinglePageLayouts, BrindolObservationLinesFollowTheItemsAndKeepEmptyLines)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(3);
    note.items[0].CODIGO_MATERIAL = "1234567";
    note.items[0].QUANTIDADE_UND = 1.5_dec;
    note.header->OBSERVACOES = "PRIMEIRA\n\nTERCEIRA";
    source->notes[Key] = note;
    ImprimeNotaEntradaBrindol(&window, printer, Key);
    const auto line25 = printedLine(25);
    // Stops the test before the placements are indexed. A printed rate would add a seventh entry
    // and shift the positions checked below.
    ASSERT_EQ(line25.size(), 6u); // no rate: plain items have none
    EXPECT_EQ(line25[0], (Placement{25, 2, "1234567", style::Pitch12}));
    EXPECT_EQ(line25[3], (Placement{25, 46, "      1,50", style::Pitch12}));
    EXPECT_EQ(printedLine(28), (std::vector<Placement>{{28, 8, "PRIMEIRA", 0}}));
    EXPECT_TRUE(printedLine(29).empty());
    EXPECT_EQ(printedLine(30), (std::vector<Placement>{{30, 8, "TERCEIRA", 0}}));
}

} // namespace
