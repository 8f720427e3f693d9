/*
 * Drives the product list and its editor over a small test database and checks what they show,
 * what they refuse and what reaches the server. A typical test changes rows, opens the list,
 * queues a function for the next modal window and an answer for the next question, then clicks;
 * the queued function runs with the editor open and the checks follow once the click returns.
 * Rows, answers and functions must therefore be in place before the action that needs them. List
 * and editor work on the same Q_Produto cursor, so its current row decides which product is
 * edited. The decision functions for colours, panels and clocks are tested directly, without a
 * window.
 */
#include "tests/products/ProdutoFixture.h"

#include "framework/ListingPreview.h"
#include "platform/db/Database.h"
#include "platform/messages/UserError.h"
#include "platform/report/PreviewWidget.h"
#include "platform/report/TextMetrics.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DatasetModel.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Language.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "platform/SilentAbort.h"
#include "framework/NumEdit.h"
#include "products/blocking/TF_Motivo_Bloqueio.h"
#include "products/list_and_editor/ExibicaoProduto.h"
#include "products/list_and_editor/PaginasProdutoDetalhe.h"
#include "products/list_and_editor/ProdutoSql.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "tests/support/ConfigFile.h"
#include "tests/support/HttpsTestServer.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QToolButton>

#include <chrono>
#include <thread>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QTabBar>
#include <QTabWidget>
#include <QDateTime>
#include <QScrollBar>
#include <QTest>
#include <QLineEdit>

#include <cstdlib>
#include <functional>
#include <optional>
#include <set>

#include <libpq-fe.h>

using namespace orbelan;
using namespace orbelan::products;
using namespace orbelan::products::testing;

namespace {

// The product list over the test products, Data_Base attached as the host does.
class JanelaFixture : public ::testing::Test {
protected:
    // Builds the session in the order the windows need it: application, tables, configuration,
    // connection, then the company. Tests add their own rows afterwards and open the list last.
    JanelaFixture()
    {
        garanteAplicacao();
        banco.exec(Cadastro);
        // The list closes itself without this setting, so every test starts with it on;
        // PortaoConfiguracao switches it off again.
        banco.exec("UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = 1");
        conexao = banco.connect();
        database.attach(conexao);
        database.setParams({"SERVER NAME=" + banco.name(), "USER NAME=ORBUSER", "PASSWORD=senha-do-host",
                            "DEFAULT COMPANY=1"});
        // Selects company 1 on the same connection that the list uses, because the choice has to
        // hold for that session.
        PQclear(PQexec(conexao, "SELECT zorpa.pkg_zorpa__set_empresa(1)"));
    }
    // Takes things down in the reverse order of use: the list with its queries, then the database
    // object, then the connection beneath it. Finishing the connection first would leave the
    // others holding a dead handle.
    ~JanelaFixture() override
    {
        lista.reset();
        database.close();
        PQfinish(conexao);
    }
    // Creates and shows the list, then lets posted events run. Rows that a test needs at opening
    // must be inserted before the call. The fixture keeps ownership, so the reference holds until
    // the list is replaced or the fixture ends.
    TF_Produtos& abreLista()
    {
        lista = std::make_unique<TF_Produtos>();
        lista->show();
        QApplication::processEvents();
        return *lista;
    }
    // Asks the server and not the list, so a test can tell what was stored from what is only in
    // the row being edited.
    std::string valor(const std::string& sql)
    {
        return banco.firstValue(sql);
    }

    // First of the members, so it is destroyed last, after everything that uses the database.
    orbelan::testing::TestDatabase banco;
    PGconn* conexao = nullptr;
    db::Database database{"Data_Base"};
    // Answers message boxes from a queue and records each one shown, with its text and kind.
    ui::DialogScript dialogs;
    // Hands each modal window to the next queued function. What unused() still counts afterwards
    // is the number of windows that never opened.
    ui::ModalScript modais;
    std::unique_ptr<TF_Produtos> lista;
};

// --- configuration gate -----------------------------------------------------

class PortaoConfiguracao : public JanelaFixture, public ::testing::WithParamInterface<const char*> {};

// With the parameter off or null the list must show one error, build neither editor nor data
// object, and close itself.
TEST_P(PortaoConfiguracao, MensagemSemEditorEFecha)
{
    // The parameter goes into the statement as written, so "NULL" becomes a real null and not a
    // text. It replaces the value set by the fixture and must do so before the list opens.
    banco.exec(std::string("UPDATE zorpa.config_zorpa SET ativa_cad_produto_suprimento = ") + GetParam());
    auto& janela = abreLista();
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text.toStdString(),
              "É necessário configurar o sistema para ativar a utilização deste cadastro! Ative o parâmetro \"Ativa "
              "Cadastro Produto/Suprimento\" nas Configurações do Sistema!\" ");
    EXPECT_EQ(dialogs->shown()[0].kind, ui::MessageKind::Error);
    EXPECT_FALSE(janela.vAtivaCadProdutoSuprimento);
    EXPECT_EQ(janela.F_ProdutosDetalhe(), nullptr);
    EXPECT_EQ(janela.dados(), nullptr);
    // The list closes through a posted event, so the window can only be checked after the event
    // loop has had a turn.
    QApplication::processEvents();
    EXPECT_FALSE(janela.isVisible()) << "the posted close ran";
}

INSTANTIATE_TEST_SUITE_P(Valores, PortaoConfiguracao, ::testing::Values("0", "NULL"));

// --- permissions --------------------------------------------------------------

struct Permissao {
    // Suffix of the test's name, so it must be unique and alphanumeric.
    const char* nome;
    const char* linha; // row of PERMISSAO_PRODUTO, or nothing
    // Whether all three actions are expected to be refused.
    bool recusa;
};

class PermissoesDaLista : public JanelaFixture, public ::testing::WithParamInterface<Permissao> {};

// Calls new, delete and copy one after another and compares the whole sequence of messages, so an
// extra or missing message fails as well as a wrong one.
TEST_P(PermissoesDaLista, NovoExcluirECopiar)
{
    const auto& p = GetParam();
    // An empty text means that no row is inserted, which tests the user who has no permission
    // record at all.
    if (*p.linha)
        banco.exec(std::string("INSERT INTO zorpa_ven.permissao_produto VALUES ") + p.linha);
    auto& janela = abreLista();
    // The name is asked of the server, since the message shows the database user in capitals
    // whatever role runs the tests.
    const std::string usuario = "Usuário (" + valor("SELECT upper(current_user)") + ") não possui permissão para ";
    // Messages shown while the list opened are left out of the comparison by counting from here.
    const auto antes = dialogs->shown().size();
    // Doing nothing is enough: the editor's modal run ends when the function returns.
    modais->then([](QDialog&) {});
    // Answers the delete question with No, so the product count at the end stays at 3 even where
    // deleting is permitted.
    dialogs->answer(ui::ModalResult::No);
    janela.B_NovoClick();
    janela.B_ExcluiClick();
    janela.btnCopiarClick();
    // When refused, three texts in the order of the calls. When permitted, only the delete
    // question, because new and copy say nothing.
    QStringList esperadas;
    if (p.recusa)
        for (const char* acao : {"Incluir Novos Produtos", "Excluir Produtos", "Copiar Produtos"})
            esperadas << QString::fromStdString(usuario + acao + ". Verifique o cadastro de Permissão Produto.");
    else
        esperadas << QStringLiteral("Deseja excluir registro?");
    QStringList mostradas;
    for (auto i = antes; i < dialogs->shown().size(); ++i)
        mostradas << dialogs->shown()[i].text;
    EXPECT_EQ(mostradas, esperadas);
    // The queued function is the witness: still unused when refused, taken by the editor when
    // permitted.
    EXPECT_EQ(modais->unused(), p.recusa ? 1u : 0u) << "the editor opens only with the permission";
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto"), "3");
}

// The Fiscal row shows that having a record is not enough: (0, 1) is refused like no row, while
// (1, 0) is accepted, so the first flag decides.
INSTANTIATE_TEST_SUITE_P(Linhas, PermissoesDaLista,
                         ::testing::Values(Permissao{"SemLinha", "", true},
                                           Permissao{"PesquisaDesenvolvimento", "(upper(current_user), 1, 0)", false},
                                           Permissao{"Fiscal", "(upper(current_user), 0, 1)", true}),
                         [](const auto& info) { return std::string(info.param.nome); });

// A search that finds nothing leaves "Altera" nothing to open.
TEST_F(JanelaFixture, AlteraNumaListaVaziaNaoAbreNada)
{
    auto& janela = abreLista();
    janela.Word_Search->setText(QStringLiteral("NENHUM PRODUTO"));
    janela.btnLocalizarClick();
    ASSERT_TRUE(janela.Q_Produto().isEmpty());
    // Queued only to be found unused. Should the editor open after all, it is rejected at once and
    // the test fails without hanging.
    modais->then([](QDialog& d) { d.reject(); });
    janela.B_Altera->click();
    EXPECT_EQ(modais->unused(), 1u) << "the editor did not open";
    // The attempt must not leave the query in an edit state with no row under it.
    EXPECT_EQ(janela.Q_Produto().state(), db::DatasetState::Browse);
}

