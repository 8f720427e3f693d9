/*
 * Prints entry notes through ImprimeNotaEntradaPinwella and checks which text lands on which line
 * and column of each form. Every test puts a note into the harness's in-memory source, runs the
 * print, and then reads back three records: the pages shown by the preview, the queries the source
 * received and the printer's journal. The larger tests compare a complete page or boil each page
 * down to one summary line, so that the split of products and services over several forms can be
 * stated as text. The remaining tests cover long numbers, observations, values that are not
 * positive, notes without services and the failure paths. A note has to be in the source before
 * the print call, because the print receives just its key.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

#include "entry_note_printing/NoteForm.h"
#include "platform/SilentAbort.h"
#include "tests/support/DecimalLiteral.h"

using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;
using orbelan::textprint::LinesPerInch;
using orbelan::textprint::PageSettings;
using orbelan::textprint::Pitch;
using orbelan::textprint::renderPage;
using orbelan::textprint::TextPage;

namespace {

// The note's key in the source. It comes back as the text 9001 in the expected query strings, so
// changing it means changing those too.
constexpr double Key = 9001;

// Products and services share this type, so one builder serves both. For services the tests leave
// the tax code empty and the rate zero.
NoteItem item(const QString& code, const QString& description, const QString& cst, const QString& unit,
              const orbelan::db::Decimal& quantity, const orbelan::db::Decimal& unitValue, const orbelan::db::Decimal& total,
              const orbelan::db::Decimal& rate)
{
    NoteItem i;
    i.CODIGO_MATERIAL = code;
    i.DESCRICAO = description;
    i.CODIGO_SITUACAO_TRIBUTARIA = cst;
    i.UNIDADE_ENTRADA = unit;
    i.QUANTIDADE_UND = quantity;
    i.VALOR_UNITARIO = unitValue;
    i.VALOR_TOTAL = total;
    i.ALIQUOTA_ICMS = rate;
    return i;
}

// Services SERVICO 1, SERVICO 2, ... of quantity 1 and value 2.
std::vector<NoteItem> plainServices(int count)
{
    // A value of 2 for each service makes the carried amount twice the number of services printed
    // so far: after 13 services the carry line reads 26,00.
    std::vector<NoteItem> services;
    for (int i = 1; i <= count; ++i)
        services.push_back(item(QString::number(100 + i), QStringLiteral("SERVICO %1").arg(i), "", "UN", 1, 2, 2, 0));
    return services;
}

// Adds a one-call print to the harness, for tests whose note needs no change between storing and
// printing. Tests that expect an exception or set failure flags store the note and call the print
// themselves.
class Pinwella : public LayoutHarness {
protected:
    // The pages the preview showed.
    const std::vector<TextPage>& print(const FixtureNote& note)
    {
        // The result is a reference into the preview's first document, so it stays usable as long
        // as that list is left alone. A second call in the same test would still return the first
        // document's pages. If the preview received nothing, at(0) throws and the test fails
        // there.
        source->notes[Key] = note;
        ImprimeNotaEntradaPinwella(nullptr, printer, Key);
        return preview->documents.at(0).pages;
    }
};

// Pins down a complete single form: carrier block, three products, two services, ISS and totals.
// Most other tests look at a part of the page and rely on this one for exact columns and padding.
TEST_F(Pinwella, ProductsAndServicesOfOneFormPrintAsTheFormExpects)
{
    FixtureNote note = referenceNote();
    NoteHeader& header = *note.header;
    header.RAZAO_SOCIAL_TRANSPORTADORA = "TRANSPORTES OESTE";
    header.CGC_TRANSPORTADORA = "11222333000144";
    header.IE_TRANSPORTADORA = "4455667788";
    header.ENDERECO_TRANSPORTADORA = "RODOVIA BR 277 KM 5";
    header.CIDADE_TRANSPORTADORA = "CASCAVEL";
    header.UF_TRANSPORTADORA = "PR";
    // The values are picked for their edge cases. 103.456 must round to 103,46, the rate 7.5
    // prints as 8, BETA's zero rate leaves column 95 empty, and GAMA's description is cut after 28
    // characters.
    note.items = {item("1", "ALFA", "000", "KG", 2, 100, 200, 12), item("2", "BETA", "010", "UN", 10, 103.456_dec, 1034.56_dec, 0),
                  item("12345", "GAMA COM DESCRICAO MAIS LONGA QUE VINTE E OITO", "000", "CX", 1.5_dec, 1234.56_dec, 1851.84_dec, 7.5_dec)};
    note.services = {item("900", "FRETE INTERNO", "", "UN", 1, 150, 150, 0),
                     item("901", "ANALISE LABORATORIAL", "", "UN", 2, 0, 80, 0)};
    note.iss = 11.5_dec;

    const auto& pages = print(note);

    ASSERT_EQ(pages.size(), 1u);
    // These settings are checked by themselves and then used to render both the actual and the
    // expected page, so a difference between the renderings can come from the placements alone.
    const PageSettings settings{88, 166, LinesPerInch::Oito, Pitch::S12cpp};
    EXPECT_EQ(preview->documents[0].settings, settings);
    const std::vector<Placement> expected = {
        {4, 74, "XX", 0}, {3, 86, "000123", 0},
        {11, 1, "COMPRA PARA COMERCIALIZACAO", 0}, {11, 33, "1.102", 0},
        {14, 2, " 00000123 - JOAO DA SILVA", 0}, {14, 63, "12.345.678/0001-90", 0}, {14, 86, "14/03/2024", 0},
        {16, 2, "RUA A 10", 0}, {16, 49, "CENTRO", 0}, {16, 73, "85800000", 0}, {16, 86, "15/03/2024", 0},
        {18, 2, "CASCAVEL", 0}, {18, 45, "4532221000", 0}, {18, 59, "PR", 0}, {18, 63, "9012345678", 0},
        {26, 1, "    1", 0}, {26, 11, "ALFA", 0}, {26, 57, "000", 0}, {26, 62, "KG", 0}, {26, 65, "   2,00", 0},
        {26, 74, " 100,00", 0}, {26, 84, "    200,00", 0}, {26, 95, "12", 0},
        {27, 1, "    2", 0}, {27, 11, "BETA", 0}, {27, 57, "010", 0}, {27, 62, "UN", 0}, {27, 65, "  10,00", 0},
        {27, 74, " 103,46", 0}, {27, 84, "  1.034,56", 0},
        {28, 1, "12345", 0}, {28, 11, "GAMA COM DESCRICAO MAIS LONG", 0}, {28, 57, "000", 0}, {28, 62, "CX", 0},
        {28, 65, "   1,50", 0}, {28, 74, "1.234,56", 0}, {28, 84, "  1.851,84", 0}, {28, 95, "8", 0},
        {29, 2, "CONFERIR PESO", 0}, {30, 2, "NA ENTRADA", 0},
        {42, 5, "FRETE INTERNO", 0}, {42, 50, "   1,00", 0}, {42, 65, " 150,00", 0}, {42, 74, "    150,00", 0},
        {43, 5, "ANALISE LABORATORIAL", 0}, {43, 50, "   2,00", 0}, {43, 74, "     80,00", 0},
        {48, 84, "     11,50", 0}, {53, 84, "    230,00", 0},
        {58, 8, "200,00", 0}, {58, 24, "24,00", 0}, {58, 50, "0,00", 0}, {58, 70, "0,00", 0}, {58, 82, "  1.234,56", 0},
        {60, 8, "0,00", 0}, {60, 24, "0,00", 0}, {60, 70, "0,00", 0}, {60, 82, "  1.234,56", 0},
        {63, 4, "TRANSPORTES OESTE", 0}, {63, 56, "2", 0}, {63, 75, "11.222.333/0001-44", 0},
        {65, 4, "RODOVIA BR 277 KM 5", 0}, {65, 48, "CASCAVEL", 0}, {65, 70, "PR", 0}, {65, 75, "4455667788", 0},
        {67, 10, "12", 0}, {67, 20, "CX", 0}, {67, 72, "    100,00", 0}, {67, 85, "     95,00", 0},
        {84, 87, "000123", 0},
    };
    TextPage page;
    page.placements = expected;
    // The rendered comparison shows a difference as it would look on the form. The comparison of
    // sorted lists below it is stricter about how the text was split into placements, but ignores
    // the order in which they were made.
    EXPECT_EQ(renderPage(pages[0], settings), renderPage(page, settings));
    EXPECT_EQ(sorted(pages[0].placements), sorted(expected));
    // The order matters here: the mark comes last, after everything the form needs has been read.
    EXPECT_EQ(source->calls,
              (QStringList{"header 9001 /*PRG #8153*/ supplier", "products 9001 /*PRG #8153*/",
                           "services 9001 /*PRG #8153*/", "iss 9001 /*PRG #8153*/",
                           "services total 9001 /*PRG #8153*/", "mark 9001 /*PRG #8153*/"}));
}

