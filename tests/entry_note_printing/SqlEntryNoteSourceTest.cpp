/*
 * Checks the SQL source behind the entry note layouts against real tables, first by calling its
 * queries directly and then by printing whole notes from them. Each test starts from a fixture
 * that loads the rows, attaches a connection and installs the source, which the layouts then read
 * without being handed it. A print goes to a recorded document or preview, whose placements are
 * compared by line and column. Printing also sets uso_interno to 'I' on the note, and that mark is
 * read back over a second connection, so a test sees it just when it was committed.
 */
#include "tests/entry_note_printing/LayoutHarness.h"

#include "entry_note_printing/NoteForm.h"
#include "entry_note_printing/SqlEntryNoteSource.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/DecimalLiteral.h"

#include <QRegularExpression>

using namespace orbelan;
using namespace orbelan::entry_note_printing;
using namespace orbelan::entry_note_printing::testing;

namespace {

// The reference note in the tables: a client note of company 1 and the same
// note again for company 4, a supplier note, and a 'DUP' title that no form
// prints.
const char* const Fixture = R"SQL(
INSERT INTO zorpa_fis.empresa VALUES (1, 'KELVANO'), (4, 'KELVANO TESSELO');
INSERT INTO zorpa_mat.categoria_nota_entrada VALUES (1, 'COMPRA', 0);
INSERT INTO zorpa_ven.entidade (id_entidade, codigo_entidade, nome, tipo_entidade, fone, cpf_cnpj, rg_inscricao,
                               endereco, numero, bairro, cep, cidade, uf)
  VALUES (10, 123, 'JOAO DA SILVA', 'J', '4532221000', '12.345.678/0001-90', '9012345678',
          'RUA A', '10', 'CENTRO', '85800000', 'CASCAVEL', 'PR'),
         (11, 77, 'FORNECEDORA SA', 'J', NULL, '98765432100', NULL, 'RUA B', NULL, NULL, NULL, 'TOLEDO', 'PR');
INSERT INTO zorpa_fin.cliente (codigo_cliente, id_entidade) VALUES (500, 10);
INSERT INTO zorpa_mat.fornecedor (codigo_fornecedor, id_entidade) VALUES (600, 11);
INSERT INTO zorpa_ven.transportadora (sequencial_transportadora, razao_social, cgc, inscricao_estadual, endereco,
                                     numero, cidade, uf, placa_veiculo)
  VALUES (1, 'PROPRIO', '11.222.333/0001-44', 'ISENTO', 'RODOVIA BR 277', 'KM 5', 'CASCAVEL', 'PR', NULL);
INSERT INTO zorpa_mat.natureza_operacao VALUES (1102, 'COMPRA PARA COMERCIALIZACAO');
INSERT INTO zorpa_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm) VALUES (1, '02013000');
INSERT INTO zorpa_mat.material (codigo_material, nome, id_classificacao_fiscal) VALUES (1, 'ALFA', 1), (2, 'BETA', NULL);
INSERT INTO zorpa_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_cliente, codigo_fornecedor,
    codigo_empresa, data_emissao, data_entrada, total_produtos, valor_total, frete, descontos, despesas_acessorias,
    observacoes, especie_volumes, peso_bruto, peso_liquido, sequencial_categoria_entrada, placa_veiculo,
    sequencial_transportadora, origem)
  VALUES (9001, 123, 500, NULL, 1, '2024-03-14', '2024-03-15 08:30:00', 1234.56, 1234.56, 0, 0, 0,
          E'CONFERIR PESO\r\nNA ENTRADA', 'CX', 100, 95, 1, 'ABC1234', NULL, 'N'),
         (9002, 124, 500, NULL, 4, '2024-03-14', '2024-03-15', 1234.56, 1234.56, 0, 0, 0,
          NULL, 'CX', 100, 95, 1, NULL, 1, 'N'),
         (9003, 125, NULL, 600, 1, '2024-03-14', '2024-03-15', 1234.56, 1234.56, 0, 0, 0,
          NULL, 'CX', 100, 95, 1, NULL, NULL, 'N');