// The actions on the current product wait for one: on an empty list alter,
// delete and block are disabled, their keys do nothing and nothing is
// written; a search that finds a product enables them again.
TEST_F(JanelaFixture, AcoesDoProdutoEsperamUmaLinha)
{
    // Full permissions and one reason of each kind, so that nothing but the missing product can
    // explain why the actions do nothing.
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1);"
               "INSERT INTO zorpa_mat.motivo_bloqueio_material VALUES (1, 'AVARIA', 1, 'B'), (2, 'LIBERADO', 1, 'D')");
    auto& janela = abreLista();
    // Names the enabled controls in a fixed order, buttons first and then menu items, so one
    // string comparison covers all eight.
    const auto habilitadas = [&] {
        QStringList nomes;
        for (QToolButton* botao : {janela.B_Novo, janela.B_Altera, janela.B_Exclui, janela.b_bloquear, janela.btnCopiar})
            if (botao->isEnabled())
                nomes << botao->objectName();
        for (QAction* item : {janela.Altera1, janela.Exclui1, janela.findChild<QAction*>("Bloquear1")})
            if (item->isEnabled())
                nomes << item->objectName();
        return nomes.join(QLatin1Char(' ')).toStdString();
    };
    const std::string todas = "B_Novo B_Altera B_Exclui b_bloquear btnCopiar Altera1 Exclui1 Bloquear1";
    EXPECT_EQ(habilitadas(), todas);

    janela.Word_Search->setText(QStringLiteral("NENHUM PRODUTO"));
    janela.btnLocalizarClick();
    ASSERT_TRUE(janela.Q_Produto().isEmpty());
    // Only these two may work with no current product; the menu items follow their buttons.
    EXPECT_EQ(habilitadas(), "B_Novo btnCopiar");
    // Fills the reason dialog correctly for either kind, 2 for "D" and 1 otherwise. If blocking
    // did start, it would go through and leave history rows for the counts below to find.
    modais->then([](QDialog& d) {
        auto& motivo = dynamic_cast<TF_Motivo_Bloqueio&>(d);
        motivo.edtMotivo->setValue(motivo.tipoMotivo == "D" ? 2 : 1);
        motivo.B_OK->click();
    });
    // A delete question would be accepted, so a delete that slips through shows in the product
    // count.
    dialogs->answer(ui::ModalResult::Yes);
    // Qt delivers shortcuts to the active window; without this the keys could do nothing for the
    // wrong reason.
    janela.activateWindow();
    for (const QKeySequence& tecla : {QKeySequence(Qt::ALT | Qt::Key_D), QKeySequence(Qt::CTRL | Qt::Key_B),
                                      QKeySequence(Qt::ALT | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Delete)})
        QTest::keySequence(janela.grdMaterial, tecla);
    // click() on a disabled button does nothing, so these two lines test the enabled state and not
    // the handlers.
    janela.b_bloquear->click();
    janela.B_Exclui->click();
    EXPECT_EQ(modais->unused(), 1u) << "no dialog opened";
    EXPECT_TRUE(dialogs->shown().empty());
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_mat.historico_bloqueio_material"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_mat.hist_bloqueio_material_anexos"), "0");
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto"), "3");

    // The reverse direction: one found product is enough to enable everything again.
    janela.Word_Search->setText(QStringLiteral("PICANHA"));
    janela.btnLocalizarClick();
    EXPECT_EQ(habilitadas(), todas);
}

// --- window, listing and keys ---------------------------------------------------

// Maximised at show; the banded view listed by TF_Listagem5 (a text column
// right-justified); Ctrl+F still opens the filter with its button hidden; an
// Esc leaves the workbench open.
TEST_F(JanelaFixture, ListagemAtalhosEEsc)
{
    auto& janela = abreLista();
    EXPECT_TRUE(janela.windowState() & Qt::WindowMaximized);
    EXPECT_FALSE(janela.B_Filtro->isVisible());
    for (const char* divisor : {"ToolButton1", "ToolButton2"})
        EXPECT_FALSE(janela.findChild<QFrame*>(divisor)->isVisible()) << divisor;
    EXPECT_FALSE(janela.Permisses1->isVisible());

    // Filled by the queued function, because the preview window and its viewer belong to the
    // printing call and are not used after it.
    report::Document listada;
    modais->then([&](QDialog& janelaAberta) {
        // The cast is unchecked and correct only because the preview is the next modal window to
        // open. Another window before it would make this invalid.
        listada = static_cast<framework::ListingPreview&>(janelaAberta).viewer->document();
    });
    janela.B_Print->click();
    // Must hold before the first page is accessed.
    ASSERT_GT(listada.pageCount(), 0);
    const report::DrawItem* descricao = listada.pages[0].find("CampoDESCRICAO_PRODUTO");
    ASSERT_NE(descricao, nullptr);
    EXPECT_TRUE(descricao->alignment & Qt::AlignRight);
    EXPECT_EQ(listada.pages[0].find("QRLabel1")->text, "Listagem Cadastro de Produtos");

    QString filtro;
    modais->then([&](QDialog& janelaAberta) { filtro = janelaAberta.windowTitle(); });
    // Sent to the grid and not to the hidden filter button, which shows that the key works without
    // the button.
    QTest::keyClick(janela.grdMaterial, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(filtro, "Filtro");

    QTest::keyClick(janela.grdMaterial, Qt::Key_Escape);
    // A close may be posted, so the events are handled before the window is checked.
    QApplication::processEvents();
    EXPECT_TRUE(janela.isVisible());
}

// The listing prints the list's columns in their order, each as wide as on
// screen, its texts whole; a column that does not fit even the landscape band
// (1047 pixels) after the last one kept is left out.
TEST_F(JanelaFixture, ListagemImprimeAsColunasComAsLargurasDaTela)
{
    // Long names for family and product, so the columns and the texts in them are wide enough to
    // test the fit.
    banco.exec("UPDATE zorpa_mat.familia SET nome = 'BOVINOS - CORTES DIANTEIRO' WHERE codigo_familia = 1;"
               "UPDATE zorpa_ven.produto SET descricao = 'PICANHA BOVINA RESFRIADA INTERFOLHADA A VACUO' "
               "WHERE codigo_produto = 10");
    auto& janela = abreLista();
    struct Mostrada {
        QString campo;
        int largura;
    };
    std::vector<Mostrada> mostradas;
    const QHeaderView& titulos = *janela.grdMaterial->horizontalHeader();
    // Walks the columns by their position on screen and translates each into its model index,
    // because the listing must follow the shown order and the two can differ.
    for (int posicao = 0; posicao < titulos.count(); ++posicao) {
        const int coluna = titulos.logicalIndex(posicao);
        // Hidden columns are not printed and would upset the running position below.
        if (!janela.grdMaterial->isColumnHidden(coluna))
            mostradas.push_back({QString::fromStdString(janela.grdMaterial->fieldAt(coluna)->name()),
                                 janela.grdMaterial->columnWidth(coluna)});
    }
    report::Document listada;
    modais->then([&](QDialog& janelaAberta) {
        listada = static_cast<framework::ListingPreview&>(janelaAberta).viewer->document();
    });
    janela.B_Print->click();
    ASSERT_GT(listada.pageCount(), 0);
    const report::Page& pagina = listada.pages[0];

    // The right edge, in pixels, of the last column kept.
    double direita = 2 - 10;
    // Taken off each printed position, so columns are measured from the margin as the pixel sums
    // are.
    const double margem = 10; // mm, the page margin
    int impressas = 0;
    // Follows the layout in pixels, with direita starting at -8. The first column begins at -8 +
    // 10 = 2; if it is 100 wide, direita becomes 102 and the next begins at 112.
    for (const Mostrada& coluna : mostradas) {
        const report::DrawItem* titulo = pagina.find(QStringLiteral("Titulo") + coluna.campo);
        if (!titulo) {
            // A missing column must be one that did not fit: after a right edge of 102 it would
            // have to be wider than 935. The edge is not moved, so a narrower column further on
            // can still take the place.
            EXPECT_GT(direita + 10 + coluna.largura, 1047) << coluna.campo.toStdString() << " fits, yet is left out";
            continue;
        }
        ++impressas;
        // Printed widths are in millimetres, so the screen width is converted; the tolerance only
        // allows for floating-point rounding.
        EXPECT_NEAR(titulo->rect.width(), report::pixelsToMm(coluna.largura), 1e-6) << coluna.campo.toStdString();
        EXPECT_NEAR(titulo->rect.left() - margem, report::pixelsToMm(direita + 10), 1e-6) << coluna.campo.toStdString();
        direita += 10 + coluna.largura;
    }
    // Guards against an empty result, since the loop alone would accept every column being left
    // out if each were too wide.
    EXPECT_GT(impressas, 0);
    EXPECT_EQ(listada.setup.orientation, report::Orientation::Landscape);

    // What the list shows whole prints whole: each text on one line of its column.
    const report::FontTextMetrics medida;
    // Wraps each printed title and value to its own width. A result equal to the single original
    // text means no line break was needed.
    for (const report::DrawItem& item : pagina.items) {
        if (item.name.startsWith(QStringLiteral("Campo")) || item.name.startsWith(QStringLiteral("Titulo"))) {
            EXPECT_EQ(medida.wrap(item.text, item.font, item.rect.width()), QStringList{item.text})
                << item.name.toStdString();
        }
    }
}

// --- refresh ---------------------------------------------------------------------

TEST_F(JanelaFixture, AtualizacaoComFiltrosDinamicosEAbasDoWorkflow)
{
    // Turns the approval workflow on and leaves one pending entry for product 20, which moves that
    // product out of the first tab.
    banco.exec("INSERT INTO zorpa_mat.parametro_materiais VALUES (1, 1);"
               "INSERT INTO zorpa_mat.historico_bloqueio_material (id_historico_bloqueio_material, codigo_material, "
               "tipo, situacao_aprovacao) VALUES (1, 20, 'D', 'P')");
    // The company is selected again because the first selection, in the fixture, ran before the
    // parameter row existed.
    PQclear(PQexec(conexao, "SELECT zorpa.pkg_zorpa__set_empresa(1)"));
    auto& janela = abreLista();
    EXPECT_TRUE(janela.estado.vUtilizaAprovacaoWorkflow);
    ASSERT_EQ(janela.TabControl->count(), 3);
    EXPECT_EQ(janela.TabControl->tabText(1), QStringLiteral("Aguardando Aprovação"));
    // Two of the three products: 20 is waiting and belongs to the second tab.
    EXPECT_EQ(janela.Q_Produto().recordCount(), 2) << "the first tab lists the approved products";

    // Changing the tab is enough to read the list again; no search is started here.
    janela.TabControl->setCurrentIndex(1);
    EXPECT_EQ(janela.Q_Produto().recordCount(), 1);
    EXPECT_EQ(janela.Q_Produto().fieldByName("CODIGO_PRODUTO").asInteger(), 20);

    janela.ckbFiltrosDinamicos->setChecked(true);
    // The check box alone changes nothing that is tested here: the filters follow at the next
    // search, both when turned on and when turned off.
    janela.btnLocalizarClick();
    EXPECT_TRUE(janela.filtrosDinamicosAtivos);
    EXPECT_TRUE(janela.grdMaterial->columnFiltering());
    // Grid filters work on the rows already read, so the search must have fetched them all.
    EXPECT_TRUE(janela.Q_Produto().allFetched());
    // The waiting panel and the disabled window are temporary; both must be undone when the search
    // ends.
    EXPECT_FALSE(janela.pnlAguarde->isVisible());
    EXPECT_TRUE(janela.isEnabled());
    janela.ckbFiltrosDinamicos->setChecked(false);
    janela.btnLocalizarClick();
    EXPECT_FALSE(janela.filtrosDinamicosAtivos);
    EXPECT_FALSE(janela.grdMaterial->columnFiltering());
}

// Sorting in the grid changes the order of the rows on screen but not in the query, so selecting a
// row must still move the query to the same product.
TEST_F(JanelaFixture, FiltrosDinamicosOrdenamNaGradeESeguemOProdutoSelecionado)
{
    auto& janela = abreLista();
    janela.ckbFiltrosDinamicos->setChecked(true);
    janela.btnLocalizarClick();
    ui::DataGrid& grade = *janela.grdMaterial;
    // Finds the column by its field name, as its position is not fixed. The bound is tested first,
    // so fieldAt is never asked for a column past the end.
    int coluna = 0;
    while (coluna < grade.model()->columnCount() && grade.fieldAt(coluna)->name() != "CODIGO_PRODUTO")
        ++coluna;
    ASSERT_LT(coluna, grade.model()->columnCount());
    ASSERT_EQ(grade.model()->rowCount(), 3);

    grade.sortByColumn(coluna, Qt::DescendingOrder);
    // Larger than any code here, so the first row passes the strictly-less check. Each later code
    // must then be smaller than the one before.
    double anterior = 1e18;
    for (int linha = 0; linha < 3; ++linha) {
        const QModelIndex celula = grade.model()->index(linha, coluna);
        EXPECT_LT(celula.data(Qt::EditRole).toDouble(), anterior);
        anterior = celula.data(Qt::EditRole).toDouble();
        // Selecting the cell should move the query's cursor. The code read from the query is then
        // compared with the text of the cell.
        grade.setCurrentIndex(celula);
        EXPECT_EQ(QString::fromStdString(janela.Q_Produto().fieldByName("CODIGO_PRODUTO").asString()),
                  celula.data().toString())
            << "the product being edited is the one selected";
    }
}

// Back from the editor, the list is read again and shows the product where
// the clerk sees it: scrolled to, its whole row white on dark blue.
TEST_F(JanelaFixture, DeVoltaDoEditorAListaMostraOProdutoMarcado)
{
    // Enough products that number 480 is far below the first screen, so showing it needs
    // scrolling.
    banco.exec("SELECT zorpa_ven.gera_produtos(500)");
    auto& janela = abreLista();
    ui::DataGrid& grade = *janela.grdMaterial;
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(480)));
    grade.verticalScrollBar()->setValue(0); // the clerk scrolls back to the top
    // Leaves the editor without saving; the list must find its way back to the product all the
    // same.
    modais->then([](QDialog& d) { d.reject(); });
    janela.B_AlteraClick();
    QApplication::processEvents();

    ASSERT_EQ(janela.Q_Produto().fieldByName("CODIGO_PRODUTO").asInteger(), 480);
    // Compared directly with the grid's row, which works because without dynamic filters both
    // count in the same order from zero.
    const int linha = janela.Q_Produto().recNo();
    ASSERT_EQ(grade.currentIndex().row(), linha);
    const int topo = grade.rowViewportPosition(linha);
    // Both edges of the row must lie inside the viewport; a row cut off at the bottom does not
    // count as shown.
    ASSERT_TRUE(topo >= 0 && topo + grade.rowHeight(linha) <= grade.viewport()->height()) << "scrolled to: " << topo;
    // The colour is checked on the painted picture, so it proves what appears and not just what
    // the model or the style asks for.
    const QImage tela = grade.viewport()->grab().toImage();
    for (int coluna = 0; coluna < grade.model()->columnCount(); ++coluna) {
        if (grade.isColumnHidden(coluna))
            continue;
        const QRect celula = grade.visualRect(grade.model()->index(linha, coluna));
        const QPoint fundo(celula.right() - 2, celula.center().y()); // past the text
        // Columns to the right of the visible area are not in the picture and are passed over.
        if (tela.rect().contains(fundo)) {
            EXPECT_EQ(tela.pixelColor(fundo), QColor(10, 36, 106)) << grade.fieldAt(coluna)->name();
        }
    }
}

