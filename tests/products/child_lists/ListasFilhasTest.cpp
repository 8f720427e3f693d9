// The product editor's child lists through their row editors, on the test
// products: defaults, checks with their messages, and the rows written.
#include "tests/products/EditorProdutoFixture.h"
#include "tests/products/ProdutoFixture.h"

#include "platform/db/Database.h"
#include "platform/ui/Language.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "technical_sheet/CampoPesquisa.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <libpq-fe.h>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// Rows that the checks need in order to refuse something: warehouse 2 belongs to company 2, which
// the user may not use; address 5 is inactive; language 4 is flagged as Unicode while 2 is not.
// Supplier 7 and company 1 serve the accepted rows.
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

// Adds the rows above to the editor fixture. The tests share one pattern: noEditor runs the given
// steps with the editor open on a product, each row editor is answered by a step queued before the
// button that opens it, and the tables are read once the editor is done.
class ListasFilhas : public EditorProdutoFixture {
protected:
    ListasFilhas() : EditorProdutoFixture(Filhas) {}
};

TEST_F(ListasFilhas, IdiomaUnicodeGravaHexaNaMesmaGravacaoEReleTexto)
{
    // Declared outside because it is filled by a step inside the editor and compared after it.
    QString relido;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Descricao");
        edita([&](QDialog& d) {
            // Language 4 is the one flagged as Unicode, which is what makes the texts below be
            // stored as hexadecimal.
            poe(q, "ID_IDIOMA", 4);
            d.findChild<QLineEdit*>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("牛肉"));
            d.findChild<QLineEdit*>(QStringLiteral("TntEdit2"))->setText(QStringLiteral("ABC"));
        });
        botao(e, "pnlBotaoIdiomas", 0)->click();
        // An ASSERT inside the lambda leaves just the lambda, so the checks after noEditor still
        // run and may fail as a consequence.
        ASSERT_TRUE(q.locate("ID_IDIOMA", db::Value(4)));
        // The list shows a marker in place of the hexadecimal digits, which would mean nothing to
        // the user.
        EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "(UNICODE)");
        // Reopens the saved row and does nothing but read the box, proving that the stored digits
        // are turned back into text.
        modais->then([&](QDialog& d) { relido = d.findChild<QLineEdit*>(QStringLiteral("TntEdit1"))->text(); });
        botao(e, "pnlBotaoIdiomas", 1)->click();
    });
    // U+725B U+8089, low byte first.
    EXPECT_EQ(valor("SELECT descricao FROM zorpa_ven.produto_pcp WHERE id_idioma = 4"), "5B728980");
    // Two bytes for each character, low byte first, even for plain letters: A is 0041 and becomes
    // 4100, B gives 4200 and C gives 4300.
    EXPECT_EQ(valor("SELECT descricao_ministerio FROM zorpa_ven.produto_pcp WHERE id_idioma = 4"), "410042004300");
    EXPECT_EQ(relido.toStdString(), "牛肉");
}

TEST_F(ListasFilhas, IdiomaComumGuardaOTextoDigitado)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        edita([&](QDialog& d) {
            // Language 2 has the Unicode flag off, so the same box must store the text itself and
            // no hexadecimal.
            poe(e.consulta("Q_Descricao"), "ID_IDIOMA", 2);
            d.findChild<QLineEdit*>(QStringLiteral("TntEdit1"))->setText(QStringLiteral("PICANHA STEAK"));
        });
        botao(e, "pnlBotaoIdiomas", 0)->click();
    });
    EXPECT_EQ(valor("SELECT descricao FROM zorpa_ven.produto_pcp WHERE id_idioma = 2"), "PICANHA STEAK");
}

// The third of three percentages is changed to the given value, and the total decides whether that
// is accepted.
struct Certificado {
    const char* nome;
    double percentual; // the third row's new percentage
    bool aceita;
};

class PercentualCertificado : public ListasFilhas, public ::testing::WithParamInterface<Certificado> {};

// Enters 50, 30 and 20, which reach exactly 100, then alters the last one. The limit applies to
// the rounded total, while the row keeps the percentage as entered.
TEST_P(PercentualCertificado, SomaAteCemArredondada)
{
    const auto& c = GetParam();
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Composicao_Certificado");
        // The three additions must all be accepted, the last one bringing the total to the limit
        // itself. A message here would also upset the count of messages below.
        for (double p : {50.0, 30.0, 20.0}) {
            edita([&q, p](QDialog&) {
                poe(q, "DESCRICAO", "PARTE");
                poe(q, "PERCENTUAL", p);
            });
            botao(e, "pnlBotaoCertificadoGuiaTransito", 0)->click();
        }
        // Makes the third row current, because the alter button works on the current row.
        ASSERT_TRUE(q.locate("PERCENTUAL", db::Value(20.0)));
        edita([&](QDialog&) { poe(q, "PERCENTUAL", c.percentual); });
        botao(e, "pnlBotaoCertificadoGuiaTransito", 1)->click();
    });
    // A refused change must neither lose the row nor add another.
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.composicao_certificado"), "3");
    // Finds the third row by elimination: below 50 and not 30. It works because no case uses 30 or
    // a value from 50 up.
    const std::string gravado = valor("SELECT max(percentual) FILTER (WHERE percentual < 50 AND percentual <> 30) "
                                      "FROM zorpa_ven.composicao_certificado");
    // Compared unrounded: an accepted 20.004 must be stored as 20.004, and a refused value must
    // leave the old 20.
    EXPECT_EQ(std::stod(gravado), c.aceita ? c.percentual : 20.0);
    EXPECT_EQ(mensagens().empty(), c.aceita);
    if (!c.aceita) {
        EXPECT_EQ(mensagens().at(0), "Porcentagem não deve ultrapassar a 100% !");
    }
}

