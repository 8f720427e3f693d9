/*
 * Checks four continuous-form layouts of the entry note, from the exact place of each text to the
 * way long notes spread over several forms and the way a print ends. The usual path is to store a
 * fixture note in source under Key, call a layout routine with the harness's printer, and read the
 * result back from printed, source->calls, the printer's journal and the messages. The golden
 * pages serve twice: as the whole page of a note that fits on one form, and as the header that the
 * forms of a longer note must repeat.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

#include "entry_note_printing/NoteForm.h"
#include "platform/SilentAbort.h"
#include "platform/textprint/RawPrinterDevice.h"
#include "tests/support/DecimalLiteral.h"

#include <QRegularExpression>

#include <functional>

using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;
using orbelan::textprint::LinesPerInch;
using orbelan::textprint::PageSettings;
using orbelan::textprint::Pitch;
using orbelan::textprint::renderPage;
using orbelan::textprint::TextPage;
namespace style = orbelan::textprint::style;

namespace {

// The number under which the tests store their note. It comes back in the recorded calls, as in
// "mark 9001", so those expected texts must change along with it.
constexpr double Key = 9001;

// The reference note carried by a carrier of its own.
FixtureNote carriedNote()
{
    FixtureNote note = referenceNote();
    // A reference into the local note, so the assignments below change the note that is returned.
    NoteHeader& header = *note.header;
    header.RAZAO_SOCIAL_TRANSPORTADORA = "TRANSPORTES OESTE";
    header.CGC_TRANSPORTADORA = "11.222.333/0001-44";
    header.IE_TRANSPORTADORA = "4455667788";
    header.ENDERECO_TRANSPORTADORA = "RODOVIA BR 277 KM 5";
    header.CIDADE_TRANSPORTADORA = "CASCAVEL";
    header.UF_TRANSPORTADORA = "PR";
    return note;
}

// The leading blank belongs to the text. It is why the Coravelo foot line shows two blanks after
// "Cliente:", one from the label and one from here.
const QString Party = " 00000123 - JOAO DA SILVA";
const QString Document = "12.345.678/0001-90";
const QString Nature = "COMPRA PARA COMERCIALIZACAO";

struct GoldenCase {
    const char* name;
    Routine routine;
    PageSettings settings;
    // The value expected in printer.UsaGerenciadorImpr after the print. Rovena alone expects
    // false, which agrees with its raw stream test at the end.
    bool printManager;
    std::vector<Placement> expected;
};

class ContinuousGoldenPage : public LayoutHarness, public ::testing::WithParamInterface<GoldenCase> {};

// Runs the two-item reference note through one layout and compares the page, its settings, the
// data calls and the mark on the note.
TEST_P(ContinuousGoldenPage, NoteThatFitsPrintsOnOneFormWithItsTotals)
{
    source->notes[Key] = carriedNote();
    GetParam().routine(nullptr, printer, Key);

    // ASSERT rather than EXPECT, because the next line indexes the first document and must not run
    // on an empty list. The journal is shown on failure to tell how far the print got.
    ASSERT_EQ(printed->documents.size(), 1u) << printer.journal().join(" | ").toStdString();
    const auto& document = printed->documents[0];
    EXPECT_EQ(document.settings, GetParam().settings);
    EXPECT_EQ(printer.UsaGerenciadorImpr, GetParam().printManager);
    ASSERT_EQ(document.pages.size(), 1u);
    TextPage expected;
    expected.placements = GetParam().expected;
    // The rendered pages are compared first, which shows a misplaced text in its surroundings. The
    // sorted placements are compared next, so the order in which a routine writes its fields is
    // free, but a missing, extra or shifted one fails.
    EXPECT_EQ(renderPage(document.pages[0], document.settings), renderPage(expected, GetParam().settings));
    EXPECT_EQ(sorted(document.pages[0].placements), sorted(GetParam().expected));
    // The order matters as well as the content: the mark is the last call, made only after the
    // company, header and items have been read.
    EXPECT_EQ(source->calls, (QStringList{"company 9001 /*PRG #7955*/", "header 9001 /*PRG #7955*/ client time",
                                          "items 9001 /*PRG #7955*/", "mark 9001 /*PRG #7955*/"}));
    EXPECT_TRUE(source->notes[Key].marked);
}