INSERT INTO zorpa_mat.item_entrada (sequencial_nota_entrada, codigo_material,
    quantidade_und, unidade_entrada, valor_unitario_item, valor_total, icms, detalhes)
  VALUES (9001, 2, 10, 'UN', 103.456, 1034.56, 0, NULL), (9001, 1, 2, 'KG', 100, 200, 12, NULL),
         (9002, 1, 2.5, 'KG', 100, 250, 12, NULL), (9003, 2, 1, 'UN', 10, 10, 0, 'BETA ESPECIAL');
INSERT INTO zorpa_fin.especie_titulo VALUES (1, 'TIT'), (2, 'DUP');
INSERT INTO zorpa_fin.titulo_pagar (numero_titulo, data_vencimento, valor, sequencial_nota_entrada,
    sequencial_especie_titulo)
  VALUES ('123/2', '2024-05-14', 617.28, 9001, 1), ('123/1', '2024-04-14', 617.28, 9001, 1),
         ('123/3', '2024-04-01', 99, 9001, 2);
)SQL";

// For the layouts that read the sales parameters, the window's client and
// the material's product: company 1 numbers by species NF, series 1 and
// prints the note-type mark; company 4 numbers among its NF notes; company
// 5 has no parameters. Returns and notes without an origin do not count.
const char* const SalesFixture = R"SQL(
INSERT INTO zorpa_fis.empresa VALUES (3, 'SOVRAK');
INSERT INTO zorpa_ven.parametros VALUES (1, 1, 'NF', '1', 3), (4, 0, 'NF', '9', NULL);
INSERT INTO zorpa_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, codigo_empresa, especie, serie, origem)
  VALUES (9010, 1500, 1, 'NF', '1', 'N'), (9011, 1700, 1, 'NF', '2', 'N'), (9012, 1900, 1, 'NF', '1', 'D'),
         (9013, 2000, 1, 'NF', '1', NULL), (9014, 300, 4, 'NF', '7', 'N'), (9015, 400, 4, 'NE', '9', 'N');
INSERT INTO zorpa_fin.cliente (codigo_cliente, id_entidade, razao_social, endereco, numero, bairro, cidade, uf, cep,
                               inscricao_estadual, cgc, fone)
  VALUES (501, 10, 'IMPORTADORA DO EXTERIOR', 'OCEAN DRIVE', '100', 'SOUTH BEACH', 'MIAMI', 'EX', '33139', '777',
          '12.345.678/0001-90', '13055501'),
         (502, 10, 'MERCADO BOM PRECO LTDA', 'RUA C', NULL, 'CENTRO', 'TOLEDO', 'PR', '85900000', '9988776655',
          '98765432100', '4533334444');
UPDATE zorpa_fis.classificacao_fiscal SET codigo_classificacao = 20130 WHERE id_classificacao_fiscal = 1;
INSERT INTO zorpa_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, codigo_classificacao)
  VALUES (2, '48191000', 4819);
INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, codigo_material, descricao, id_classificacao_fiscal)
  VALUES (1, 2, 2, 'BETA', 2);
UPDATE zorpa_mat.item_entrada SET valor_unitario = valor_unitario_item * 2, codigo_situacao_tributaria = '040';
)SQL";

// Ties the layout harness to a loaded database. The rows go in before the attached connection is
// opened, and changes made later through testDatabase run outside that connection, so they are
// visible to the source as soon as they are made.
class SqlSource : public LayoutHarness {
protected:
    // The order matters: the sales rows refer to client entity 10 and update items and a
    // classification from the first script, so they must come second. Their last update doubles
    // the item price into valor_unitario, so 103.456 becomes 206.912 and a test can tell which of
    // the two columns a query read.
    SqlSource()
    {
        testDatabase.exec(Fixture);
        testDatabase.exec(SalesFixture);
        connection = testDatabase.connect();
        database.attach(connection);
        installEntryNoteSource(std::make_unique<SqlEntryNoteSource>());
    }

    // The fixture opened the connection and finishes it itself. The database object has to let go
    // of it first, because it is a member and is destroyed only after this body has run.
    ~SqlSource() override
    {
        database.close();
        PQfinish(connection);
    }