// With the other two rows making 80, 20.004 gives 100.004, which rounds to 100.00 and passes;
// 20.01 gives 100.01 and is refused; 10 gives 90. The ties show that rounding goes to the even
// digit, not upwards.
INSTANTIATE_TEST_SUITE_P(Casos, PercentualCertificado,
                         ::testing::Values(Certificado{"ArredondaParaCem", 20.004, true},
                                           // 100.005 ties to the even 100.00; 100.015 to 100.02
                                           Certificado{"EmpateFicaNoPar", 20.005, true},
                                           Certificado{"EmpateSobeAoPar", 20.015, false},
                                           Certificado{"PassaDeCem", 20.01, false},
                                           Certificado{"Menor", 10, true}),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST_F(ListasFilhas, NutricionalNumeraECopiaDeOutroProduto)
{
    // Gives product 30 five lines with codes 1 to 5, the source of the copy.
    banco.exec("INSERT INTO zorpa_ven.tabela_nutricional (id, sequencial_produto, codigo, descricao) "
               "SELECT 900 + g, p.sequencial_produto, g, 'ITEM ' || g FROM zorpa_ven.produto p, generate_series(1, 5) g "
               "WHERE p.codigo_produto = 30");
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Tabela_Nutricional");
        // No code is entered, so the list has to number the line itself; as the product's first
        // line it gets 1.
        edita([&](QDialog&) { poe(q, "DESCRICAO", "SODIO"); });
        botao(e, "pnlBotaoTabelaNutricional", 0)->click();
        // Queues the product that the search will return, before the copy button opens it. The
        // search yields the internal sequence, not the code the user sees, so it is looked up.
        escolhas.push_back(valor("SELECT sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = 30"));
        e.controle<QToolButton>("b_copiar")->click();
        // One line of its own plus five copied.
        EXPECT_EQ(q.recordCount(), 6);
    });
    // Copied lines keep their codes and are not renumbered, so code 1 appears twice: the product's
    // own line and the first copied one.
    EXPECT_EQ(valor("SELECT string_agg(t.codigo::text, ',' ORDER BY t.codigo, t.descricao) FROM zorpa_ven.tabela_nutricional t "
                    "JOIN zorpa_ven.produto p USING (sequencial_produto) WHERE p.codigo_produto = 10"),
              "1,1,2,3,4,5");
    EXPECT_EQ(pesquisas.size(), 1u);
}

// One attempt to add or alter a stock row, with the message it should raise and the addresses
// stored afterwards.
struct Estoque {
    const char* nome;
    // Passed on as the button's position in the panel.
    int botao;            // 0 add, 1 alter
    double almoxarifado;  // for an add
    const char* endereco; // typed address, for an alter
    const char* mensagem; // "" when accepted
    // One entry for each stock row of the product, with a dash where the row has no address.
    const char* enderecoGravado;
};

class EstoqueDoMaterial : public ListasFilhas, public ::testing::WithParamInterface<Estoque> {};

// The editor is answered through the dialog's own save button, so that its checks run. A refused
// add must leave the product with its single stock row, and a refused change must leave that row
// without an address.
TEST_P(EstoqueDoMaterial, ChecaAlmoxarifadoEEndereco)
{
    const auto& c = GetParam();
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Enderecamento");
        modais->then([&](QDialog& d) {
            if (c.botao == 0) {
                // Defaults that a new row carries before anything is entered: active, class X and
                // a minimum stock of zero.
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
    // The conditional mixes a literal with a string and so yields a copy, which outlives the
    // temporary vector returned by mensagens().
    EXPECT_EQ(mensagens().empty() ? "" : mensagens().front(), c.mensagem);
    // The inner coalesce marks a row without an address, the outer one turns having no rows into
    // an empty string, so the two cases cannot be confused.
    EXPECT_EQ(valor("SELECT coalesce(string_agg(coalesce(e.id_endereco_almoxarifado::text, '-'), ','), '') "
                    "FROM zorpa_mat.estoque e JOIN zorpa_ven.produto p ON p.codigo_material = e.codigo_material "
                    "WHERE p.codigo_produto = 10"),
              c.enderecoGravado);
}

// Warehouse 2 exists but its company is closed to the user, and the message covers both causes.
// RUA VELHA is found but inactive, so its id 5 must not be stored. RUA A is resolved from the
// typed name to id 1.
INSTANTIATE_TEST_SUITE_P(
    Casos, EstoqueDoMaterial,
    ::testing::Values(
        Estoque{"EmpresaSemPermissao", 0, 2, "", "ATENÇÃO: Almoxarifado inexistente ou a empresa não tem permissão !", "-"},
        Estoque{"EnderecoInativo", 1, 0, "RUA VELHA",
                "ATENÇÃO: Endereçamento RUA VELHA, não está ativo no Sistema. Por favor verifique!", "-"},
        Estoque{"EnderecoAtivo", 1, 0, "RUA A", "", "1"}),
    [](const auto& info) { return std::string(info.param.nome); });

// Tries four factors for the same unit, then a second default unit. A refused attempt must leave
// nothing behind, or the accepted row would meet a duplicate.
TEST_F(ListasFilhas, ConversaoRecusaFatorNaoPositivoESegundaPadrao)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Conversao_Unidade");
        // Zero, no value at all and a negative are refused alike; 18 is the first one that can be
        // saved.
        for (const db::Value& fator : {db::Value(0.0), db::Value(), db::Value(-2.0), db::Value(18.0)}) {
            modais->then([&q, fator](QDialog& d) {
                poe(q, "UNIDADE_MEDIDA_CONVERSAO", "CX");
                poe(q, "FATOR_CONVERSAO", fator);
                poe(q, "UNIDADE_DEFAULT", 1.0);
                d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
            });
            botao(e, "pnlBotaoConversaoUnidade", 0)->click();
        }
        // The factor is valid here, so what stops this row is the default flag, already held by
        // the CX row saved just before.
        edita([&](QDialog&) {
            poe(q, "UNIDADE_MEDIDA_CONVERSAO", "UN");
            poe(q, "FATOR_CONVERSAO", 1.0);
            poe(q, "UNIDADE_DEFAULT", 1.0);
        });
        botao(e, "pnlBotaoConversaoUnidade", 0)->click();
    });
    const std::string fator = "Atenção! O Fator de Conversão tem que ser maior que zero";
    // Three messages for the three bad factors and none for 18, followed by the one about the
    // default unit. The order shows which attempt raised which message.
    EXPECT_EQ(mensagens(), (std::vector<std::string>{fator, fator, fator,
                                                    "Já existe uma outra unidade conversão marcada como default !"}));
    // One row must be left, the one with factor 18.
    EXPECT_EQ(valor("SELECT string_agg(unidade_medida_conversao || '=' || fator_conversao, ',') "
                    "FROM zorpa_mat.conversao_unidade"),
              "CX=18");
}