// What a page holds, in one line: carry lines that open it ("from LINE
// AMOUNT"), product and service numbers with their lines, carry lines that
// end it ("to LINE AMOUNT"), asterisk masks, the services' totals, the note's
// totals and the stub number.
QString summary(const TextPage& page)
{
    // The line is kept next to the number so that the summary can show where a block begins and
    // ends, not just what it contains.
    std::vector<std::pair<int, int>> products, services; // number, line
    QStringList from, to;
    bool masks = false, serviceMasks = false, serviceTotals = false, totals = false;
    QString stub;
    for (const Placement& p : page.placements) {
        const QString& text = p.text;
        if (p.column == 1 && p.line >= 26)
            products.emplace_back(text.trimmed().toInt(), p.line);
        else if (p.column == 5 && text.startsWith("SERVICO "))
            services.emplace_back(text.mid(8).toInt(), p.line);
        else if (p.column == 2 && text.startsWith("DE TRANSPORTE ..... "))
            from << QStringLiteral("from %1 %2").arg(p.line).arg(text.mid(20));
        else if (p.column == 28 && text.startsWith("A TRANSPORTAR....    "))
            to << QStringLiteral("to %1 %2").arg(p.line).arg(text.mid(21));
        else if (p.column == 86 && (p.line == 48 || p.line == 53))
            serviceMasks = text == "******";
        else if (p.column == 84 && (p.line == 48 || p.line == 53))
            serviceTotals = true;
        else if (p.line == 84 && p.column == 87)
            stub = text;
        masks = masks || (text == "******" && p.line == 58);
        totals = totals || (text == "  1.234,56" && p.line == 58);
    }
    // Reports just the first and last entry, so it shows the extent of a block and not a gap
    // inside it. The list must not be empty; both callers test that first.
    const auto range = [](const char* what, const std::vector<std::pair<int, int>>& list) {
        return QStringLiteral("%1 %2-%3 at %4-%5")
            .arg(what).arg(list.front().first).arg(list.back().first).arg(list.front().second).arg(list.back().second);
    };
    // The parts are joined in a fixed order that the expected strings in the cases must follow.
    // Absent parts are left out, while the stub is added even when no number was found.
    QStringList parts = from;
    if (!products.empty())
        parts << range("products", products);
    if (!services.empty())
        parts << range("services", services);
    parts << to;
    if (masks)
        parts << "masks";
    if (serviceMasks)
        parts << "service masks";
    if (serviceTotals)
        parts << "service totals";
    if (totals)
        parts << "totals";
    parts << "stub " + stub;
    return parts.join("; ");
}

