// The product editor's child lists through their row editors, on the test
// products: defaults, checks with their messages, and the rows written.
#include "tests/products/EditorProdutoFixture.h"
#include "tests/products/ProdutoFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/TF_Produtos.h"
#include "products/TF_ProdutosDetalhe.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <libpq-fe.h>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// Rows for the cases below. Language 2 keeps plain text, while language 4 has unicode 1 and is
// stored as hexadecimal. Warehouse 2 belongs to company 2, which is listed in
// empresa_sem_permissao for the session user. Address 5, RUA VELHA, is inactive, in contrast to
// RUA A from Cadastro.
const char* const Filhas = R"SQL(
INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1);
INSERT INTO zorpa_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'MATRIZ'), (2, 'FILIAL');
INSERT INTO zorpa_pcp.idioma (id_idioma, descricao, unicode) VALUES (2, 'INGLES', 0), (4, 'CHINES', 1);
INSERT INTO zorpa_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa) VALUES (2, 'FILIAL', 2);
INSERT INTO zorpa.empresa_sem_permissao VALUES (upper(session_user), 2);
INSERT INTO zorpa_mat.endereco_almoxarifado (id_endereco_almoxarifado, codigo_almoxarifado, descricao, ativo)
  VALUES (5, 1, 'RUA VELHA', 0);
INSERT INTO zorpa_mat.fornecedor (codigo_fornecedor, razao_social) VALUES (7, 'FORNECEDOR SETE');
)SQL";

class ListasFilhas : public EditorProdutoFixture {
protected:
    ListasFilhas() : EditorProdutoFixture(Filhas) {}
};

// Writes both texts of a language with unicode 1 in one save, then opens the same row again to see
// that the stored hexadecimal comes back as readable text.
TEST_F(ListasFilhas, IdiomaUnicodeGravaHexaNaMesmaGravacaoEReleTexto)
{
    QString relido;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Descricao");
        edita([&](QDialog& d) {
            poe(q, "ID_IDIOMA", 4);
            d.findChild<QLineEdit*>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("牛肉"));
            d.findChild<QLineEdit*>(QStringLiteral("TntEdit2"))->setText(QStringLiteral("ABC"));
        });
        // Button 0 of a list's panel adds a row and button 1 alters the current one. The click
        // runs the action queued just before it.
        botao(e, "pnlBotaoIdiomas", 0)->click();
        ASSERT_TRUE(q.locate("ID_IDIOMA", db::Value(4)));
        // The dataset shows this marker for the row, while the table itself holds the hexadecimal
        // checked further down.
        EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "(UNICODE)");
        // Reads the field without saving. The text is copied to a variable outside the editor,
        // because the window is no longer there when it is compared.
        modais->then([&](QDialog& d) { relido = d.findChild<QLineEdit*>(QStringLiteral("TntEdit1"))->text(); });
        botao(e, "pnlBotaoIdiomas", 1)->click();
    });
    // U+725B U+8089, low byte first.
    EXPECT_EQ(valor("SELECT descricao FROM zorpa_ven.produto_pcp WHERE id_idioma = 4"), "5B728980");
    // A is U+0041, so byte 41 comes first and 00 second: A, B and C give 4100, 4200 and 4300.
    EXPECT_EQ(valor("SELECT descricao_ministerio FROM zorpa_ven.produto_pcp WHERE id_idioma = 4"), "410042004300");
    EXPECT_EQ(relido.toStdString(), "牛肉");
}

// The counterpart of the test above: language 2 has unicode 0, so the column holds the text
// exactly as typed.
TEST_F(ListasFilhas, IdiomaComumGuardaOTextoDigitado)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        edita([&](QDialog& d) {
            poe(e.consulta("Q_Descricao"), "ID_IDIOMA", 2);
            d.findChild<QLineEdit*>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("PICANHA STEAK"));
        });
        botao(e, "pnlBotaoIdiomas", 0)->click();
    });
    EXPECT_EQ(valor("SELECT descricao FROM zorpa_ven.produto_pcp WHERE id_idioma = 2"), "PICANHA STEAK");
}