// "Código" shows the numeric code right-aligned in a column whose width
// stays through searches, the dynamic filters and a row saved.
TEST_F(JanelaFixture, CodigoADireitaComLarguraEstavel)
{
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 0)");
    auto& janela = abreLista();
    ui::DataGrid& grade = *janela.grdMaterial;
    // Same search by field name as above; the assertion that follows catches a column that was not
    // found.
    int coluna = 0;
    while (coluna < grade.model()->columnCount() && grade.fieldAt(coluna)->name() != "CODIGO_PRODUTO")
        ++coluna;
    ASSERT_LT(coluna, grade.model()->columnCount());
    // The reference width, taken once before any step. Each step is compared with it, so slow
    // drift is caught too.
    const int largura = grade.columnWidth(coluna);
    // Runs a search as the clerk does: field, operator, text, then the button. The numbers are
    // positions in the two combos, such as 0 and 3 for a code equal to 20.
    const auto pesquisa = [&](int campo, int operador, const char* texto) {
        janela.ComboBox1->setCurrentIndex(campo);
        janela.ComboBox2->setCurrentIndex(operador);
        janela.Word_Search->setText(QString::fromUtf8(texto));
        janela.btnLocalizarClick();
    };
    // The steps build on each other: the dynamic filters turned on in the third are still on while
    // the fourth saves a row, and are turned off by the last.
    const std::pair<const char*, std::function<void()>> passos[] = {
        {"código igual", [&] { pesquisa(0, 3, "20"); }},
        {"produto contendo", [&] { pesquisa(1, 0, "I"); }},
        {"filtros dinâmicos", [&] {
             janela.ckbFiltrosDinamicos->setChecked(true);
             janela.btnLocalizarClick();
         }},
        {"linha gravada", [&] {
             // Changes the field and saves through the editor's own Grava, then closes it; the
             // list refreshes with the new description when B_AlteraClick goes on.
             modais->then([&](QDialog& d) {
                 janela.Q_Produto().fieldByName("DESCRICAO_PRODUTO").setString("PICANHA NOVA");
                 static_cast<TF_ProdutosDetalhe&>(d).Grava();
                 d.reject();
             });
             janela.B_AlteraClick();
         }},
        {"sem filtros dinâmicos", [&] {
             janela.ckbFiltrosDinamicos->setChecked(false);
             pesquisa(1, 0, "");
         }},
    };
    for (const auto& [passo, executa] : passos) {
        executa();
        // A row must exist, because the alignment is read from the first one.
        ASSERT_GT(grade.model()->rowCount(), 0) << passo;
        EXPECT_EQ(grade.columnWidth(coluna), largura) << passo;
        // The role may carry a vertical flag as well, so only the right-align bit is compared.
        EXPECT_EQ(grade.model()->index(0, coluna).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
                  Qt::AlignRight)
            << passo;
    }
}

// --- editor show state ------------------------------------------------------------

TEST(ExibicaoDoEditor, TabelaDeEstados)
{
    // Inputs in c and the expected decision in e, both filled by position. Adding a member to
    // either structure in the middle would shift the values of all rows.
    struct {
        const char* nome;
        CondicoesExibicao c;
        EstadoExibicao e;
    } const casos[] = {
        {"InclusaoPD", {true, true, false, "A", 1, false, false}, {true, false, true, true, true, true, false}},
        {"AlteracaoPD", {false, true, false, "A", 1, false, false}, {true, false, false, false, true, true, false}},
        {"AlteracaoFiscal", {false, false, true, "A", 1, false, false}, {false, true, false, false, false, false, false}},
        {"PendenteBloqueiaTudo", {false, true, true, "P", 1, false, false}, {false, false, false, false, false, false, false}},
        {"SemPermissaoDeTara", {false, true, false, "A", 0, false, false}, {true, false, false, false, false, true, false}},
        {"EanValidado", {false, true, false, "A", 1, true, false}, {true, false, false, false, true, false, false}},
        {"ContaCorrente", {false, true, false, "R", 1, false, true}, {true, false, false, false, true, true, true}},
    };
    // Members are compared one by one, so a failure names the flag. Pairs of rows isolate a rule:
    // PendenteBloqueiaTudo has both permissions yet expects every flag false, and
    // SemPermissaoDeTara changes one input of AlteracaoPD and loses just the fifth flag.
    for (const auto& caso : casos) {
        const auto e = decideExibicao(caso.c);
        EXPECT_EQ(e.areasPD, caso.e.areasPD) << caso.nome;
        EXPECT_EQ(e.areasFiscal, caso.e.areasFiscal) << caso.nome;
        EXPECT_EQ(e.tipoClassificacao, caso.e.tipoClassificacao) << caso.nome;
        EXPECT_EQ(e.unidadePeso, caso.e.unidadePeso) << caso.nome;
        EXPECT_EQ(e.taras, caso.e.taras) << caso.nome;
        EXPECT_EQ(e.codigoBarra, caso.e.codigoBarra) << caso.nome;
        EXPECT_EQ(e.apuracaoSomenteLeitura, caso.e.apuracaoSomenteLeitura) << caso.nome;
    }
}