    // Reads the mark over a connection of its own, so an update still waiting in an open
    // transaction on the attached connection does not show. libpq gives an empty string for a null
    // column, which is why an unmarked note compares equal to "".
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

    // Looks at the first page of the first document only. With nothing printed, at() throws and
    // the test fails instead of comparing an empty list. A second print in the same test has to be
    // read from printed->documents directly.
    std::vector<Placement> printedLine(int line) const
    {
        std::vector<Placement> found;
        for (const Placement& p : printed->documents.at(0).pages.at(0).placements) {
            if (p.line == line)
                found.push_back(p);
        }
        return sorted(found);
    }

    // Declared before the connection and the database, so it is built first and destroyed last:
    // the server side outlives whatever uses it.
    orbelan::testing::TestDatabase testDatabase;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
};

TEST_F(SqlSource, CompanyAndTitlesStatementsRun)
{
    SqlEntryNoteSource sql;
    EXPECT_EQ(sql.company(9002), 4);
    // A key with no note gives 0 and no exception.
    EXPECT_EQ(sql.company(404), 0);
    // Note 9001 has three titles. The 'DUP' one is due first, on 2024-04-01, so it would take
    // place 0 if the species were not filtered. The other two were inserted in reverse order of
    // due date, so the order has to come from the query.
    const std::vector<PayableTitle> titles = sql.titles(9001, "/*PRG#7921*/");
    ASSERT_EQ(titles.size(), 2u); // by due date; the 'DUP' title is not one of them
    EXPECT_EQ(titles[0].numero_titulo, "123/1");
    EXPECT_EQ(titles[0].data_vencimento, "14/04/2024");
    EXPECT_EQ(titles[0].valor, 617.28_dec);
    EXPECT_EQ(titles[1].numero_titulo, "123/2");
}

TEST_F(SqlSource, KelvanoNotePrintsFromTheTablesAndIsMarked)
{
    ImprimeNotaEntradaKelvano(nullptr, printer, 9001);

    ASSERT_EQ(printed->documents.size(), 1u);
    // The entity code 123 is padded to eight digits and joined to the name. The tax number is
    // stored with its punctuation and comes out unchanged.
    EXPECT_EQ(printedLine(16), (std::vector<Placement>{{16, 1, " 00000123 - JOAO DA SILVA", 0},
                                                       {16, 96, "12.345.678/0001-90", 0},
                                                       {16, 140, "14/03/2024", 0}}));
    EXPECT_EQ(printedLine(12), (std::vector<Placement>{{12, 1, "COMPRA PARA COMERCIALIZACAO", 0}, {12, 51, "1102", 0}}));
    // The fifth text of this line is a time of day, which differs from run to run, so only its
    // shape is checked. The size is asserted first because index 4 is read next.
    const auto line21 = printedLine(21);
    ASSERT_EQ(line21.size(), 5u);
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d$").match(line21[4].text).hasMatch()) << line21[4].text.toStdString();
    // Titles by due date; the 'DUP' title is not one of them.
    EXPECT_EQ(printedLine(28), (std::vector<Placement>{{28, 101, "123/2", 0}, {28, 123, "14/05/2024", 0},
                                                       {28, 145, "    617,28", 0}}));
    EXPECT_EQ(printedLine(27)[1].text, "123/1");
    EXPECT_EQ(printedLine(33)[1].text, "ALFA"); // items by the material's name
    // The note stores this remark with a carriage return and line feed between PESO and NA.
    // Kelvano prints the pair as one blank.
    EXPECT_EQ(printedLine(35), (std::vector<Placement>{{35, 11, "CONFERIR PESO NA ENTRADA", 0}}));
    // Only ALFA carries tax: its total of 200.00 is the base and 12 percent of it gives 24.00.
    // BETA's 1034.56 has a rate of 0 and stays out of the base, though it is part of the note
    // total 1.234,56.
    EXPECT_EQ(printedLine(56), (std::vector<Placement>{{56, 19, "200,00", 0}, {56, 50, "24,00", 0}, {56, 85, "0,00", 0},
                                                       {56, 115, "0,00", 0}, {56, 145, "  1.234,56", 0}}));
    // Note 9001 names no carrier, so "O Mesmo" stands in for the name, while the vehicle plate
    // comes from the note itself.
    EXPECT_EQ(printedLine(63), (std::vector<Placement>{{63, 2, "O Mesmo", 0}, {63, 95, "2", 0},
                                                       {63, 100, "ABC1234", textprint::style::Pitch12}}));
    EXPECT_EQ(printedLine(68)[0], (Placement{68, 11, "12", 0}));
    EXPECT_EQ(usoInterno(9001), "I");
}

