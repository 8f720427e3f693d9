/*
 * The tests run the Lumbera, Lumbera novo and Quilmaro routines for a producer's note and compare
 * what they leave behind: recorded placements, calls to the data source, calls to the entry-note
 * window and messages. The ProducerForms constructor seeds one note, one property and one number
 * sequence; a test changes that state, calls a routine with the window as owner, then reads the
 * recorders. A first print reads the header, takes the lock, reads the printed number again,
 * numbers the note and then reads the items. Expected call lists spell out that order, so
 * reordering steps in a routine fails here even when the page is unchanged.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

#include "entry_note_printing/NoteForm.h"
#include "entry_note_printing/ProducerNumbering.h"
#include "platform/SilentAbort.h"

using namespace orbelan;
using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;

namespace {

// These three values also stand as text inside the expected call lists ("header 9001", "next
// producer number 20", "property 77"), so a new value here needs the same change there.
constexpr double Key = 9001;
constexpr double Company = 20;
constexpr double Property = 77;

// A producer's note of company 20 never printed: client 9020 of the window,
// ALFA with ICMS and IPI rates, BETA without either.
FixtureNote producerNote()
{
    // Fields not set below keep the values of referenceNote(), such as the product codes and the
    // totals that the golden pages expect.
    FixtureNote note = referenceNote();
    NoteHeader& h = *note.header;
    h.NOTA_ENTRADA = 0;
    h.CODIGO_EMPRESA = Company;
    h.CODIGO_CLIENTE = "9020";
    h.RAZAO_SOCIAL_FORNECEDOR = "JOSE DE OLIVEIRA";
    h.CGC_FORNECEDOR = "123.456.789-09";
    h.DATA_EMISSAO = "03/06/2024";
    h.DATA_ENTRADA = "03/06/2024 14:35:00";
    h.ENDERECO_FORNECEDOR = "RUA DAS PALMEIRAS 77";
    h.BAIRRO_FORNECEDOR = "VILA NOVA";
    // Stored without a hyphen on purpose: Quilmaro prints "85900120" as it is, while Lumbera
    // prints "85900-120" when it falls back to this address.
    h.CEP_FORNECEDOR = "85900120";
    h.IE_FORNECEDOR = "9044556677";
    h.FONE_FORNECEDOR = "4532527788";
    note.items[0].ALIQUOTA_IPI = 5;
    note.items[0].VALOR_IPI = 10;
    // An empty rate is not the same as a rate of 0. For this item the Lumbera forms leave blanks
    // before the percent sign, and Quilmaro prints "0%".
    note.items[1].ALIQUOTA_ICMS_empty = true;
    return note;
}

RuralProperty property()
{
    return {Property, "ESTRADA DO CEDRO KM 12", "null", "PR-0451239", "", "TOLEDO", "85919899", "PR"};
}

// GoogleTest builds a new fixture for each test, so a test may change the note, the sequence or
// the window freely without affecting the next one.
class ProducerForms : public LayoutHarness {
protected:
    ProducerForms()
    {
        source->notes[Key] = producerNote();
        source->properties[Property] = property();
        // The sequence holds the last number used, not the next one, so the first print takes 4711
        // + 1 = 4712.
        source->sequences[Company] = 4711;
        window.client = 9020;
        window.property = Property;
    }

    // The placements of a printed page, in order.
    std::vector<Placement> page(std::size_t index) const
    {
        // A missing page, or a document count other than one, gives an empty list. The comparison
        // then fails with a readable difference instead of reading past the end, and a routine
        // that printed two documents cannot pass.
        const auto& documents = printed->documents;
        if (documents.size() != 1 || documents[0].pages.size() <= index)
            return {};
        return sorted(documents[0].pages[index].placements);
    }

    // Counts the pages of the first document, or 0 when nothing was printed. Tests assert this
    // count before they index documents or pages directly.
    std::size_t pages() const { return printed->documents.empty() ? 0 : printed->documents[0].pages.size(); }

    // Texts at a line and column of a page; empty when none.
    QString textAt(std::size_t pageIndex, int line, int column) const
    {
        // The vector returned by page() lives until the loop ends, and the text is returned by
        // value, so no reference to it escapes.
        for (const Placement& p : page(pageIndex)) {
            if (p.line == line && p.column == column)
                return p.text;
        }
        return {};
    }
};

// What Lumbera and Lumbera novo share on a one-form note: header, totals,
// carrier, volumes and footer (Part's map, read by hand).
std::vector<Placement> lumberaCommon()
{
    // Each entry is line, column, text and style, where 0 is no style. The address, city, postal
    // code and state registration come from the property row, but the phone is the note's own. The
    // number 4712 stands twice, in the header and in the footer. The observation stays on one line
    // with two blanks where Quilmaro breaks it in two.
    return {
        {3, 112, "X", 0}, {3, 130, "4712", 0},
        {8, 24, "COMPRA PARA COMERCIALIZAC", 0}, {8, 50, "1.102", 0},
        {11, 24, "9020- JOSE DE OLIVEIRA", 0}, {11, 101, "123.456.789-09", 0}, {11, 126, "03/06/2024", 0},
        {13, 24, "ESTRADA DO CEDRO KM 12", 0}, {13, 109, "85919-899", 0}, {13, 126, "03/06/2024", 0},
        {15, 24, "TOLEDO", 0}, {15, 75, "4532527788", 0}, {15, 92, "PR", 0}, {15, 102, "PR-0451239", 0},
        {15, 126, " 14:35:00", 0},
        {19, 24, "      1", 0}, {19, 33, "ALFA", 0},
        {20, 24, "      2", 0}, {20, 33, "BETA", 0},
        {36, 33, "CONFERIR PESO  NA ENTRADA", 0},
        {41, 24, "         200,00", 0}, {41, 41, "          24,00", 0}, {41, 72, "0,00", 0}, {41, 94, "0,00", 0},
        {41, 105, "             1.234,56", 0},
        {43, 24, "           0,00", 0}, {43, 52, "0,00", 0}, {43, 94, "0,00", 0},
        {43, 105, "             1.234,56", 0},
        {46, 24, "O Mesmo", 0}, {46, 91, "2", 0},
        {50, 30, "12", 0}, {50, 46, "CX", 0}, {50, 102, "  100,000", 0}, {50, 119, "   95,000", 0},
        {53, 78, "CODIGO DO POSTO FISCAL: 521-6", 0}, {64, 124, "4712", 0},
    };
}

std::vector<Placement> lumberaPage()
{
    // The item columns can be appended after the footer because the test sorts both the expected
    // and the printed placements before it compares them.
    std::vector<Placement> page = lumberaCommon();
    // ALFA shows a rate of 12% and BETA a bare percent sign. The padding blanks are part of the
    // expected text, so a change of field width fails even if the digits are right.
    page.insert(page.end(), {{19, 89, "000", 0}, {19, 93, "KG", 0}, {19, 95, "     2,000", 0},
                             {19, 107, "    100,00", 0}, {19, 122, "     200,00", 0}, {19, 133, "  12%", 0},
                             {20, 89, "040", 0}, {20, 93, "UN", 0}, {20, 95, "    10,000", 0},
                             {20, 107, "    103,46", 0}, {20, 122, "   1.034,56", 0}, {20, 133, "    %", 0}});
    return page;
}

std::vector<Placement> lumberaNovoPage()
{
    // Compared with Lumbera, the item columns move left to make room for the IPI rate and value at
    // columns 127 and 129. ALFA has 5% and 10,00; BETA has no rate but still prints a value of
    // 0,00.
    std::vector<Placement> page = lumberaCommon();
    page.insert(page.end(), {{19, 80, "000", 0}, {19, 88, "KG", 0}, {19, 89, "     2,000", 0},
                             {19, 96, "    100,00", 0}, {19, 111, "     200,00", 0}, {19, 123, "12%", 0},
                             {19, 127, " 5%", 0}, {19, 129, "    10,00", 0},
                             {20, 80, "040", 0}, {20, 88, "UN", 0}, {20, 89, "    10,000", 0},
                             {20, 96, "    103,46", 0}, {20, 111, "   1.034,56", 0}, {20, 123, "  %", 0},
                             {20, 127, "  %", 0}, {20, 129, "     0,00", 0}});
    return page;
}

std::vector<Placement> quilmaroPage()
{
    // Quilmaro prints the note's own address, not the property's, and its page does not show the
    // number 4712 although the note receives it. Quantities are three digits without decimals (2
    // becomes "002"), and unit prices have four decimals.
    return {
        {2, 75, "XX", 0}, {7, 1, "COMPRA PARA COMERCIALIZAC", 0}, {7, 33, "1.102", 0},
        {10, 2, "JOSE DE OLIVEIRA", 0}, {10, 63, "123.456.789-09", 0}, {10, 86, "03/06/2024", 0},
        {12, 2, "RUA DAS PALMEIRAS 77", 0}, {12, 48, "VILA NOVA", 0}, {12, 73, "85900120", 0},
        {12, 86, "03/06/2024", 0},
        {14, 2, "CASCAVEL", 0}, {14, 45, "4532527788", 0}, {14, 59, "PR", 0}, {14, 63, "9044556677", 0},
        {22, 1, "    1", 0}, {22, 7, "ALFA", 0}, {22, 48, "000", 0}, {22, 52, "KG", 0}, {22, 55, "   002", 0},
        {22, 65, "  100,0000", 0}, {22, 79, "     200,00", 0}, {22, 91, "   12%", 0},
        {23, 1, "    2", 0}, {23, 7, "BETA", 0}, {23, 48, "040", 0}, {23, 52, "UN", 0}, {23, 55, "   010", 0},
        {23, 65, "  103,4560", 0}, {23, 79, "   1.034,56", 0}, {23, 91, "    0%", 0},
        {28, 20, "CONFERIR PESO", 0}, {29, 20, "NA ENTRADA", 0},
        {42, 8, "      200,00", 0}, {42, 24, "      24,00", 0}, {42, 50, "0,00", 0}, {42, 70, "0,00", 0},
        {42, 80, "        1.234,56", 0},
        {44, 8, "        0,00", 0}, {44, 24, "0,00", 0}, {44, 50, "0,00", 0}, {44, 70, "0,00", 0},
        {44, 80, "        1.234,56", 0},
        {47, 4, "O Mesmo", 0}, {47, 58, "2", 0},
        {51, 10, "12", 0}, {51, 20, "CX", 0}, {51, 72, "    100,000", 0}, {51, 85, "     95,000", 0},
    };
}

// The expected calls are compared as a whole list, so their order and count matter as much as
// their texts.
struct GoldenCase {
    // Becomes the suffix of the test's name, so it must be unique in the suite and hold only
    // letters and digits.
    const char* name;
    Routine routine;
    int lines;
    int columns;
    std::vector<Placement> expected;
    QStringList calls;
};

class ProducerGolden : public ProducerForms, public ::testing::WithParamInterface<GoldenCase> {};

// The first print numbers the note (4711 was the company's last number) and
// prints one form.
TEST_P(ProducerGolden, FirstPrintNumbersAndPrintsOneForm)
{
    GetParam().routine(&window, printer, Key);
    // Stops the test here when there is not exactly one page, since the next lines index the first
    // document. The printer's journal in the failure text shows how far the routine came.
    ASSERT_EQ(pages(), 1u) << printer.journal().join(" | ").toStdString();
    EXPECT_EQ(printed->documents[0].settings.lines, GetParam().lines);
    EXPECT_EQ(printed->documents[0].settings.columns, GetParam().columns);
    EXPECT_EQ(page(0), sorted(GetParam().expected));
    EXPECT_EQ(source->calls, GetParam().calls);
    // The number is set and posted inside the transaction, and the window's cached updates are
    // confirmed only after the commit, so the window does not keep a number that the database
    // refused.
    EXPECT_EQ(window.calls, (QStringList{"start transaction", "edit", "nota_entrada 4712", "post", "commit",
                                         "commit updates"}));
    EXPECT_EQ(window.notaEntrada, 4712);
    EXPECT_TRUE(source->notes[Key].marked);
    EXPECT_FALSE(printer.isOpen());
}

// The "printed number" call after "lock" is a second read: the header was read before the lock and
// may be out of date by then. Quilmaro's calls carry no query tag, which explains the two blanks
// in "header 9001  window", and it reads no property.
INSTANTIATE_TEST_SUITE_P(
    Producer, ProducerGolden,
    ::testing::Values(
        GoldenCase{"Lumbera", ImprimeNotaEntradaLumbera, 68, 137, lumberaPage(),
                   {"property 77 /*PRG# 1688*/", "header 9001 /*PRG# 1688*/ window client 9020 carrier 0", "lock",
                    "printed number 9001 /*PRG# 1688*/", "next producer number 20 /*PRG# 1688*/",
                    "write number 4712 note 9001 company 20 property 77 /*PRG# 1688*/",
                    "items 9001 /*PRG# 1688*/ producer uf PR"}},
        GoldenCase{"LumberaNovo", ImprimeNotaEntradaLumberaNovo, 68, 137, lumberaNovoPage(),
                   {"property 77 /*PRG# 1688*/", "header 9001 /*PRG# 1688*/ window client 9020 carrier 0", "lock",
                    "printed number 9001 /*PRG# 1688*/", "next producer number 20 /*PRG# 1688*/",
                    "write number 4712 note 9001 company 20 property 77 /*PRG# 1688*/",
                    "items 9001 /*PRG# 1688*/ producer state ipi uf PR"}},
        GoldenCase{"Quilmaro", ImprimeNotaEntradaQuilmaro, 66, 166, quilmaroPage(),
                   {"header 9001  window client 9020 carrier 0", "lock", "printed number 9001",
                    "next producer number 20", "write number 4712 note 9001 company 20", "items 9001  producer state uf PR"}}),
    [](const auto& info) { return info.param.name; });

