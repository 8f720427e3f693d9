// The composition, similar-product, similar-pallet and traceability lists of
// the product editor on the test products: checks with their messages, the
// rows written, and the rule that a product has a composition or similar
// products, never both.
#include "tests/products/EditorProdutoFixture.h"
#include "tests/products/ProdutoFixture.h"

#include "platform/SilentAbort.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExitCheck.h"
#include "products/composition/DadosComposicao.h"
#include "products/composition/DelegatePesquisa.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// Warehouse 1 (company 1) holds stock of every test product, warehouse 2
// (company 2) of PICANHA (10) only; warehouse 3 holds none of them.
const char* const Composicao = R"SQL(
INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1);
INSERT INTO zorpa_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'MATRIZ'), (2, 'FILIAL');
INSERT INTO zorpa_mat.almoxarifado (codigo_almoxarifado, descricao, codigo_empresa)
  VALUES (2, 'DEPOSITO FILIAL', 2), (3, 'OUTRO', 1);
INSERT INTO zorpa_mat.estoque (codigo_material, codigo_almoxarifado)
  SELECT codigo_material, 2 FROM zorpa_ven.produto WHERE codigo_produto = 10;
)SQL";

// Yields a parenthesised subquery, not a key, so the result can stand inside VALUES, after WHERE
// or behind a bare SELECT. The key is looked up when the enclosing statement runs; a code with no
// product gives NULL.
std::string sequencial(int codigo)
{
    return "(SELECT sequencial_produto FROM zorpa_ven.produto WHERE codigo_produto = " + std::to_string(codigo) + ")";
}

// A saved composition row of PICANHA.
std::string linhaComposicao(int componente, int almoxarifado, double peso)
{
    // PICANHA (10) is the parent and componente the child. Quantity is 1 and the stock, bonus and
    // financial columns are 0. Each call draws a new sequence number, so rows keep the order of
    // the calls, and the closing semicolon lets several calls be joined into one script.
    return "INSERT INTO zorpa_ven.composicao (sequencial_composicao, codigo_almoxarifado, sequencial_produto, "
           "sequencial_produto_filho, quantidade, baixa_estoque, bonificado, percentual_financeiro, percentual_peso) "
           "VALUES (nextval('zorpa_ven.sq_composicao'), " +
           std::to_string(almoxarifado) + ", " + sequencial(10) + ", " + sequencial(componente) + ", 1, 0, 0, 0, " +
           std::to_string(peso) + ");";
}

// Shared base of the tests here. Its helpers read the tables with their own SQL instead of the
// editor's datasets, so a check on them sees what reached the database and not what the form
// holds.
class Composicoes : public EditorProdutoFixture {
protected:
    // The script copies stock from produto, so the test products must exist when it runs; without
    // product 10 its last insert would add no row and raise no error.
    Composicoes() : EditorProdutoFixture(Composicao) {}

    // Rows saved before the editor opens; the list reads them again.
    void prepara(const std::string& sql)
    {
        banco.exec(sql);
        lista->ReabreProdutos();
    }