// One mix of counts with one expected summary per form, in page order. The name becomes part of
// the test's name, so it has to be unique and free of blanks.
struct MixCase {
    const char* name;
    int products;
    int services;
    QStringList pages;
};

// The harness already brings the test base class, so the parameter comes in through the interface
// class instead of TestWithParam.
class PinwellaMix : public Pinwella, public ::testing::WithParamInterface<MixCase> {};

TEST_P(PinwellaMix, ProductsAndServicesShareTheForms)
{
    FixtureNote note = referenceNote();
    // Observations would follow the products on the last form. Without them the outcome depends on
    // the two counts alone.
    note.header->OBSERVACOES.clear();
    note.items = plainItems(GetParam().products);
    note.services = plainServices(GetParam().services);

    QStringList pages;
    for (const TextPage& page : print(note))
        pages << summary(page);
    EXPECT_EQ(pages, GetParam().pages);
    EXPECT_TRUE(source->notes[Key].marked);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, PinwellaMix,
    ::testing::Values(
        MixCase{"ThreeProductsTwoServices", 3, 2,
                {"products 1-3 at 26-28; services 1-2 at 42-43; service totals; totals; stub 000123"}},
        MixCase{"TwelveProductsThreeServices", 12, 3,
                {"products 1-10 at 26-35; services 1-2 at 42-43; to 36 10,00; to 44 4,00; masks; service masks; "
                 "stub 123",
                 "from 26 10,00; from 42 4,00; products 11-12 at 27-28; services 3-3 at 43-43; service totals; totals; "
                 "stub 000123"}},
        MixCase{"TwentyServicesOnly", 0, 20,
                {"services 1-13 at 42-54; to 55 26,00; masks; service masks; stub 123",
                 "from 42 26,00; services 14-20 at 43-49; service totals; totals; stub 000123"}},
        MixCase{"FiveProductsTwentyServices", 5, 20,
                {"products 1-4 at 26-29; services 1-13 at 42-54; to 30 4,00; to 55 26,00; masks; service masks; "
                 "stub 123",
                 "from 26 4,00; from 42 26,00; products 5-5 at 27-27; services 14-20 at 43-49; service totals; totals; "
                 "stub 000123"}},
        MixCase{"OneProductThirteenServices", 1, 13,
                {"services 1-12 at 42-53; to 54 24,00; masks; service masks; stub 123",
                 "from 42 24,00; products 1-1 at 26-26; services 13-13 at 43-43; service totals; totals; stub 000123"}},
        MixCase{"TenProductsTwelveServicesFillOneForm", 10, 12,
                {"products 1-10 at 26-35; services 1-12 at 42-53; service totals; totals; stub 000123"}},
        MixCase{"ThirteenServicesBesideProductsNeedASecondForm", 10, 13,
                {"products 1-9 at 26-34; services 1-12 at 42-53; to 35 9,00; to 54 24,00; masks; service masks; "
                 "stub 123",
                 "from 26 9,00; from 42 24,00; products 10-10 at 27-27; services 13-13 at 43-43; service totals; "
                 "totals; stub 000123"}},
        MixCase{"TenProductsOneService", 10, 1,
                {"products 1-10 at 26-35; services 1-1 at 42-42; service totals; totals; stub 000123"}},
        MixCase{"ElevenProductsNoService", 11, 0,
                {"products 1-10 at 26-35; to 36 10,00; masks; stub 123",
                 "from 26 10,00; products 11-11 at 27-27; totals; stub 000123"}},
        MixCase{"TwentyFiveProductsOverThreeForms", 25, 0,
                {"products 1-10 at 26-35; to 36 10,00; masks; stub 123",
                 "from 26 10,00; products 11-19 at 27-35; to 36 19,00; masks; stub 123",
                 "from 26 19,00; products 20-25 at 27-32; totals; stub 000123"}}),
    [](const ::testing::TestParamInfo<MixCase>& info) { return info.param.name; });