// lastItemLines needs one entry for each page, because the test indexes it with the page number.
struct PagingCase {
    const char* name;
    Routine routine;
    int items;
    std::size_t pages;
    std::vector<int> lastItemLines;     // per page; 0: no item on the page
    int carryToColumn;                  // on every page but the last, under its last item
    int carryFromLine, carryFromColumn; // on every later page that holds items
};

class ProducerPaging : public ProducerForms, public ::testing::WithParamInterface<PagingCase> {};

// Items of value 1 ("ALFA n" on the description column); a full form ends
// with the running total carried, the next one opens with it.
TEST_P(ProducerPaging, ItemsRunOverFormsWithCarryLines)
{
    const PagingCase& c = GetParam();
    // Only the items are replaced. The totals in the header stay those of the reference note, so
    // the printed total does not match the sum of these items.
    source->notes[Key].items = plainItems(c.items);
    c.routine(&window, printer, Key);
    ASSERT_EQ(pages(), c.pages);
    // The routines differ in the column of the description. Together with the "ALFA" prefix it
    // tells an item line from other texts in the same column.
    const int descriptionColumn = c.routine == ImprimeNotaEntradaQuilmaro ? 7 : 33;
    int printedItems = 0;
    for (std::size_t p = 0; p < c.pages; ++p) {
        int last = 0;
        for (const Placement& placement : page(p)) {
            if (placement.column == descriptionColumn && placement.text.startsWith("ALFA")) {
                last = std::max(last, placement.line);
                ++printedItems;
            }
        }
        EXPECT_EQ(last, c.lastItemLines[p]) << "page " << p + 1;
        const bool lastPage = p + 1 == c.pages;
        EXPECT_EQ(textAt(p, last + 1, c.carryToColumn).startsWith("A TRANSPORTAR....    "), !lastPage)
            << "page " << p + 1;
        // A last form without items has no opening carry line to check, as with 37 items on
        // Lumbera novo.
        if (p > 0 && last > 0) {
            EXPECT_TRUE(textAt(p, c.carryFromLine, c.carryFromColumn).startsWith("DE TRANSPORTE .....  "))
                << "page " << p + 1;
        }
    }
    // The count over all forms catches an item lost or printed twice at a page break, which the
    // last line of each page alone would not show.
    EXPECT_EQ(printedItems, c.items);
}