// The colours of the fields that depend on the quantity per box, by the
// product-development permission, the approval situation and the quantity.
TEST(ExibicaoDoEditor, CoresPelaQuantidadeCaixa)
{
    using C = Cor;
    // Expected for any quantity other than exactly one, including zero and fractions.
    const CoresQuantidadeCaixa esmaecidas{C::DoPai, C::FaceBotao, C::DoPai, C::FaceBotao};
    // Expected only when the quantity per box is exactly one.
    const CoresQuantidadeCaixa normais{C::Janela, C::Preto, C::FaceBotao, C::Marinho};
    struct {
        const char* nome;
        bool pd;
        const char* situacao;
        double quantidadeCaixa;
        // Empty means that the colours are to be left as they are, which differs from asking for
        // the normal ones.
        std::optional<CoresQuantidadeCaixa> cores;
    } const casos[] = {
        {"SemPermissaoNadaMuda", false, "A", 12, std::nullopt},
        {"SemPermissaoUmaPorCaixa", false, "A", 1, std::nullopt},
        {"PendenteNadaMuda", true, "P", 12, std::nullopt},
        {"PendenteUmaPorCaixa", true, "P", 1, std::nullopt},
        {"CaixaDeDoze", true, "A", 12, esmaecidas},
        {"CaixaFracionada", true, "A", 1.5, esmaecidas},
        {"SemQuantidade", true, "A", 0, esmaecidas},
        {"ReprovadoCaixaDeDoze", true, "R", 12, esmaecidas},
        {"UmaPorCaixa", true, "A", 1, normais},
        {"ReprovadoUmaPorCaixa", true, "R", 1, normais},
    };
    // Comparing optionals covers both questions at once: whether colours are returned and which
    // ones. A pending product with 12 per box must give none, an approved one the faded set.
    for (const auto& caso : casos)
        EXPECT_EQ(coresQuantidadeCaixa(caso.pd, caso.situacao, caso.quantidadeCaixa), caso.cores) << caso.nome;
}

// The panel's text depends on more than the approval letter, so each line changes one or two
// inputs to show which of them wins.
TEST(ExibicaoDoEditor, PainelDeSituacao)
{
    // With the first argument false the panel stays hidden, even for a pending situation.
    EXPECT_FALSE(painelSituacao(false, true, "P", "B").visivel);
    // The second argument overrides an approved situation: "A" with "D" still reads as waiting,
    // while the last line without it reads as approved.
    EXPECT_EQ(painelSituacao(true, true, "A", "D").texto, "Aguardando Aprovação");
    EXPECT_EQ(painelSituacao(true, false, "P", "D").situacao, "P");
    // An approved entry of type "B" also shows as waiting, unlike the same situation with type "D"
    // below.
    EXPECT_EQ(painelSituacao(true, false, "A", "B").texto, "Aguardando Aprovação");
    EXPECT_EQ(painelSituacao(true, false, "R", "B").texto, "Reprovado");
    EXPECT_EQ(painelSituacao(true, false, "A", "D").texto, "Aprovado");
}

// Adds nothing to the fixture; it only gives the editor's tests a suite name of their own.
class EditorNaTela : public JanelaFixture {};

// Every row of the page table names a field of the product row or a query of
// the editor, and every container and control is built under its name.
TEST_F(EditorNaTela, TabelaDePaginasLigaCamposEConsultasExistentes)
{
    auto& janela = abreLista();
    // The fields can be looked up by name only once the query is open.
    janela.Q_Produto().open();
    auto& editor = *janela.F_ProdutosDetalhe();
    // Collects everything missing instead of stopping at the first, so one run lists all the names
    // to correct.
    std::vector<std::string> faltando;
    // A std::function and not auto, because the lambda calls itself for the nested items.
    std::function<void(const ItemPagina&)> confere = [&](const ItemPagina& item) {
        // Either name may be null, for an item with no widget name or no separate description;
        // those are passed over.
        for (const char* nome : {item.nome, item.nomeDescricao})
            if (nome && !editor.findChild<QWidget*>(QString::fromUtf8(nome)))
                faltando.push_back(std::string("widget ") + nome);
        // The meaning of campo depends on the kind of item: for a grid it names a query of the
        // editor, for the rest a field of the product row.
        if (item.campo && item.tipo == Tipo::Grade) {
            try {
                // consulta reports an unknown name by throwing, so the call itself is the check
                // and its result is not needed.
                editor.consulta(item.campo);
            } catch (const std::exception&) {
                faltando.push_back(std::string("query ") + item.campo);
            }
        } else if (item.campo && !janela.Q_Produto().findField(item.campo)) {
            faltando.push_back(std::string("field ") + item.campo);
        }
        // Checked in addition to campo, since a combo can have both a field to store into and a
        // query to choose from.
        if (item.lista) {
            try {
                editor.consulta(item.lista);
            } catch (const std::exception&) {
                faltando.push_back(std::string("list ") + item.lista);
            }
        }
        for (const auto& filho : item.itens)
            confere(filho);
    };
    // The header and the pages are two separate trees; both have to be walked to cover the whole
    // editor.
    confere(cabecalhoProdutoDetalhe());
    confere(paginasProdutoDetalhe());
    EXPECT_EQ(faltando, std::vector<std::string>{});
}

// A box, option group, memo or spin of the editor is typed into to be saved:
// each is bound to a column the save writes.
TEST(PaginasDoEditor, CaixasOpcoesMemosESpinsGravamSuasColunas)
{
    // Copied into a set so that each item can be looked up directly.
    std::set<std::string> gravadas;
    for (const auto& coluna : ProdutoSql::colunasGravadas())
        gravadas.insert(coluna);
    std::vector<std::string> semGravacao;
    std::function<void(const ItemPagina&)> confere = [&](const ItemPagina& item) {
        // Only the kinds the test is about. Plain edits and grids pass through here untested, but
        // their nested items are still visited.
        const bool digitado = item.tipo == Tipo::Check || item.tipo == Tipo::Radio || item.tipo == Tipo::Memo ||
                              item.tipo == Tipo::Spin;
        // The column list is searched in capitals, so a field written in another case in the page
        // table still matches. Other kinds give an empty text, which is then not looked up.
        const std::string coluna = digitado ? QString::fromUtf8(item.campo).toUpper().toStdString() : "";
        // Items marked Reservado are exempt: they may stand on a page without being saved.
        if (digitado && item.regra != Regra::Reservado && !gravadas.count(coluna))
            semGravacao.push_back(std::string(item.nome) + " " + item.campo);
        for (const auto& filho : item.itens)
            confere(filho);
    };
    confere(cabecalhoProdutoDetalhe());
    confere(paginasProdutoDetalhe());
    EXPECT_EQ(semGravacao, std::vector<std::string>{});
}

// The list's number columns through their display formats, in the grid and
// in the editor's edits (plain while one is being typed into).
TEST_F(EditorNaTela, FormatosDeExibicaoNaListaENoEditor)
{
    // Values chosen to show the formatting: 1.5 needs padding, 12.345 rounding and 7 leading
    // zeros.
    banco.exec("UPDATE zorpa_ven.produto SET peso_bruto = 1.5, rendimento_padrao = 12.345, numero_revisao = 7 "
               "WHERE codigo_produto = 10");
    auto& janela = abreLista();
    db::Query& produtos = janela.Q_Produto();
    produtos.open();
    ASSERT_TRUE(produtos.locate("CODIGO_PRODUTO", db::Value(10)));
    // A source and a model of the test's own over the list's query, so the displayed text can be
    // read for any field without finding its column in the grid.
    ui::DataSource fonte(produtos);
    ui::DatasetModel modelo(fonte);
    const auto mostrado = [&](const char* campo) {
        // The row is the query's current record and the column the field's index in the query.
        return modelo.data(modelo.index(produtos.recNo(), produtos.fieldByName(campo).index())).toString();
    };
    EXPECT_EQ(mostrado("PESO_BRUTO"), "1,500");
    EXPECT_EQ(mostrado("RENDIMENTO_PADRAO"), "12,35 %") << "the later of its two formats";
    EXPECT_EQ(mostrado("NUMERO_REVISAO"), "007");

    QString foraDoFoco, emEdicao;
    modais->then([&](QDialog& d) {
        auto* peso = d.findChild<QLineEdit*>("dbPesoBrt");
        foraDoFoco = peso->text();
        // The edit reacts to receiving the focus, which needs an active window.
        QApplication::setActiveWindow(&d);
        peso->setFocus(Qt::TabFocusReason);
        // Read after the focus arrives: the same 1.5 now shows without its trailing zeros.
        emEdicao = peso->text();
        d.reject();
    });
    janela.B_AlteraClick();
    EXPECT_EQ(foraDoFoco, "1,500");
    EXPECT_EQ(emEdicao, "1,5");
}

// A photo page's memos keep their few lines; the page's room goes to the grid.
TEST_F(EditorNaTela, MemosDaPaginaDeFotosNaoTomamOEspacoDaGrade)
{
    auto& janela = abreLista();
    janela.Q_Produto().open();
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    int textos = 0, alturaPedida = 0, grade = 0;
    modais->then([&](QDialog& d) {
        d.show();
        // The outer page must be made current as well as the inner one, because a page that is not
        // shown is not laid out and its heights would mean nothing.
        d.findChild<QTabWidget*>("PageControl2")->setCurrentWidget(d.findChild<QWidget*>("TabFichaTecnica"));
        d.findChild<QTabWidget*>("pgFichaTecnica")->setCurrentWidget(d.findChild<QWidget*>("tabFichaEmbalagemPrimaria"));
        QApplication::processEvents();
        auto* painel = d.findChild<QWidget*>("pnlTextoEmbalagemPrimaria");
        textos = painel->height();
        // The height the panel asks for. Being equal to the real height means that it took none of
        // the spare room.
        alturaPedida = painel->sizeHint().height();
        grade = d.findChild<QWidget*>("grdEmbalensFoto")->height();
        d.reject();
    });
    janela.B_AlteraClick();
    EXPECT_EQ(textos, alturaPedida);
    EXPECT_GT(grade, textos);
}

