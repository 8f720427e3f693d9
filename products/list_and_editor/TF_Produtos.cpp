/*
 * Runs the product list window: the search bar, situation combo and approval tabs are gathered
 * into one filter, bound to the query Q_Produto, and shown in the grid. The query's events do the
 * rest: opening it rereads the permissions, scrolling it relabels the block button, and inserting
 * or posting goes through the rules object. AtualizaListaProdutos is the central refresh; its flag
 * atualizando_ turns away nested calls and mutes tab changes made by code. The window owns the
 * single product editor, which works on the same query, so both see the same current row. When the
 * configuration refuses the window, construction stops early and the data, grid and editor stay
 * null.
 */
#include "products/list_and_editor/TF_Produtos.h"

#include "frame/GlobalRoutines.h"
#include "frame/Library.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/WindowSize.h"
#include "products/list_and_editor/ProdutoSql.h"
#include "products/shared/Controles.h"
#include "framework/NumEdit.h"
#include "products/blocking/TF_Motivo_Bloqueio.h"
#include "products/copy/TF_ProdutosCopiar.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <vector>

namespace orbelan::products {

TF_Produtos* F_Produtos = nullptr;

namespace {

// One grid column as plain text: the query's field name, the caption in UTF-8 and the width.
// colunasDaLista turns these rows into the grid's own column type.
struct Coluna {
    const char* campo;
    const char* legenda;
    int largura; // 0: its content's
};

// The order here is the order in which the columns are handed to the grid.
// DESCRICAO_SOLICITACAO_WORKFLOW is looked up by name in mostraSolicitacao too, so a rename must
// be made in both places.
const Coluna colunasGrade[] = {
    {"DESCRICAO_SITUACAO", "Situação", 76},
    {"DESCRICAO_SOLICITACAO_WORKFLOW", "Solicitação", 67},
    {"CODIGO_PRODUTO", "Código", 0},
    {"DESCRICAO_PRODUTO", "Descrição", 437},
    {"CODIGO_UNIDADE_MEDIDA", "Und.", 46},
    {"DESCRICAO_IDENTIFICACAO", "Identificação", 112},
    {"FAMILIA", "Família", 160},
    {"GRUPO", "Grupo", 258},
    {"CODIGO_NCM", "NCM", 90},
    {"CODIGO_ALMOXARIFADO", "Depósito", 0},
    {"DESCRICAO_ALMOXARIFADO", "Almoxarifado", 305},
    {"DATA_CRIACAO", "Data Criação", 145},
    {"USUARIO_CRIACAO", "Usuário Criação", 85},
    {"DATA_ALTERACAO", "Data Alteração", 145},
    {"USUARIO_ALTERACAO", "Usuário Alteração", 93},
};
// The approval band, shown with the workflow only.
const Coluna colunasAprovacao[] = {
    {"DESCRICAO_SITUACAO_APROVACAO", "Situação", 71},
    {"USUARIO_APROVACAO_HISTORICO", "Usuário", 92},
    {"DATA_APROVACAO_HISTORICO", "Data", 145},
};

// Opening size, within the screen; the list fills it when maximised.
constexpr QSize TamanhoInicial(1240, 760);

// Row colours: white on dark blue for the selection, red for a blocked product.
class CoresDasLinhas : public QStyledItemDelegate {
public:
    // Keeps a reference to the query, not a copy, so each paint reads the rows as they are at that
    // moment.
    CoresDasLinhas(db::Query& produtos, QObject* parent) : QStyledItemDelegate(parent), produtos_(produtos) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base call fills the option first; run later, it could overwrite the colours chosen
        // below.
        QStyledItemDelegate::initStyleOption(option, index);
        const auto* ativo = produtos_.findField("ATIVO");
        const bool selecionado = option->state & QStyle::State_Selected;
        const int linha = ui::DataGrid::queryRow(index);
        // A missing ATIVO field or a row outside the fetched ones gives an empty value instead of
        // a read past the end. With 50 rows fetched, rows 0 to 49 are read and row 50 counts as
        // empty.
        const std::string valor = ativo && linha >= 0 && linha < produtos_.fetchedCount()
                                      ? produtos_.valueAt(linha, ativo->index()).toString()
                                      : "";
        // The choice is made in ProdutoSql from the selection and the ATIVO value; here it only
        // becomes a palette. A selected cell is drawn with the Highlight pair, the others with
        // Text, hence the different roles.
        switch (ProdutoSql::corLinha(selecionado, valor)) {
        case ProdutoSql::CorLinha::Selecionado:
            option->palette.setColor(QPalette::Highlight, QColor(10, 36, 106));
            option->palette.setColor(QPalette::HighlightedText, Qt::white);
            break;
        case ProdutoSql::CorLinha::Bloqueado:
            option->palette.setColor(QPalette::Text, Qt::red);
            break;
        case ProdutoSql::CorLinha::Normal:
            // Black is set outright, replacing any text colour the base call took from the model
            // or the theme.
            option->palette.setColor(QPalette::Text, Qt::black);
            break;
        }
    }

private:
    db::Query& produtos_;
};

} // namespace