// The same supplier may appear more than once for a product as long as its code for the material
// differs: the second F-1 is refused, and F-2 is accepted.
TEST_F(ListasFilhas, FornecedorRecusaMesmoCodigoDoMesmoFornecedor)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Fornecimento");
        for (const char* codigo : {"F-1", "F-1", "F-2"}) {
            edita([&q, codigo](QDialog&) {
                // The supplier's code starts out filled with 10 and is then overwritten; this also
                // holds for the attempt that follows a refusal.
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

// Follows the product's revision number through a cancelled row, a saved one and two refused ones.
// Only one company row may result, and the number must move only because of the saved change.
TEST_F(ListasFilhas, RotuloUmPorEmpresaERevisaoSoAposMudanca)
{
    // Kept as a query because it is run three times; a product without a revision counts as 0, so
    // the comparisons always have a value.
    const std::string revisao = "SELECT coalesce(numero_revisao, 0) FROM zorpa_ven.produto WHERE codigo_produto = 10";
    const std::string antes = valor(revisao);
    std::string depoisDoCancelamento;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        // An empty step lets the row editor open and close without saving, which is the
        // cancellation.
        modais->then([](QDialog&) {});
        botao(e, "pnlBotaoRotulo", 0)->click();
        // Read while the editor is still open and before a row is saved, since later the number
        // has changed for a good reason.
        depoisDoCancelamento = valor(revisao);
        db::Query& q = e.consulta("Q_RegistroRotulo");
        // The first pass stores the label for company 1, and the second repeats the company and
        // must be refused.
        for (int vez = 0; vez < 2; ++vez) {
            edita([&q](QDialog&) {
                poe(q, "CODIGO_EMPRESA", 1);
                poe(q, "REGISTRO_ROTULO", "0456/2024");
            });
            botao(e, "pnlBotaoRotulo", 0)->click();
        }
        // No company is entered this time, so the row fails on the company lookup and not on the
        // duplicate check.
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
    // Each grid with the name of the row editor its menu should open.
    const std::pair<const char*, const char*> grades[] = {{"grdEnderecamento", "F_ProdutosDetalheEnderecamento"},
                                                          {"grdConversaoUnidade", "F_ProdutosDetalheConversaoUnidade"},
                                                          {"grdFornecimento", "F_ProdutosDetalheFornecimento"},
                                                          {"grdCertificado", "F_ProdutosDetalheComposicaoCertificado"}};
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        for (const auto& [grade, janela] : grades) {
            // Lets the row editor open and close untouched; opening it is all that matters here.
            modais->then([](QDialog&) {});
            auto* menu = e.controle(grade)->findChild<QMenu*>();
            ASSERT_NE(menu, nullptr) << grade;
            // The first item is the one that adds a row, so it works on an empty grid too.
            menu->actions().at(0)->trigger();
        }
    });
    // The product editor is itself a modal dialog and opens first, so it heads the list. The rest
    // must follow in the order of the grids, which would expose a menu wired to another list's
    // editor.
    QStringList esperado{QStringLiteral("F_ProdutosDetalhe")};
    for (const auto& [grade, janela] : grades)
        esperado << QString::fromUtf8(janela);
    EXPECT_EQ(modais->shown(), esperado);
}

// --- the child lists' buttons and pop-up menus by their names -------------

struct BotaoNomeado {
    const char* nome;
    const char* legenda; // nullptr where no caption is named
    const char* dica;    // nullptr where no hint is named
};

// A null caption or hint is not compared, while an empty string is a demand: the two buttons that
// open packaging photos must have no hint.
const BotaoNomeado BotoesNomeados[] = {
    {"btnAddGtin", nullptr, nullptr},
    {"btnAlteraGtin", nullptr, nullptr},
    {"btnExcluiGtin", nullptr, nullptr},
    {"pbtNovoRotulo", nullptr, "Cadastrar Novo Registro Rótulo"},
    {"sbtnAlteraRotulo", nullptr, "Alterar Registro Rótulo"},
    {"sbtnExcluiRotulo", nullptr, "Excluir Registro Rótulo"},
    {"btnAdicionaAlmoxarifado", nullptr, "Inclui Almoxarifado"},
    {"btnModificaAlmoxarifado", nullptr, "Modifica Almoxarifado"},
    {"btnExcluiAlmoxarifado", nullptr, "Excluir Almoxarifado"},
    {"btnAdicionaConversaoUnidades", nullptr, "Adiciona Conversão Unidades"},
    {"btnModificaConversaoUnidades", nullptr, "Modifica Conversão Unidades"},
    {"btnExcluiConversaoUnidades", nullptr, "Exclui Conversão Unidades"},
    {"btnAdicionaMaterialFornecedor", nullptr, "Adiciona Fornecedor"},
    {"btnAlterarMaterialFornecedor", nullptr, "Altera Fornecedor"},
    {"btnExcluirMaterialFornecedor", nullptr, "Hint Exclui Fornecedor"},
    {"btnAdicionarFotoProduto", nullptr, "Inserir Imagem"},
    {"btnAlterarFotoProduto", nullptr, "Alterar Imagem"},
    {"btnExcluirFotoProduto", nullptr, "Excluir Imagem"},
    {"btnAbrirFotoProduto", nullptr, "Abrir Imagem"},
    {"btnAdicionarFotoEmbalagemPrimaria", nullptr, "Inserir Imagem"},
    {"btnAbrirFotoEmbalagemPrimaria", nullptr, ""},
    {"btnAbrirFotoEmbalagemSecundaria", nullptr, ""},
    {"btnAdicDocumento", "+", nullptr},
    {"btnExcDocumento", "-", nullptr},
    {"btnAddFichaTecnica", nullptr, "Inclui Item"},
    {"btnAlteraFichaTecnica", nullptr, "Altera Item"},
    {"btnExcluiFichaTecnica", nullptr, "Exclui Item"},
    {"B_AdicionaDescricao", nullptr, nullptr},
    {"B_ModificaDescricao", nullptr, nullptr},
    {"B_ExcluiDescricao", nullptr, nullptr},
    {"btnAddCertificado", nullptr, nullptr},
    {"btnAlteraCertificado", nullptr, nullptr},
    {"btnExcluiCertificado", nullptr, nullptr},
    {"b_adiciona_tabela", nullptr, nullptr},
    {"b_Modifica_tabela", nullptr, nullptr},
    {"b_Exclui_tabela", nullptr, nullptr},
    {"b_copiar", "Copiar Tabela", nullptr},
    {"b_executa", "Pesquisar", nullptr},
    {"b_add_composicao", nullptr, nullptr},
    {"b_modifica_composicao", nullptr, nullptr},
    {"b_exclui_composicao", nullptr, nullptr},
    {"btnAddComposicaoRast", nullptr, nullptr},
    {"btnExcluiComposicaoRast", nullptr, nullptr},
    {"b_add_grupo", nullptr, nullptr},
    {"b_exclui_grupo", nullptr, nullptr},
    {"btnAddSimilaresPallet", nullptr, nullptr},
    {"btnExcluiSimilaresPallet", nullptr, nullptr},
    {"btnAddMicrobiologico", nullptr, nullptr},
    {"btnAlteraMicrobiologico", nullptr, nullptr},
    {"btnExcluiMicrobiologico", nullptr, nullptr},
    {"btnCopiaMicrobiologico", "Copiar Tabela Padrão Microbiológico", nullptr},
    {"btnAddCaracteristicasQualidade", nullptr, nullptr},
    {"btnAlteraCaracteristicasQualidade", nullptr, nullptr},
    {"btnExcluiCaracteristicasQualidade", nullptr, nullptr},
    {"btnCopiaCaracteristicasQualidade", "Copiar Tabela", nullptr},
    {"Btn_IncluiOrigemCombustivel", nullptr, nullptr},
    {"Btn_ExcluiOrigemCombustivel", nullptr, nullptr},
};

TEST_F(ListasFilhas, BotoesComNomeLegendaEDica)
{
    // Differences are gathered and compared once at the end, so a single run reports all the
    // buttons that differ and not just the first.
    std::vector<std::string> diferencas;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        for (const BotaoNomeado& b : BotoesNomeados) {
            // Asks for all buttons of that name instead of the first, so a duplicated name is
            // noticed as well as an absent one.
            const auto achados = e.findChildren<QToolButton*>(QString::fromUtf8(b.nome));
            if (achados.size() != 1) {
                diferencas.push_back(std::string(b.nome) + ": " + std::to_string(achados.size()) + " buttons");
                // Without exactly one button there is nothing reliable to compare, and with none
                // the accesses below would be out of range.
                continue;
            }
            if (b.legenda && achados[0]->text() != QString::fromUtf8(b.legenda))
                diferencas.push_back(std::string(b.nome) + " caption " + achados[0]->text().toStdString());
            if (b.dica && achados[0]->toolTip() != QString::fromUtf8(b.dica))
                diferencas.push_back(std::string(b.nome) + " hint " + achados[0]->toolTip().toStdString());
        }
    });
    EXPECT_EQ(diferencas, std::vector<std::string>{});
}

