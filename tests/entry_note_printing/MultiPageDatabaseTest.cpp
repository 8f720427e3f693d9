/*
 * Runs the printing routines against real tables instead of a FixtureSource. The fixture loads
 * three notes into a PostgreSQL test database, attaches a connection to database and installs a
 * SqlEntryNoteSource. Tests then query that kind of source directly or print a note by its key,
 * and compare the recorded pages. They also read uso_interno back from the table, to tell a marked
 * note from one whose printing was cancelled or failed.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

#include "entry_note_printing/NoteForm.h"
#include "entry_note_printing/SqlEntryNoteSource.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/DecimalLiteral.h"

using namespace orbelan;
using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;

namespace {

// A client note of 26 items for the continuous forms (8001), the same
// client's note of the Kelvano branch Tesselo (8003), and a supplier
// note for Pinwella (8002): products of types 'P' and 'M', services of type
// 'S', a material of another type, a product row that gives a product its
// fiscal classification, and ISS beside another credited tax.
const char* const Fixture = R"SQL(
INSERT INTO zorpa_fis.empresa VALUES (1, 'CORAVELO'), (4, 'KELVANO TESSELO');
INSERT INTO zorpa_mat.categoria_nota_entrada VALUES (1, 'COMPRA', 0);
INSERT INTO zorpa_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, cpf_cnpj, endereco, numero, cidade, uf)
  VALUES (10, 123, 'JOAO DA SILVA', 'J', '12.345.678/0001-90', 'RUA A', '10', 'CASCAVEL', 'PR'),
         (11, 77, 'FORNECEDORA SA', 'J', '98765432100', 'RUA B', '5', 'TOLEDO', 'PR');
INSERT INTO zorpa_fin.cliente (codigo_cliente, id_entidade) VALUES (500, 10);
INSERT INTO zorpa_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (600, 11);
INSERT INTO zorpa_mat.natureza_operacao VALUES (1102, 'COMPRA PARA COMERCIALIZACAO');
INSERT INTO zorpa_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_classificacao)
  VALUES (1, '02013000', 7), (2, '48191000', 8);
INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material, id_classificacao_fiscal) VALUES
  (1, 'ALFA', 'P', 2), (2, 'BETA', 'M', NULL), (3, 'FRETE', 'S', NULL), (4, 'ANALISE', 'S', NULL),
  (5, 'ATIVO', 'X', NULL);
INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, id_classificacao_fiscal)
  VALUES (1, 1, 1, 'ALFA', 1);
INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material)
  SELECT 100 + n, 'ITEM ' || lpad(n::text, 2, '0'), 'M' FROM generate_series(1, 26) n;
INSERT INTO zorpa_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_cliente, codigo_fornecedor,
    codigo_empresa, data_emissao, data_entrada, total_produtos, valor_total, frete, descontos, despesas_acessorias,
    observacoes, especie_volumes, peso_bruto, peso_liquido, sequencial_categoria_entrada, origem)
  VALUES (8001, 4711, 500, NULL, 1, '2024-03-14', '2024-03-15', 351, 351, 0, 0, 0, 'ENTREGA PARCIAL', 'CX', 100, 95,
          1, 'N'),
         (8002, 4712, NULL, 600, 1, '2024-03-14', '2024-03-15', 500, 500, 0, 0, 0, NULL, 'CX', 100, 95, 1, 'N'),
         (8003, 4713, 500, NULL, 4, '2024-03-14', '2024-03-15', 0, 0, 0, 0, 0, NULL, 'CX', 100, 95, 1, 'N');
INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade_und, unidade_entrada,
    valor_unitario_item, valor_total, icms, detalhes)
  SELECT 8001, 100 + n, 1, 'UN', n, n, 0, NULL FROM generate_series(1, 26) n;
INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade_und, unidade_entrada,
    valor_unitario_item, valor_total, icms, detalhes, codigo_situacao_tributaria)
  VALUES (8002, 2, 3, 'KG', 10, 30, 12, 'BETA MOIDA', '000'), (8002, 1, 1, 'UN', 100, 100, 0, NULL, '010'),
         (8002, 3, 1, 'UN', 150, 150, 0, 'FRETE DA SEMANA', NULL), (8002, 4, 2, 'UN', 40, 80, 0, NULL, NULL),
         (8002, 5, 1, 'UN', 140, 140, 0, NULL, NULL);
INSERT INTO zorpa_mat.tributacao_entrada VALUES (8002, 11, 4.6), (8002, 11, NULL), (8002, 11, 7), (8002, 1, 99);
)SQL";

// Gtest builds this fixture anew for each test, so the rows are inserted every time and a test may
// change the tables freely. The tests here describe notes by rows and keys and leave the harness's
// source pointer alone.
class MultiPageDatabase : public LayoutHarness {
protected:
    MultiPageDatabase()
    {
        // The rows go in first, so they are there for every query made through the connection
        // opened next.
        testDatabase.exec(Fixture);
        connection = testDatabase.connect();
        database.attach(connection);
        // Replaces the source set by the LayoutHarness constructor, which has already run. The
        // base destructor still puts back the one from before the test.
        installEntryNoteSource(std::make_unique<SqlEntryNoteSource>());
    }

    ~MultiPageDatabase() override
    {
        // The database lets go of the connection before PQfinish frees it; in the other order it
        // would hold a dead pointer while closing.
        database.close();
        PQfinish(connection);
    }

    // Reads the mark over a connection of its own, so it sees only what the printing routine has
    // committed. PQgetvalue gives an empty string for NULL, and the inserts leave this column out;
    // the tests therefore expect "" for an unmarked note and "I" for a marked one.
    QString usoInterno(int key)
    {
        PGconn* check = testDatabase.connect();
        PGresult* result =
            PQexec(check, ("SELECT uso_interno FROM zorpa_mat.nota_entrada WHERE sequencial_nota_entrada = "
                           + std::to_string(key)).c_str());
        const QString value = QString::fromUtf8(PQgetvalue(result, 0, 0));
        PQclear(result);
        PQfinish(check);
        return value;
    }

    orbelan::testing::TestDatabase testDatabase;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
};

TEST_F(MultiPageDatabase, PinwellaStatementsSplitProductsAndServices)
{
    SqlEntryNoteSource sql;
    const QString tag = "/*PRG #8153*/";
    const std::vector<NoteItem> products = sql.groupItems(8002, MaterialGroup::Products, tag);
    // BETA is inserted before ALFA but comes second, which shows the ordering by name.
    ASSERT_EQ(products.size(), 2u); // by the material's name; the material of type 'X' is neither
    EXPECT_EQ(products[0].DESCRICAO, "ALFA");
    // Material 1 itself points to classification 2, code 48191000, while its product row points to
    // classification 1, code 02013000. The product row wins.
    EXPECT_EQ(products[0].CODIGO_NCM, "02013000") << "the classification of the product row";
    EXPECT_EQ(products[0].CODIGO_SITUACAO_TRIBUTARIA, "010");
    // The item's own detalhes replace the material's name BETA for a product; services below
    // behave differently.
    EXPECT_EQ(products[1].DESCRICAO, "BETA MOIDA");
    EXPECT_EQ(products[1].CODIGO_NCM, "") << "no product row: no classification";
    EXPECT_EQ(products[1].ALIQUOTA_ICMS, 12);

    const std::vector<NoteItem> services = sql.groupItems(8002, MaterialGroup::Services, tag);
    ASSERT_EQ(services.size(), 2u);
    EXPECT_EQ(services[0].DESCRICAO, "ANALISE");
    // This item has the detalhes FRETE DA SEMANA, which are ignored for a service.
    EXPECT_EQ(services[1].DESCRICAO, "FRETE") << "a service is described by the material's name";
    EXPECT_EQ(services[1].VALOR_TOTAL, 150);

    // FRETE with 150 and ANALISE with 80 make 230; products and the material of type X add
    // nothing.
    EXPECT_EQ(sql.servicesTotal(8002, tag), 230);
    // Of the four tax rows, the two of tax 11 with a value give 4.6 + 7 = 11.6. The NULL row adds
    // nothing, and the 99 belongs to tax 1.
    EXPECT_EQ(sql.creditedIss(8002, tag), 11.6_dec);
    EXPECT_EQ(sql.noteCompany(8002, "/*PRG #7955*/"), std::optional<double>(1));
    // A key without a note gives an empty optional rather than an exception or a zero.
    EXPECT_EQ(sql.noteCompany(404, "/*PRG #7955*/"), std::nullopt);
}