// One change to the last of three percentages. The other two stay at 50 and 30, so the total to be
// checked is 80 plus `percentual`.
struct Certificado {
    // Becomes part of the test's name, where GoogleTest accepts only ASCII letters, digits and
    // underscores, without repeats in the suite.
    const char* nome;
    double percentual; // the third row's new percentage
    // When false, the change is refused with a message and the third row keeps its 20.
    bool aceita;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one ListasFilhas already has.
class PercentualCertificado : public ListasFilhas, public ::testing::WithParamInterface<Certificado> {};

// Adds 50, 30 and 20, an exact 100 that is accepted, and then alters the third row. The total is
// rounded to two decimals before it is compared with 100: 20.004 makes 100.004, which counts as
// 100.00 and passes, while 20.01 makes 100.01 and is refused.
TEST_P(PercentualCertificado, SomaAteCemArredondada)
{
    const auto& c = GetParam();
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Composicao_Certificado");
        for (double p : {50.0, 30.0, 20.0}) {
            edita([&q, p](QDialog&) {
                poe(q, "DESCRICAO", "PARTE");
                poe(q, "PERCENTUAL", p);
            });
            botao(e, "pnlBotaoCertificadoGuiaTransito", 0)->click();
        }
        // The alter button works on the current row, so the row with 20 has to be found before the
        // click.
        ASSERT_TRUE(q.locate("PERCENTUAL", db::Value(20.0)));
        edita([&](QDialog&) { poe(q, "PERCENTUAL", c.percentual); });
        botao(e, "pnlBotaoCertificadoGuiaTransito", 1)->click();
    });
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.composicao_certificado"), "3");
    // The filter drops the 50 and the 30, which leaves the third row alone: 20.004 if that change
    // was accepted, 20 if 20.01 was refused.
    const std::string gravado = valor("SELECT max(percentual) FILTER (WHERE percentual < 50 AND percentual <> 30) "
                                      "FROM zorpa_ven.composicao_certificado");
    // Compared as numbers, so the count of decimals in the database's text makes no difference.
    EXPECT_EQ(std::stod(gravado), c.aceita ? c.percentual : 20.0);
    EXPECT_EQ(mensagens().empty(), c.aceita);
    if (!c.aceita) {
        EXPECT_EQ(mensagens().at(0), "Porcentagem não deve ultrapassar a 100% !");
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, PercentualCertificado,
                         ::testing::Values(Certificado{"ArredondaParaCem", 20.004, true},
                                           // 100.005 ties to the even 100.00; 100.015 to 100.02
                                           Certificado{"EmpateFicaNoPar", 20.005, true},
                                           Certificado{"EmpateSobeAoPar", 20.015, false},
                                           Certificado{"PassaDeCem", 20.01, false},
                                           Certificado{"Menor", 10, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// One row is typed for product 10 and gets code 1 by itself. The copy then brings the five rows of
// product 30 with their own codes 1 to 5, not renumbered after the existing one, so code 1 appears
// twice in the result.
TEST_F(ListasFilhas, NutricionalNumeraECopiaDeOutroProduto)
{
    // Gives product 30 five rows, with ids 901 to 905 and codes 1 to 5.
    banco.exec("INSERT INTO zorpa_ven.tabela_nutricional (id, sequencial_produto, codigo, descricao) "
               "SELECT 900 + g, p.sequencial_produto, g, 'ITEM ' || g FROM zorpa_ven.produto p, generate_series(1, 5) g "
               "WHERE p.codigo_produto = 30");
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Tabela_Nutricional");
        edita([&](QDialog&) { poe(q, "DESCRICAO", "SODIO"); });
        botao(e, "pnlBotaoTabelaNutricional", 0)->click();
        // The answer to the lookup that b_copiar makes. It has to be queued before the click, as
        // an empty queue answers with null.
        escolhas.push_back(valor("SELECT sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = 30"));
        e.controle<QToolButton>("b_copiar")->click();
        EXPECT_EQ(q.recordCount(), 6);
    });
    EXPECT_EQ(valor("SELECT string_agg(t.codigo::text, ',' ORDER BY t.codigo, t.descricao) FROM zorpa_ven.tabela_nutricional t "
                    "JOIN zorpa_ven.produto p USING (sequencial_produto) WHERE p.codigo_produto = 10"),
              "1,1,2,3,4,5");
    // The copy asked for its source product once, and adding the typed row asked for nothing.
    EXPECT_EQ(pesquisas.size(), 1u);
}

// One add or alter on product 10's stock list, with the message and the stored rows expected after
// it.
struct Estoque {
    const char* nome;
    int botao;            // 0 add, 1 alter
    double almoxarifado;  // for an add
    const char* endereco; // typed address, for an alter
    const char* mensagem; // "" when accepted
    // The address ids of the product's stock rows, joined by commas, with "-" for a row that has
    // no address.
    const char* enderecoGravado;
};

class EstoqueDoMaterial : public ListasFilhas, public ::testing::WithParamInterface<Estoque> {};

// Cadastro gives the product one stock row, in warehouse 1 and with no address. A refused add must
// therefore leave "-", where a row written by mistake would make it "-,-". Typing the active RUA A
// on that row stores its id, 1, and the inactive RUA VELHA leaves the row as it was.
TEST_P(EstoqueDoMaterial, ChecaAlmoxarifadoEEndereco)
{
    const auto& c = GetParam();
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Enderecamento");
        modais->then([&](QDialog& d) {
            if (c.botao == 0) {
                // Defaults of a new row, read before anything is typed into it: active, XYZ at "X"
                // and a minimum stock of 0. They apply to an add, so an alter skips them.
                EXPECT_EQ(q.fieldByName("ATIVO").asInteger(), 1);
                EXPECT_EQ(q.fieldByName("XYZ").asString(), "X");
                EXPECT_EQ(q.fieldByName("ESTOQUE_MINIMO").asFloat(), 0);
                poe(q, "CODIGO_ALMOXARIFADO", c.almoxarifado);
            } else {
                poe(q, "ENDERECAMENTO", c.endereco);
            }
            d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
        });
        botao(e, "pnlBotaoEstoque", c.botao)->click();
    });
    // No message at all is turned into "", the mark of an accepted case in the table.
    EXPECT_EQ(mensagens().empty() ? "" : mensagens().front(), c.mensagem);
    // The inner coalesce marks a row without an address; the outer one turns a product without
    // stock rows into '', so the two cases stay distinct.
    EXPECT_EQ(valor("SELECT coalesce(string_agg(coalesce(e.id_endereco_almoxarifado::text, '-'), ','), '') "
                    "FROM zorpa_mat.estoque e JOIN zorpa_ven.produto p ON p.codigo_material = e.codigo_material "
                    "WHERE p.codigo_produto = 10"),
              c.enderecoGravado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EstoqueDoMaterial,
    ::testing::Values(
        Estoque{"EmpresaSemPermissao", 0, 2, "", "ATENÇÃO: Almoxarifado inexistente ou a empresa não tem permissão !", "-"},
        Estoque{"EnderecoInativo", 1, 0, "RUA VELHA",
                "ATENÇÃO: Endereçamento RUA VELHA, não está ativo no Sistema. Por favor verifique!", "-"},
        Estoque{"EnderecoAtivo", 1, 0, "RUA A", "", "1"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Tries the factors 0, null, -2 and 18 for CX as the default unit. The first three are refused and
// leave nothing behind that would block the fourth. UN is then refused for its default mark alone,
// since its factor of 1 is valid.
TEST_F(ListasFilhas, ConversaoRecusaFatorNaoPositivoESegundaPadrao)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Conversao_Unidade");
        for (const db::Value& fator : {db::Value(0.0), db::Value(), db::Value(-2.0), db::Value(18.0)}) {
            modais->then([&q, fator](QDialog& d) {
                poe(q, "UNIDADE_MEDIDA_CONVERSAO", "CX");
                poe(q, "FATOR_CONVERSAO", fator);
                poe(q, "UNIDADE_DEFAULT", 1.0);
                d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
            });
            botao(e, "pnlBotaoConversaoUnidade", 0)->click();
        }
        edita([&](QDialog&) {
            poe(q, "UNIDADE_MEDIDA_CONVERSAO", "UN");
            poe(q, "FATOR_CONVERSAO", 1.0);
            poe(q, "UNIDADE_DEFAULT", 1.0);
        });
        botao(e, "pnlBotaoConversaoUnidade", 0)->click();
    });
    const std::string fator = "Atenção! O Fator de Conversão tem que ser maior que zero";
    // Messages come in the order of the tries: one for each bad factor, none for 18, and the last
    // for the second default unit.
    EXPECT_EQ(mensagens(), (std::vector<std::string>{fator, fator, fator,
                                                    "Já existe uma outra unidade conversão marcada como default !"}));
    EXPECT_EQ(valor("SELECT string_agg(unidade_medida_conversao || '=' || fator_conversao, ',') "
                    "FROM zorpa_mat.conversao_unidade"),
              "CX=18");
}