    // Rows of PICANHA's composition: component code, warehouse and weight.
    std::string composicao()
    {
        // Gives text such as "20/1/60.00,30/1/40.00", in order of creation rather than by product
        // code. string_agg over no rows is NULL, which coalesce turns into the "" the cases
        // expect. Weights are rounded to two decimals, so 40.005 reads as 40.01.
        return valor("SELECT coalesce(string_agg(p.codigo_produto || '/' || c.codigo_almoxarifado || '/' || "
                     "round(c.percentual_peso, 2), ',' ORDER BY c.sequencial_composicao), '') FROM "
                     "zorpa_ven.composicao c JOIN zorpa_ven.produto p ON p.sequencial_produto = "
                     "c.sequencial_produto_filho WHERE c.sequencial_produto = " +
                     sequencial(10));
    }
    std::string similares()
    {
        // Sorted by product code, so the order in which links were made is not checked. As in
        // composicao(), no rows give "".
        return valor("SELECT coalesce(string_agg(p.codigo_produto::text, ',' ORDER BY p.codigo_produto), '') FROM "
                     "zorpa_ven.grupo_produto g JOIN zorpa_ven.produto p ON p.sequencial_produto = "
                     "g.produto_substituido WHERE g.sequencial_produto = " +
                     sequencial(10));
    }
    // The codes a lookup statement offers.
    std::string oferecidos(const std::string& sql)
    {
        // Runs the lookup statement as a subquery, so it must be a single SELECT without a closing
        // semicolon and must have a column named exactly "Código", accent and case included.
        return valor("SELECT string_agg(\"Código\"::text, ',' ORDER BY \"Código\") FROM (" + sql + ") x");
    }
    // The composition row editor on a new row (or PICANHA's first row).
    void preencheComposicao(TF_ProdutosDetalhe& e, bool altera, int componente, int almoxarifado, double peso)
    {
        db::Query& q = e.consulta("Q_Composicao");
        // The handler is handed over before the button is clicked, because the row editor opens as
        // a dialog during click() and has to be filled in while that call is still running.
        edita([&q, altera, componente, almoxarifado, peso](QDialog& d) {
            if (!altera) {
                poe(q, "CODIGO_PRODUTO", componente);
                // Writing to the dataset moves no keyboard focus, so the exit check of the product
                // field is called by hand. It is what turns the typed code into
                // SEQUENCIAL_PRODUTO_FILHO and the description.
                ui::takeExitCheck(*d.findChild<QLineEdit*>(QStringLiteral("edtProduto")))();
                poe(q, "CODIGO_ALMOXARIFADO", almoxarifado);
            }
            // Saved rows have quantity 1, so writing 5 gives an altered row a real change to post
            // even when its weight stays the same. The quantity is not part of what composicao()
            // returns.
            poe(q, "QUANTIDADE", 5);
            poe(q, "PERCENTUAL_PESO", peso);
        });
        // Panel7's buttons are addressed by position: 0 adds, 1 alters and, in the deletion tests
        // below, 2 deletes.
        botao(e, "Panel7", altera ? 1 : 0)->click();
    }
};

struct CasoComposicao {
    const char* nome;
    std::string antes; // saved rows and settings
    bool altera;       // the first saved row instead of a new one
    // componente and almoxarifado are used only for a new row; cases that alter a saved row pass 0
    // for both and change just the weight.
    int componente;
    int almoxarifado;
    double peso;
    const char* mensagem; // "" when saved
    const char* depois;   // PICANHA's composition afterwards
};