// Combos over the editor's lists show the text of the stored code, and a
// choice stores its code.
TEST_F(EditorNaTela, ListasMostramOTextoDoCodigoEGravamOCodigo)
{
    // Stored codes that the combos must translate: 8 has to appear as Resfriado. The row also
    // holds a date format, which is shown as stored.
    banco.exec("INSERT INTO zorpa_mat.tipo_conservacao VALUES (7, 'Congelado'), (8, 'Resfriado');"
               "UPDATE zorpa_ven.produto SET sugestao_regra_saida_manual = 2, id_tipo_conservacao = 8, "
               "formato_padrao_data = 'MM/YYYY' "
               "WHERE codigo_produto = 10");
    auto& janela = abreLista();
    db::Query& produtos = janela.Q_Produto();
    produtos.open();
    ASSERT_TRUE(produtos.locate("CODIGO_PRODUTO", db::Value(10)));
    QString sugestao, conservacao, formatoData;
    std::int64_t escolhido = 0;
    modais->then([&](QDialog& d) {
        sugestao = d.findChild<QComboBox*>("comboSugestaoManual")->currentText();
        formatoData = d.findChild<QComboBox*>("DBComboBox1")->currentText();
        auto* tipos = d.findChild<QComboBox*>("DBLookupComboBox1");
        conservacao = tipos->currentText();
        const int congelado = tipos->findText("Congelado");
        tipos->setCurrentIndex(congelado);
        // setCurrentIndex does not emit activated, which Qt keeps for choices by the user, so it
        // is sent by hand to have the choice stored.
        emit tipos->activated(congelado);
        // Read before the dialog is rejected, while the chosen code is still in the row being
        // edited.
        escolhido = produtos.fieldByName("ID_TIPO_CONSERVACAO").asInteger();
        d.reject();
    });
    janela.B_AlteraClick();
    EXPECT_EQ(sugestao, "Não sugerir quantidade");
    EXPECT_EQ(conservacao, "Resfriado");
    EXPECT_EQ(formatoData, "MM/YYYY");
    EXPECT_EQ(escolhido, 7);
}

// On a new product the conservation types (read again as the editor shows)
// open as a list whose items show.
TEST_F(EditorNaTela, ListaDeConservacaoAbreComSeusItens)
{
    // Codes 7, 8 and 9 are not in the order of their names, so the expected list also shows that
    // the types are sorted by name.
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 0);"
               "INSERT INTO zorpa_mat.tipo_conservacao VALUES (7, 'Congelado'), (8, 'Resfriado'), (9, 'Ambiente')");
    auto& janela = abreLista();
    QStringList mostrados;
    int altura = 0, alturaDoItem = 0;
    modais->then([&](QDialog& d) {
        d.show();
        auto* tipos = d.findChild<QComboBox*>("DBLookupComboBox1");
        // The view gets its geometry only when the popup opens, so the rectangles below can be
        // measured only after this.
        tipos->showPopup();
        QAbstractItemView* lista = tipos->view();
        for (int linha = 0; linha < tipos->count(); ++linha) {
            const QModelIndex item = tipos->model()->index(linha, tipos->modelColumn());
            // An item without height is in the model but not visible, so it is not counted as
            // shown.
            if (lista->visualRect(item).height() > 0)
                mostrados << item.data().toString();
        }
        altura = lista->height();
        alturaDoItem = lista->sizeHintForRow(0);
        tipos->hidePopup();
        d.reject();
    });
    janela.B_NovoClick();
    EXPECT_EQ(mostrados.join(", ").toStdString(), "Ambiente, Congelado, Resfriado");
    // Room for three rows without scrolling, one for each type inserted above.
    EXPECT_GE(altura, 3 * alturaDoItem) << "every item shows";
}

// A new product saved empty: the message names the first required field as
// the editor captions it.
TEST_F(EditorNaTela, CampoObrigatorioPelaSuaLegenda)
{
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 0)");
    auto& janela = abreLista();
    modais->then([&](QDialog& d) {
        auto& editor = static_cast<TF_ProdutosDetalhe&>(d);
        d.show();
        try {
            // A refused save shows its message and then throws SilentAbort, which carries nothing
            // more to say and is swallowed here. Any other exception goes on and fails the test.
            editor.Grava();
        } catch (const SilentAbort&) {
        }
        // Drops the unfinished insert, so no half-filled row stays in the query.
        editor.Cancela();
    });
    janela.B_NovoClick();
    ASSERT_FALSE(dialogs->shown().empty());
    // Only the last message is compared, as that is the one shown by the save.
    EXPECT_EQ(dialogs->shown().back().text.toStdString(),
              "Atenção! O Campo Família deve ser preenchido. Por favor verifique!");
}

TEST_F(EditorNaTela, InclusaoHabilitaClassificacaoAlteracaoNao)
{
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 0)");
    auto& janela = abreLista();
    // Both start at the opposite of what is expected, so a function that never runs makes the test
    // fail.
    bool inclusao = false, alteracao = true;
    modais->then([&](QDialog& d) { inclusao = d.findChild<QWidget*>("DBRGTipoClassificacao")->isEnabled(); });
    janela.B_NovoClick();
    // Queued after the first editor has closed. The same editor is opened twice, so the second
    // check also shows that the enabled state does not linger from the insert.
    modais->then([&](QDialog& d) { alteracao = d.findChild<QWidget*>("DBRGTipoClassificacao")->isEnabled(); });
    janela.B_AlteraClick();
    EXPECT_TRUE(inclusao);
    EXPECT_FALSE(alteracao);
}

TEST_F(EditorNaTela, RetencaoMostraValorEAliquotaComASubstituicao)
{
    // Fiscal permission only, and a product stored with the substitution checked, so both fields
    // should show from the start.
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 1);"
               "UPDATE zorpa_ven.produto SET substituicao_retencao = 1 WHERE codigo_produto = 10");
    auto& janela = abreLista();
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    // Initial values opposite to the expected ones, as a guard against the function not running.
    bool aoExibir = false, depoisDoClique = true;
    modais->then([&](QDialog& d) {
        d.show();
        auto* valor = d.findChild<QWidget*>(QStringLiteral("DBEdit10"));
        auto* aliquota = d.findChild<QWidget*>(QStringLiteral("DBEdit11"));
        // isHidden looks at the widget's own flag. isVisible would also be false merely because
        // the fiscal page is not the current one.
        aoExibir = !valor->isHidden() && !aliquota->isHidden();
        d.findChild<QAbstractButton*>(QStringLiteral("DBCheckBox4"))->click();
        // With "or", one field still showing is enough to fail: both must disappear.
        depoisDoClique = !valor->isHidden() || !aliquota->isHidden();
        // Ends the edit first, so hiding the dialog afterwards leaves no changed row behind.
        static_cast<TF_ProdutosDetalhe&>(d).Cancela();
        d.hide();
    });
    janela.B_AlteraClick();
    EXPECT_TRUE(aoExibir);
    EXPECT_FALSE(depoisDoClique);
}

// The quantity per box colours its fields each time the editor shows: the
// parent's background with button-face text for boxes of other than one,
// the window colour with black text (and a navy ICMS group) for one.
TEST_F(EditorNaTela, QuantidadeCaixaPintaSeusCamposAoExibir)
{
    // Product 10 gets 12 per box and the others 1, one product for each set of colours.
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1);"
               "UPDATE zorpa_ven.produto SET quantidade_caixa = CASE codigo_produto WHEN 10 THEN 12 ELSE 1 END");
    auto& janela = abreLista();
    // A colour that no theme is likely to use, so "the parent's background" cannot be confused
    // with a default colour. It has to be set before the editor shows, since the colours are then
    // taken.
    const QColor fundoDaJanela(0x12, 0x34, 0x56);
    QPalette paleta = janela.F_ProdutosDetalhe()->palette();
    paleta.setColor(QPalette::Window, fundoDaJanela);
    janela.F_ProdutosDetalhe()->setPalette(paleta);
    // The window colour is read from the application's own palette, so the expected values follow
    // whatever style the tests run under.
    const QString janelaDeEdit = QApplication::palette("QLineEdit").color(QPalette::Base).name();
    const QString faceBotao = QApplication::palette().color(QPalette::Button).name();
    const QString doPai = fundoDaJanela.name();
    // If the two colours were equal, the comparisons below could not tell them apart.
    ASSERT_NE(faceBotao, doPai);
    // An edit's background and text, a box's background, the ICMS group's description.
    const auto pinturaDe = [](QDialog& d, const char* edit, const char* caixa) {
        const QPalette e = d.findChild<QWidget*>(QString::fromUtf8(edit))->palette();
        auto* c = d.findChild<QWidget*>(QString::fromUtf8(caixa));
        auto* descricao = d.findChild<QWidget*>(QStringLiteral("DBText9"));
        // Colours as "#rrggbb" texts in a fixed order: edit background, edit text, box background,
        // description text. A box that does not fill its background gives an empty text, which
        // matches no expected colour.
        return QStringList{e.color(QPalette::Base).name(), e.color(QPalette::Text).name(),
                           c->autoFillBackground() ? c->palette().color(QPalette::Window).name() : QString(),
                           descricao->palette().color(QPalette::WindowText).name()};
    };
    // Product 10 comes again after 20 on purpose: the editor is reused, so the faded colours must
    // come back after the normal ones have been applied.
    struct {
        int codigo;
        const char* edit;
        const char* caixa;
        QStringList esperada;
    } const casos[] = {
        {10, "DBEdit16", "DBCheckBox1", {doPai, faceBotao, doPai, faceBotao}},
        {20, "dbPesoBrt", "DBCheckBox3", {janelaDeEdit, "#000000", faceBotao, "#000080"}},
        {10, "DBEdit6", "DBCheckBox3", {doPai, faceBotao, doPai, faceBotao}},
    };
    for (const auto& caso : casos) {
        ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(caso.codigo)));
        QStringList pintura;
        modais->then([&](QDialog& d) {
            // Taken before Cancela, while the editor still shows this product.
            pintura = pinturaDe(d, caso.edit, caso.caixa);
            static_cast<TF_ProdutosDetalhe&>(d).Cancela();
        });
        janela.B_AlteraClick();
        EXPECT_EQ(pintura, caso.esperada) << caso.codigo << " " << caso.edit;
    }
}