// What one menu item must look like. Null members are left out of the comparison, but the shortcut
// is always checked.
struct ItemEsperado {
    const char* legenda; // nullptr where no caption is named
    const char* nome;    // nullptr where no name is named
    const char* botao;   // the button it presses; nullptr where none is named
    // Empty means that the item must have no shortcut at all.
    const char* atalho = "";
};

struct MenuEsperado {
    const char* grade;
    std::vector<ItemEsperado> itens;
};

// The photo menus share their captions and keys and differ only in the buttons. Null buttons leave
// the pressing unchecked, as for the two packaging grids.
std::vector<ItemEsperado> ItensDasFotos(const char* adiciona, const char* altera, const char* exclui,
                                              const char* abre)
{
    return {{"Adiciona", nullptr, adiciona, "Ins"},
            {"Modifica", nullptr, altera, "Return"},
            {"Exclui", nullptr, exclui, "Ctrl+D"},
            {"Abrir Imagem", nullptr, abre, "Ctrl+A"}};
}

// Used for the microbiological and the quality grid, whose menus are expected to carry the same
// item names and to press the same buttons.
const std::vector<ItemEsperado> ItensDosPadroes{{"Adiciona", "MenuItem7", "btnAddMicrobiologico"},
                                                {"Modifica", "MenuItem8", "btnAlteraMicrobiologico"},
                                                {"Exclui", "MenuItem9", "btnExcluiMicrobiologico"},
                                                {"Copiar", "Copiar2", "btnCopiaMicrobiologico"}};