// GoogleTest finds PrintTo through the namespace of the argument type, so it has to stay in the
// same namespace as the struct. Failures then show the case name instead of the raw bytes.
void PrintTo(const CasoComposicao& c, std::ostream* os)
{
    *os << c.nome;
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one the fixture already has.
class ChecaComposicao : public Composicoes, public ::testing::WithParamInterface<CasoComposicao> {};

// Saves the rows of the case, makes one attempt in the row editor, then compares the messages and
// the table. The table is compared after a refusal too, so a message shown while the row is
// written anyway still fails.
TEST_P(ChecaComposicao, RecusaComAMensagemOuGrava)
{
    const auto& c = GetParam();
    prepara(c.antes);
    noEditor(10, [&](TF_ProdutosDetalhe& e) { preencheComposicao(e, c.altera, c.componente, c.almoxarifado, c.peso); });
    const auto m = mensagens();
    if (*c.mensagem) {
        // Stops the test here when there is no message, since back() on an empty vector is
        // undefined. Only the last message is compared.
        ASSERT_FALSE(m.empty());
        EXPECT_EQ(m.back(), c.mensagem);
    } else {
        // The streamed text is evaluated only when the check fails, so front() is not reached on
        // an empty vector.
        EXPECT_TRUE(m.empty()) << m.front();
    }
    EXPECT_EQ(composicao(), c.depois);
}

// These updates have no WHERE and so set the flag on every test product. With the flag at 0 a new
// row of weight 0 is refused; with 1 it is saved.
const std::string SemRomaneio = "UPDATE zorpa_ven.produto SET romaneio_composicao = 0;";
const std::string ComRomaneio = "UPDATE zorpa_ven.produto SET romaneio_composicao = 1;";

// Weights add up per product and warehouse: 60 + 40 = 100 is saved, another 0.01 is refused, yet
// 50 in warehouse 2 passes because its sum starts from nothing. The zero-weight check looks at
// changes: a saved 0 may stay 0, but 10 may not become 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, ChecaComposicao,
    ::testing::Values(
        CasoComposicao{"AlmoxarifadoSemEstoqueNemPadrao", SemRomaneio, false, 20, 3, 10,
                       "ATENÇÃO: Almoxarifado inexistente ou não permitido ! É necessário informar o Almoxarifado "
                       "Padrão ou algum pertencente aos Depósitos!",
                       ""},
        CasoComposicao{"SessentaMaisQuarenta", SemRomaneio + linhaComposicao(20, 1, 60), false, 30, 1, 40, "",
                       "20/1/60.00,30/1/40.00"},
        CasoComposicao{"PassaDeCemNoMesmoAlmoxarifado",
                       SemRomaneio + linhaComposicao(20, 1, 60) + linhaComposicao(30, 1, 40), false, 30, 1, 0.01,
                       "A soma dos Percentuais para este produto e almoxarifado 1 não pode ultrapassar 100%!",
                       "20/1/60.00,30/1/40.00"},
        // 100.005 rounds to the even 100.00 and passes; 100.015 to 100.02
        CasoComposicao{"EmpateNaSomaFicaNoPar", SemRomaneio + linhaComposicao(20, 1, 60), false, 30, 1, 40.005, "",
                       "20/1/60.00,30/1/40.01"},
        CasoComposicao{"EmpateNaSomaSobeAoPar", SemRomaneio + linhaComposicao(20, 1, 60), false, 30, 1, 40.015,
                       "A soma dos Percentuais para este produto e almoxarifado 1 não pode ultrapassar 100%!",
                       "20/1/60.00"},
        CasoComposicao{"OutroAlmoxarifadoNaoSoma",
                       SemRomaneio + linhaComposicao(20, 1, 60) + linhaComposicao(30, 1, 40), false, 30, 2, 50, "",
                       "20/1/60.00,30/1/40.00,30/2/50.00"},
        CasoComposicao{"ProdutoInexistente", SemRomaneio, false, 99, 1, 10, "Produto não encontrado!", ""},
        CasoComposicao{"ProdutoComponenteDeSiMesmo", SemRomaneio, false, 10, 1, 10,
                       "Um produto não pode ser componente de si mesmo!", ""},
        CasoComposicao{"PesoZeroSemRomaneio", SemRomaneio, false, 20, 1, 0,
                       "ATENÇÃO: É Necessário informar o Percentual de Peso para a Composição", ""},
        CasoComposicao{"PesoZeroComRomaneio", ComRomaneio, false, 20, 1, 0, "", "20/1/0.00"},
        CasoComposicao{"AlteraSemMudarPesoZero", SemRomaneio + linhaComposicao(20, 1, 0), true, 0, 0, 0, "",
                       "20/1/0.00"},
        CasoComposicao{"AlteraPesoParaZero", SemRomaneio + linhaComposicao(20, 1, 10), true, 0, 0, 0,
                       "ATENÇÃO: É Necessário informar o Percentual de Peso para a Composição", "20/1/10.00"}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST_F(Composicoes, CodigoDigitadoSemProdutoAvisaENaoGuardaChave)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Composicao");
        modais->then([&](QDialog& d) {
            auto* produto = d.findChild<QLineEdit*>(QStringLiteral("edtProduto"));
            // The check is taken from the field once and kept, because the test runs it twice, for
            // a known and for an unknown code.
            const ui::ExitCheck saida = ui::takeExitCheck(*produto);
            poe(q, "CODIGO_PRODUTO", 20);
            saida();
            EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "FIGADO");
            EXPECT_FALSE(q.fieldByName("SEQUENCIAL_PRODUTO_FILHO").isNull());
            // The unknown code comes after a valid one on purpose. On a fresh row the key and
            // description are null anyway, so only a filled row can show that they are cleared.
            poe(q, "CODIGO_PRODUTO", 99);
            saida();
            EXPECT_TRUE(q.fieldByName("SEQUENCIAL_PRODUTO_FILHO").isNull());
            EXPECT_TRUE(q.fieldByName("DESCRICAO").isNull());
        });
        botao(e, "Panel7", 0)->click();
    });
    // Comparing the whole list also proves that the valid code gave no message. The text ends in a
    // space here, unlike the one ProdutoInexistente expects when the row is saved.
    EXPECT_EQ(mensagens(), std::vector<std::string>{"Produto não encontrado! "});
}