// Sixteen significant digits, one more than a double keeps: every one of
// them from the tables to the page, through the item's value and the total.
TEST_F(SqlSource, AmountsKeepEveryDigitFromTheTablesToThePage)
{
    // Both amounts are changed through the other connection before the source reads them. The
    // header is checked before the page, so a digit lost in the query can be told apart from one
    // lost in the formatting.
    testDatabase.exec("UPDATE zorpa_mat.nota_entrada SET valor_total = 12345678901234.56 WHERE sequencial_nota_entrada = 9001;"
                      "UPDATE zorpa_mat.item_entrada SET valor_total = 1234567890123.45 "
                      "WHERE sequencial_nota_entrada = 9001 AND codigo_material = 1");
    SqlEntryNoteSource sql;
    EXPECT_EQ(sql.header(9001, {"/*PRG#7921*/"})->VALOR_TOTAL, 12345678901234.56_dec);
    ImprimeNotaEntradaKelvano(nullptr, printer, 9001);
    EXPECT_EQ(printedLine(59).back(), (Placement{59, 145, "12.345.678.901.234,56", 0}));
    EXPECT_EQ(printedLine(33).at(5), (Placement{33, 135, "1.234.567.890.123,45", 0})); // ALFA's total
}

TEST_F(SqlSource, CarrierNoteOfTheTesseloBranchIsHandedOver)
{
    // The exception ends the call only after the work is done: the checks below find one document
    // of 96 lines and a committed mark. A caller must not take SilentAbort here as a sign that
    // nothing was printed.
    EXPECT_THROW(ImprimeNotaEntradaKelvano(nullptr, printer, 9002), SilentAbort);
    ASSERT_EQ(printed->documents.size(), 1u);
    EXPECT_EQ(printed->documents[0].settings.lines, 96);
    // Here the note does name a carrier, whose name and tax number are printed. Neither the note
    // nor the carrier has a plate, and "DVS" appears instead.
    EXPECT_EQ(printedLine(48), (std::vector<Placement>{{48, 5, "PROPRIO", 0}, {48, 89, "1", 0},
                                                       {48, 92, "DVS", textprint::style::Pitch12},
                                                       {48, 120, "11.222.333/0001-44", 0}}));
    EXPECT_EQ(printedLine(50), (std::vector<Placement>{{50, 5, "RODOVIA BR 277 KM 5", 0}, {50, 74, "CASCAVEL", 0},
                                                       {50, 102, "PR", 0}, {50, 120, "ISENTO", 0}}));
    // The quantity 2.5 is printed with three digits before the decimal comma, filled with zeros.
    EXPECT_EQ(printedLine(72)[2], (Placement{72, 101, "002,5", 0}));
    EXPECT_EQ(usoInterno(9002), "I");
}

TEST_F(SqlSource, ZandoraReadsTheSupplier)
{
    ImprimeNotaEntradaZandora(nullptr, printer, 9003);
    // The supplier's tax number is stored as eleven bare digits, 98765432100, and gets its
    // punctuation on the way to the page.
    EXPECT_EQ(printedLine(12), (std::vector<Placement>{{12, 1, " 00000077 - FORNECEDORA SA", 0},
                                                       {12, 96, "987.654.321-00", 0},
                                                       {12, 138, "14/03/2024", 0}}));
    EXPECT_EQ(printedLine(14)[0], (Placement{14, 1, "RUA B ", 0})); // NUMERO is null: the blank stays, as on Oracle
    // The item has its own text in detalhes, and that is printed where the material's name BETA
    // would otherwise stand.
    EXPECT_EQ(printedLine(22)[1], (Placement{22, 9, "BETA ESPECIAL", 0}));
    EXPECT_EQ(usoInterno(9003), "I");
}