// The number of items counts too: a menu with one more or one fewer, a separator included, is
// reported without looking at its items.
const MenuEsperado MenusEsperados[] = {
    {"grdGtin",
     {{"Adiciona", nullptr, "btnAddGtin"}, {"Modifica", nullptr, "btnAlteraGtin"}, {"Exclui", nullptr, "btnExcluiGtin"}}},
    {"grdFotos", ItensDasFotos("btnAdicionarFotoProduto", "btnAlterarFotoProduto", "btnExcluirFotoProduto",
                               "btnAbrirFotoProduto")},
    {"grdEmbalensFoto", ItensDasFotos(nullptr, nullptr, nullptr, nullptr)},
    {"cxGridEmbalagemSecundaria", ItensDasFotos(nullptr, nullptr, nullptr, nullptr)},
    {"grdIdiomas",
     {{nullptr, "MenuItem1", "B_AdicionaDescricao"},
      {nullptr, "MenuItem2", "B_ModificaDescricao"},
      {nullptr, "MenuItem3", "B_ExcluiDescricao"}}},
    {"grdCertificado",
     {{nullptr, "MenuItem4", "btnAddCertificado"},
      {nullptr, "MenuItem5", "btnAlteraCertificado"},
      {nullptr, "MenuItem6", "btnExcluiCertificado"}}},
    {"grdTabelaNutricional",
     {{nullptr, "Adiciona5", "b_adiciona_tabela"},
      {nullptr, "Modifica2", "b_Modifica_tabela"},
      {nullptr, "Exclui5", "b_Exclui_tabela"},
      {nullptr, "Copiar1", "b_copiar"}}},
    {"grdComposicao",
     {{nullptr, "Adiciona3", "b_add_composicao"},
      {nullptr, "Modifica3", "b_modifica_composicao"},
      {nullptr, "Exclui3", "b_exclui_composicao"}}},
    {"grdComposicaoRastreabilidade",
     {{nullptr, "Adiciona1", "btnAddComposicaoRast"}, {nullptr, "Exclui1", "btnExcluiComposicaoRast"}}},
    {"grdSimilares", {{nullptr, "Adiciona2", "b_add_grupo"}, {nullptr, "Exclui2", "b_exclui_grupo"}}},
    {"grdSimilaresPallet",
     {{nullptr, "MenuItem10", "btnAddSimilaresPallet"}, {nullptr, "MenuItem12", "btnExcluiSimilaresPallet"}}},
    {"grdPadraoMicrobiologico", ItensDosPadroes},
    {"grdCaracteristicasQualidade", ItensDosPadroes},
};

// Each item's caption, name and key, and the button it presses (seen with
// the button's own handlers taken off).
TEST_F(ListasFilhas, MenusDasGradesComItensAtalhosEBotoes)
{
    std::vector<std::string> diferencas;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        for (const MenuEsperado& m : MenusEsperados) {
            auto* grade = e.controle(m.grade);
            auto* menu = grade->findChild<QMenu*>();
            const std::string onde = m.grade;
            // Comes before the loop because the items are paired by position, and a shorter menu
            // would be read past its end.
            if (!menu || menu->actions().size() != static_cast<qsizetype>(m.itens.size())) {
                diferencas.push_back(onde + ": menu of another size");
                continue;
            }
            for (std::size_t i = 0; i < m.itens.size(); ++i) {
                const ItemEsperado& esperado = m.itens[i];
                QAction* acao = menu->actions().at(static_cast<qsizetype>(i));
                const std::string item = onde + " item " + std::to_string(i) + " ";
                if (esperado.legenda && acao->text() != QString::fromUtf8(esperado.legenda))
                    diferencas.push_back(item + "caption " + acao->text().toStdString());
                if (esperado.nome && acao->objectName() != QString::fromUtf8(esperado.nome))
                    diferencas.push_back(item + "name " + acao->objectName().toStdString());
                // A key written in a menu does not work by itself while the menu is closed; the
                // action must also belong to the grid. That is checked just for items that have a
                // key.
                if (acao->shortcut() != QKeySequence(QString::fromUtf8(esperado.atalho)) ||
                    (*esperado.atalho && !grade->actions().contains(acao)))
                    diferencas.push_back(item + "key " + acao->shortcut().toString().toStdString());
                if (!esperado.botao)
                    continue;
                auto* botao = e.findChild<QToolButton*>(QString::fromUtf8(esperado.botao));
                // Takes off all the handlers of the click, so pressing does not open a dialog for
                // which no step is queued. It must come before the spy is created, as it would cut
                // the spy off too.
                QObject::disconnect(botao, &QAbstractButton::clicked, nullptr, nullptr);
                // A disabled button ignores a programmed click, and whether it is enabled depends
                // on the rows of its list, which is not the question here.
                botao->setEnabled(true);
                QSignalSpy pressionado(botao, &QAbstractButton::clicked);
                acao->trigger();
                // Exactly one click: none means an item that is not wired, two would run the
                // action twice.
                if (pressionado.count() != 1)
                    diferencas.push_back(item + "presses no " + esperado.botao);
            }
        }
    });
    EXPECT_EQ(diferencas, std::vector<std::string>{});
}