TF_Produtos::TF_Produtos(QWidget* parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Produtos"));
    setWindowTitle(QStringLiteral("Cadastro de Produtos"));
    FormCreate();
    // Runs for a refused window as well: its close is only queued and happens once the event loop
    // gets control.
    ui::fitToScreen(*this, TamanhoInicial);
}

TF_Produtos::~TF_Produtos()
{
    // A refused window never created dados_, so going on would close a query through a null
    // pointer.
    if (!vAtivaCadProdutoSuprimento)
        return;
    // The editor's controls are bound to Q_Produto, so the editor goes before the query is closed.
    detalhe_.reset();
    dados_->Q_Produto.close();
    if (F_Produtos == this)
        F_Produtos = nullptr;
}

// Builds the window in order of need: data, data sources, buttons, search bar, grid, editor,
// rules. The editor's constructor reads Q_Produto and DSQ_Produto, and the rules take the editor
// and its edicao record, so neither can move up.
void TF_Produtos::FormCreate()
{
    vAtivaCadProdutoSuprimento = true;
    // Any value other than 1 refuses the window.
    if (frame::RetornaConfiguracao(QStringLiteral("ATIVA_CAD_PRODUTO_SUPRIMENTO")).toInteger() != 1) {
        vAtivaCadProdutoSuprimento = false;
        ui::showMessage(QStringLiteral("É necessário configurar o sistema para ativar a utilização deste cadastro! Ative o "
                                       "parâmetro \"Ativa Cadastro Produto/Suprimento\" nas Configurações do Sistema!\" "),
                        ui::MessageKind::Error);
        // The constructor is still running here, so the close is queued for the event loop instead
        // of being called on a half-built window.
        QMetaObject::invokeMethod(this, "close", Qt::QueuedConnection);
        return;
    }
    auto& database = db::Database::named("Data_Base");
    dados_ = std::make_unique<DadosProdutos>(database);
    dados_->TB_Unidade_Medida.open();
    DS_Unidade_Medida = new ui::DataSource(dados_->TB_Unidade_Medida, this);
    MainTable = &dados_->Q_Produto;
    DSQ_Produto = new ui::DataSource(dados_->Q_Produto, this);
    // Runs at each opening of the query, so the display formats are applied again and the
    // permissions reread after a refresh or a ReabreProdutos, not just when the window is shown.
    dados_->Q_Produto.events().afterOpen = [this](db::Query&) {
        dados_->aplicaFormatosExibicao();
        leituraPermissoes();
    };
    // The handler writes to b_bloquear, which montaBotoes creates below; this is in order because
    // the query is first opened later, from FormShow.
    dados_->Q_Produto.events().afterScroll = [this](db::Query&) { Q_ProdutoAfterScroll(); };
    montaBotoes();
    montaBarraPesquisa();
    montaGrade();
    detalhe_ = std::make_unique<TF_ProdutosDetalhe>(*this);
    regras_ = std::make_unique<RegrasProduto>(database, estado, detalhe_->edicao, *detalhe_);
    // These two events call through regras_, so they are connected once it exists and before the
    // editor can insert or post a row.
    dados_->Q_Produto.events().afterInsert = [this](db::Query& q) { regras_->Q_ProdutoAfterInsert(q); };
    dados_->Q_Produto.events().beforePost = [this](db::Query& q) { regras_->Q_ProdutoBeforePost(q); };
}