TEST_F(Composicoes, PesquisasDoEditorDeComposicaoPreenchemALinha)
{
    // The answers are used in the order the lookups open: product code 30 for the material, then
    // warehouse 2. Swapping the two clicks below would give each lookup the wrong value.
    escolhas = {db::Value(30), db::Value(2)};
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Composicao");
        edita([&](QDialog& d) {
            d.findChild<QAbstractButton*>(QStringLiteral("b_material"))->click();
            EXPECT_EQ(q.fieldByName("DESCRICAO").asString(), "LINGUICA");
            d.findChild<QAbstractButton*>(QStringLiteral("b_almoxarifado"))->click();
            EXPECT_EQ(q.fieldByName("NOME").asString(), "DEPOSITO FILIAL");
            poe(q, "PERCENTUAL_PESO", 100);
        });
        botao(e, "Panel7", 0)->click();
    });
    ASSERT_EQ(pesquisas.size(), 2u);
    EXPECT_EQ(oferecidos(pesquisas[0]), "20,30") << "never the product itself";
    // Warehouse 2 stocks PICANHA but not the chosen component 30, so its presence shows that the
    // list follows the composed product and not the component.
    EXPECT_EQ(oferecidos(pesquisas[1]), "1,2") << "the material's default and stock warehouses";
    EXPECT_EQ(composicao(), "30/2/100.00");
}

TEST_F(Composicoes, ExclusaoRecusadaComPedidoExpedidoNaEmpresaDoAlmoxarifado)
{
    // The order blocks by company: the row in warehouse 2 belongs to company 2 and must stay,
    // while the row in warehouse 1 belongs to company 1 and may go. The same product and order
    // thus cover both outcomes.
    prepara(ComRomaneio + linhaComposicao(20, 1, 50) + linhaComposicao(30, 2, 50) +
               "INSERT INTO zorpa_ven.pedido VALUES (1, 2);"
               "INSERT INTO zorpa_ven.item_pedido VALUES (1, " +
               sequencial(10) + ", 1);");
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Composicao");
        ASSERT_TRUE(q.locate("CODIGO_ALMOXARIFADO", db::Value(2)));
        // No answer is prepared for this click, as the refusal is expected before any question
        // about deleting.
        botao(e, "Panel7", 2)->click();
        EXPECT_EQ(mensagens().at(0),
                  "Atenção! A Composição não pode ser excluída!\nExistem Pedidos Expedidos com o Produto 10.");
        ASSERT_TRUE(q.locate("CODIGO_ALMOXARIFADO", db::Value(1)));
        // The answer has to be set before the click, because the question is asked while click()
        // runs.
        dialogs->answer(ui::ModalResult::Yes);
        botao(e, "Panel7", 2)->click();
        EXPECT_EQ(e.MainTable->fieldByName("ROMANEIO_COMPOSICAO").asInteger(), 1) << "a row is left";
    });
    EXPECT_EQ(composicao(), "30/2/50.00");
}

TEST_F(Composicoes, UltimaExclusaoDesmarcaPorComposicao)
{
    // A single row, so this deletion empties the composition. In the test above one row was left
    // and the flag stayed at 1.
    prepara(ComRomaneio + linhaComposicao(20, 1, 100));
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        dialogs->answer(ui::ModalResult::Yes);
        botao(e, "Panel7", 2)->click();
        EXPECT_EQ(e.MainTable->fieldByName("ROMANEIO_COMPOSICAO").asInteger(), 0);
        EXPECT_TRUE(e.controle("b_add_grupo")->isEnabled()) << "no composition: similar products open";
        // The flag was cleared in the product's own dataset, so the product has to be saved before
        // the query below can read 0 from the table.
        e.Grava();
    });
    EXPECT_EQ(composicao(), "");
    EXPECT_EQ(valor("SELECT romaneio_composicao FROM zorpa_ven.produto WHERE codigo_produto = 10"), "0");
}

// --- composition or similar products -----------------------------------------------

struct CasoBotoes {
    const char* nome;
    std::string antes;
    bool composicaoHabilitada;
    bool similaresHabilitados;
};

void PrintTo(const CasoBotoes& c, std::ostream* os)
{
    *os << c.nome;
}

class RegraComposicaoOuSimilares : public Composicoes, public ::testing::WithParamInterface<CasoBotoes> {};