TEST_F(SqlSource, MarkCommitsWhatTheHostLeftOpenOnTheConnection)
{
    // The update of note 9003 is left uncommitted on the connection the layout uses. Marking note
    // 9001 commits the whole transaction, so the host's 'H' becomes visible to the second
    // connection too. A host that prints with work pending can no longer roll that work back.
    database.startTransaction();
    database.execute("UPDATE zorpa_mat.nota_entrada SET uso_interno = 'H' WHERE sequencial_nota_entrada = 9003");
    ImprimeNotaEntradaKelvano(nullptr, printer, 9001);
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(usoInterno(9001), "I");
    EXPECT_EQ(usoInterno(9003), "H");
}

TEST_F(SqlSource, NoteOfAnotherPartyFindsNoHeaderRow)
{
    // Zandora reads the supplier; note 9001 has only a client.
    EXPECT_THROW(ImprimeNotaEntradaZandora(nullptr, printer, 9001), SilentAbort);
    EXPECT_TRUE(printed->documents.empty());
    EXPECT_EQ(usoInterno(9001), "");
}

TEST_F(SqlSource, SalesParametersGiveTheNextNumberAndTheNoteTypeMark)
{
    SqlEntryNoteSource sql;
    // Company 1 has notes 1500, 1700, 1900 and 2000 of species NF, but 1700 is of series 2, 1900
    // is a return and 2000 has no origin. The highest that counts is 1500, which gives 1501.
    EXPECT_EQ(sql.nextNoteNumber(1), 1501); // species NF, series 1
    // The parameters of company 4 name series 9, yet note 300 of series 7 counts, while 400 of
    // series 9 is left out for its species NE. So 300 leads to 301.
    EXPECT_EQ(sql.nextNoteNumber(4), 301);  // any series of species NF
    EXPECT_EQ(sql.nextNoteNumber(5), 0);    // no sales parameters
    // With parameters but no notes left the numbering starts at 1. That differs from the 0 of
    // company 5, which means there are no parameters to number by.
    testDatabase.exec("DELETE FROM zorpa_mat.nota_entrada WHERE codigo_empresa = 4");
    EXPECT_EQ(sql.nextNoteNumber(4), 1);
    EXPECT_EQ(sql.noteTypeSetting(1), 3);
    // A null setting and a missing parameter row both read as 0, so a caller can't tell them
    // apart.
    EXPECT_EQ(sql.noteTypeSetting(4), 0);
    EXPECT_EQ(sql.noteTypeSetting(5), 0);
}

TEST_F(SqlSource, ItemsQueriesOfTheLayouts)
{
    SqlEntryNoteSource sql;
    // By the material's name: ALFA (classification 1), then BETA (none, product classification 2).
    const auto classification = sql.items(9001, {"/*PRG#7783*/", ItemsQuery::Classification});
    ASSERT_EQ(classification.size(), 2u);
    EXPECT_EQ(classification[0].CODIGO_CLASSIFICACAO, "20130");
    EXPECT_EQ(classification[1].CODIGO_CLASSIFICACAO, "");
    EXPECT_EQ(classification[1].VALOR_UNITARIO, 103.456_dec);
    EXPECT_EQ(classification[1].CODIGO_SITUACAO_TRIBUTARIA, "040");

    // Here the code comes through the product row of the material. The two queries therefore fill
    // opposite items of the same note: 20130 for ALFA in the first, 4819 for BETA in this one.
    const auto product = sql.items(9001, {"/*PRG #7653*/", ItemsQuery::ProductClassification});
    ASSERT_EQ(product.size(), 2u);
    EXPECT_EQ(product[0].CODIGO_CLASSIFICACAO, ""); // ALFA is no product
    EXPECT_EQ(product[1].CODIGO_CLASSIFICACAO, "4819");

    const auto itemValue = sql.items(9001, {QString(), ItemsQuery::ItemUnitValue});
    // This query reads valor_unitario, which the sales rows set to twice valor_unitario_item:
    // 103.456 * 2 = 206.912. The classification query above gives 103.456 for the same item.
    EXPECT_EQ(itemValue[1].VALOR_UNITARIO, 206.912_dec);
}