std::vector<Placement> coraveloPage()
{
    return {
        {2, 147, "000123", style::Bold | style::Pitch12}, {3, 126, "XX", 0},
        {9, 1, Nature, style::Pitch17}, {9, 61, "1.102", 0},
        {12, 1, Party, 0}, {12, 108, Document, 0}, {12, 142, "14/03/2024", 0},
        {14, 1, "RUA A 10", 0}, {14, 84, "CENTRO", 0}, {14, 120, "85800000", 0}, {14, 142, "15/03/2024", 0},
        {16, 1, "CASCAVEL", 0}, {16, 72, "4532221000", 0}, {16, 101, "PR", 0}, {16, 107, "9012345678", 0},
        {16, 142, "10:20:30", 0},
        {83, 147, "000123", style::Pitch12},
        {24, 2, "1", 0}, {24, 11, "ALFA", 0}, {24, 79, "KG", 0}, {24, 86, "002", 0},
        {24, 105, "    100,00", 0}, {24, 137, "    200,00", 0}, {24, 149, "12,0", 0},
        {25, 2, "2", 0}, {25, 11, "BETA", 0}, {25, 79, "UN", 0}, {25, 86, "010", 0},
        {25, 105, "    103,46", 0}, {25, 137, "  1.034,56", 0},
        {26, 11, "CONFERIR PESO NA ENTRADA", 0},
        {59, 17, "200,00", 0}, {59, 45, "24,00", 0}, {59, 83, "0,00", 0}, {59, 115, "0,00", 0},
        {59, 145, "  1.234,56", 0},
        {61, 17, "0,00", 0}, {61, 45, "0,00", 0}, {61, 83, "0,00", 0}, {61, 115, "0,00", 0},
        {61, 145, "  1.234,56", 0},
        {64, 3, "TRANSPORTES OESTE", 0}, {64, 101, "2", 0}, {64, 107, "ABC1234", style::Pitch12},
        {64, 135, "11.222.333/0001-44", 0},
        {66, 3, "RODOVIA BR 277 KM 5", 0}, {66, 76, "CASCAVEL", 0}, {66, 129, "PR", 0}, {66, 135, "4455667788", 0},
        {68, 11, "12", 0}, {68, 27, "CX", 0}, {68, 123, "    100,00", 0}, {68, 149, "     95,00", 0},
        {83, 35, "Cliente:  00000123 - JOAO DA SILVA", 0}, {83, 100, "Valor Total: 1.234,56", 0},
    };
}

std::vector<Placement> continuoPage()
{
    return {
        {3, 122, "XX", 0}, {4, 147, "000123", style::Expanded}, {84, 147, "000123", style::Expanded},
        {10, 2, Nature, 0}, {10, 55, "1.102", 0},
        {13, 2, Party, 0}, {13, 104, Document, 0}, {13, 150, "14/03/2024", 0},
        {15, 150, "15/03/2024", 0}, {15, 2, "RUA A 10", 0}, {15, 119, "85800000", 0},
        {17, 2, "CASCAVEL", 0}, {17, 64, "4532221000", 0}, {17, 93, "PR", 0}, {17, 103, "9012345678", 0},
        {17, 150, "10:20:30", 0},
        {28, 2, "1", 0}, {28, 14, "ALFA", 0}, {28, 89, "KG", 0}, {28, 100, "002", 0},
        {28, 120, "    100,00", 0}, {28, 140, "    200,00", 0}, {28, 153, "12,0", 0},
        {29, 2, "2", 0}, {29, 14, "BETA", 0}, {29, 89, "UN", 0}, {29, 100, "010", 0},
        {29, 120, "    103,46", 0}, {29, 140, "  1.034,56", 0},
        {30, 11, "CONFERIR PESO NA ENTRADA", 0},
        {57, 17, "200,00", 0}, {57, 50, "24,00", 0}, {57, 85, "0,00", 0}, {57, 115, "0,00", 0},
        {57, 145, "  1.234,56", 0},
        {59, 17, "0,00", 0}, {59, 50, "0,00", 0}, {59, 85, "0,00", 0}, {59, 115, "0,00", 0},
        {59, 145, "  1.234,56", 0},
        {63, 3, "TRANSPORTES OESTE", 0}, {63, 99, "2", 0}, {63, 107, "ABC1234", style::Pitch12},
        {63, 133, "11.222.333/0001-44", 0},
        {65, 2, "RODOVIA BR 277 KM 5", 0}, {65, 96, "CASCAVEL", 0}, {65, 126, "PR", 0}, {65, 133, "4455667788", 0},
        {67, 11, "12", 0}, {67, 23, "CX", 0}, {67, 125, "    100,00", 0}, {67, 149, "     95,00", 0},
    };
}

std::vector<Placement> vornesaPage()
{
    return {
        {3, 122, "XX", 0}, {1, 147, "000123", style::Expanded}, {81, 147, "000123", style::Expanded},
        {9, 2, Nature, style::Pitch20}, {9, 48, "1.102", 0},
        {13, 3, Party, 0}, {13, 104, Document, 0}, {13, 150, "14/03/2024", 0},
        {16, 150, "15/03/2024", 0}, {16, 3, "RUA A 10", 0}, {16, 119, "85800000", 0},
        {19, 3, "CASCAVEL", 0}, {19, 66, "4532221000", 0}, {19, 95, "PR", 0}, {19, 103, "9012345678", 0},
        {19, 150, "10:20:30", 0},
        {28, 1, "1", 0}, {28, 10, "ALFA", 0}, {28, 75, "KG", 0}, {28, 79, "002", 0},
        {28, 88, "    100,00", 0}, {28, 110, "    200,00", 0}, {28, 132, "12,0", 0},
        {29, 1, "2", 0}, {29, 10, "BETA", 0}, {29, 75, "UN", 0}, {29, 79, "010", 0},
        {29, 88, "    103,46", 0}, {29, 110, "  1.034,56", 0},
        {30, 10, "CONFERIR PESO NA ENTRADA", 0},
        {53, 18, "200,00", 0}, {53, 45, "24,00", 0}, {53, 80, "0,00", 0}, {53, 110, "0,00", 0},
        {53, 145, "  1.234,56", 0},
        {56, 19, "0,00", 0}, {56, 45, "0,00", 0}, {56, 80, "0,00", 0}, {56, 110, "0,00", 0},
        {56, 145, "  1.234,56", 0},
        {60, 3, "TRANSPORTES OESTE", 0}, {60, 92, "2", 0}, {60, 98, "ABC1234", style::Pitch12},
        {60, 135, "11.222.333/0001-44", 0},
        {62, 3, "RODOVIA BR 277 KM 5", 0}, {62, 80, "CASCAVEL", 0}, {62, 119, "PR", 0}, {62, 133, "4455667788", 0},
        {65, 11, "12", 0}, {65, 23, "CX", 0}, {65, 117, "    100,00", 0}, {65, 145, "     95,00", 0},
    };
}