void TF_Produtos::montaBotoes()
{
    B_Filtro->setVisible(false); // Filtro1 (Ctrl+F) still presses it
    // The separators are found by object name, so both names must exist in the base toolbar.
    for (const char* divisor : {"ToolButton1", "ToolButton2"})
        ToolBar1->findChild<QFrame*>(QLatin1String(divisor))->setVisible(false);
    Permisses1->setVisible(false);
    B_Print->setEnabled(true);
    b_bloquear = ToolBar1->addButton(QStringLiteral("b_bloquear"), QStringLiteral("&Bloquear"),
                                     QStringLiteral("Bloquear /Desbloquear Produtos"));
    btnCopiar = ToolBar1->addButton(QStringLiteral("btnCopiar"), QStringLiteral("&Copiar"), QStringLiteral("Copiar Produtos"));
    btnLocalizar = ToolBar1->addButton(QStringLiteral("btnLocalizar"), QStringLiteral("&Localizar"),
                                       QStringLiteral("Atualizar Tela"));
    ui::guardedConnect(b_bloquear, &QToolButton::clicked, this, [this] { b_bloquearClick(); });
    ui::guardedConnect(btnCopiar, &QToolButton::clicked, this, [this] { btnCopiarClick(); });
    ui::guardedConnect(btnLocalizar, &QToolButton::clicked, this, [this] { btnLocalizarClick(); });
    auto* Bloquear1 = PopupMenu1->addAction(QStringLiteral("&Bloquear"));
    Bloquear1->setObjectName(QStringLiteral("Bloquear1"));
    Bloquear1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_B));
    // The menu entry presses the button instead of calling the handler. A disabled button ignores
    // click(), so disabling b_bloquear also stops Ctrl+B.
    connect(Bloquear1, &QAction::triggered, b_bloquear, &QToolButton::click);
    addRowAction(b_bloquear, Bloquear1);
    auto* Copiar1 = PopupMenu1->addAction(QStringLiteral("&Copiar"));
    Copiar1->setObjectName(QStringLiteral("Copiar1"));
    Copiar1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Calls the handler directly, so the enabled state of btnCopiar has no say here; the
    // permission check inside btnCopiarClick still applies.
    ui::guardedConnect(Copiar1, &QAction::triggered, this, [this] { btnCopiarClick(); });
    auto* MudarFoco1 = PopupMenu1->addAction(QStringLiteral("Alterar Foco"));
    MudarFoco1->setObjectName(QStringLiteral("MudarFoco1"));
    MudarFoco1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Tab));
    MudarFoco1->setVisible(false);
    connect(MudarFoco1, &QAction::triggered, this, [this] { focusNextChild(); });
    // The actions belong to the window as well as to the menu, so Ctrl+B and Ctrl+C do not depend
    // on the popup being open.
    addActions({Bloquear1, Copiar1, MudarFoco1});
}