// One print request from a window: the note, the client and carrier chosen there, and the carrier
// name expected. A carrier of 0 stands for none chosen. The name becomes part of the test's name,
// so it must be unique and made of letters, digits or underscores.
struct WindowHeaderCase {
    const char* name;
    double key;
    double client;
    double carrier;
    QString carrierName;
};

// Joins the loaded tables with the case parameter, so the rows are set up again for each case.
class WindowHeader : public SqlSource, public ::testing::WithParamInterface<WindowHeaderCase> {};

TEST_P(WindowHeader, ClientOfTheWindowAndTheNotesCarrierElseTheWindows)
{
    const auto header = SqlEntryNoteSource().header(
        GetParam().key, {"/*PRG #7653*/", Party::Window, false, GetParam().client, GetParam().carrier});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->RAZAO_SOCIAL_TRANSPORTADORA, GetParam().carrierName);
    EXPECT_EQ(header->TIPO_FRETE, "2");
    // The supplier fields carry client 502 from the window, although the notes themselves belong
    // to client 500. The null house number leaves the blank after "RUA C", and the tax number is
    // still bare here: the header hands over stored text.
    EXPECT_EQ(header->RAZAO_SOCIAL_FORNECEDOR, "MERCADO BOM PRECO LTDA");
    EXPECT_EQ(header->ENDERECO_FORNECEDOR, "RUA C ");
    EXPECT_EQ(header->UF_FORNECEDOR, "PR");
    EXPECT_EQ(header->CGC_FORNECEDOR, "98765432100");
}

// Note 9002 has carrier 1 and note 9001 has none; 404 exists nowhere. The note's carrier wins even
// over a window value, the window's is used only when the note has none, and an unknown one falls
// back to "O Mesmo" without losing the header row.
INSTANTIATE_TEST_SUITE_P(
    BrindolAndPalvrin, WindowHeader,
    ::testing::Values(WindowHeaderCase{"NotesOwnCarrier", 9002, 502, 0, "PROPRIO"},
                      WindowHeaderCase{"NotesOwnCarrierOverTheWindows", 9002, 502, 404, "PROPRIO"},
                      WindowHeaderCase{"WindowsCarrier", 9001, 502, 1, "PROPRIO"},
                      WindowHeaderCase{"NoCarrierAtAll", 9001, 502, 0, "O Mesmo"},
                      WindowHeaderCase{"WindowNamesAMissingCarrier", 9001, 502, 404, "O Mesmo"}),
    [](const ::testing::TestParamInfo<WindowHeaderCase>& info) { return info.param.name; });

TEST_F(SqlSource, WindowNamingNoExistingClientFindsNoHeaderRow)
{
    // Unlike an unknown carrier, an unknown client leaves no header at all, even though the note
    // and carrier 1 both exist. The layout then tells the user once and aborts without marking.
    EXPECT_FALSE(SqlEntryNoteSource().header(9001, {"/*PRG #7653*/", Party::Window, false, 404, 1}));
    window.client = 404;
    EXPECT_THROW(ImprimeNotaEntradaPalvrin(&window, printer, 9001), SilentAbort);
    EXPECT_EQ(messages->shownTexts(), QStringList{NoteNotFound});
    EXPECT_EQ(usoInterno(9001), "");
}