std::vector<Placement> rovenaPage()
{
    return {
        {2, 122, "XX", 0}, {3, 147, "000123", style::Expanded}, {83, 147, "000123", style::Expanded},
        {9, 3, Nature, 0}, {9, 55, "1.102", 0},
        {12, 108, Document, 0}, {12, 3, Party, 0}, {12, 150, "14/03/2024", 0},
        {14, 150, "15/03/2024", 0}, {14, 3, "RUA A 10", 0}, {14, 119, "85800000", 0},
        {16, 3, "CASCAVEL", 0}, {16, 64, "4532221000", 0}, {16, 93, "PR", 0}, {16, 103, "9012345678", 0},
        {16, 150, "10:20:30", 0},
        {26, 2, "1", 0}, {26, 14, "ALFA", 0}, {26, 89, "KG", 0}, {26, 61, "002", 0},
        {26, 120, "    100,00", 0}, {26, 140, "    200,00", 0}, {26, 153, "12,0", 0},
        {27, 2, "2", 0}, {27, 14, "BETA", 0}, {27, 89, "UN", 0}, {27, 61, "010", 0},
        {27, 120, "    103,46", 0}, {27, 140, "  1.034,56", 0},
        {28, 11, "CONFERIR PESO NA ENTRADA", 0},
        {52, 19, "200,00", 0}, {52, 50, "24,00", 0}, {52, 85, "0,00", 0}, {52, 115, "0,00", 0},
        {52, 145, "  1.234,56", 0},
        {54, 19, "0,00", 0}, {54, 50, "0,00", 0}, {54, 85, "0,00", 0}, {54, 115, "0,00", 0},
        {54, 145, "  1.234,56", 0},
        {58, 3, "TRANSPORTES OESTE", 0}, {58, 99, "2", 0}, {58, 107, "ABC1234", style::Pitch12},
        {58, 133, "11.222.333/0001-44", 0},
        {60, 2, "RODOVIA BR 277 KM 5", 0}, {60, 100, "CASCAVEL", 0}, {60, 132, "PR", 0}, {60, 138, "4455667788", 0},
        {62, 11, "12", 0}, {62, 23, "CX", 0}, {62, 125, "    100,00", 0}, {62, 149, "     95,00", 0},
        {69, 108, "000123", 0},
    };
}

// All four forms have 88 lines at eight lines per inch. The second number of the settings is 160
// for KelvanoContinuo and 165 for the others.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ContinuousGoldenPage,
    ::testing::Values(
        GoldenCase{"Coravelo", ImprimeNotaEntradaCoravelo, {88, 165, LinesPerInch::Oito, Pitch::S20cpp}, true,
                   coraveloPage()},
        GoldenCase{"KelvanoContinuo", ImprimeNotaEntradaKelvanoContinuo, {88, 160, LinesPerInch::Oito, Pitch::S20cpp},
                   true, continuoPage()},
        GoldenCase{"KelvanoVornesa", ImprimeNotaEntradaKelvanoVornesa, {88, 165, LinesPerInch::Oito, Pitch::S20cpp},
                   true, vornesaPage()},
        GoldenCase{"KelvanoRovena", ImprimeNotaEntradaKelvanoRovena, {88, 165, LinesPerInch::Oito, Pitch::S20cpp},
                   false, rovenaPage()}),
    [](const ::testing::TestParamInfo<GoldenCase>& info) { return info.param.name; });

// Where a layout's item area starts and where it writes item codes and
// observations.
struct FormColumns {
    Routine routine;
    int headerLine;
    int codeColumn;
    int observationColumn;
};

// These numbers repeat what the golden pages show, so a layout change must be made in both places.
// Vornesa differs from the other three in both columns.
const FormColumns Coravelo{ImprimeNotaEntradaCoravelo, 23, 2, 11};
const FormColumns Continuo{ImprimeNotaEntradaKelvanoContinuo, 27, 2, 11};
const FormColumns Vornesa{ImprimeNotaEntradaKelvanoVornesa, 27, 1, 10};
const FormColumns Rovena{ImprimeNotaEntradaKelvanoRovena, 25, 2, 11};