INSTANTIATE_TEST_SUITE_P(
    Producer, ProducerPaging,
    ::testing::Values(
        PagingCase{"Lumbera19", ImprimeNotaEntradaLumbera, 19, 1, {37}, 32, 19, 32},
        PagingCase{"Lumbera20", ImprimeNotaEntradaLumbera, 20, 1, {38}, 32, 19, 32},
        PagingCase{"Lumbera21", ImprimeNotaEntradaLumbera, 21, 2, {37, 21}, 32, 19, 32},
        PagingCase{"LumberaNovo37", ImprimeNotaEntradaLumberaNovo, 37, 3, {37, 37, 0}, 32, 19, 32},
        PagingCase{"LumberaNovo40", ImprimeNotaEntradaLumberaNovo, 40, 3, {37, 37, 22}, 32, 19, 32},
        // The original ran out of forms from 199 items; every break starts a new form.
        PagingCase{"Lumbera200", ImprimeNotaEntradaLumbera, 200, 12, {37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 37, 20},
                   32, 19, 32},
        PagingCase{"Quilmaro13", ImprimeNotaEntradaQuilmaro, 13, 1, {34}, 28, 23, 1},
        PagingCase{"Quilmaro14", ImprimeNotaEntradaQuilmaro, 14, 1, {35}, 28, 23, 1},
        PagingCase{"Quilmaro15", ImprimeNotaEntradaQuilmaro, 15, 2, {35, 24}, 28, 23, 1},
        PagingCase{"Quilmaro27", ImprimeNotaEntradaQuilmaro, 27, 3, {35, 36, 0}, 28, 23, 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(ProducerForms, AFullFormMasksItsTotalsAndTheLastHoldsThem)
{
    // With 21 items of value 1, the first form carries 19,00 and the second holds the last two
    // items.
    source->notes[Key].items = plainItems(21);
    ImprimeNotaEntradaLumbera(&window, printer, Key);
    ASSERT_EQ(pages(), 2u);
    EXPECT_EQ(textAt(0, 38, 32), "A TRANSPORTAR....    19,00");
    // This text and the asterisks mark a form that is not the last; the real totals stand on the
    // last form alone.
    EXPECT_EQ(textAt(0, 50, 64), "DIVERSAS");
    EXPECT_EQ(textAt(0, 41, 24), "******");
    EXPECT_EQ(textAt(0, 64, 124), "4712");
    EXPECT_EQ(textAt(1, 19, 32), "DE TRANSPORTE .....  19,00");
    EXPECT_EQ(textAt(1, 50, 64), "");
    EXPECT_EQ(textAt(1, 41, 105), "             1.234,56");
    EXPECT_EQ(textAt(1, 13, 109), "85919-899"); // the same postal code on every form
    EXPECT_EQ(textAt(0, 13, 109), "85919-899");
}

// "DE TRANSPORTE" waits for a running total that is not 0.
TEST_F(ProducerForms, CarryLineWaitsForATotalThatIsNotZero)
{
    std::vector<NoteItem> items = plainItems(22);
    for (int i = 0; i < 19; ++i)
        items[i].VALOR_TOTAL = 0;
    items[19].VALOR_TOTAL = 3;
    source->notes[Key].items = items;
    ImprimeNotaEntradaLumbera(&window, printer, Key);
    ASSERT_EQ(pages(), 2u);
    EXPECT_EQ(textAt(0, 38, 32), "A TRANSPORTAR....    0,00");
    EXPECT_EQ(textAt(1, 19, 33), "ALFA 20");
    EXPECT_EQ(textAt(1, 20, 32), "DE TRANSPORTE .....  3,00");
    EXPECT_EQ(textAt(1, 21, 33), "ALFA 21");
}

TEST_F(ProducerForms, ReprintShowsTheStoredNumberAndWritesNothing)
{
    // This mark makes the print a reprint: the stored number is used, and neither the lock nor the
    // window's transaction is touched.
    source->notes[Key].header->USO_INTERNO = "I";
    // The forms show at most the last six digits, so 1000001 prints as "000001", while 4712 prints
    // without leading zeros.
    source->notes[Key].header->NOTA_ENTRADA = 1000001;
    ImprimeNotaEntradaLumberaNovo(&window, printer, Key);
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_FALSE(source->calls.contains("lock"));
    EXPECT_EQ(textAt(0, 3, 130), "000001");
    EXPECT_EQ(textAt(0, 64, 124), "000001");
}

// Another workstation numbered the note between the read of its header and
// the lock: the print is a reprint of that number, and nothing is written.
TEST_F(ProducerForms, NoteNumberedWhileWaitingForTheLockIsAReprint)
{
    // The other workstation's number equals the one this print would have taken (4711 + 1), so the
    // page alone cannot tell the two paths apart. The call lists and the unchanged sequence do.
    source->numberedElsewhere[Key] = 4712;
    ImprimeNotaEntradaLumberaNovo(&window, printer, Key);
    EXPECT_EQ(window.calls, (QStringList{"start transaction", "commit"})) << "the lock is released";
    // The filter would also catch "next producer number" and "write number", so a single match
    // proves that the second read ended the numbering.
    EXPECT_EQ(source->calls.filter("number"), QStringList{"printed number 9001 /*PRG# 1688*/"});
    EXPECT_EQ(source->sequences[Company], 4711);
    EXPECT_FALSE(window.notaEntrada);
    EXPECT_EQ(textAt(0, 3, 130), "4712");
    EXPECT_EQ(textAt(0, 64, 124), "4712");
}

// The host's own open transaction is the numbering's, and its commit.
TEST_F(ProducerForms, NumberingJoinsTheHostsTransactionAndAnEditInProgress)
{
    // Neither "start transaction" nor "edit" is expected, because both states are already open;
    // the post and the commit still follow.
    window.transaction = true;
    window.editing = true;
    ImprimeNotaEntradaQuilmaro(&window, printer, Key);
    EXPECT_EQ(window.calls, (QStringList{"nota_entrada 4712", "post", "commit", "commit updates"}));
}

TEST_F(ProducerForms, ALumberaNoteWithoutPropertyRowKeepsTheClientsAddress)
{
    // With property 0 the write call names no property, and the address falls back to the note's,
    // including the district, which the property page leaves out.
    window.property = 0;
    ImprimeNotaEntradaLumbera(&window, printer, Key);
    EXPECT_TRUE(source->calls.contains("write number 4712 note 9001 company 20 /*PRG# 1688*/"));
    EXPECT_EQ(textAt(0, 13, 24), "RUA DAS PALMEIRAS 77");
    EXPECT_EQ(textAt(0, 13, 81), "VILA NOVA");
    EXPECT_EQ(textAt(0, 13, 109), "85900-120");
}

TEST(ProducerNumber, SkipsNumbersEndingInSixZeros)
{
    // A number ending in six zeros would show as "000000" on forms that print six digits, so it
    // moves up by one: 1000000 becomes 1000001. Neighbours such as 999999 stay as they are.
    const std::pair<double, double> cases[] = {
        {999999, 999999}, {1000000, 1000001}, {2000000, 2000001}, {1000001, 1000001}, {4712, 4712}};
    // Exact comparison of doubles is fine here, since whole numbers of this size have no rounding.
    for (const auto& [next, number] : cases)
        EXPECT_EQ(skipSixZeros(next), number) << next;
}

struct RefusalCase {
    const char* name;
    Routine routine;
};

class ProducerEndPaths : public ProducerForms, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ProducerEndPaths, CompanyWithoutSequenceIsRefusedAndNothingIsNumbered)
{
    // The missing sequence shows up after the transaction has started but before the window is
    // edited. The rollback therefore follows directly, and the exception is the silent one because
    // the message was already shown.
    source->sequences.clear();
    EXPECT_THROW(GetParam().routine(&window, printer, Key), SilentAbort);
    EXPECT_EQ(messages->shownTexts(), QStringList{"Atenção! A empresa 20 não tem sequência de notas cadastrada: a nota "
                                                  "não foi numerada nem impressa. Por favor verifique!"});
    EXPECT_EQ(window.calls, (QStringList{"start transaction", "rollback", "cancel updates"}));
    EXPECT_FALSE(source->notes[Key].marked);
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_FALSE(printer.isOpen());
}

TEST_P(ProducerEndPaths, FailedNumberingRollsBackAndAbandonsTheReport)
{
    // The failure comes after the post, so the window has already received 4712. Rolling back and
    // cancelling the updates must take it out again, which the empty notaEntrada checks.
    source->numberingFails = true;
    EXPECT_THROW(GetParam().routine(&window, printer, Key), std::runtime_error);
    EXPECT_EQ(window.calls,
              (QStringList{"start transaction", "edit", "nota_entrada 4712", "post", "rollback", "cancel updates"}));
    EXPECT_FALSE(window.notaEntrada);
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_FALSE(printer.isOpen());
    // "Abortar" as the last entry means that the open report was thrown away rather than closed,
    // since closing would print it.
    EXPECT_EQ(printer.journal().last(), "Abortar");
}

TEST_P(ProducerEndPaths, ErrorAfterTheNumberAbandonsTheReportAndKeepsTheNumber)
{
    // The items are read after the numbering has been committed. An error there loses the paper
    // but not the number, so the note stays marked.
    source->notes[Key].itemsFail = true;
    EXPECT_THROW(GetParam().routine(&window, printer, Key), std::runtime_error);
    EXPECT_TRUE(source->notes[Key].marked);
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_EQ(printer.journal().last(), "Abortar");
}

TEST_P(ProducerEndPaths, OwnerMustBeTheEntryNoteWindow)
{
    // A plain QObject is not the window the routine needs. The owner is checked before the first
    // query and before the printer is opened, so both logs stay empty.
    QObject other;
    EXPECT_THROW(GetParam().routine(&other, printer, Key), std::invalid_argument);
    EXPECT_TRUE(source->calls.isEmpty());
    EXPECT_TRUE(printer.journal().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Producer, ProducerEndPaths,
                         ::testing::Values(RefusalCase{"Lumbera", ImprimeNotaEntradaLumbera},
                                           RefusalCase{"LumberaNovo", ImprimeNotaEntradaLumberaNovo},
                                           RefusalCase{"Quilmaro", ImprimeNotaEntradaQuilmaro}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ProducerForms, LumberaWithoutHeaderRowOpensAndClosesAnEmptyReport)
{
    // Lumbera treats a missing header as an empty report: no message, no exception, no number.
    // Quilmaro reports the same case as an error.
    source->notes[Key].header.reset();
    ImprimeNotaEntradaLumbera(&window, printer, Key);
    EXPECT_TRUE(messages->shownTexts().isEmpty());
    EXPECT_FALSE(source->calls.contains("lock"));
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_FALSE(printer.isOpen());
    EXPECT_EQ(pages(), 0u);
}

TEST_F(ProducerForms, QuilmaroWithoutHeaderRowIsReported)
{
    source->notes[Key].header.reset();
    EXPECT_THROW(ImprimeNotaEntradaQuilmaro(&window, printer, Key), SilentAbort);
    EXPECT_EQ(messages->shownTexts(), QStringList{NoteNotFound});
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_FALSE(printer.isOpen());
}

// Quilmaro asks for the printer on every print, before the number; a
// cancel numbers and prints nothing, and Tag stays as it was.
TEST_F(ProducerForms, QuilmaroCancelledDialogNumbersNothing)
{
    // Queues one cancelled answer. The second print in this test finds the queue used up and gets
    // a confirmed dialog.
    setupDialog->enqueue({false, std::nullopt});
    EXPECT_THROW(ImprimeNotaEntradaQuilmaro(&window, printer, Key), SilentAbort);
    EXPECT_FALSE(source->calls.contains("lock"));
    EXPECT_TRUE(window.calls.isEmpty());
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_EQ(printer.Tag, 0);

    ImprimeNotaEntradaQuilmaro(&window, printer, Key);
    // Two entries, one from the cancelled and one from the confirmed print: because Tag stays 0,
    // the dialog is not remembered as already shown.
    EXPECT_EQ(printer.journal().filter("Setup").size(), 2);
    EXPECT_EQ(pages(), 1u);
    EXPECT_EQ(printer.Tag, 0);
}

TEST_F(ProducerForms, LumberaNeverAsksForThePrinter)
{
    ImprimeNotaEntradaLumbera(&window, printer, Key);
    EXPECT_TRUE(printer.journal().filter("Setup").isEmpty());
}

TEST_F(ProducerForms, QuilmaroObservationLinesFollowThePageCount)
{
    source->notes[Key].items = plainItems(15);
    source->notes[Key].header->OBSERVACOES = "UM\r\nDOIS\n\nQUATRO";
    ImprimeNotaEntradaQuilmaro(&window, printer, Key);
    ASSERT_EQ(pages(), 2u);
    EXPECT_EQ(textAt(1, 29, 20), "UM");
    EXPECT_EQ(textAt(1, 30, 20), "DOIS");
    EXPECT_EQ(textAt(1, 32, 20), "QUATRO");
}

TEST_F(ProducerForms, LumberaObservationsOnThreeLinesAsStored)
{
    // The text is cut every 80 characters. The third piece is 78 letters and two blanks, which are
    // dropped; "DDDD" starts at character 241, past the third line.
    source->notes[Key].header->OBSERVACOES = QString(80, 'A') + QString(80, 'B') + QString(78, 'C') + "  " + "DDDD";
    ImprimeNotaEntradaLumbera(&window, printer, Key);
    EXPECT_EQ(textAt(0, 36, 33), QString(80, 'A'));
    EXPECT_EQ(textAt(0, 37, 33), QString(80, 'B'));
    EXPECT_EQ(textAt(0, 38, 33), QString(78, 'C'));
}

} // namespace