// The photo grid's keys work while the grid has the focus.
TEST_F(ListasFilhas, TeclasDaGradeDeFotos)
{
    // Filled while the editor is open, because the spies do not outlive the lambda.
    std::vector<int> cliques;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        // A widget that is hidden or on a page in the background cannot take the focus, so the
        // editor is shown and both levels of tabs are brought to the grid's page.
        e.show();
        auto* paginas = e.controle<QTabWidget>("pgFichaTecnica");
        paginas->setCurrentWidget(e.controle("tabCaracteristicasProduto"));
        e.controle<QTabWidget>("PageControl2")->setCurrentWidget(e.controle("TabFichaTecnica"));
        auto* grade = e.controle("grdFotos");
        const char* botoes[] = {"btnAdicionarFotoProduto", "btnAlterarFotoProduto", "btnExcluirFotoProduto",
                                "btnAbrirFotoProduto"};
        // Held by pointer because a spy is a QObject and cannot be copied or moved into the
        // vector.
        std::vector<std::unique_ptr<QSignalSpy>> espioes;
        for (const char* nome : botoes) {
            auto* botao = e.controle<QToolButton>(nome);
            // As in the menu test, the real handlers go before the spy is attached, and the button
            // is enabled so that the click counts.
            QObject::disconnect(botao, &QAbstractButton::clicked, nullptr, nullptr);
            botao->setEnabled(true);
            espioes.push_back(std::make_unique<QSignalSpy>(botao, &QAbstractButton::clicked));
        }
        // Shortcuts answer only in the active window, so the editor is made active before the grid
        // gets the focus.
        QApplication::setActiveWindow(&e);
        grade->setFocus();
        // Insert, Return, Ctrl+D and Ctrl+A, in the order of the buttons above: add, alter, delete
        // and open.
        QTest::keyClick(grade, Qt::Key_Insert);
        QTest::keyClick(grade, Qt::Key_Return);
        QTest::keyClick(grade, Qt::Key_D, Qt::ControlModifier);
        QTest::keyClick(grade, Qt::Key_A, Qt::ControlModifier);
        for (const auto& espiao : espioes)
            cliques.push_back(static_cast<int>(espiao->count()));
        e.hide();
    });
    // One click for each button also shows that no key sets off a second item.
    EXPECT_EQ(cliques, (std::vector<int>{1, 1, 1, 1}));
}

// The history's dates read dd/mm/yyyy in every language.
TEST_F(ListasFilhas, HistoricoMostraAsDatasComoDiaMesAno)
{
    for (const Language idioma : {Language::Portuguese, Language::Spanish, Language::English}) {
        // Set before the editor opens, so that the boxes are created under that language.
        ui::languageDispatcher().setActiveLanguage(idioma);
        QStringList textos;
        noEditor(10, [&](TF_ProdutosDetalhe& e) {
            for (const char* nome : {"dedtDataInicial", "dedtDataFinal"}) {
                auto* data = e.controle<ui::DateEdit>(nome);
                // The day 18 cannot be a month, so a month-first format would show at once as
                // 11/18/2026.
                data->setDate(QDate(2026, 11, 18));
                textos << data->text();
            }
        });
        EXPECT_EQ(textos, (QStringList{"18/11/2026", "18/11/2026"})) << static_cast<int>(idioma);
    }
    // The active language is shared by the whole process, and the other tests compare messages in
    // Portuguese.
    ui::languageDispatcher().setActiveLanguage(Language::Portuguese);
}

TEST_F(ListasFilhas, HistoricoChecaDatasELeOLog)
{
    // The change that the history must show, made before the editor opens and so within today's
    // range.
    banco.exec("UPDATE zorpa_ven.produto SET dias_validade = 45 WHERE codigo_produto = 10");
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        auto* inicial = e.controle<ui::DateEdit>("dedtDataInicial");
        auto* final = e.controle<ui::DateEdit>("dedtDataFinal");
        auto* pesquisar = e.controle<QToolButton>("b_executa");
        // The final box starts with a date of its own; the initial one is set relative to it, so
        // the test does not depend on the day it runs.
        const QDate hoje = final->date();
        // One day past the final date is refused. The same day on both ends is accepted further
        // down and still finds today's change, so the range includes its last day.
        inicial->setDate(hoje.addDays(1));
        pesquisar->click();
        inicial->setDate(hoje);
        pesquisar->click();
        db::Query& h = e.consulta("Q_Historico");
        ASSERT_TRUE(h.active());
        EXPECT_TRUE(h.locate("NOME_CAMPO", db::Value("DIAS_VALIDADE")));
        EXPECT_EQ(h.fieldByName("VALOR_ATUAL").asString(), "45");
    });
    // One message for two searches: the second one must pass in silence.
    EXPECT_EQ(mensagens(), std::vector<std::string>{"A data inicial não pode ser maior que a data final."});
}