// What a page holds, in one line: "from LINE AMOUNT" (the carry line that
// opens it), "items FIRST-LAST at LINE-LINE", "obs LINE-LINE", "to LINE
// AMOUNT" (the carry line that ends it), then "masks" or "totals".
QString summary(const TextPage& page, const FormColumns& form)
{
    QString from, to;
    // Filled in the order of the placements, so front and back are the first and last item
    // written, not the smallest and largest number.
    std::vector<std::pair<int, int>> items; // number, line
    std::vector<int> observations;
    bool masks = false;
    bool totals = false;
    // Matches a text made of digits alone, which keeps addresses and masks that start in the same
    // column out of the item list.
    static const QRegularExpression digits("^\\d+$");
    for (const Placement& p : page.placements) {
        const QString& text = p.text;
        // Both labels are 17 characters followed by 11 blanks, so mid(28) leaves the bare amount,
        // such as "25,00". The carry lines are told from observations in the same column by their
        // first letters, since the paging test fills its observations with the letter O.
        if (p.column == 10 && text.startsWith("A TRANSPORTAR....           "))
            to = QStringLiteral("to %1 %2").arg(p.line).arg(text.mid(28));
        else if (p.column == 10 && text.startsWith("DE TRANSPORTE....           "))
            from = QStringLiteral("from %1 %2").arg(p.line).arg(text.mid(28));
        else if (p.column == form.codeColumn && p.line > form.headerLine && digits.match(text).hasMatch())
            items.emplace_back(text.toInt(), p.line);
        else if (p.column == form.observationColumn && text.startsWith('O'))
            observations.push_back(p.line);
        // Eight asterisks exactly, so the shorter masks do not count. The total looked for is the
        // reference note's own 1.234,56. It stays the same when the items are replaced, so its
        // presence shows that the total boxes were filled, not that the items add up.
        masks = masks || text == "********";
        totals = totals || text == "  1.234,56";
    }
    // The parts are joined in this fixed order and empty ones are left out, so a page without
    // items or carries reads just "totals".
    QStringList parts;
    if (!from.isEmpty())
        parts << from;
    // Only the ends of the run are reported. "items 1-25 at 28-52" is 25 items on 25 lines, and a
    // skipped line would push the last number to 53.
    if (!items.empty())
        parts << QStringLiteral("items %1-%2 at %3-%4")
                     .arg(items.front().first).arg(items.back().first)
                     .arg(items.front().second).arg(items.back().second);
    if (!observations.empty())
        parts << QStringLiteral("obs %1-%2").arg(observations.front()).arg(observations.back());
    if (!to.isEmpty())
        parts << to;
    if (masks)
        parts << "masks";
    if (totals)
        parts << "totals";
    return parts.join("; ");
}

struct PagingCase {
    const char* name;
    FormColumns form;
    int items;
    // Length of an observation made of one repeated letter. The layouts break it every 130
    // characters: 130 give one line, 131 give two, and 300 give three.
    int observationCharacters;
    // One summary for each expected form, in print order, so the length of the list also fixes the
    // number of forms.
    QStringList pages;
};

class ContinuousPaging : public LayoutHarness, public ::testing::WithParamInterface<PagingCase> {};