// Nothing is clicked: the buttons are checked as the editor sets them on opening, from the rows
// already saved.
TEST_P(RegraComposicaoOuSimilares, BotoesSeguemAsLinhasGravadas)
{
    const auto& c = GetParam();
    prepara(c.antes);
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        for (const char* nome : {"b_add_composicao", "b_modifica_composicao", "b_exclui_composicao"})
            EXPECT_EQ(e.controle(nome)->isEnabled(), c.composicaoHabilitada) << nome;
        for (const char* nome : {"b_add_grupo", "b_exclui_grupo"})
            EXPECT_EQ(e.controle(nome)->isEnabled(), c.similaresHabilitados) << nome;
    });
}

// "SELECT 1" changes nothing and only gives the case without rows a valid statement to run. With
// no rows both lists are open; the first saved row of either kind closes the other list and leaves
// its own open.
INSTANTIATE_TEST_SUITE_P(
    Casos, RegraComposicaoOuSimilares,
    ::testing::Values(CasoBotoes{"Nenhum", "SELECT 1", true, true},
                      CasoBotoes{"ComComposicao", linhaComposicao(20, 1, 100), true, false},
                      CasoBotoes{"ComSimilares",
                                 "INSERT INTO zorpa_ven.grupo_produto (id_grupo_produto, sequencial_produto, "
                                 "produto_substituido) VALUES (1, " +
                                     sequencial(10) + ", " + sequencial(20) + ");",
                                 false, true}),
    [](const auto& info) { return std::string(info.param.nome); });

// Here the row is saved inside the open editor, so the similar product buttons must be switched
// off at once and not only the next time the editor opens.
TEST_F(Composicoes, ComposicaoGravadaFechaSimilares)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        preencheComposicao(e, false, 20, 1, 100);
        EXPECT_FALSE(e.controle("b_add_grupo")->isEnabled());
        EXPECT_FALSE(e.controle("b_exclui_grupo")->isEnabled());
    });
    EXPECT_EQ(composicao(), "20/1/100.00");
}

TEST_F(Composicoes, SimilarRecusadoQuandoAComposicaoChegaDepois)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Grupo_Produto");
        // Saved meanwhile by another session.
        banco.exec(linhaComposicao(20, 1, 100));
        // The editor opened while there was no composition, so its button states are out of date.
        // Only a new look at the table during the click can refuse the insert.
        botao(e, "pnlBotaoSimilares", 0)->click();
        // Browse shows that no new row was begun, and the grid must stay read-only so that nothing
        // can be typed into it.
        EXPECT_EQ(q.state(), db::DatasetState::Browse);
        EXPECT_EQ(mensagens().at(0), "Atenção! Não é possivel cadastrar Produtos Similares para este produto pois o "
                                     "mesmo é um produto composto.");
        EXPECT_TRUE(e.controle<ui::DataGrid>("grdSimilares")->isReadOnly());
    });
    EXPECT_EQ(similares(), "");
}

// Similar products are typed straight into the grid, with no row editor, and the code is resolved
// when the row is posted. The second opening of the editor starts from the saved link and deletes
// it.
TEST_F(Composicoes, SimilarDigitadoResolvidoAoGravarEExcluido)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& q = e.consulta("Q_Grupo_Produto");
        botao(e, "pnlBotaoSimilares", 0)->click();
        ASSERT_EQ(q.state(), db::DatasetState::Insert);
        EXPECT_FALSE(e.controle<ui::DataGrid>("grdSimilares")->isReadOnly());
        poe(q, "CODIGO_PRODUTO", 99);
        // The post is abandoned by an exception after the message is shown. The row stays open, so
        // the code can be corrected to 30 and posted again without pressing the add button a
        // second time.
        EXPECT_THROW(q.post(), SilentAbort);
        EXPECT_EQ(mensagens().at(0), "Produto não encontrado! ");
        poe(q, "CODIGO_PRODUTO", 30);
        q.post();
        EXPECT_EQ(q.fieldByName("DESCRICAO_PRODUTO").asString(), "LINGUICA");
        EXPECT_FALSE(e.controle("b_add_composicao")->isEnabled()) << "similar products close the composition";
    });
    EXPECT_EQ(similares(), "30");
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        dialogs->answer(ui::ModalResult::Yes);
        botao(e, "pnlBotaoSimilares", 1)->click();
        EXPECT_TRUE(e.controle("b_add_composicao")->isEnabled());
    });
    EXPECT_EQ(similares(), "");
}