// The log keeps each value as the session writes it as text: a date in its
// date format, a number with the decimal comma, a text as it is.
TEST_F(ListasFilhas, HistoricoMostraOsValoresComoASessaoOsEscreve)
{
    // The first update gives the fields known values and the log is then emptied, so the entries
    // found later come from the second update alone, with the first one's values as the previous
    // ones.
    banco.exec("UPDATE zorpa_ven.produto SET data_revisao = '2026-12-17 08:05:00', peso_bruto = 18.72, "
               "codigo_tipo_efd = '04' WHERE codigo_produto = 10;"
               "DELETE FROM zorpa.parametro_log;"
               "UPDATE zorpa_ven.produto SET data_revisao = '2026-12-18 13:10:45', peso_bruto = 1.5, "
               "codigo_tipo_efd = '07' WHERE codigo_produto = 10");
    // The dates show day first with the time, 18.72 becomes 18,72 and 1.5 becomes 1,5 without
    // padding zeros. The code 04 is text and keeps its leading zero, which a conversion to a
    // number would lose.
    const struct {
        const char* campo;
        const char* anterior;
        const char* atual;
    } casos[] = {
        {"DATA_REVISAO", "17/12/2026 08:05:00", "18/12/2026 13:10:45"},
        {"PESO_BRUTO", "18,72", "1,5"},
        {"CODIGO_TIPO_EFD", "04", "07"},
    };
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        e.controle<QToolButton>("b_executa")->click();
        db::Query& h = e.consulta("Q_Historico");
        ASSERT_TRUE(h.active());
        for (const auto& c : casos) {
            ASSERT_TRUE(h.locate("NOME_CAMPO", db::Value(c.campo))) << c.campo;
            EXPECT_EQ(h.fieldByName("VALOR_ANTERIOR").asString(), c.anterior) << c.campo;
            EXPECT_EQ(h.fieldByName("VALOR_ATUAL").asString(), c.atual) << c.campo;
        }
    });
}

// A date that does not exist is refused with the box focused and its text
// kept; the log is not read.
TEST_F(ListasFilhas, HistoricoRecusaDataQueNaoExiste)
{
    std::string texto;
    // Starts at the value that fails the test, as does the flag for the focus, so the checks pass
    // only if the steps really ran.
    bool lido = true;
    bool focada = false;
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        auto* inicial = e.controle<ui::DateEdit>("dedtDataInicial");
        // Set as text, as a user would type it, because a date value could not hold 31 February.
        inicial->setText(QStringLiteral("31/02/2026"));
        e.controle<QToolButton>("b_executa")->click();
        texto = inicial->displayText().toStdString();
        lido = e.consulta("Q_Historico").active();
        // The editor's own focus widget is asked for, which is known even when the window is not
        // the active one.
        focada = e.focusWidget() == inicial;
    });
    EXPECT_EQ(mensagens(), std::vector<std::string>{"\"31/02/2026\" não é uma data válida. Digite dia, mês e ano: "
                                                    "dd/mm/aaaa."});
    EXPECT_EQ(texto, "31/02/2026");
    EXPECT_FALSE(lido);
    EXPECT_TRUE(focada);
}

// The block history shows captions, the approval situation as its text, and
// neither the row's key nor the approval code.
TEST_F(ListasFilhas, HistoricoDeBloqueioComLegendasESituacaoPorExtenso)
{
    // A block, an approved unblock and a refused one, a day apart and inserted oldest first, so
    // that the order on the grid has to come from sorting.
    banco.exec("INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, "
               "data, motivo, tipo, usuario, situacao_aprovacao) VALUES "
               "(1, 20, '2026-01-05 08:00:00', 'AVARIA', 'B', 'ANA', 'A'),"
               "(2, 20, '2026-01-06 08:00:00', 'LIBERADO', 'D', 'ANA', 'A'),"
               "(3, 20, '2026-01-07 08:00:00', 'LIBERADO', 'D', 'ANA', 'R')");
    QStringList legendas;
    QStringList situacoes;
    noEditor(20, [&](TF_ProdutosDetalhe& e) {
        auto* grade = e.controle<ui::DataGrid>("grdBloqueio");
        const QHeaderView& titulos = *grade->horizontalHeader();
        // Walks the header by position, so the captions come in the order the user sees them, with
        // hidden columns skipped.
        for (int posicao = 0; posicao < titulos.count(); ++posicao) {
            const int coluna = titulos.logicalIndex(posicao);
            if (grade->isColumnHidden(coluna))
                continue;
            legendas << grade->model()->headerData(coluna, Qt::Horizontal).toString();
            // For this one column the text of each row is collected too, from the top row down.
            if (legendas.back() == QStringLiteral("Situação Aprovação"))
                for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
                    situacoes << grade->model()->index(linha, coluna).data().toString();
        }
    });
    EXPECT_EQ(legendas.join(", ").toStdString(), "Data, Tipo, Motivo, Usuário, Situação Aprovação, Usuário Aprovação, "
                                                 "Data Aprovação, Motivo Reprovação");
    // The trailing separator is the empty text of the block itself: its stored situation is A, yet
    // nothing is shown, while the approved unblock with the same letter reads Aprovado.
    EXPECT_EQ(situacoes.join(", ").toStdString(), "Reprovado, Aprovado, ") << "newest first; a block needs no approval";
}

} // namespace