TEST_F(MultiPageDatabase, PinwellaNotePrintsFromTheTablesAndIsMarked)
{
    ImprimeNotaEntradaPinwella(nullptr, printer, 8002);
    // This layout goes to the preview, so the pages are read from there and not from printed.
    ASSERT_EQ(preview->documents.size(), 1u);
    std::vector<Placement> body;
    for (const Placement& p : preview->documents[0].pages.at(0).placements) {
        // Picks the client line, the first columns of the product and service boxes, and the two
        // lines with the ISS and the services total; the rest of the page is left out of the
        // comparison.
        if ((p.line >= 26 && p.line <= 43 && p.column <= 11) || p.line == 48 || p.line == 53 || p.line == 14)
            body.push_back(p);
    }
    EXPECT_EQ(sorted(body), (std::vector<Placement>{{14, 2, " 00000077 - FORNECEDORA SA", 0},
                                                    {14, 63, "987.654.321-00", 0},
                                                    {14, 86, "14/03/2024", 0},
                                                    {26, 1, "    1", 0}, {26, 11, "ALFA", 0},
                                                    {27, 1, "    2", 0}, {27, 11, "BETA MOIDA", 0},
                                                    {42, 5, "ANALISE", 0}, {43, 5, "FRETE", 0},
                                                    {48, 84, "     11,60", 0}, {53, 84, "    230,00", 0}}));
    EXPECT_EQ(usoInterno(8002), "I");
}