// The second F-1 repeats a supplier and code already saved and is refused. F-2 shows that the same
// supplier may have the material under another code.
TEST_F(ListasFilhas, FornecedorRecusaMesmoCodigoDoMesmoFornecedor)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Fornecimento");
        for (const char* codigo : {"F-1", "F-1", "F-2"}) {
            edita([&q, codigo](QDialog&) {
                // A new row starts with the product's own material code, 10, as the supplier's
                // code. This holds for each add, including the one after a refusal.
                EXPECT_EQ(q.fieldByName("CODIGO_MATERIAL_FORNECEDOR").asString(), "10");
                poe(q, "CODIGO_FORNECEDOR", 7);
                poe(q, "CODIGO_MATERIAL_FORNECEDOR", codigo);
            });
            botao(e, "pnlBotaoCompra", 0)->click();
        }
    });
    EXPECT_EQ(mensagens(), std::vector<std::string>{
                               "Atenção! Este material já está cadastrado para este fornecedor! Por favor, verifique!"});
    EXPECT_EQ(valor("SELECT string_agg(codigo_material_fornecedor, ',' ORDER BY 1) FROM zorpa_mat.material_fornecedor"),
              "F-1,F-2");
}

// Goes through a cancelled add, a saved one, a repeat of company 1 and a row without a company. Of
// the four only the second is written, and the revision number must differ from the starting one
// at the end but not after the cancelled add.
TEST_F(ListasFilhas, RotuloUmPorEmpresaERevisaoSoAposMudanca)
{
    // A product that has no revision yet compares as 0.
    const std::string revisao = "SELECT coalesce(numero_revisao, 0) FROM zorpa_ven.produto WHERE codigo_produto = 10";
    const std::string antes = valor(revisao);
    std::string depoisDoCancelamento;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        // An action that does nothing leaves the row editor without saving, which stands for the
        // user's cancel.
        modais->then([](QDialog&) {});
        botao(e, "pnlBotaoRotulo", 0)->click();
        // Read at this point, before a label is saved, because the saves below change the number.
        depoisDoCancelamento = valor(revisao);
        db::Query& q = e.consulta("Q_RegistroRotulo");
        for (int vez = 0; vez < 2; ++vez) {
            edita([&q](QDialog&) {
                poe(q, "CODIGO_EMPRESA", 1);
                poe(q, "REGISTRO_ROTULO", "0456/2024");
            });
            botao(e, "pnlBotaoRotulo", 0)->click();
        }
        // Leaves CODIGO_EMPRESA unset, which brings up the second of the expected messages.
        edita([&q](QDialog&) { poe(q, "REGISTRO_ROTULO", ""); });
        botao(e, "pnlBotaoRotulo", 0)->click();
    });
    EXPECT_EQ(depoisDoCancelamento, antes) << "nothing changed, no new revision";
    EXPECT_NE(valor(revisao), antes);
    EXPECT_EQ(mensagens(), (std::vector<std::string>{
                               "Já existe empresa cadastrada para esse produto. Por Favor, verifique!",
                               "Código Empresa não encontrado. Por favor, verifique!"}));
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto_registro_rotulo"), "1");
}