// Prints a given number of plain items, each worth 1,00, and compares a one-line summary of every
// form. With such items a carried amount equals the number of items printed so far.
TEST_P(ContinuousPaging, ItemsRunOverFormsWithCarriedTotals)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(GetParam().items);
    // Replaces the reference observation, because summary recognises observation lines by their
    // leading O. A count of zero leaves the text empty.
    note.header->OBSERVACOES = QString(GetParam().observationCharacters, 'O');
    source->notes[Key] = note;
    GetParam().form.routine(nullptr, printer, Key);

    ASSERT_EQ(printed->documents.size(), 1u);
    QStringList pages;
    for (const TextPage& page : printed->documents[0].pages)
        pages << summary(page, GetParam().form);
    EXPECT_EQ(pages, GetParam().pages);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ContinuousPaging,
    ::testing::Values(
        PagingCase{"ContinuoFullPage", Continuo, 25, 0, {"items 1-25 at 28-52; totals"}},
        PagingCase{"ContinuoOneItemMore", Continuo, 26, 0,
                   {"items 1-25 at 28-52; to 53 25,00; masks", "from 28 25,00; items 26-26 at 29-29; totals"}},
        PagingCase{"ContinuoThreeForms", Continuo, 50, 0,
                   {"items 1-25 at 28-52; to 53 25,00; masks", "from 28 25,00; items 26-49 at 29-52; to 53 49,00; masks",
                    "from 28 49,00; items 50-50 at 29-29; totals"}},
        PagingCase{"ContinuoObservationsFitBelowTheLastItem", Continuo, 23, 200,
                   {"items 1-23 at 28-50; obs 51-52; totals"}},
        PagingCase{"ContinuoLastItemMovesWithItsObservations", Continuo, 24, 200,
                   {"items 1-23 at 28-50; to 51 23,00; masks", "from 28 23,00; items 24-24 at 29-29; obs 30-31; totals"}},
        PagingCase{"ContinuoObservationOf130CharactersIsOneLine", Continuo, 24, 130,
                   {"items 1-24 at 28-51; obs 52-52; totals"}},
        PagingCase{"ContinuoObservationOf131CharactersIsTwoLines", Continuo, 24, 131,
                   {"items 1-23 at 28-50; to 51 23,00; masks", "from 28 23,00; items 24-24 at 29-29; obs 30-31; totals"}},
        PagingCase{"ContinuoObservationsRunBelowTheItemArea", Continuo, 1, 27 * 130,
                   {"to 28 0,00; masks", "from 28 0,00; items 1-1 at 29-29; obs 30-56; totals"}},
        PagingCase{"ContinuoWithoutItemsPrintsNoObservations", Continuo, 0, 200, {"totals"}},
        PagingCase{"VornesaFullPage", Vornesa, 24, 0, {"items 1-24 at 28-51; totals"}},
        PagingCase{"VornesaOneItemMore", Vornesa, 25, 0,
                   {"items 1-24 at 28-51; to 52 24,00; masks", "from 28 24,00; items 25-25 at 29-29; totals"}},
        PagingCase{"RovenaFullPage", Rovena, 25, 0, {"items 1-25 at 26-50; totals"}},
        PagingCase{"RovenaOneItemMore", Rovena, 26, 0,
                   {"items 1-25 at 26-50; to 51 25,00; masks", "from 26 25,00; items 26-26 at 27-27; totals"}},
        PagingCase{"CoraveloFullPage", Coravelo, 32, 0, {"items 1-32 at 24-55; totals"}},
        PagingCase{"CoraveloOneItemMore", Coravelo, 33, 0,
                   {"items 1-32 at 24-55; to 56 32,00; masks", "from 24 32,00; items 33-33 at 25-25; totals"}},
        PagingCase{"CoraveloLastItemMovesWithItsObservations", Coravelo, 30, 300,
                   {"items 1-29 at 24-52; to 53 29,00; masks", "from 24 29,00; items 30-30 at 25-25; obs 26-28; totals"}},
        PagingCase{"CoraveloThreeForms", Coravelo, 70, 0,
                   {"items 1-32 at 24-55; to 56 32,00; masks", "from 24 32,00; items 33-63 at 25-55; to 56 63,00; masks",
                    "from 24 63,00; items 64-70 at 25-31; totals"}}),
    [](const ::testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

// A plain TEST_F on a parameterised fixture, so GetParam() cannot be used here. The first form
// takes 25 of the 26 items: 0 - 2,50 + 1.234,50 + 22 items of 1,00 make 1.254,00. Leaving the
// negative item out of the sum because its amount prints blank would give 1.256,50.
TEST_F(ContinuousPaging, CarriedTotalsAddEveryItemPrintedSoFar)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(26);
    note.items[0].VALOR_TOTAL = 0;
    note.items[1].VALOR_TOTAL = -2.5_dec;
    note.items[2].VALOR_TOTAL = 1234.5_dec;
    source->notes[Key] = note;
    ImprimeNotaEntradaKelvanoContinuo(nullptr, printer, Key);

    // Two pages are required before the code below indexes the second one.
    ASSERT_EQ(printed->documents.at(0).pages.size(), 2u);
    const auto& first = printed->documents[0].pages[0].placements;
    EXPECT_NE(std::find(first.begin(), first.end(), Placement{53, 10, "A TRANSPORTAR....           1.254,00", 0}),
              first.end());
    // The amount that closes the first form must open the second unchanged, on the first line of
    // its item area.
    const auto& second = printed->documents[0].pages[1].placements;
    EXPECT_NE(std::find(second.begin(), second.end(), Placement{28, 10, "DE TRANSPORTE....           1.254,00", 0}),
              second.end());
    // The amounts of the zero and negative items stay blank.
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](const Placement& p) { return (p.line == 28 || p.line == 29) && p.column == 140; }),
              0);
}

struct MaskCase {
    const char* name;
    Routine routine;
    // A function rather than a stored page, so the header is checked against the same data as the
    // golden test and needs no second copy.
    std::vector<Placement> (*lastPage)(); // the golden page of the form
    int items;                            // one more than the first form holds
    int headerLine;
    // Start of the boxes that are masked. The carry line lies above it in each layout, so it does
    // not disturb the comparison.
    int totalsLine;
    std::vector<std::tuple<int, int, int>> masks; // line, column, asterisks
};

class ContinuousMasks : public LayoutHarness, public ::testing::WithParamInterface<MaskCase> {};