TEST_F(Composicoes, SimilarEscolhidoNaPesquisaDaColuna)
{
    // This lookup answers with the product's internal key, not its code as the component lookup
    // does. The key is read from the database as text, hence the conversion to a number.
    escolhas.push_back(db::Value(std::stod(valor("SELECT " + sequencial(20)))));
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        auto* grade = e.controle<ui::DataGrid>("grdSimilares");
        botao(e, "pnlBotaoSimilares", 0)->click();
        int coluna = 0;
        // The column is found by field name, so the test does not depend on the column order. The
        // bound is tested first, which keeps fieldAt() within the existing columns.
        while (coluna < grade->model()->columnCount() && grade->fieldAt(coluna)->name() != "CODIGO_PRODUTO")
            ++coluna;
        const QModelIndex celula = grade->model()->index(e.consulta("Q_Grupo_Produto").recNo(), coluna);
        grade->setCurrentIndex(celula);
        // Qt creates a cell's editor only when editing starts, so the lookup button can be
        // searched for only after this call.
        grade->edit(celula);
        auto* pesquisa = grade->findChild<QAbstractButton*>(QStringLiteral("btnPesquisaCelula"));
        ASSERT_NE(pesquisa, nullptr);
        pesquisa->click();
        // Lets events queued by the click run before the state of the dataset is read.
        QApplication::processEvents();
        // Browse means that choosing a product also posted the row; no separate save is made.
        EXPECT_EQ(e.consulta("Q_Grupo_Produto").state(), db::DatasetState::Browse) << ::testing::PrintToString(mensagens());
    });
    EXPECT_EQ(similares(), "20");
    ASSERT_EQ(pesquisas.size(), 1u);
    // The recorded statement is run again after the link was saved. That is why 20 is missing now,
    // although it could be chosen when the lookup opened.
    EXPECT_EQ(oferecidos(pesquisas[0]), "30") << "neither the product itself nor the one now similar";
}

TEST_F(Composicoes, PesquisasDeSimilaresExcluemOProprioEOsJaLigados)
{
    // Product 20 is linked as similar and 30 as similar pallet, so each lookup should leave out
    // only its own link: from 10, 20 and 30 the first offers 30 and the second 20. The component
    // lookup drops just the product itself, and traceability drops nothing.
    banco.exec("INSERT INTO zorpa_ven.grupo_produto (id_grupo_produto, sequencial_produto, produto_substituido) VALUES "
               "(1, " +
               sequencial(10) + ", " + sequencial(20) +
               ");"
               "INSERT INTO zorpa_ven.produto_similar_pallet (id_produto_similar_pallet, sequencial_produto, "
               "sequencial_produto_filho) VALUES (1, " +
               sequencial(10) + ", " + sequencial(30) + ");");
    const db::Value picanha(std::stod(valor("SELECT " + sequencial(10))));
    EXPECT_EQ(oferecidos(DadosComposicao::pesquisaSimilar(picanha)), "30");
    EXPECT_EQ(oferecidos(DadosComposicao::pesquisaSimilarPallet(picanha)), "20");
    EXPECT_EQ(oferecidos(DadosComposicao::pesquisaRastreabilidade(picanha)), "10,20,30") << "itself too";
    EXPECT_EQ(oferecidos(DadosComposicao::pesquisaComponente(picanha)), "20,30");
}

TEST_F(Composicoes, SimilarPalletIncluidoEExcluido)
{
    escolhas.push_back(db::Value(30));
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        e.controle<QAbstractButton>("btnAddSimilaresPallet")->click();
        db::Query& q = e.consulta("Q_Similar_Pallet");
        ASSERT_FALSE(q.isEmpty());
        EXPECT_EQ(q.fieldByName("PRODUTO_FILHO").asString(), "LINGUICA");
    });
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto_similar_pallet WHERE sequencial_produto_filho = " +
                    sequencial(30)),
              "1");
    // Opening the editor again makes the deletion work on the row read back from the database, not
    // on the one just added.
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        dialogs->answer(ui::ModalResult::Yes);
        e.controle<QAbstractButton>("btnExcluiSimilaresPallet")->click();
        EXPECT_TRUE(e.consulta("Q_Similar_Pallet").isEmpty());
    });
    // Questions are recorded along with the messages, so after a deletion that succeeds the last
    // entry is the confirmation itself.
    EXPECT_EQ(mensagens().back(), "Deseja excluir o Registro? ");
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto_similar_pallet"), "0");
}