void TF_Produtos::montaBarraPesquisa()
{
    auto* barra = new QWidget(this);
    auto* linha = new QHBoxLayout(barra);
    // The two search combos are left empty here; FormShow fills them the first time the window is
    // displayed.
    ComboBox1 = new QComboBox(barra);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ComboBox2 = new QComboBox(barra);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox2->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    Word_Search = new QLineEdit(barra);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(Word_Search->fontMetrics().averageCharWidth() * 30);
    cmbSituacao = new QComboBox(barra);
    cmbSituacao->setObjectName(QStringLiteral("cmbSituacao"));
    // The chosen text itself goes into the filter in filtroAtual, so these captions are also
    // values that the query builder receives and cannot be reworded here alone.
    cmbSituacao->addItems({QStringLiteral("Todos"), QStringLiteral("Bloqueados"), QStringLiteral("Desbloqueados")});
    ckbFiltrosDinamicos = new QCheckBox(QStringLiteral("Ativar os filtros dinâmicos da grade de dados"), barra);
    ckbFiltrosDinamicos->setObjectName(QStringLiteral("ckbFiltrosDinamicos"));
    linha->addWidget(new QLabel(QStringLiteral("Pesquisar por"), barra));
    linha->addWidget(ComboBox1);
    linha->addWidget(ComboBox2);
    linha->addWidget(Word_Search, 1);
    linha->addWidget(new QLabel(QStringLiteral("Situação"), barra));
    linha->addWidget(cmbSituacao);
    linha->addWidget(ckbFiltrosDinamicos);
    body()->addWidget(barra);
    // editingFinished comes with Enter and with loss of focus. Disabling the window during a
    // refresh can take the focus from this field and emit it again; atualizando_ then turns that
    // second call away.
    ui::guardedConnect(Word_Search, &QLineEdit::editingFinished, this, [this] { AtualizaListaProdutos(false); });
    // activated comes from the user's choice, not from code, so setting the combo in code starts
    // no refresh. Passing true leaves the dynamic filters as they are.
    ui::guardedConnect(cmbSituacao, &QComboBox::activated, this, [this](int) { AtualizaListaProdutos(true); });

    TabControl = new QTabBar(this);
    TabControl->setObjectName(QStringLiteral("TabControl"));
    body()->addWidget(TabControl);
    ui::guardedConnect(TabControl, &QTabBar::currentChanged, this, [this](int) {
        // The signal also comes when the first tab is added and when localizaProdutoInsercao
        // selects a tab. Both set atualizando_ beforehand, so the list is not loaded twice. A
        // hidden bar means that the workflow is off.
        if (!atualizando_ && TabControl->isVisible())
            AtualizaListaProdutos(true);
    });
}

void TF_Produtos::montaGrade()
{
    grdMaterial = new ui::DataGrid(this);
    grdMaterial->setObjectName(QStringLiteral("grdMaterial"));
    grdMaterial->setDataSource(DSQ_Produto);
    grdMaterial->setReadOnly(true);
    // The delegate needs the query itself, because the row colour depends on ATIVO, which is not
    // among the grid's columns.
    grdMaterial->setItemDelegate(new CoresDasLinhas(dados_->Q_Produto, grdMaterial));
    cxGridBandTV = grdMaterial; // listed as a banded view (TF_Listagem5)
    body()->addWidget(grdMaterial, 1);
    // The grid is read-only, so a double click opens the editor through B_Altera and obeys that
    // button's enabled state.
    ui::guardedConnect(grdMaterial, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (B_Altera->isEnabled())
            B_Altera->click();
    });

    pnlAguarde = new QWidget(this);
    pnlAguarde->setObjectName(QStringLiteral("pnlAguarde"));
    auto* linha = new QHBoxLayout(pnlAguarde);
    lblAguarde = new QLabel(pnlAguarde);
    ProgressBar1 = new QProgressBar(pnlAguarde);
    // A percentage scale: AtualizaListaProdutos reports 0, 15, 33, 66 and finally 100.
    ProgressBar1->setRange(0, 100);
    linha->addWidget(lblAguarde);
    linha->addWidget(ProgressBar1, 1);
    pnlAguarde->hide();
    body()->addWidget(pnlAguarde);
}

namespace {

// The grid's columns in their order, the approval band's with the workflow.
std::vector<ui::DataGrid::Column> colunasDaLista(bool aprovacao)
{
    // Gives 15 columns without the workflow and 18 with it, the approval band at the end.
    std::vector<ui::DataGrid::Column> colunas;
    auto inclui = [&](const Coluna& c) { colunas.push_back({c.campo, QString::fromUtf8(c.legenda), c.largura}); };
    std::for_each(std::begin(colunasGrade), std::end(colunasGrade), inclui);
    if (aprovacao)
        std::for_each(std::begin(colunasAprovacao), std::end(colunasAprovacao), inclui);
    return colunas;
}

} // namespace