// Each grid's menu opens its own list's row editor.
TEST_F(ListasFilhas, MenuDeCadaGradeAbreOProprioEditor)
{
    // Each grid with the name of the window that its menu has to open.
    const std::pair<const char*, const char*> grades[] = {{"grdEnderecamento", "F_ProdutosDetalheEnderecamento"},
                                                          {"grdConversaoUnidade", "F_ProdutosDetalheConversaoUnidade"},
                                                          {"grdFornecimento", "F_ProdutosDetalheFornecimento"},
                                                          {"grdCertificado", "F_ProdutosDetalheComposicaoCertificado"}};
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        for (const auto& [grade, janela] : grades) {
            // The empty action lets the window open and close unsaved, so one grid's turn does not
            // affect the next.
            modais->then([](QDialog&) {});
            auto* menu = e.controle(grade)->findChild<QMenu*>();
            ASSERT_NE(menu, nullptr) << grade;
            menu->actions().at(0)->trigger();
        }
    });
    // The product editor is a scripted window too, so it heads the list of those shown. The row
    // editors follow in the order of `grades`.
    QStringList esperado{QStringLiteral("F_ProdutosDetalhe")};
    for (const auto& [grade, janela] : grades)
        esperado << QString::fromUtf8(janela);
    EXPECT_EQ(modais->shown(), esperado);
}