TEST_F(Composicoes, RastreabilidadeIncluiOProprioProduto)
{
    escolhas.push_back(db::Value(10));
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        e.controle<QAbstractButton>("btnAddComposicaoRast")->click();
        EXPECT_EQ(e.consulta("Q_ComposicaoRastreabilidade").fieldByName("DESCRICAO").asString(), "PICANHA");
    });
    // Both keys are product 10, so the count proves that the product was linked to itself, which
    // the composition list refuses.
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.composicao_rastreabilidade WHERE sequencial_produto = " +
                    sequencial(10) + " AND sequencial_produto_filho = " + sequencial(10)),
              "1");
}

TEST_F(Composicoes, ExclusaoFalhaDaRastreabilidadeMantemEdicaoDoProduto)
{
    // The trigger raises an error for each row deleted from this table, so the deletion fails in
    // the database after the user has confirmed it.
    banco.exec("INSERT INTO zorpa_ven.composicao_rastreabilidade (id_composicao_rastreabilidade, sequencial_produto, "
               "sequencial_produto_filho) VALUES (1, " +
               sequencial(10) + ", " + sequencial(20) +
               ");"
               "CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS "
               "$$ BEGIN RAISE EXCEPTION 'membro preso'; END $$;"
               "CREATE TRIGGER recusa BEFORE DELETE ON zorpa_ven.composicao_rastreabilidade "
               "FOR EACH ROW EXECUTE FUNCTION recusa();");
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        db::Query& produto = *e.MainTable;
        // The product is changed before the failing deletion, so that a cancel or reload of its
        // row while the error is handled would lose the new description and be noticed.
        produto.edit();
        poe(produto, "DESCRICAO_PRODUTO", "PICANHA NOVA");
        dialogs->answer(ui::ModalResult::Yes);
        e.controle<QAbstractButton>("btnExcluiComposicaoRast")->click();
        // Only the trigger's own words are searched for, as the database error may carry more text
        // around them.
        EXPECT_NE(mensagens().back().find("membro preso"), std::string::npos) << mensagens().back();
        EXPECT_EQ(produto.state(), db::DatasetState::Edit);
        EXPECT_EQ(produto.fieldByName("DESCRICAO_PRODUTO").asString(), "PICANHA NOVA");
        db::Query& membros = e.consulta("Q_ComposicaoRastreabilidade");
        EXPECT_EQ(membros.recordCount(), 1);
        // The refused deletion must not stay pending. The Grava below could otherwise send it
        // again and fail on the same trigger, taking the product's change with it.
        EXPECT_FALSE(membros.updatesPending());
        e.Grava();
    });
    // The column is called descricao in the table, while the editor's dataset has it as
    // DESCRICAO_PRODUTO.
    EXPECT_EQ(valor("SELECT descricao FROM zorpa_ven.produto WHERE codigo_produto = 10"), "PICANHA NOVA");
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.composicao_rastreabilidade"), "1");
}

// The lookup buttons of the language and nutrition grids are not the
// similar products' lookup.
TEST_F(Composicoes, SoAGradeDeSimilaresTemAPesquisaDeSimilares)
{
    noEditor(10, [&](TF_ProdutosDetalhe& e) {
        EXPECT_NE(qobject_cast<DelegatePesquisa*>(e.controle<ui::DataGrid>("grdSimilares")->itemDelegate()), nullptr);
        for (auto* grade : e.findChildren<ui::DataGrid*>()) {
            if (grade->objectName() == QLatin1String("grdSimilares"))
                continue;
            // In Qt a delegate set on a column takes precedence over the one of the whole grid, so
            // both places are checked. The cast gives null for a delegate of another type and also
            // where no column delegate is set.
            for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
                EXPECT_EQ(qobject_cast<DelegatePesquisa*>(grade->itemDelegateForColumn(coluna)), nullptr)
                    << grade->objectName().toStdString();
            EXPECT_EQ(qobject_cast<DelegatePesquisa*>(grade->itemDelegate()), nullptr) << grade->objectName().toStdString();
        }
    });
}

} // namespace