// Twelve products force a second form. The first must then show asterisks where the totals,
// carrier and volume data would go, while the supplier header appears in full on both.
TEST_F(Pinwella, ContinuedFormMasksItsTotalBoxesAndRepeatsItsHeader)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(12);
    note.services = plainServices(3);
    const auto& pages = print(note);
    ASSERT_EQ(pages.size(), 2u);

    std::vector<Placement> boxes;
    for (const Placement& p : pages[0].placements) {
        if (p.line >= 48)
            boxes.push_back(p);
    }
    const auto stars = [](int line, int column, int count) { return Placement{line, column, QString(count, '*'), 0}; };
    EXPECT_EQ(sorted(boxes), sorted({stars(53, 86, 6), stars(48, 86, 6),
                                     stars(58, 8, 6), stars(58, 24, 6), stars(58, 50, 6), stars(58, 70, 6),
                                     stars(58, 82, 6), stars(60, 8, 6), stars(60, 24, 6), stars(60, 50, 6),
                                     stars(60, 70, 6), stars(60, 82, 6),
                                     stars(63, 4, 16), stars(63, 56, 1), stars(63, 60, 8), stars(63, 75, 8),
                                     stars(65, 4, 16), stars(65, 48, 16), stars(65, 70, 2), stars(65, 75, 9),
                                     stars(67, 10, 3), stars(67, 20, 5), stars(67, 72, 7), stars(67, 85, 7),
                                     {84, 87, "123", 0}}));

    const auto header = [](const TextPage& page) {
        std::vector<Placement> found;
        for (const Placement& p : page.placements) {
            if (p.line <= 18)
                found.push_back(p);
        }
        return sorted(found);
    };
    EXPECT_EQ(header(pages[1]), header(pages[0]));
    // Without the count, two pages with no header at all would also compare equal.
    EXPECT_EQ(header(pages[0]).size(), 15u);
}