TEST_F(MultiPageDatabase, ContinuousNoteRunsOverTwoFormsAndIsMarked)
{
    ImprimeNotaEntradaKelvanoContinuo(nullptr, printer, 8001);
    ASSERT_EQ(printed->documents.size(), 1u);
    const auto& pages = printed->documents[0].pages;
    ASSERT_EQ(pages.size(), 2u);
    // Looks for one exact placement, style included, so the test need not list the whole page.
    const auto has = [](const textprint::TextPage& page, const Placement& wanted) {
        return std::find(page.placements.begin(), page.placements.end(), wanted) != page.placements.end();
    };
    // Items 1 to 25 are worth 325; item 26 and the observation stand on the second form.
    EXPECT_TRUE(has(pages[0], {52, 14, "ITEM 25", 0}));
    // Item n is worth n, so the 25 items of the first form add up to 25 * 26 / 2 = 325. The same
    // sum must open the second form, on the line above item 26.
    EXPECT_TRUE(has(pages[0], {53, 10, "A TRANSPORTAR....           325,00", 0}));
    EXPECT_TRUE(has(pages[1], {28, 10, "DE TRANSPORTE....           325,00", 0}));
    EXPECT_TRUE(has(pages[1], {29, 14, "ITEM 26", 0}));
    EXPECT_TRUE(has(pages[1], {30, 11, "ENTREGA PARCIAL", 0}));
    // The client's line is repeated on the second form. Its number is the entity's code 123, not
    // the client code 500.
    EXPECT_TRUE(has(pages[1], {13, 2, " 00000123 - JOAO DA SILVA", 0}));
    EXPECT_EQ(usoInterno(8001), "I");
}

TEST_F(MultiPageDatabase, CancelledPrinterDialogLeavesTheNoteUnmarked)
{
    // The false makes the scripted dialog answer as if the user had cancelled.
    setupDialog->enqueue({false, {}});
    EXPECT_THROW(ImprimeNotaEntradaCoravelo(nullptr, printer, 8001), SilentAbort);
    EXPECT_TRUE(printed->documents.empty());
    // The mark must follow a completed print, so a cancelled one leaves the column as it was.
    EXPECT_EQ(usoInterno(8001), "");
}

TEST_F(MultiPageDatabase, ErrorAfterAbrirPrintsAndMarksNothing)
{
    // The header reads without the fiscal classifications; the items do not.
    testDatabase.exec("ALTER TABLE zorpa_fis.classificacao_fiscal RENAME TO classificacao_fiscal_fora");
    // The failure comes after the printer was opened, which is the case of interest: the journal
    // has to begin with Abrir and end with Abortar, so the open document is thrown away instead of
    // being printed in part.
    EXPECT_THROW(ImprimeNotaEntradaKelvanoRovena(nullptr, printer, 8001), std::exception);
    EXPECT_EQ(printer.journal().value(0), "Abrir");
    EXPECT_EQ(printer.journal().last(), "Abortar");
    // The same failure for a layout that prints to the preview, which must stay empty as well.
    EXPECT_THROW(ImprimeNotaEntradaPinwella(nullptr, printer, 8002), std::exception);
    EXPECT_EQ(printer.journal().last(), "Abortar");
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_TRUE(preview->documents.empty());
    EXPECT_EQ(usoInterno(8001), "");
    EXPECT_EQ(usoInterno(8002), "");
}

TEST_F(MultiPageDatabase, BranchNoteIsPrintedAndMarkedByTheBranchForm)
{
    // SilentAbort does not mean here that nothing was printed. Note 8003 belongs to company 4, and
    // the call ends with the exception although one document came out and the note was marked.
    EXPECT_THROW(ImprimeNotaEntradaKelvanoVornesa(nullptr, printer, 8003), SilentAbort);
    ASSERT_EQ(printed->documents.size(), 1u);
    // The page length shows which form was used for the note.
    EXPECT_EQ(printed->documents[0].settings.lines, 96);
    EXPECT_EQ(usoInterno(8003), "I");
}

TEST_F(MultiPageDatabase, MissingNoteIsReportedAndNothingIsOpened)
{
    EXPECT_THROW(ImprimeNotaEntradaCoravelo(nullptr, printer, 404), SilentAbort);
    // The user sees exactly one message, and the empty journal below shows that the note is looked
    // up before the printer is touched.
    EXPECT_EQ(messages->shownTexts(), QStringList{NoteNotFound});
    EXPECT_TRUE(printer.journal().isEmpty());
}

} // namespace