// "Destaca IPI Base de Cálculo Imposto" on the fiscal page stores its
// column; a fiscal classification whose tax type is not 1 unchecks it, when
// the editor shows and when the classification's edit is left.
struct CasoDestacaIpi {
    // Suffix of the test's name and the text printed for the parameter.
    const char* nome;
    // Goes into the statement unquoted, so "NULL" stands for a classification with no tax type.
    const char* tipoTributacao; // of the product's classification
    int antes;                  // DESTACA_IPI_BASE_CALCULO_ICMS stored
    // State of the box as the editor opens, before any click.
    bool marcadaAoExibir;
    // Whether the box is clicked, which reverses the state it has at that moment.
    bool clica;
    // Whether the check for leaving the classification's edit runs after the click and before the
    // save.
    bool saiDaClassificacao;
    // Column value as text, since the server's answer is compared as text.
    const char* gravado;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// structure. Without it the parameter would be printed as raw bytes.
void PrintTo(const CasoDestacaIpi& caso, std::ostream* os)
{
    *os << caso.nome;
}

class DestacaIpi : public JanelaFixture, public ::testing::WithParamInterface<CasoDestacaIpi> {};

// Opens the editor, optionally clicks the box and leaves the classification, saves, and compares
// the stored column. Each step can change the box, so their order is part of the case.
TEST_P(DestacaIpi, GravaOuDesmarcaPelaClassificacao)
{
    const auto& p = GetParam();
    banco.exec(std::string("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 1);"
                           "UPDATE zorpa_fis.classificacao_fiscal SET codigo_tipo_tributacao = ") +
               p.tipoTributacao + ";UPDATE zorpa_ven.produto SET destaca_ipi_base_calculo_icms = " +
               std::to_string(p.antes) + " WHERE codigo_produto = 10");
    auto& janela = abreLista();
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    // Starts at the opposite of the expected state, so a function that stops early cannot pass.
    bool aoExibir = !p.marcadaAoExibir, naPaginaFiscal = false;
    modais->then([&](QDialog& d) {
        d.show();
        auto* caixa = d.findChild<QCheckBox*>(QStringLiteral("DBCheckBox2"));
        // A failed assertion leaves only this lambda. The checks after the editor then fail on the
        // initial values.
        ASSERT_NE(caixa, nullptr);
        aoExibir = caixa->isChecked();
        // Confirms that the box sits on the fiscal panel, is enabled and has its caption, and not
        // just that a widget of that name exists.
        naPaginaFiscal = d.findChild<QWidget*>(QStringLiteral("Panel14"))->isAncestorOf(caixa) && caixa->isEnabled() &&
                         caixa->text() == QStringLiteral("Destaca IPI Base de Cálculo Imposto");
        if (p.clica)
            caixa->click();
        if (p.saiDaClassificacao) {
            auto& edit = *d.findChild<QWidget*>(QStringLiteral("DBEdit16"));
            // Takes the check from the edit, puts it back and runs it directly, which stands for
            // leaving the edit without relying on focus changes.
            const ui::ExitCheck checa = ui::takeExitCheck(edit);
            ui::setExitCheck(edit, checa);
            checa();
        }
        d.findChild<QToolButton*>(QStringLiteral("B_Grava"))->click();
    });
    janela.B_AlteraClick();
    // The save must go through without any message, so the stored value really comes from this
    // save.
    EXPECT_EQ(dialogs->shownTexts(), QStringList{});
    EXPECT_EQ(aoExibir, p.marcadaAoExibir);
    EXPECT_TRUE(naPaginaFiscal);
    EXPECT_EQ(valor("SELECT destaca_ipi_base_calculo_icms FROM zorpa_ven.produto WHERE codigo_produto = 10"),
              p.gravado);
}

// The cases work in pairs. With the same click and the same exit, type 1 keeps the box and stores
// 1, while type 2 and a null type clear it and store 0. OutroTipoDesmarcaAoExibir clears a stored
// 1 without any click.
INSTANTIATE_TEST_SUITE_P(
    Casos, DestacaIpi,
    ::testing::Values(CasoDestacaIpi{"MarcadaGrava1", "1", 0, false, true, false, "1"},
                      CasoDestacaIpi{"DesmarcadaGrava0", "1", 1, true, true, false, "0"},
                      CasoDestacaIpi{"Tipo1MantemAoSair", "1", 0, false, true, true, "1"},
                      CasoDestacaIpi{"OutroTipoDesmarcaAoExibir", "2", 1, false, false, false, "0"},
                      CasoDestacaIpi{"OutroTipoDesmarcaAoSair", "2", 0, false, true, true, "0"},
                      CasoDestacaIpi{"SemTipoDesmarcaAoSair", "NULL", 0, false, true, true, "0"}),
    [](const auto& info) { return std::string(info.param.nome); });

// --- commit hook ----------------------------------------------------------------

struct Aviso {
    const char* nome;
    // Whether the endpoint is registered in the database; without it no request is expected.
    bool integracao;
    // HTTP status of the reply, separate from the status inside its body.
    int status;
    const char* resposta;
    // Description expected on the server afterwards: the new one when the save stands, the old one
    // when it is refused.
    const char* descricaoGravada;
    const char* erro; // prefix of the error, "" for none
    // Number of requests the endpoint must have received.
    std::size_t pedidos;
};

// Adds a local HTTPS endpoint and a way to save one change through the editor, so tests can watch
// the notice that goes out during the save.
class GanchoDeGravacao : public JanelaFixture, public ::testing::WithParamInterface<Aviso> {
protected:
    orbelan::testing::ConfigFile configuracao{orbelan::testing::noticeConfiguration()};

    // Changes the current product's description in its editor and saves it.
    struct Gravacao {
        // Result of one attempt: the error text for the user, its technical text, and the state of
        // the query right after the save. The texts stay empty when nothing is thrown.
        std::string erro;
        std::string tecnica;
        db::DatasetState estado{};
    };
    // Works on the list's current row, so the caller must place the cursor first. It always
    // cancels at the end, which lets a test call it repeatedly after failures without leftovers
    // from the last attempt.
    Gravacao gravaNoEditor(TF_Produtos& janela)
    {
        Gravacao gravacao;
        modais->then([&](QDialog& d) {
            auto& editor = static_cast<TF_ProdutosDetalhe&>(d);
            janela.Q_Produto().fieldByName("DESCRICAO_PRODUTO").setString("PICANHA NOVA");
            try {
                // The exception is kept and not passed on, because the state must still be read
                // and the edit ended.
                editor.Grava();
            } catch (const std::exception& e) {
                gravacao.erro = e.what();
                gravacao.tecnica = technicalText(e);
            }
            // Must be read before Cancela, which ends the edit and would hide whether the failed
            // save had left the row open.
            gravacao.estado = janela.Q_Produto().state();
            editor.Cancela();
        });
        janela.B_AlteraClick();
        return gravacao;
    }

    orbelan::testing::HttpsTestServer servidor;
};

TEST_P(GanchoDeGravacao, AvisoDentroDaGravacao)
{
    const auto& a = GetParam();
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 0)");
    // Without these rows the save has no endpoint to call, which is the first case.
    if (a.integracao)
        banco.exec("INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES (1, "
                   "'OrbelanWebhooks', '" + servidor.url() + "/', 'integrador', 'segredo');"
                   "INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
                   "stored_procedure) VALUES (1, 1, 'Produtos', 'produtos')");
    // The reply is set before the save, because the notice is sent while the save is running.
    servidor.setReply({a.status, a.resposta});
    auto& janela = abreLista();
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    const Gravacao gravacao = gravaNoEditor(janela);
    const std::string& erro = gravacao.erro;
    // Only the beginning is compared, as the text goes on with details of the failure.
    EXPECT_EQ(erro.substr(0, std::string(a.erro).size()), a.erro) << erro;
    // A refused notice must undo the update: the server still holds "PICANHA" although the row was
    // written before the answer came or would have been.
    EXPECT_EQ(valor("SELECT descricao FROM zorpa_ven.produto WHERE codigo_produto = 10"), a.descricaoGravada) << erro;
    EXPECT_EQ(servidor.received().size(), a.pedidos);
    if (*a.erro) {
        // The user can correct or retry without typing again.
        EXPECT_EQ(gravacao.estado, db::DatasetState::Edit) << "the row stays in edit";
    }
}

// EndpointErro answers with HTTP 200 and is still a refusal, so the status in the body decides and
// not the HTTP code alone.
INSTANTIATE_TEST_SUITE_P(
    Casos, GanchoDeGravacao,
    ::testing::Values(Aviso{"IntegracaoDesligada", false, 200, "", "PICANHA NOVA", "", 0},
                      Aviso{"EndpointOk", true, 200, R"({"status":"OK","message":"recebido"})", "PICANHA NOVA", "", 1},
                      Aviso{"EndpointErro", true, 200, R"({"status":"ERRO","message":"produto recusado"})", "PICANHA",
                            "Erro ao comunicar com o WebHooks ", 1}),
    [](const auto& info) { return std::string(info.param.nome); });

struct AvisoQueFalha {
    const char* nome;
    // Language active during the save, which the message has to follow.
    Language idioma;
    // With true the password is in the configuration file and the connection to the endpoint
    // fails; with false the password is left out.
    bool enderecoFechado; // else the role's password is missing
    std::string mensagem;  // PORTA and INI stand for the closed port and the configuration file
    const char* tecnica;   // part of the technical text
};

// Reuses the saving helper under a separate suite name; it needs no parameters, as its cases are
// looped over inside one test.
class GanchoQueFalha : public GanchoDeGravacao {};