// A continued form's stub shows at most six characters and adds no zeros, while the last form uses
// a six-digit mask that longer numbers overflow.
TEST_F(Pinwella, ContinuedStubKeepsTheLastSixCharactersOfALongNumber)
{
    FixtureNote note = referenceNote();
    note.header->NOTA_ENTRADA = 12345678;
    // Eleven products are one more than a form holds, which gives one stub of each kind.
    note.items = plainItems(11);
    // A page without a stub yields an empty string, which fails the comparison instead of passing
    // unnoticed.
    const auto stub = [](const TextPage& page) {
        for (const Placement& p : page.placements)
            if (p.line == 84 && p.column == 87)
                return p.text;
        return QString();
    };
    const auto& pages = print(note);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(stub(pages[0]), "345678");
    // The last page's mask prints every digit.
    EXPECT_EQ(stub(pages[1]), "12345678");
}

TEST_F(Pinwella, ObservationLinesFollowTheProductsOfTheLastPageWhole)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(11);
    // Mixes both kinds of line end. The third line is 152 characters long, which shows that
    // observations are neither cut nor wrapped.
    note.header->OBSERVACOES = "PRIMEIRA LINHA\r\n\r\nTERCEIRA LINHA, QUE PASSA DE CENTO E TRINTA COLUNAS " + QString(100, 'X')
        + "\nQUARTA";
    const auto& pages = print(note);
    ASSERT_EQ(pages.size(), 2u);
    std::vector<Placement> observations;
    for (const Placement& p : pages[1].placements) {
        if (p.column == 2 && p.line > 26)
            observations.push_back(p);
    }
    // After the carry line and product 11 on lines 26 and 27; the empty line keeps its place.
    EXPECT_EQ(observations,
              (std::vector<Placement>{{28, 2, "PRIMEIRA LINHA", 0},
                                      {30, 2, "TERCEIRA LINHA, QUE PASSA DE CENTO E TRINTA COLUNAS " + QString(100, 'X'), 0},
                                      {31, 2, "QUARTA", 0}}));
}