// Prints one item more than the first form holds, which makes exactly two forms. The first must
// show masks in place of totals and carrier data, and both must show the same header.
TEST_P(ContinuousMasks, EveryFormRepeatsThePageHeaderAndMasksTheBoxesOfAllButTheLast)
{
    // The carrier fields are filled so that real values exist for the masks to replace. With blank
    // fields, a value printed beside a mask could go unnoticed.
    FixtureNote note = carriedNote();
    note.items = plainItems(GetParam().items);
    source->notes[Key] = note;
    GetParam().routine(nullptr, printer, Key);

    const auto& pages = printed->documents.at(0).pages;
    ASSERT_EQ(pages.size(), 2u);
    std::vector<Placement> masks;
    for (const auto& [line, column, stars] : GetParam().masks)
        masks.push_back({line, column, QString(stars, '*'), 0});
    std::vector<Placement> lower;
    for (const Placement& p : pages[0].placements) {
        if (p.line >= GetParam().totalsLine && p.line < 80)
            lower.push_back(p);
    }
    EXPECT_EQ(sorted(lower), sorted(masks));

    const auto inHeader = [&](const Placement& p) { return p.line <= GetParam().headerLine || p.line >= 80; };
    std::vector<Placement> header;
    for (const Placement& p : GetParam().lastPage()) {
        if (p.line <= GetParam().headerLine || (p.line >= 80 && p.text == "000123"))
            header.push_back(p);
    }
    for (const TextPage& page : pages) {
        std::vector<Placement> repeated;
        std::copy_if(page.placements.begin(), page.placements.end(), std::back_inserter(repeated), inHeader);
        // Those extra foot texts are dropped from the last form alone. On the first they stay in
        // the list, so printing them there would fail the comparison. The address test works
        // because page is a reference into pages.
        if (&page == &pages.back())
            std::erase_if(repeated, [](const Placement& p) { return p.line >= 80 && p.text != "000123"; });
        EXPECT_EQ(sorted(repeated), sorted(header));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ContinuousMasks,
    ::testing::Values(
        MaskCase{"Coravelo", ImprimeNotaEntradaCoravelo, coraveloPage, 33, 23, 59,
                 {{59, 17, 8}, {59, 50, 8}, {59, 82, 8}, {59, 115, 8}, {59, 150, 8},
                  {61, 17, 8}, {61, 50, 8}, {61, 115, 8}, {61, 150, 8},
                  {64, 3, 8}, {64, 101, 1}, {64, 107, 8}, {64, 135, 8},
                  {66, 3, 8}, {66, 76, 8}, {66, 129, 2}, {66, 135, 8},
                  {68, 5, 8}, {68, 27, 8}, {68, 55, 5}, {68, 76, 5}, {68, 125, 8}, {68, 150, 8}}},
        MaskCase{"KelvanoContinuo", ImprimeNotaEntradaKelvanoContinuo, continuoPage, 26, 27, 57,
                 {{57, 17, 8}, {57, 50, 8}, {57, 85, 8}, {57, 115, 8}, {57, 145, 8},
                  {59, 17, 8}, {59, 50, 8}, {59, 85, 8}, {59, 115, 8}, {59, 145, 8},
                  {63, 2, 8}, {63, 99, 1}, {63, 107, 8}, {63, 133, 8},
                  {65, 2, 8}, {65, 96, 8}, {65, 126, 2}, {65, 133, 8},
                  {67, 5, 8}, {67, 23, 8}, {67, 126, 8}, {67, 151, 8}}},
        MaskCase{"KelvanoVornesa", ImprimeNotaEntradaKelvanoVornesa, vornesaPage, 25, 27, 53,
                 {{53, 18, 8}, {53, 45, 8}, {53, 80, 8}, {53, 110, 8}, {53, 145, 8},
                  {56, 19, 8}, {56, 45, 8}, {56, 80, 8}, {56, 110, 8}, {56, 145, 8},
                  {60, 2, 8}, {60, 92, 1}, {60, 98, 8}, {60, 133, 8},
                  {62, 3, 8}, {62, 80, 8}, {62, 119, 2}, {62, 133, 8},
                  {65, 5, 8}, {65, 23, 8}, {65, 117, 8}, {65, 145, 8}}},
        MaskCase{"KelvanoRovena", ImprimeNotaEntradaKelvanoRovena, rovenaPage, 26, 25, 52,
                 {{52, 19, 8}, {52, 50, 8}, {52, 85, 8}, {52, 115, 8}, {52, 145, 8},
                  {54, 19, 8}, {54, 50, 8}, {54, 85, 8}, {54, 115, 8}, {54, 145, 8},
                  {58, 2, 8}, {58, 99, 1}, {58, 107, 8}, {58, 133, 8},
                  {60, 2, 8}, {60, 96, 8}, {60, 126, 2}, {60, 133, 8},
                  {62, 5, 8}, {62, 23, 8}, {62, 125, 8}, {62, 149, 8}}}),
    [](const ::testing::TestParamInfo<MaskCase>& info) { return info.param.name; });

enum class Outcome { Returned, SilentAbort, Error };

// Turns the way a routine ends into a value that a test can compare. The handlers are tried in
// order, SilentAbort first. An exception of another type passes through and fails the test.
Outcome run(Routine routine, TextPrinter& printer, double key)
{
    try {
        routine(nullptr, printer, key);
        return Outcome::Returned;
    } catch (const orbelan::SilentAbort&) {
        return Outcome::SilentAbort;
    } catch (const std::runtime_error&) {
        return Outcome::Error;
    }
}

struct EndCase {
    const char* name;
    // Changes the stored note or queues an answer of the printer dialog. It runs after the
    // reference note is stored and before the routine is called.
    std::function<void(FixtureSource&, orbelan::textprint::ScriptedPrinterSetupDialog&)> arrange;
    Outcome outcome;
    bool printed;
    bool marked;
    QStringList messages;
    QStringList journal; // the whole journal, or its start before "..."
};

using EndParam = std::tuple<const char*, Routine, EndCase>;

class ContinuousEndPath : public LayoutHarness, public ::testing::WithParamInterface<EndParam> {};

// Runs one ending, checks what was printed, marked, shown and logged, then prints a second note on
// the same printer to show that it is still usable.
TEST_P(ContinuousEndPath, PrintEndsWithItsReportClosed)
{
    const auto& [layout, routine, end] = GetParam();
    source->notes[Key] = referenceNote();
    end.arrange(*source, *setupDialog);

    EXPECT_EQ(run(routine, printer, Key), end.outcome);

    EXPECT_EQ(printed->documents.size(), end.printed ? 1u : 0u);
    // count comes first because one case erases the note, and indexing a missing key in the map
    // would insert a new note.
    EXPECT_EQ(source->notes.count(Key) && source->notes[Key].marked, end.marked);
    EXPECT_EQ(messages->shownTexts(), end.messages);
    if (!end.messages.isEmpty()) {
        EXPECT_EQ(messages->shown()[0].caption, ".:: Advertência ::.");
    }
    const QStringList& journal = printer.journal();
    // The closing "..." is a marker and not a journal entry, so the last element is cut off before
    // comparing. For Success the first three entries are checked and later ones may follow.
    if (end.journal.endsWith("...")) {
        EXPECT_EQ(journal.mid(0, end.journal.size() - 1), end.journal.mid(0, end.journal.size() - 1))
            << journal.join(" | ").toStdString();
    } else {
        // Without the marker the whole journal must match. An empty expected list therefore means
        // that the printer was never opened.
        EXPECT_EQ(journal, end.journal) << journal.join(" | ").toStdString();
    }
    EXPECT_FALSE(printer.isOpen());

    // Nothing of this print carries into the next one.
    printed->documents.clear();
    // A second key is used because the first note may have been erased or set to fail. The routine
    // is called directly, without run, so an exception here fails the test.
    source->notes[Key + 1] = referenceNote();
    routine(nullptr, printer, Key + 1);
    ASSERT_EQ(printed->documents.size(), 1u);
    EXPECT_EQ(printed->documents[0].pages.size(), 1u);
    EXPECT_TRUE(source->notes[Key + 1].marked);
}

// The journals show the order of the work. A missing note, a missing header or a company read
// error ends the print before Abrir and leaves the journal empty, while an item error comes after
// the dialog and ends in Abortar. Cancelling and a missing note both end in SilentAbort, but only
// the missing note shows a message.
const std::vector<EndCase> EndCases = {
    {"Success", [](FixtureSource&, auto&) {}, Outcome::Returned, true, true, {},
     {"Abrir", "Setup: confirmed", "Fechar", "..."}},
    {"CancelledDialogPrintsAndMarksNothing",
     [](FixtureSource&, orbelan::textprint::ScriptedPrinterSetupDialog& dialog) { dialog.enqueue({false, {}}); },
     Outcome::SilentAbort, false, false, {}, {"Abrir", "Setup: cancelled", "report abandoned"}},
    {"ErrorAfterAbrirAbandonsTheReport", [](FixtureSource& s, auto&) { s.notes[Key].itemsFail = true; },
     Outcome::Error, false, false, {}, {"Abrir", "Setup: confirmed", "Abortar"}},
    {"NoteNotFound", [](FixtureSource& s, auto&) { s.notes.erase(Key); }, Outcome::SilentAbort, false, false,
     {NoteNotFound}, {}},
    {"NoHeaderRow", [](FixtureSource& s, auto&) { s.notes[Key].header.reset(); }, Outcome::SilentAbort, false, false,
     {NoteNotFound}, {}},
    {"CompanyReadErrorReachesTheCaller", [](FixtureSource& s, auto&) { s.notes[Key].companyFails = true; },
     Outcome::Error, false, false, {}, {}},
};

// Pairs each of the four layouts with each of the six endings, which makes 24 tests. A new ending
// added to EndCases is run for all layouts.
std::vector<EndParam> endParams()
{
    std::vector<EndParam> params;
    for (const auto& [layout, routine] : std::vector<std::pair<const char*, Routine>>{
             {"Coravelo", ImprimeNotaEntradaCoravelo},
             {"KelvanoContinuo", ImprimeNotaEntradaKelvanoContinuo},
             {"KelvanoVornesa", ImprimeNotaEntradaKelvanoVornesa},
             {"KelvanoRovena", ImprimeNotaEntradaKelvanoRovena}}) {
        for (const EndCase& end : EndCases)
            params.emplace_back(layout, routine, end);
    }
    return params;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ContinuousEndPath, ::testing::ValuesIn(endParams()),
                         [](const ::testing::TestParamInfo<EndParam>& info) {
                             // Gives names such as "Coravelo_Success". The layout prefix is needed
                             // because each ending occurs four times and test names must be
                             // unique.
                             return std::string(std::get<0>(info.param)) + "_" + std::get<2>(info.param).name;
                         });

struct HandOverCase {
    const char* name;
    Routine routine;
    double company;
    Outcome outcome;
    int printedLines;
    // Tells which routine did the marking, since the forms of companies 4 and 5 use tags of their
    // own.
    QString markTag;
};

class ContinuousHandOver : public LayoutHarness, public ::testing::WithParamInterface<HandOverCase> {};

// Sets the company of the note and checks which form comes out, by its number of lines and by the
// tag of the last call.
TEST_P(ContinuousHandOver, BranchCompaniesPrintOnTheirOwnForms)
{
    source->notes[Key] = referenceNote();
    source->notes[Key].company = GetParam().company;

    EXPECT_EQ(run(GetParam().routine, printer, Key), GetParam().outcome);

    // Exactly one document: after handing over, the routine that was called must not print its own
    // form as well.
    ASSERT_EQ(printed->documents.size(), 1u);
    EXPECT_EQ(printed->documents[0].settings.lines, GetParam().printedLines);
    EXPECT_EQ(source->calls.last(), "mark 9001 " + GetParam().markTag);
    // The layout that takes over prints without asking for the printer a second time.
    EXPECT_EQ(setupDialog->timesShown(), 1);
}

// A hand-over ends in SilentAbort even though the note was printed and marked, so that outcome
// alone does not mean that nothing came out. Company 4 leads to tag 7783 and company 5 to 7921,
// both on 96 lines. Coravelo keeps company 4 on its own 88-line form.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ContinuousHandOver,
    ::testing::Values(
        HandOverCase{"ContinuoCompany4ToTesselo", ImprimeNotaEntradaKelvanoContinuo, 4, Outcome::SilentAbort, 96,
                     "/*PRG#7783*/"},
        HandOverCase{"VornesaCompany5ToCalmira", ImprimeNotaEntradaKelvanoVornesa, 5, Outcome::SilentAbort, 96,
                     "/*PRG#7921*/"},
        HandOverCase{"RovenaCompany4ToTesselo", ImprimeNotaEntradaKelvanoRovena, 4, Outcome::SilentAbort, 96,
                     "/*PRG#7783*/"},
        HandOverCase{"RovenaCompany5ToCalmira", ImprimeNotaEntradaKelvanoRovena, 5, Outcome::SilentAbort, 96,
                     "/*PRG#7921*/"},
        HandOverCase{"ContinuoCompany3PrintsItsOwnForm", ImprimeNotaEntradaKelvanoContinuo, 3, Outcome::Returned,
                     88, "/*PRG #7955*/"},
        HandOverCase{"CoraveloReadsTheCompanyAndDecidesNothing", ImprimeNotaEntradaCoravelo, 4, Outcome::Returned,
                     88, "/*PRG #7955*/"}),
    [](const ::testing::TestParamInfo<HandOverCase>& info) { return info.param.name; });