// The clerk reads what happened and what to do in the session's language
// after the system's own words; the library's or libcurl's text is the
// technical information.
TEST_F(GanchoQueFalha, DizOQueHouveEOQueFazerNoIdiomaDaSessao)
{
    // A local port with no listener, so the connection is refused at once and the test needs no
    // time-out.
    const int porta = orbelan::testing::HttpsTestServer::closedPort();
    const AvisoQueFalha casos[] = {
        {"EnderecoFechado", Language::Portuguese, true,
         "Erro ao comunicar com o WebHooks Não foi possível conectar ao servidor localhost (porta PORTA): a conexão "
         "foi recusada. Verifique se o serviço está no ar e se o endereço configurado está certo; se o problema "
         "continuar, avise o administrador do sistema.",
         "Couldn't connect to server"},
        {"SemSenhaDoPapel", Language::Spanish, false,
         "Erro ao comunicar com o WebHooks No se pudo abrir la conexión con la base de datos: falta la contraseña "
         "del rol ZORPA_USER. Pida al administrador del sistema que la informe como role_password en la sección "
         "[database] del archivo de configuración INI o en la variable de entorno ORBELAN_ROLE_PASSWORD.",
         "The password of the role ZORPA_USER is not set"},
    };
    // Both cases use the same registration and address; only the configuration file and the
    // language differ between them.
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 0);"
               "INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES (1, "
               "'OrbelanWebhooks', 'https://localhost:" + std::to_string(porta) + "/', 'integrador', 'segredo');"
               "INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
               "stored_procedure) VALUES (1, 1, 'Produtos', 'produtos')");
    auto& janela = abreLista();
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    for (const AvisoQueFalha& c : casos) {
        // Written anew for each case and removed with it. The [database] section appears only when
        // the case is about the closed port, so the missing password is the sole cause in the
        // other.
        const orbelan::testing::ConfigFile ini("[webhooks]\nca_file=" + orbelan::testing::HttpsTestServer::caFile()
                                               + (c.enderecoFechado ? "\n[database]\nrole_password=roleSecret7\n"
                                                                    : "\n"));
        // The dispatcher is shared by the whole process, so the language is set just around the
        // save and put back to Portuguese before any check can fail.
        ui::languageDispatcher().setActiveLanguage(c.idioma);
        const Gravacao gravacao = gravaNoEditor(janela);
        ui::languageDispatcher().setActiveLanguage(Language::Portuguese);

        std::string esperada = c.mensagem;
        // The search is case-sensitive, so in "porta PORTA" only the second word is replaced.
        // Length 5 is that of PORTA, as 3 is that of INI below.
        if (const auto em = esperada.find("PORTA"); em != std::string::npos)
            esperada.replace(em, 5, std::to_string(porta));
        if (const auto em = esperada.find("INI"); em != std::string::npos)
            esperada.replace(em, 3, ini.path());
        // The whole message is compared, including the port or the file path, so the advice to the
        // clerk is tested word for word.
        EXPECT_EQ(gravacao.erro, esperada) << c.nome;
        // Only a part is looked for, because the library's own text may carry further details
        // around it.
        EXPECT_NE(gravacao.tecnica.find(c.tecnica), std::string::npos) << c.nome << ": " << gravacao.tecnica;
    }
}

// A new product whose notice is refused must stay an insert: saving it again has to create the row
// and announce it as "insert", not as a change of a product that was never stored.
TEST_F(GanchoDeGravacao, NovoProdutoRegravadoDepoisDeUmAvisoRecusadoContinuaInclusao)
{
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 0);"
               "INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES (1, "
               "'OrbelanWebhooks', '" + servidor.url() + "/', 'integrador', 'segredo');"
               "INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
               "stored_procedure) VALUES (1, 1, 'Produtos', 'produtos')");
    servidor.setReply({500, R"({"status":"ERRO","message":"fora do ar"})"});
    auto& janela = abreLista();
    // Neither an empty text nor an error, so a second save that never happens is not taken for a
    // success.
    std::string primeira, segunda = "<not run>";
    modais->then([&](QDialog& d) {
        auto& editor = static_cast<TF_ProdutosDetalhe&>(d);
        auto& q = janela.Q_Produto();
        // The values a new product needs to pass the save checks, including description, family,
        // group, unit and warehouse codes.
        for (const auto& [coluna, valor] : std::vector<std::pair<const char*, db::Value>>{
                 {"DESCRICAO_PRODUTO", "ACEM"}, {"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", 1},
                 {"CODIGO_UNIDADE_MEDIDA", "KG"}, {"CODIGO_ALMOXARIFADO", 1}})
            q.fieldByName(coluna).setValue(valor);
        try {
            editor.Grava();
        } catch (const std::exception& e) {
            primeira = e.what();
        }
        // Same editor and same row: only the endpoint's answer changes between the two attempts.
        servidor.setReply({200, R"({"status":"OK","message":"recebido"})"});
        try {
            editor.Grava();
            // Reached only when Grava returns without throwing.
            segunda.clear();
        } catch (const std::exception& e) {
            segunda = e.what();
        }
    });
    // Called on the editor directly, since the permission row (0, 0) is not one that opens it
    // through the list's button.
    janela.F_ProdutosDetalhe()->NovoRegistro(janela.Q_Produto());

    EXPECT_EQ(primeira.rfind("Erro ao comunicar com o WebHooks ", 0), 0u) << primeira;
    EXPECT_EQ(segunda, "");
    // Exactly one row: the refused attempt left none behind and the second did not insert twice.
    EXPECT_EQ(valor("SELECT count(*) FROM zorpa_ven.produto WHERE descricao = 'ACEM'"), "1");
    const auto pedidos = servidor.received();
    ASSERT_EQ(pedidos.size(), 2u);
    // The second request matters most here, as it shows that the first failure did not turn the
    // row into an alteration.
    for (const auto& pedido : pedidos)
        EXPECT_NE(pedido.body.find(R"("operacao":"insert")"), std::string::npos) << pedido.body;
    // One text for each log row in the order written: operation, its resolve flag, and whether it
    // points to a resolving entry. The first row must have such a link and the second must not.
    EXPECT_EQ(valor("SELECT string_agg(identificador || ' ' || resolve_integracao || ' ' || "
                    "(id_resolve_integracao IS NOT NULL), ', ' ORDER BY id_integracao_log) "
                    "FROM zorpa_mat.integracao_log"),
              "INCLUSÃO 0 true, INCLUSÃO 0 false")
        << "the retried insert resolves the pending row of the refused one";
}

// Two users create products in one code range. A save that waits on the
// other user's uncommitted code gives up after the lock time-out instead of
// waiting without end; one that finds its proposed code taken (at the insert
// after waiting, or already at the checks) gets the next free code and saves
// on the next try.
TEST_F(JanelaFixture, CodigoPropostoTomadoPorOutroCadastroRecebeOProximo)
{
    // A range from 10 to 99, in which the next free code is 31 with the products of the test data.
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 0);"
               "UPDATE zorpa.config_zorpa SET faixa_numerica_ativar = 1, faixa_numerica_produto_ini = 10, "
               "faixa_numerica_produto_fim = 99");
    auto& janela = abreLista();
    // A connection of its own, so it can hold an open transaction while the editor saves on the
    // other.
    PGconn* outro = banco.connect();
    // True only for commands that return no rows. When several statements are sent together,
    // PQexec gives the result of the last, so for the opening batch this is the insert.
    auto noOutro = [&](const std::string& sql) {
        PGresult* r = PQexec(outro, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        return ok;
    };
    auto produtoDoOutro = [](int codigo) {
        // The sequential number is moved up to 99000, as in 99031 for code 31, to keep clear of
        // the numbers the editor draws; the collision is meant to be on the code alone.
        return "INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, descricao) VALUES (" +
               std::to_string(99000 + codigo) + ", " + std::to_string(codigo) + ", 'DO OUTRO USUARIO')";
    };
    // Sets the lock time-out for the session that the editor saves on, so it stays in force until
    // the next call.
    auto prazo = [&](const char* tempo) { PQclear(PQexec(conexao, (std::string("SET lock_timeout = '") + tempo + "'").c_str())); };
    // One entry for each attempt: empty when saved, "silent" when only a message was shown,
    // otherwise the error's text.
    std::vector<std::string> resultados;
    modais->then([&](QDialog& d) {
        auto& editor = static_cast<TF_ProdutosDetalhe&>(d);
        auto& q = janela.Q_Produto();
        EXPECT_EQ(q.fieldByName("CODIGO_PRODUTO").asInteger(), 31) << "the range's next code is proposed";
        for (const auto& [coluna, valor] : std::vector<std::pair<const char*, db::Value>>{
                 {"DESCRICAO_PRODUTO", "ACEM"}, {"CODIGO_FAMILIA", 1}, {"CODIGO_GRUPO", 1},
                 {"CODIGO_UNIDADE_MEDIDA", "KG"}, {"CODIGO_ALMOXARIFADO", 1}})
            q.fieldByName(coluna).setValue(valor);
        // Saves once and records the outcome. SilentAbort is caught first to keep it apart from
        // errors that have a text of their own.
        auto tenta = [&] {
            try {
                editor.Grava();
                resultados.emplace_back("");
            } catch (const orbelan::SilentAbort&) {
                resultados.emplace_back("silent");
            } catch (const std::exception& e) {
                resultados.emplace_back(e.what());
            }
        };
        // Inserts 31 without committing, so the row lock is held. Its own lock time-out is
        // switched off for this transaction only.
        ASSERT_TRUE(noOutro("BEGIN; SET LOCAL lock_timeout = 0; " + produtoDoOutro(31)));
        prazo("300ms");
        tenta(); // waits on the other user's 31, then gives up
        // Far longer than the 500 ms before the commit, so the next attempt ends by the commit and
        // not by the time-out.
        prazo("20s");
        // The save below blocks this thread, so the commit has to come from another one. The pause
        // gives the save time to reach the lock.
        std::thread confirma([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            noOutro("COMMIT");
        });
        tenta(); // waits until the other user commits 31: duplicate at the insert
        // Joined before the connection is used again, because a libpq connection must not be used
        // by two threads at once.
        confirma.join();
        // Outside a transaction block, so it is committed at once and the next save can see it
        // without waiting.
        ASSERT_TRUE(noOutro(produtoDoOutro(32)));
        tenta(); // 32 is taken already at the checks
        // Nobody has taken 33, so this attempt succeeds with the code given by the one before.
        tenta();
    });
    janela.F_ProdutosDetalhe()->NovoRegistro(janela.Q_Produto());
    // The second connection belongs to the test alone, as the fixture closes only its own.
    PQfinish(outro);

    ASSERT_EQ(resultados.size(), 4u);
    // The first attempt ends in the database's error and changes no code, which is why the second
    // still runs into 31.
    EXPECT_NE(resultados[0].find("lock timeout"), std::string::npos) << resultados[0];
    EXPECT_EQ(resultados[1], "silent");
    EXPECT_EQ(resultados[2], "silent");
    EXPECT_EQ(resultados[3], "");
    // The editor's product is stored once, under 33, next to the two of the other user.
    EXPECT_EQ(valor("SELECT string_agg(codigo_produto || ' ' || descricao, ', ' ORDER BY codigo_produto) "
                    "FROM zorpa_ven.produto WHERE codigo_produto BETWEEN 31 AND 99"),
              "31 DO OUTRO USUARIO, 32 DO OUTRO USUARIO, 33 ACEM");
    QStringList avisos;
    for (const auto& mostrado : dialogs->shown())
        avisos << mostrado.text;
    // Exactly two messages, one for each silent attempt; the time-out shows none here because its
    // exception was caught by the test.
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("O código 31 foi gravado por outro cadastro enquanto este era editado.\n"
                                                  "O produto recebeu o código 32. Grave novamente."),
                                   QStringLiteral("O código 32 foi gravado por outro cadastro enquanto este era editado.\n"
                                                  "O produto recebeu o código 33. Grave novamente.")}));
}