TEST_F(Pinwella, ItemValuesPrintOnlyWhenPositive)
{
    FixtureNote note = referenceNote();
    // Quantity, unit value, total and rate are each zero or negative, and each must leave its
    // column empty while number, description, tax code and unit still print.
    note.items = {item("7", "PRODUTO", "040", "PC", 0, -3, 0, -1)};
    note.services = {item("8", "SERVICO SEM VALOR", "", "UN", -1, 0, 0, 0)};
    const auto& pages = print(note);
    std::vector<Placement> lines;
    for (const Placement& p : pages.at(0).placements) {
        if (p.line == 26 || p.line == 42)
            lines.push_back(p);
    }
    EXPECT_EQ(sorted(lines), (std::vector<Placement>{{26, 1, "    7", 0}, {26, 11, "PRODUTO", 0}, {26, 57, "040", 0},
                                                     {26, 62, "PC", 0}, {42, 5, "SERVICO SEM VALOR", 0}}));
}

// Even the continued first form must leave the ISS and service total boxes blank, without
// asterisks, and the ISS must not be queried at all.
TEST_F(Pinwella, NoteWithoutServicesLeavesTheServiceBoxesEmpty)
{
    FixtureNote note = referenceNote();
    note.items = plainItems(11);
    const auto& pages = print(note);
    for (const TextPage& page : pages) {
        for (const Placement& p : page.placements)
            EXPECT_FALSE((p.line == 48 || p.line == 53) && p.column >= 84) << p.line << "," << p.column;
    }
    EXPECT_FALSE(source->calls.contains("iss 9001 /*PRG #8153*/"));
}

// The journal shows that the report is closed before the preview opens. The setup dialog stays
// hidden and nothing reaches the printed documents.
TEST_F(Pinwella, PreviewOpensAfterTheMarkWithoutAPrinterDialog)
{
    source->notes[Key] = referenceNote();
    ImprimeNotaEntradaPinwella(nullptr, printer, Key);
    EXPECT_EQ(printer.journal(), (QStringList{"Abrir", "Fechar", "preview"}));
    EXPECT_EQ(source->calls.last(), "mark 9001 /*PRG #8153*/");
    EXPECT_TRUE(printer.OpcoesPreview.Preview);
    EXPECT_EQ(setupDialog->timesShown(), 0);
    EXPECT_EQ(printer.Tag, 0);
    EXPECT_TRUE(printed->documents.empty()) << "the user closed the preview without printing";
}

TEST_F(Pinwella, ErrorAfterAbrirAbandonsTheReportAndMarksNothing)
{
    source->notes[Key] = referenceNote();
    // The product query now fails, which happens after Abrir, so the open report has to be ended
    // with Abortar.
    source->notes[Key].itemsFail = true;
    EXPECT_THROW(ImprimeNotaEntradaPinwella(nullptr, printer, Key), std::runtime_error);
    EXPECT_EQ(printer.journal(), (QStringList{"Abrir", "Abortar"}));
    EXPECT_TRUE(preview->documents.empty());
    EXPECT_FALSE(source->notes[Key].marked);

    // Printing again with the same printer object shows that the abandoned report leaves no state
    // behind that would block the next one.
    source->notes[Key].itemsFail = false;
    ImprimeNotaEntradaPinwella(nullptr, printer, Key);
    EXPECT_EQ(preview->documents.size(), 1u);
}

TEST_F(Pinwella, NoteNotFoundOpensNoReport)
{
    // No note is stored under this key. The user sees one message, and the exception ends the
    // print before Abrir, which is why the journal stays empty.
    EXPECT_THROW(ImprimeNotaEntradaPinwella(nullptr, printer, 404), orbelan::SilentAbort);
    EXPECT_EQ(messages->shownTexts(), QStringList{NoteNotFound});
    EXPECT_TRUE(printer.journal().isEmpty());
}

} // namespace