// Refreshes the permission and workflow flags in estado, which the rules and the editor read as
// well. Called before the first filter is built and again after each opening of the query.
void TF_Produtos::leituraPermissoes()
{
    const PermissoesProduto permissoes = dados_->lePermissoes(frame::RetornaUsuarioBanco().toStdString());
    estado.vPermissaoProdutoPD = permissoes.pesquisaDesenvolvimento;
    estado.vPermissaoProdutoFISCAL = permissoes.fiscal;
    estado.vUtilizaAprovacaoWorkflow = dados_->utilizaWorkflow(frame::RetornaEmpresa());
}

void TF_Produtos::FormShow()
{
    setWindowState(windowState() | Qt::WindowMaximized);
    filtrosDinamicosAtivos = false;
    // A refused window has neither combos nor data, so everything below would work on null
    // pointers.
    if (!vAtivaCadProdutoSuprimento)
        return;
    estado.ValidarTabelasFilhasProduto = true;
    // The combos are filled once; without this test, showing the window again would add every
    // entry a second time.
    if (primeiraExibicao_) {
        for (const auto& campo : ProdutoSql::camposPesquisa())
            ComboBox1->addItem(QString::fromStdString(campo));
        // The search starts on the second field of the list, index 1, and on the first operator,
        // index 0.
        ComboBox1->setCurrentIndex(1);
        for (const auto& operador : ProdutoSql::operadoresPesquisa())
            ComboBox2->addItem(QString::fromStdString(operador));
        ComboBox2->setCurrentIndex(0);
    }
    // The permissions and the workflow flag decide what the list shows; the
    // base opens the list with the parameters bound.
    leituraPermissoes();
    // The columns are fixed at the first display, with the workflow flag just read. Later displays
    // change the visibility of the tabs but not the set of columns.
    if (primeiraExibicao_)
        grdMaterial->setColumns(colunasDaLista(estado.vUtilizaAprovacaoWorkflow));
    dados_->prepara(filtroAtual());
    TF_EntryGrid2::FormShow();
    const bool workflow = estado.vUtilizaAprovacaoWorkflow;
    // Adding the first tab to an empty bar makes it current and emits currentChanged; the flag
    // keeps that from starting a refresh in the middle of the set-up.
    atualizando_ = true;
    if (workflow && TabControl->count() == 0)
        for (const char* aba : {"Aprovados", "Aguardando Aprovação", "Reprovados"})
            TabControl->addTab(QString::fromUtf8(aba));

    TabControl->setVisible(workflow);
    atualizando_ = false;
    primeiraExibicao_ = false;
    // Loads the list again with the tabs in place. At the first display with the workflow, the
    // base opened it with tab -1 because the bar was still empty; now the index is 0.
    AtualizaListaProdutos(true);
}

// Reads the controls afresh at each call and keeps nothing. Without the workflow the tab is sent
// as -1, whatever the hidden bar holds.
FiltroProdutos TF_Produtos::filtroAtual() const
{
    FiltroProdutos filtro;
    filtro.situacao = cmbSituacao->currentText().toStdString();
    filtro.aba = estado.vUtilizaAprovacaoWorkflow ? TabControl->currentIndex() : -1;
    filtro.workflow = estado.vUtilizaAprovacaoWorkflow;
    filtro.campo = ComboBox1->currentText().toStdString();
    filtro.operador = ComboBox2->currentText().toStdString();
    filtro.texto = Word_Search->text().toStdString();
    return filtro;
}