// --- close question --------------------------------------------------------------

struct Fechamento {
    // Suffix of the test's name.
    const char* nome;
    // Answer given to the close question.
    ui::ModalResult resposta;
    // Whether the editor must still be open afterwards, which only Cancel brings about.
    bool continuaAberto;
    const char* descricaoGravada;
    const char* revisao; // NUMERO_REVISAO on the server
};

// One table of answers serves both tests below: closing the window and pressing Esc.
class PerguntaAoFechar : public JanelaFixture, public ::testing::WithParamInterface<Fechamento> {};

// Changes the row, closes the editor and answers the question. Cancel keeps the window and the
// change, No drops the change, Yes stores it.
TEST_P(PerguntaAoFechar, CancelarNaoOuSim)
{
    const auto& f = GetParam();
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 0, 0)");
    auto& janela = abreLista();
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    bool aberto = false;
    std::string descricaoNaLinha;
    modais->then([&](QDialog& d) {
        d.show();
        janela.Q_Produto().fieldByName("DESCRICAO_PRODUTO").setString("PICANHA NOVA");
        // Queued before close(), because the question is asked and answered inside that call.
        dialogs->answer(f.resposta);
        d.close();
        aberto = d.isVisible();
        // Read before any cancelling, to see what the answer itself did to the row.
        descricaoNaLinha = janela.Q_Produto().fieldByName("DESCRICAO_PRODUTO").asString();
        if (aberto) {
            // After Cancel the edit is still open, and has to be ended before the dialog can go
            // without asking again.
            static_cast<TF_ProdutosDetalhe&>(d).Cancela();
            d.hide();
        }
    });
    janela.B_AlteraClick();
    EXPECT_EQ(dialogs->shown().back().text.toStdString(), "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(aberto, f.continuaAberto);
    // With Cancel the row still holds the typed text although the server has the old one; with the
    // other answers row and server agree.
    EXPECT_EQ(descricaoNaLinha, f.continuaAberto ? "PICANHA NOVA" : f.descricaoGravada);
    // Description and revision together, with a null revision read as 0. Only Yes raises it,
    // giving "PICANHA NOVA|1".
    EXPECT_EQ(valor("SELECT descricao || '|' || coalesce(numero_revisao, 0) FROM zorpa_ven.produto "
                    "WHERE codigo_produto = 10"),
              std::string(f.descricaoGravada) + "|" + f.revisao);
}

INSTANTIATE_TEST_SUITE_P(Respostas, PerguntaAoFechar,
                         ::testing::Values(Fechamento{"Cancelar", ui::ModalResult::Cancel, true, "PICANHA", "0"},
                                           Fechamento{"Nao", ui::ModalResult::No, false, "PICANHA", "0"},
                                           Fechamento{"Sim", ui::ModalResult::Yes, false, "PICANHA NOVA", "1"}),
                         [](const auto& info) { return std::string(info.param.nome); });

// Esc is Sair1's key: with the text still being typed in the description it
// asks the close question like B_Sair, never closing silently.
TEST_P(PerguntaAoFechar, EscPergunta)
{
    // The same cases as above, but here the text is typed and has not left the edit when the key
    // arrives.
    const auto& f = GetParam();
    banco.exec("INSERT INTO zorpa_ven.permissao_produto VALUES (upper(current_user), 1, 0)");
    auto& janela = abreLista();
    ASSERT_TRUE(janela.Q_Produto().locate("CODIGO_PRODUTO", db::Value(10)));
    bool aberto = false;
    modais->then([&](QDialog& d) {
        d.show();
        // Needed for the focus and for the shortcut, both of which depend on the active window.
        d.activateWindow();
        QApplication::processEvents();
        auto* descricao = d.findChild<QLineEdit*>(QStringLiteral("DBEdit8"));
        descricao->setFocus();
        // Typed after the stored "PICANHA", so with Yes the server must hold "PICANHA NOVA". Real
        // key events matter here, as setting the field directly would skip the unfinished edit.
        QTest::keyClicks(descricao, QStringLiteral(" NOVA"));
        // The answer must be waiting before the key is pressed, since the question opens while the
        // key is handled.
        dialogs->answer(f.resposta);
        QTest::keyClick(descricao, Qt::Key_Escape);
        QApplication::processEvents();
        aberto = d.isVisible();

        if (aberto) {
            // Ends the edit that Cancel left open, so the dialog can be hidden without a second
            // question.
            static_cast<TF_ProdutosDetalhe&>(d).Cancela();
            d.hide();
        }
    });
    janela.B_AlteraClick();
    // Makes sure that there is a last message to read; a silent close fails here.
    ASSERT_FALSE(dialogs->shown().empty());
    EXPECT_EQ(dialogs->shown().back().text.toStdString(), "Dados alterados. Deseja gravar o registro?");
    EXPECT_EQ(aberto, f.continuaAberto);
    EXPECT_EQ(valor("SELECT descricao FROM zorpa_ven.produto WHERE codigo_produto = 10"), f.descricaoGravada);
}

// --- clock check ------------------------------------------------------------------

class ExFProdutosModal : public JanelaFixture {
protected:
    // The server's clock `horas` ahead of this machine's.
    void adiantaServidor(int horas)
    {
        // The local offset from UTC plus the wanted lead, in minutes. At UTC-3 with a lead of 5
        // hours this is -180 + 300 = 120, written as "+2:00".
        const int minutos = QDateTime::currentDateTime().offsetFromUtc() / 60 + horas * 60;
        // The sign is written apart and the parts are taken from the absolute value, so -90 gives
        // "-1:30" and not a minus sign in both parts.
        const std::string sql = "SET TIME ZONE INTERVAL '" + std::string(minutos < 0 ? "-" : "+") +
                                std::to_string(std::abs(minutos) / 60) + ":" + std::to_string(std::abs(minutos) % 60) +
                                "' HOUR TO MINUTE";
        // The time zone belongs to the session, so it is set on the connection the list reads the
        // server's time from. The actual instant does not change, only the local time the server
        // reports.
        PQclear(PQexec(conexao, sql.c_str()));
    }
};

// The fixture's clocks agree, so the list opens modally and no warning appears.
TEST_F(ExFProdutosModal, RelogiosProximosMostramALista)
{
    modais->then([](QDialog&) {});
    Ex_F_Produtos(true);
    EXPECT_EQ(modais->shown(), QStringList{QStringLiteral("F_Produtos")});
    EXPECT_TRUE(dialogs->shown().empty());
}

// Five hours are about 0.208 of a day and exceed the permitted 0.125, so a warning is shown and no
// window opens.
TEST_F(ExFProdutosModal, RelogiosDistantesRecusamALista)
{
    adiantaServidor(5);
    Ex_F_Produtos(true);
    EXPECT_TRUE(modais->shown().isEmpty());
    ASSERT_EQ(dialogs->shown().size(), 1u);
    EXPECT_EQ(dialogs->shown()[0].text.toStdString(), "Data/hora do servidor é muito diferente do computador local.");
    EXPECT_EQ(dialogs->shown()[0].kind, ui::MessageKind::Warning);
}

// A whole day apart would be refused in the modal call, yet the non-modal one opens the list
// without a word.
TEST_F(ExFProdutosModal, SemModalNaoComparaOsRelogios)
{
    adiantaServidor(24);
    Ex_F_Produtos(false);
    EXPECT_TRUE(dialogs->shown().empty());
    ASSERT_NE(F_Produtos, nullptr);
    EXPECT_TRUE(F_Produtos->isVisible()) << "shown without waiting";
    // The non-modal call leaves the window in this global pointer, outside the fixture. It has to
    // go before the fixture closes the database that its queries use.
    delete F_Produtos;
}


// The limit of 0.125 day is three hours and is itself still accepted, in both directions; 0.13 is
// about seven minutes more. 0.125 is exact in binary, so the boundary cases do not depend on
// rounding.
TEST(ExFProdutos, RelogiosAte0125DiaDeDiferenca)
{
    const double servidor = 20000.5;
    EXPECT_TRUE(relogiosProximos(servidor, servidor));
    EXPECT_TRUE(relogiosProximos(servidor, servidor + 0.125));
    EXPECT_TRUE(relogiosProximos(servidor, servidor - 0.125));
    EXPECT_FALSE(relogiosProximos(servidor, servidor + 0.13));
    EXPECT_FALSE(relogiosProximos(servidor, servidor - 0.13));
}

} // namespace