// The three layouts share the fixture's printer. Only the first call shows the dialog, and
// printer.Tag is 1 afterwards.
TEST_F(ContinuousHandOver, PrinterDialogShowsOnTheFirstPrintOfAComponentOnly)
{
    source->notes[Key] = referenceNote();
    ImprimeNotaEntradaKelvanoContinuo(nullptr, printer, Key);
    ImprimeNotaEntradaCoravelo(nullptr, printer, Key);
    ImprimeNotaEntradaKelvanoVornesa(nullptr, printer, Key);
    EXPECT_EQ(setupDialog->timesShown(), 1);
    EXPECT_EQ(printed->documents.size(), 3u);
    EXPECT_EQ(printer.Tag, 1);
}

TEST_F(ContinuousHandOver, NoteIsMarkedBeforeThePreviewOpens)
{
    source->notes[Key] = referenceNote();
    // This answer confirms the dialog and sends the document to the preview, where the test then
    // looks for it instead of in printed.
    setupDialog->enqueue({true, true});
    ImprimeNotaEntradaKelvanoContinuo(nullptr, printer, Key);
    ASSERT_EQ(preview->documents.size(), 1u);
    EXPECT_TRUE(source->notes[Key].marked);
    EXPECT_EQ(source->calls.last(), "mark 9001 /*PRG #7955*/");
}