// A start one day after the end is refused with a message. A start equal to the end is a valid
// range of one day and opens the history.
TEST_F(ListasFilhas, HistoricoChecaDatasELeOLog)
{
    // Done in plain SQL before the editor opens, so the log line found below does not come from a
    // save in the editor.
    banco.exec("UPDATE zorpa_ven.produto SET dias_validade = 45 WHERE codigo_produto = 10");
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        auto* inicial = e.controle<QDateEdit>("dedtDataInicial");
        auto* final = e.controle<QDateEdit>("dedtDataFinal");
        auto* pesquisar = e.controle<QToolButton>("btnPesquisarHistorico");
        // The end date the window proposes, used in place of the clock so that both dates rest on
        // the same value.
        const QDate hoje = final->date();
        inicial->setDate(hoje.addDays(1));
        pesquisar->click();
        inicial->setDate(hoje);
        pesquisar->click();
        db::Query& h = e.consulta("Q_Historico");
        ASSERT_TRUE(h.active());
        EXPECT_TRUE(h.locate("NOME_CAMPO", db::Value("DIAS_VALIDADE")));
        EXPECT_EQ(h.fieldByName("VALOR_ATUAL").asString(), "45");
    });
    // A single message: the first search was refused and the second was not.
    EXPECT_EQ(mensagens(), std::vector<std::string>{"A data inicial não pode ser maior que a data final."});
}

} // namespace