namespace {

// Quality and microbiological lines share one table and one dataset and are told apart by the type
// Q or M, so the tab shown decides which lines are seen and which type a new one gets.
class Padroes : public ListasFilhas {
protected:
    // Has to be called before a line is added or counted, because the dataset follows the current
    // tab.
    void pagina(TF_ProdutosDetalhe& e, const char* nome)
    {
        auto* paginas = e.controle<QTabWidget>("pgFichaTecnica");
        paginas->setCurrentWidget(e.controle(nome));
    }
    // The descriptions of one product and one type in alphabetical order; an empty string when
    // there are none.
    std::string linhas(int codigo, const char* tipo)
    {
        return valor("SELECT coalesce(string_agg(pp.descricao, ',' ORDER BY pp.descricao), '') FROM "
                     "zorpa_pcp.padrao_produto pp JOIN zorpa_ven.produto p ON p.sequencial_produto = "
                     "pp.sequencial_produto WHERE p.codigo_produto = " +
                     std::to_string(codigo) + " AND pp.tipo_padrao = '" + tipo + "'");
    }
};

// Adds a line on each of the two tabs through the same dataset and expects each to be stored under
// its own type.
TEST_F(Padroes, LinhaDaAbaDeQualidadeFicaComTipoQ)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        pagina(e, "tabCaracteristicasQualidade");
        db::Query& q = e.consulta("Q_PadraoProduto");
        // These lists have no row editor: the button puts the dataset into insert mode, and the
        // line is filled in and posted directly.
        botao(e, "pnlBotaoQualidade", 0)->click();
        ASSERT_EQ(q.state(), db::DatasetState::Insert);
        poe(q, "DESCRICAO", "COR");
        poe(q, "REFERENCIA", "VERMELHA");
        q.post();
        pagina(e, "tabPadraoMicrobiologico");
        // With the quality line already saved, an empty dataset here means that changing the tab
        // really narrowed it to the other type.
        EXPECT_TRUE(q.isEmpty()) << "the quality line is not a microbiological one";
        botao(e, "pnlBotaoMicrobiologio", 0)->click();
        poe(q, "DESCRICAO", "SALMONELLA");
        q.post();
    });
    EXPECT_EQ(linhas(10, "Q"), "COR");
    EXPECT_EQ(linhas(10, "M"), "SALMONELLA");
}

TEST_F(Padroes, CopiaPulaLinhasQueOProdutoJaTem)
{
    // Product 30 has the lines ORIGEM 1 to 4. Product 10 already has ORIGEM 1 and one of its own,
    // so one line of the copy overlaps. Product 20 has a quality line only and must not count as a
    // source.
    banco.exec("INSERT INTO zorpa_pcp.padrao_produto (id, sequencial_produto, tipo_padrao, descricao, referencia) "
               "SELECT 800 + g, p.sequencial_produto, 'M', 'ORIGEM ' || g, 'R' FROM zorpa_ven.produto p, "
               "generate_series(1, 4) g WHERE p.codigo_produto = 30;"
               "INSERT INTO zorpa_pcp.padrao_produto (id, sequencial_produto, tipo_padrao, descricao, referencia) "
               "SELECT 850 + g, p.sequencial_produto, 'M', CASE g WHEN 1 THEN 'ORIGEM 1' ELSE 'PROPRIA' END, 'R' "
               "FROM zorpa_ven.produto p, generate_series(1, 2) g WHERE p.codigo_produto = 10;"
               "INSERT INTO zorpa_pcp.padrao_produto (id, sequencial_produto, tipo_padrao, descricao) "
               "SELECT 870, p.sequencial_produto, 'Q', 'SO QUALIDADE' FROM zorpa_ven.produto p WHERE p.codigo_produto = 20");
    // The answer to the confirmation is queued first, since the question appears during the click
    // on the copy button.
    dialogs->answer(ui::ModalResult::Yes);
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        pagina(e, "tabPadraoMicrobiologico");
        escolhas.push_back(valor("SELECT sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = 30"));
        botao(e, "pnlCopiaMicrobiologico", 0)->click();
        // Two lines of its own plus four from the source, less the one it already had.
        EXPECT_EQ(e.consulta("Q_PadraoProduto").recordCount(), 5);
    });
    EXPECT_EQ(linhas(10, "M"), "ORIGEM 1,ORIGEM 2,ORIGEM 3,ORIGEM 4,PROPRIA");
    // Fatal because the search text is read by index just below.
    ASSERT_EQ(pesquisas.size(), 1u);
    // The search is limited to products with microbiological lines, which is what keeps product 20
    // out of the choice.
    EXPECT_NE(pesquisas[0].find("PP.TIPO_PADRAO = 'M'"), std::string::npos) << pesquisas[0];
    // The question names the source of the copy, product 30, so the user can stop before lines are
    // added.
    EXPECT_EQ(mensagens(), std::vector<std::string>{"Confirma a cópia do Padrão Microbiológico do 30 - LINGUICA ?"});
}

} // namespace
