/*
 * Checks what the layouts do at the edges of their forms, where text is cut, wrapped, dropped or
 * refused. A test stores a FixtureNote in source under Key and runs a printing routine, which
 * receives only that key, so the note has to be stored before the call. The tests on LayoutEdges
 * then compare lines and columns on the first recorded page. BodyLimit instead runs a table of
 * cases through one test and asks only whether the note was printed and marked or refused with
 * SilentAbort.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

#include "platform/SilentAbort.h"
#include "tests/support/DecimalLiteral.h"

using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;

namespace {

// A double because Routine takes the note's key as one; the same value indexes source->notes.
constexpr double Key = 9001;

class LayoutEdges : public LayoutHarness {
protected:
    // The placements of the printed page that stand in the given columns.
    std::vector<Placement> printedAt(Routine routine, const FixtureNote& note, std::initializer_list<int> columns)
    {
        // The note is copied into the source, so a test may go on changing its own note between
        // two calls.
        source->notes[Key] = note;
        routine(nullptr, printer, Key);
        std::vector<Placement> found;
        // Only the first page of the first document is read, so a test that calls printedAt twice
        // must clear printed->documents in between. If nothing was printed, at(0) throws and the
        // test fails.
        for (const Placement& p : printed->documents.at(0).pages.at(0).placements) {
            if (std::find(columns.begin(), columns.end(), p.column) != columns.end())
                found.push_back(p);
        }
        return sorted(found);
    }

    // Builds titles numbered from 1, each worth 1234.56. With the default pattern the third is
    // "123/3", dated "10/03/2024". The literal 0 before the day or month digit keeps dates well
    // formed only up to a count of 9.
    static std::vector<PayableTitle> titles(int count, const QString& number = "123/%1")
    {
        std::vector<PayableTitle> list;
        for (int i = 1; i <= count; ++i)
            list.push_back({number.arg(i), QStringLiteral("10/0%1/2024").arg(i), 1234.56_dec});
        return list;
    }
};

TEST_F(LayoutEdges, KelvanoTitlesStartOnTheLineOfTheLastWordsChunk)
{
    FixtureNote note = referenceNote();
    note.header->VALOR_TOTAL = 1234567.89_dec; // words of 104 characters: two chunks
    note.titles = titles(4);
    // Column 14 holds the amount in words and column 101 the title numbers. Sorting by line and
    // then column puts the second chunk at 28,14 ahead of the first title at 28,101, which fixes
    // the indexes used below.
    const auto placed = printedAt(ImprimeNotaEntradaKelvano, note, {14, 101});
    ASSERT_EQ(placed.size(), 5u);
    EXPECT_EQ(placed[0].line, 27);
    EXPECT_EQ(placed[0].text.size(), 80);
    EXPECT_EQ(placed[1].line, 28);
    EXPECT_EQ(placed[1].column, 14);
    EXPECT_EQ(placed[0].text + placed[1].text,
              "UM MILHAO, DUZENTOS E TRINTA E QUATRO MIL, QUINHENTOS E SESSENTA E SETE REAIS E OITENTA E NOVE CENTAVOS");
    EXPECT_EQ(placed[2].line, 28); // three titles on 28, 29, 30; the fourth is not printed
    EXPECT_EQ(placed[3].line, 29);
    EXPECT_EQ(placed[4].line, 30);
    EXPECT_EQ(placed[4].text, "123/3");
}

TEST_F(LayoutEdges, KelvanoWithoutTitlesOrItemsPutsTheObservationsFromLine33)
{
    FixtureNote note = referenceNote();
    note.titles.clear();
    note.items.clear();
    note.header->OBSERVACOES = QString(100, 'O');
    // Column 101 is read along with column 11 so that a title printed in spite of the empty list
    // would raise the count above 2.
    auto placed = printedAt(ImprimeNotaEntradaKelvano, note, {11, 101});
    std::erase_if(placed, [](const Placement& p) { return p.line >= 56; }); // the volumes
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].line, 33);
    // The 100 characters split into 80 and 20, on consecutive lines.
    EXPECT_EQ(placed[0].text.size(), 80);
    EXPECT_EQ(placed[1].line, 34);
    EXPECT_EQ(placed[1].text.size(), 20);
}

TEST_F(LayoutEdges, BranchFormsFillTheirTitleBoxes)
{
    FixtureNote note = referenceNote();
    note.titles = titles(6);
    // Six titles are offered and five are expected, so the sixth is dropped without refusing the
    // note.
    const auto tesselo = printedAt(ImprimeNotaEntradaKelvanoTesselo, note, {12, 79});
    ASSERT_EQ(tesselo.size(), 5u);
    EXPECT_EQ(tesselo[4].line, 19);
    EXPECT_EQ(tesselo[4].column, 79);
    EXPECT_EQ(tesselo[4].text, "123/5");

    // Without this, printedAt would read the Tesselo document again, since it looks at
    // documents.at(0).
    printed->documents.clear();
    note.titles = titles(5);
    const auto calmira = printedAt(ImprimeNotaEntradaKelvanoCalmira, note, {12, 79});
    ASSERT_EQ(calmira.size(), 4u);
    EXPECT_EQ(calmira.back().line, 18);
}

TEST_F(LayoutEdges, ZandoraTitlesFlowAlongTheLines)
{
    FixtureNote note = referenceNote();
    note.titles = titles(4, "NF12345%1"); // 30 characters each
    const auto placed = printedAt(ImprimeNotaEntradaZandora, note, {1, 41, 81});
    std::vector<std::pair<int, int>> titlePositions;
    for (const Placement& p : placed) {
        // Other text may share these columns; the NF prefix, given to the titles above, picks them
        // out.
        if (p.text.startsWith("NF"))
            titlePositions.emplace_back(p.line, p.column);
    }
    EXPECT_EQ(titlePositions, (std::vector<std::pair<int, int>>{{18, 1}, {18, 41}, {18, 81}, {19, 1}}));
}

TEST_F(LayoutEdges, ItemValuesPrintOnlyWhenPositive)
{
    FixtureNote note = referenceNote();
    NoteItem item;
    item.CODIGO_MATERIAL = "7";
    item.DESCRICAO = "DESCRICAO PROPRIA DO ITEM COM MAIS DE QUARENTA LETRAS";
    item.UNIDADE_ENTRADA = "PC";
    item.QUANTIDADE_UND = 0;
    item.VALOR_UNITARIO = -3;
    item.VALOR_TOTAL = 0;
    item.ALIQUOTA_ICMS = -1;
    note.items = {item};
    source->notes[Key] = note;
    ImprimeNotaEntradaKelvano(nullptr, printer, Key);
    std::vector<Placement> line33;
    for (const Placement& p : printed->documents.at(0).pages.at(0).placements) {
        if (p.line == 33)
            line33.push_back(p);
    }
    // The list is not sorted, so this also fixes the order of printing: code, description, unit.
    // The description is cut after 40 characters, in the middle of QUARENTA.
    EXPECT_EQ(line33, (std::vector<Placement>{{33, 1, "7", 0},
                                              {33, 11, "DESCRICAO PROPRIA DO ITEM COM MAIS DE QU", 0},
                                              {33, 84, "PC", 0}}));
}

// One row of the limit table: the routine to run, the size of the note's body, and whether the
// note should be printed. The name becomes part of the test's name.
struct LimitCase {
    const char* name;
    Routine routine;
    int items;
    int observationCharacters;
    bool prints;
};

class BodyLimit : public LayoutHarness, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(BodyLimit, CountsItemsAndObservationChunks)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(GetParam().items);
    note.header->OBSERVACOES = QString(GetParam().observationCharacters, 'O');
    source->notes[Key] = note;
    bool aborted = false;
    // A refusal arrives as SilentAbort. Another exception type is not caught here and fails the
    // test, so it cannot pass for a refusal.
    try {
        GetParam().routine(&window, printer, Key);
    } catch (const orbelan::SilentAbort&) {
        aborted = true;
    }
    EXPECT_EQ(!aborted, GetParam().prints);
    // The mark is read from the copy held by the source, as the local note is not the one the
    // routine works on.
    EXPECT_EQ(source->notes[Key].marked, GetParam().prints);
    // Some layouts print to the device and others to the preview, so both are added up: exactly
    // one document when the note fits, none when it is refused.
    EXPECT_EQ(printed->documents.size() + preview->documents.size(), GetParam().prints ? 1u : 0u);
}

// Where observations count, each chunk takes a line like an item. Kelvano cuts at 80, so 18 items
// and 100 characters make 18 + 2 = 20 and print, while 19 items and 170 characters make 19 + 3 =
// 22 and are refused. For Zandora 400 characters count as three chunks, and 10 + 3 = 13 still
// fits. The last argument names the cases; gtest needs these names unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BodyLimit,
    ::testing::Values(LimitCase{"KelvanoEighteenItemsTwoChunks", ImprimeNotaEntradaKelvano, 18, 100, true},
                      LimitCase{"KelvanoNineteenItemsThreeChunks", ImprimeNotaEntradaKelvano, 19, 170, false},
                      LimitCase{"TesseloEighteenItemsTwoChunks", ImprimeNotaEntradaKelvanoTesselo, 18, 200, true},
                      LimitCase{"TesseloNineteenItemsTwoChunks", ImprimeNotaEntradaKelvanoTesselo, 19, 200, false},
                      LimitCase{"CalmiraTwentyItems", ImprimeNotaEntradaKelvanoCalmira, 20, 0, true},
                      LimitCase{"CalmiraTwentyOneItems", ImprimeNotaEntradaKelvanoCalmira, 21, 0, false},
                      LimitCase{"ZandoraThirteenItems", ImprimeNotaEntradaZandora, 13, 0, true},
                      LimitCase{"ZandoraTwelveItemsTwoChunks", ImprimeNotaEntradaZandora, 12, 90, false},
                      LimitCase{"ObservationsBeyondThreeChunksDoNotCount", ImprimeNotaEntradaZandora, 10, 400, true},
                      LimitCase{"SovrakTwentyItems", ImprimeNotaEntradaSovrak, 20, 0, true},
                      LimitCase{"SovrakTwentyItemsOneChunk", ImprimeNotaEntradaSovrak, 20, 1, false},
                      LimitCase{"TessaroEighteenItemsTwoChunks", ImprimeNotaEntradaTessaro, 18, 266, true},
                      LimitCase{"TessaroTwentyItemsOneChunk", ImprimeNotaEntradaTessaro, 20, 1, false},
                      LimitCase{"DornelTwentyItems", ImprimeNotaEntradaDornel, 20, 0, true},
                      LimitCase{"DornelNineteenItemsTwoChunks", ImprimeNotaEntradaDornel, 19, 134, false},
                      LimitCase{"MaruvelThirteenItemsObservationsDoNotCount", ImprimeNotaEntradaMaruvel, 13, 240, true},
                      LimitCase{"MaruvelFourteenItems", ImprimeNotaEntradaMaruvel, 14, 0, false},
                      LimitCase{"VesputaThirteenItemsObservationsDoNotCount", ImprimeNotaEntradaVesputa, 13, 240, true},
                      LimitCase{"VesputaFourteenItems", ImprimeNotaEntradaVesputa, 14, 0, false},
                      LimitCase{"BrindolElevenItems", ImprimeNotaEntradaBrindol, 11, 0, true},
                      LimitCase{"BrindolTwelveItems", ImprimeNotaEntradaBrindol, 12, 0, false},
                      LimitCase{"PalvrinTwentyItemsObservationsDoNotCount", ImprimeNotaEntradaPalvrin, 20, 400, true},
                      LimitCase{"PalvrinTwentyOneItems", ImprimeNotaEntradaPalvrin, 21, 0, false}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

} // namespace