TEST_F(SqlSource, BrindolPrintsTheWindowsForeignClientAndMarksAfterThePreview)
{
    // Client 501 has state 'EX', which makes it a foreign one. Its registration 777 and postal
    // code 33139 are filled in, so their absence from the page is the layout's choice and not
    // missing data.
    window.client = 501;
    ImprimeNotaEntradaBrindol(&window, printer, 9001);

    ASSERT_EQ(preview->documents.size(), 1u);
    const auto& page = preview->documents[0].pages.at(0).placements;
    // printedLine reads the printed documents, while this layout's page is in the preview, so the
    // lines are picked from there.
    const auto at = [&](int line) {
        std::vector<Placement> found;
        std::copy_if(page.begin(), page.end(), std::back_inserter(found), [line](const Placement& p) { return p.line == line; });
        return sorted(found);
    };
    // A foreign client prints no registration, postal code or state; dates with the time when there is one.
    EXPECT_EQ(at(14), (std::vector<Placement>{{14, 2, "IMPORTADORA DO EXTERIOR", textprint::style::Pitch17},
                                              {14, 53, "12.345.678/0001-90", 0}, {14, 73, "14/03/2024", 0}}));
    EXPECT_EQ(at(16), (std::vector<Placement>{{16, 2, "OCEAN DRIVE 100", textprint::style::Pitch17},
                                              {16, 73, "15/03/2024 08:30:00", 0}}));
    EXPECT_EQ(at(18), (std::vector<Placement>{{18, 2, "MIAMI", 0}, {18, 38, "13055501", textprint::style::Pitch17}}));
    EXPECT_EQ(at(26)[2], (Placement{26, 36, "4819", textprint::style::Pitch12})); // BETA's product classification
    // The same remark that Kelvano joins into one line is split at its line break here, so this
    // line holds just the first half.
    EXPECT_EQ(at(27), (std::vector<Placement>{{27, 8, "CONFERIR PESO", 0}}));
    EXPECT_EQ(at(52)[0].text, "O Mesmo");
    EXPECT_EQ(usoInterno(9001), "I");
}

TEST_F(SqlSource, MaruvelFirstPrintComputesTheNumberWithoutStoringIt)
{
    ImprimeNotaEntradaMaruvel(nullptr, printer, 9003);
    ASSERT_EQ(printed->documents.size(), 1u);
    // Note 9003 is stored as 125, but its first print shows the next number of company 1, 1500 +
    // 1, filled to six digits.
    EXPECT_EQ(printedLine(4)[1].text, "001501");
    EXPECT_EQ(usoInterno(9003), "I");

    // The note is now marked, and the second print shows 125. That also proves that 1501 was never
    // written to the note. The result is taken from back() because the first print is still in the
    // list.
    ImprimeNotaEntradaMaruvel(nullptr, printer, 9003);
    EXPECT_EQ(printed->documents.back().pages[0].placements[1].text, "000125"); // the stored number
}

TEST_F(SqlSource, VesputaReadsTheNoteTypeMarkAndTheItemsOwnUnitValue)
{
    ImprimeNotaEntradaVesputa(nullptr, printer, 9003);
    ASSERT_EQ(printed->documents.size(), 1u);
    // The mark appears because company 1 has note type 3 in its sales parameters.
    EXPECT_EQ(printedLine(8), (std::vector<Placement>{{8, 119, "XX", 0}}));
    // The item costs 10 in valor_unitario_item and 20 in valor_unitario, so 20,00 shows that the
    // second column was read.
    EXPECT_EQ(printedLine(28)[5], (Placement{28, 122, "     20,00", 0}));
    EXPECT_EQ(usoInterno(9003), "I");
}

TEST_F(SqlSource, SovrakReadsTheClassificationCode)
{
    // No note in the tables belongs to company 3, so one is moved there. BETA also needs a
    // material classification, as without it the code column would have nothing to print.
    testDatabase.exec("UPDATE zorpa_mat.nota_entrada SET codigo_empresa = 3 WHERE sequencial_nota_entrada = 9003");
    testDatabase.exec("UPDATE zorpa_mat.material SET id_classificacao_fiscal = 1 WHERE codigo_material = 2");
    // As with the Tesselo branch, the exception comes after the page of 86 lines is printed and
    // the note is marked.
    EXPECT_THROW(ImprimeNotaEntradaTessaro(nullptr, printer, 9003), SilentAbort);
    ASSERT_EQ(printed->documents.size(), 1u);
    EXPECT_EQ(printed->documents[0].settings.lines, 86);
    EXPECT_EQ(printedLine(30)[2], (Placement{30, 65, "20130", 0}));
    EXPECT_EQ(usoInterno(9003), "I");
}

} // namespace