void TF_Produtos::progresso(int valor)
{
    ProgressBar1->setValue(valor);
    // Lets the bar and the label repaint while the refresh holds the thread. User input is held
    // back, not dropped, and is delivered once normal event handling resumes.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Finds the column by comparing field pointers, so its position does not matter. If the query
// lacks the field, the loop ends before its first pass.
void TF_Produtos::mostraSolicitacao(bool visivel)
{
    auto* campo = dados_->Q_Produto.findField("DESCRICAO_SOLICITACAO_WORKFLOW");
    for (int coluna = 0; campo && coluna < grdMaterial->model()->columnCount(); ++coluna)
        if (grdMaterial->fieldAt(coluna) == campo)
            grdMaterial->setColumnHidden(coluna, !visivel);
}

void TF_Produtos::AtualizaListaProdutos(bool MantemFiltrosDinamicos)
{
    // One refresh at a time: the window is disabled while it runs.
    if (atualizando_)
        return;
    atualizando_ = true;
    setEnabled(false);
    pnlAguarde->show();
    const ui::WaitCursor espera;
    // Restores the window on every way out, including the rethrow at the end. Without it, a failed
    // opening would leave the window disabled and atualizando_ set, and every later refresh would
    // return at once.
    struct Fim {
        TF_Produtos& janela;
        ~Fim()
        {
            janela.progresso(100);
            janela.pnlAguarde->hide();
            janela.setEnabled(true);
            janela.atualizando_ = false;
        }
    } fim{*this};

    // Column filtering is off while the rows are replaced and gets its new state after the load.
    grdMaterial->setColumnFiltering(false);
    lblAguarde->setText(QStringLiteral("Aguarde, carregando os dados ..."));
    progresso(0);
    const FiltroProdutos filtro = filtroAtual();
    dados_->prepara(filtro);
    progresso(15);
    // The grid's filtering is settled whether the open succeeded or not; the
    // open's error then goes on to the error window.
    std::exception_ptr falhaAbertura;
    try {
        dados_->Q_Produto.open();
        mostraSolicitacao(ProdutoSql::mostraSolicitacao(filtro.aba));
        progresso(33);
    } catch (...) {
        falhaAbertura = std::current_exception();
    }
    // Decides whether the column filters are on. False with the box ticked and the query open
    // turns them on; false otherwise turns them off; true leaves them alone. So after ticking the
    // box and pressing Localizar they are on, and they stay on through a change of situation even
    // if the box was unticked meanwhile, until the next search.
    if (!MantemFiltrosDinamicos && ckbFiltrosDinamicos->isChecked() && dados_->Q_Produto.active()) {
        lblAguarde->setText(QStringLiteral("Aguarde, preparando os filtros dinâmicos ..."));
        // Going to the last row and back walks the query to its end before the filters are
        // offered, so they are not built on the first rows alone.
        dados_->Q_Produto.last();
        dados_->Q_Produto.first();
        filtrosDinamicosAtivos = true;
    } else if (!MantemFiltrosDinamicos) {
        filtrosDinamicosAtivos = false;
    }
    progresso(66);
    grdMaterial->setColumnFiltering(filtrosDinamicosAtivos);
    // Raised only now, when the filter state is settled; the fim guard then still unlocks the
    // window.
    if (falhaAbertura)
        std::rethrow_exception(falhaAbertura);
}

// Sets the block button's caption and hint for the current row. A query without ATIVO passes an
// empty value and leaves the wording to ProdutoSql.
void TF_Produtos::Q_ProdutoAfterScroll()
{
    const auto* ativo = dados_->Q_Produto.findField("ATIVO");
    const auto botao = ProdutoSql::botaoBloqueio(ativo ? ativo->asString() : "", estado.vUtilizaAprovacaoWorkflow);
    b_bloquear->setText(QString::fromStdString(botao.caption));
    b_bloquear->setToolTip(QString::fromStdString(botao.hint));
}

// Moves to the tab where the saved product now belongs, reloads the list and puts the cursor on
// the product. The tab is changed with atualizando_ set, so the reload happens once, below.
void TF_Produtos::localizaProdutoInsercao(double sequencialProduto, const std::string& situacaoAprovacao)
{
    if (estado.vUtilizaAprovacaoWorkflow) {
        // The flag must be cleared again before the refresh, which would otherwise return without
        // loading.
        atualizando_ = true;
        TabControl->setCurrentIndex(ProdutoSql::abaDaSituacao(situacaoAprovacao));
        atualizando_ = false;
    }
    AtualizaListaProdutos(true);
    dados_->Q_Produto.locate("SEQUENCIAL_PRODUTO", db::Value(sequencialProduto));
}

void TF_Produtos::atualizaNumeroRevisaoFichaTecnica(double SequencialProduto)
{
    dados_->atualizaNumeroRevisaoFichaTecnica(SequencialProduto);
}

// Reopens the query with the parameters it already has, without rebuilding the filter or showing
// the progress panel.
void TF_Produtos::ReabreProdutos()
{
    const ui::WaitCursor espera;
    auto& produto = dados_->Q_Produto;
    // Copied before the close, since the current row is gone afterwards.
    const db::Value sequencial = produto.fieldByName("SEQUENCIAL_PRODUTO").value();
    produto.close();
    produto.open();
    // The product may have left the list, for instance one just blocked while the filter shows
    // unblocked products; the cursor then goes to the first row.
    if (!produto.locate("SEQUENCIAL_PRODUTO", sequencial))
        produto.first();
}

// Returns true when the action is refused, after telling the user, so callers simply return. Just
// the vPermissaoProdutoPD flag counts here; the fiscal one does not help.
bool TF_Produtos::recusaSemPermissao(const char* acao)
{
    if (estado.vPermissaoProdutoPD)
        return false;
    ui::showMessage(QStringLiteral("Usuário (") + frame::RetornaUsuarioBanco() + QStringLiteral(") não possui permissão para ") +
                        QString::fromUtf8(acao) + QStringLiteral(". Verifique o cadastro de Permissão Produto."),
                    ui::MessageKind::Error);
    return true;
}

void TF_Produtos::B_NovoClick()
{
    if (recusaSemPermissao("Incluir Novos Produtos"))
        return;
    // One editor serves both inserting and altering, so DBEdit1 is set on each entry;
    // B_AlteraClick leaves it disabled.
    detalhe_->findChild<QWidget*>(QStringLiteral("DBEdit1"))->setEnabled(true);
    detalhe_->NovoRegistro(dados_->Q_Produto);
    auto& produto = dados_->Q_Produto;
    // Once the editor returns, the current row gives the key to look for. Without the workflow the
    // "A" has no effect, because localizaProdutoInsercao then skips the tabs.
    localizaProdutoInsercao(produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat(),
                            estado.vUtilizaAprovacaoWorkflow ? produto.fieldByName("SITUACAO_APROVACAO_HISTORICO").asString()
                                                             : "A");
}

// Opens without a permission check: the editor itself enables or locks its areas by permission.
void TF_Produtos::B_AlteraClick()
{
    detalhe_->findChild<QWidget*>(QStringLiteral("DBEdit1"))->setEnabled(false);
    detalhe_->AlteraRegistro(dados_->Q_Produto);
    auto& produto = dados_->Q_Produto;
    localizaProdutoInsercao(produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat(),
                            estado.vUtilizaAprovacaoWorkflow ? produto.fieldByName("SITUACAO_APROVACAO_HISTORICO").asString()
                                                             : "A");
}

void TF_Produtos::B_ExcluiClick()
{
    if (recusaSemPermissao("Excluir Produtos"))
        return;
    detalhe_->ExcluiRegistro(dados_->Q_Produto);
}

void TF_Produtos::btnCopiarClick()
{
    if (recusaSemPermissao("Copiar Produtos"))
        return;
    TF_ProdutosCopiar copia(nullptr, QStringLiteral("Produtos"));
    // The current product is proposed as the source of the copy. The list is reloaded after the
    // dialog however it was closed.
    copia.edt_CodigoOrigem->setValue(dados_->Q_Produto.fieldByName("CODIGO_PRODUTO").asFloat());
    ui::showModal(copia);
    AtualizaListaProdutos(true);
}

void TF_Produtos::b_bloquearClick()
{
    // Either permission is enough here, unlike the other actions, which demand the first one.
    if (!estado.vPermissaoProdutoPD && !estado.vPermissaoProdutoFISCAL) {
        ui::showMessage(QStringLiteral("Usuário (") + frame::RetornaUsuarioBanco() +
                            QStringLiteral(") não possui permissão para Bloquear/Desbloquear Produtos. Verifique o "
                                           "cadastro de Permissão Produto."),
                        ui::MessageKind::Error);
        return;
    }
    auto& linha = dados_->Q_Produto;
    // The row's values are read once, so the checks and the save work on the same product
    // throughout the dialog.
    const ProdutoBloqueio produto{linha.fieldByName("SEQUENCIAL_PRODUTO").asFloat(),
                                  linha.fieldByName("CODIGO_MATERIAL").asFloat(), linha.fieldByName("ATIVO").asString(),
                                  linha.fieldByName("TIPO_MATERIAL").asString()};
    const OperacaoBloqueio operacao = operacaoBloqueio(produto.ativo, estado.vUtilizaAprovacaoWorkflow);
    BloqueioProduto bloqueio(linha.database(), geradorPdf_);
    // Resets the button's text on every way out, whether cancelled, failed or saved.
    struct Botao {
        TF_Produtos& janela;
        ~Botao() { janela.Q_ProdutoAfterScroll(); }
    } botao{*this};
    // An unblock request is validated before the dialog, so the user is not asked for a reason
    // when the request cannot go ahead.
    if (operacao == OperacaoBloqueio::SolicitacaoAprovacao)
        bloqueio.ValidaDesbloqueioWorkflow(produto.codigoMaterial);
    TF_Motivo_Bloqueio dialogo;
    dialogo.tipoMotivo = tipoMotivo(operacao);
    ui::showModal(dialogo);
    if (!dialogo.confirmado())
        return;
    bloqueio.checaFaixa(operacao, produto);
    try {
        bloqueio.grava(operacao, produto, dialogo.motivo());
    } catch (const SilentAbort&) {
        throw;
    } catch (const std::exception& erro) {
        ui::showMessage(QString::fromUtf8(erro.what()), ui::MessageKind::Error);
        // The message has been shown already; the silent abort ends the operation and skips the
        // reopening of the list.
        throw SilentAbort();
    }
    ReabreProdutos();
}

// --- the workbench's entry ----------------------------------------------------

bool relogiosProximos(double servidorDias, double localDias)
{
    // 0.125 day is three hours, and the limit itself is accepted. With the server at 100.0, a
    // local 100.125 passes, while 100.126 is refused because 100.125 is less than it.
    return !(servidorDias - 0.125 > localDias || servidorDias + 0.125 < localDias);
}

namespace {

double emDias(const QDateTime& momento)
{
    // Milliseconds divided by those of one day, with the time of day as the fraction: noon UTC on
    // 1 January 1970 gives 0.5.
    return static_cast<double>(momento.toMSecsSinceEpoch()) / 86'400'000.0;
}

} // namespace

// Takes over the form in both cases. Modeless, it is handed to the application; modal, it is
// destroyed on return, so the caller must not use the pointer afterwards. The clock check applies
// to the modal case.
void ExibeFormProdutos(TF_Produtos* form, bool modal)
{
    const QDateTime servidor = frame::RetornaDataServidor();
    const QDateTime local = QDateTime::currentDateTime();
    if (!modal) {
        frame::OwnedByApplication(form);
        form->show();
        return;
    }
    std::unique_ptr<TF_Produtos> janela(form);
    if (!relogiosProximos(emDias(servidor), emDias(local))) {
        ui::showMessage(QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                        ui::MessageKind::Warning, ui::Button::Ok);
        return;
    }
    ui::showModal(*janela);
}

void Ex_F_Produtos(bool modal)
{
    // Each call builds a new window and points the global at it. An older modeless window lives
    // on, and its destructor leaves the pointer alone because it first compares it with itself.
    F_Produtos = new TF_Produtos();
    ExibeFormProdutos(F_Produtos, modal);
}

} // namespace orbelan::products