class RovenaRawStream : public LayoutHarness {};

// Replaces the direct device with one that collects bytes, then checks the control codes, the
// character set and the line ends. In the expected start, the escape byte and the character after
// it are separate literals where that character is a hex digit, because "\x1b0" would be read as
// one longer escape.
TEST_F(RovenaRawStream, GoesStraightToThePrinterInCodePage850)
{
    // The callback appends to this variable by reference, so it has to be declared before the
    // device and gathers the bytes of the whole print.
    QByteArray sent;
    printer.setDirectDevice(std::make_shared<orbelan::textprint::RawPrinterDevice>(
        [&](const QByteArray& bytes, const orbelan::textprint::PrintSetup&) { sent += bytes; }));
    FixtureNote note = referenceNote();
    // Needs a letter outside ASCII, because the plain "JOAO" of the reference note would give the
    // same bytes in many character sets.
    note.header->RAZAO_SOCIAL_FORNECEDOR = " 00000123 - JOÃO DA SILVA";
    // One item more than the form holds, which gives two forms and a carry line to look for.
    note.items = plainItems(26);
    source->notes[Key] = note;
    ImprimeNotaEntradaKelvanoRovena(nullptr, printer, Key);

    EXPECT_TRUE(printed->documents.empty()) << "nothing through the print manager";
    // Reset, 8 lines per inch, 88 lines a form, 20 characters per inch.
    EXPECT_TRUE(sent.startsWith(QByteArray("\x1b@\x1b" "0\x1b" "C\x58\x1bM\x0f", 9))) << sent.left(12).toHex().toStdString();
    // One form feed for each of the two forms, including the last.
    EXPECT_EQ(sent.count('\f'), 2);
    EXPECT_TRUE(sent.contains(QByteArray("  00000123 - JO\xc7O DA SILVA"))) << "Ã is byte C7 in code page 850";
    // CR LF directly after the amount also shows that the line is not padded with blanks.
    EXPECT_TRUE(sent.contains("A TRANSPORTAR....           25,00\r\n"));
    const QList<QByteArray> firstForm = sent.left(sent.indexOf('\f')).split('\n');
    EXPECT_EQ(firstForm.size(), 84) << "every line up to the foot number ends with CR LF";
}

} // namespace