namespace {

// Adds helpers for the standards lists. The quality and microbiological pages share the dataset
// Q_PadraoProduto, and the page in front decides which lines it lists and which type a new line
// gets.
class Padroes : public ListasFilhas {
protected:
    // Call this before using a page's buttons or reading the dataset, as both depend on the
    // current page.
    void pagina(TF_ProdutosDetalhe& e, const char* nome)
    {
        auto* paginas = e.controle<QTabWidget>("pgFichaTecnica");
        paginas->setCurrentWidget(e.controle(nome));
    }
    // Descriptions of one product's lines of one type, sorted and joined by commas, or '' if there
    // are none. It reads the table itself, so the page shown in the editor has no influence on it.
    std::string linhas(int codigo, const char* tipo)
    {
        return valor("SELECT coalesce(string_agg(pp.descricao, ',' ORDER BY pp.descricao), '') FROM "
                     "zorpa_pcp.padrao_produto pp JOIN zorpa_ven.produto p ON p.sequencial_produto = "
                     "pp.sequencial_produto WHERE p.codigo_produto = " +
                     std::to_string(codigo) + " AND pp.tipo_padrao = '" + tipo + "'");
    }
};

TEST_F(Padroes, LinhaDaAbaDeQualidadeFicaComTipoQ)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        pagina(e, "tabCaracteristicasQualidade");
        db::Query& q = e.consulta("Q_PadraoProduto");
        botao(e, "pnlBotaoQualidade", 0)->click();
        // This list has no row editor: the button puts the dataset itself into insert state, and
        // the test fills the fields and posts.
        ASSERT_EQ(q.state(), db::DatasetState::Insert);
        poe(q, "DESCRICAO", "COR");
        poe(q, "REFERENCIA", "VERMELHA");
        q.post();
        pagina(e, "tabPadraoMicrobiologico");
        EXPECT_TRUE(q.isEmpty()) << "the quality line is not a microbiological one";
        botao(e, "pnlBotaoMicrobiologio", 0)->click();
        poe(q, "DESCRICAO", "SALMONELLA");
        q.post();
    });
    EXPECT_EQ(linhas(10, "Q"), "COR");
    EXPECT_EQ(linhas(10, "M"), "SALMONELLA");
}

// Product 10 starts with ORIGEM 1 and PROPRIA, and product 30 offers ORIGEM 1 to 4. ORIGEM 1 is
// already there and is skipped, so 2 + 3 gives 5 lines.
TEST_F(Padroes, CopiaPulaLinhasQueOProdutoJaTem)
{
    banco.exec("INSERT INTO zorpa_pcp.padrao_produto (id, sequencial_produto, tipo_padrao, descricao, referencia) "
               "SELECT 800 + g, p.sequencial_produto, 'M', 'ORIGEM ' || g, 'R' FROM zorpa_ven.produto p, "
               "generate_series(1, 4) g WHERE p.codigo_produto = 30;"
               "INSERT INTO zorpa_pcp.padrao_produto (id, sequencial_produto, tipo_padrao, descricao, referencia) "
               "SELECT 850 + g, p.sequencial_produto, 'M', CASE g WHEN 1 THEN 'ORIGEM 1' ELSE 'PROPRIA' END, 'R' "
               "FROM zorpa_ven.produto p, generate_series(1, 2) g WHERE p.codigo_produto = 10;"
               "INSERT INTO zorpa_pcp.padrao_produto (id, sequencial_produto, tipo_padrao, descricao) "
               "SELECT 870, p.sequencial_produto, 'Q', 'SO QUALIDADE' FROM zorpa_ven.produto p WHERE p.codigo_produto = 20");
    // Answers the confirmation that the copy asks for, so it is queued before the click.
    dialogs->answer(ui::ModalResult::Yes);
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        pagina(e, "tabPadraoMicrobiologico");
        escolhas.push_back(valor("SELECT sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = 30"));
        botao(e, "pnlCopiaMicrobiologico", 0)->click();
        EXPECT_EQ(e.consulta("Q_PadraoProduto").recordCount(), 5);
    });
    EXPECT_EQ(linhas(10, "M"), "ORIGEM 1,ORIGEM 2,ORIGEM 3,ORIGEM 4,PROPRIA");
    ASSERT_EQ(pesquisas.size(), 1u);
    // The scripted lookup returns its answer without running the statement, so the restriction to
    // sources with microbiological lines is checked in the recorded text.
    EXPECT_NE(pesquisas[0].find("PP.TIPO_PADRAO = 'M'"), std::string::npos) << pesquisas[0];
    EXPECT_EQ(mensagens(), std::vector<std::string>{"Confirma a cópia do Padrão Microbiológico do 30 - LINGUICA ?"});
}

} // namespace
