/*
 * Edits one technical sheet: a header bound to the caller's query, and tabs for the item tree, the
 * processes and the unit conversions. FormShow reloads all of it for the current sheet key. Adding
 * a child row first goes through salvaCabecalho, because child rows carry the sheet's key. After
 * an item dialog closes, the tree is patched with that one item, read again through estrutura,
 * instead of being rebuilt; itens.gravou tells whether there is anything to patch. Unit rows are
 * typed in the grid and written to the database one by one as they are posted.
 */
#include "technical_sheet/TF_FichaTecnicaDetalhe.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Focus.h"
#include "platform/ui/TreeList.h"
#include "technical_sheet/ArvoreFichaTecnica.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/Consultas.h"
#include "technical_sheet/FichaTecnicaSql.h"
#include "technical_sheet/Grades.h"
#include "technical_sheet/TF_FichaTecnicaDetalheItem.h"
#include "technical_sheet/TF_FichaTecnicaDetalheProcesso.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <functional>

namespace orbelan::technical_sheet {

namespace {

// Names are plain ASCII and go through fromLatin1, while captions may hold accents and need
// fromUtf8. The caption doubles as the tooltip.
QToolButton* botao(const char* nome, const char* texto, QWidget* pai, QBoxLayout* layout)
{
    auto* b = new QToolButton(pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(QString::fromUtf8(texto));
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(110);
    layout->addWidget(b);
    return b;
}

// True while the current row is being inserted or edited, so it tells whether there is something
// to save or complete.
bool emEdicao(const db::Query& q)
{
    return q.state() == db::DatasetState::Insert || q.state() == db::DatasetState::Edit;
}

// A pop-up menu on `alvo` whose entries press their buttons while those are enabled.
void menuPopup(QWidget& alvo, const char* nome,
               std::initializer_list<std::tuple<const char*, QKeySequence, QToolButton*>> entradas)
{
    auto* menu = new QMenu(&alvo);
    menu->setObjectName(QString::fromLatin1(nome));
    for (const auto& [legenda, tecla, botao] : entradas) {
        QAction* acao = menu->addAction(QString::fromUtf8(legenda));
        acao->setShortcut(tecla);
        // The entry clicks the button itself, so menu and button share one guarded slot, and a
        // disabled button ignores the click.
        QObject::connect(acao, &QAction::triggered, botao, &QToolButton::click);
        // The enabled state is copied each time the menu opens, since the buttons change with the
        // selection. The button is captured through an initialiser because structured bindings
        // could not be captured by name before C++20.
        QObject::connect(menu, &QMenu::aboutToShow, acao, [acao, botao = botao] { acao->setEnabled(botao->isEnabled()); });
    }
    alvo.setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(&alvo, &QWidget::customContextMenuRequested, menu, [menu, &alvo](const QPoint& ponto) {
        menu->popup(alvo.mapToGlobal(ponto));
    });
}

// Key `tecla` pressed on `objeto` while no shortcut of the window takes it.
bool tecla(QEvent* evento, const QKeySequence& sequencia)
{
    // Qt offers a key as ShortcutOverride before it tries shortcuts, and as KeyPress afterwards.
    // Both are matched here, because eventFilter has to claim the first to receive the second. The
    // comparison includes modifiers: Shift+Return does not match Return.
    if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(evento);
    return QKeySequence(k->keyCombination()) == sequencia;
}

} // namespace

RotuloLink::RotuloLink(QWidget* parent) : QLabel(parent)
{
    setCursor(Qt::PointingHandCursor);
    estilo(false, false);
}

// Pressing decides the colour and hovering the weight, independently: hovered and pressed gives
// bold red, hovered alone gives bold navy, neither gives normal navy.
void RotuloLink::estilo(bool sobre, bool pressionado)
{
    setStyleSheet(QStringLiteral("QLabel { color: %1; text-decoration: underline; font-weight: %2; }")
                      .arg(pressionado ? QStringLiteral("red") : QStringLiteral("navy"),
                           sobre ? QStringLiteral("bold") : QStringLiteral("normal")));
}

void RotuloLink::enterEvent(QEnterEvent* event)
{
    sobre_ = true;
    estilo(true, false);
    QLabel::enterEvent(event);
}

void RotuloLink::leaveEvent(QEvent* event)
{
    sobre_ = false;
    estilo(false, false);
    QLabel::leaveEvent(event);
}

void RotuloLink::mousePressEvent(QMouseEvent* event)
{
    estilo(sobre_, true);
    QLabel::mousePressEvent(event);
}

// The signal goes out last, when the label has already dropped its pressed colour and the base
// class is done with the event.
void RotuloLink::mouseReleaseEvent(QMouseEvent* event)
{
    estilo(sobre_, false);
    QLabel::mouseReleaseEvent(event);
    emit clicked();
}

// The other queries run on the database of the caller's query, which is only borrowed and must
// outlive this form. The order in the body matters: queries are prepared before grids are attached
// to them, PageControl1 exists before the pages are added, and the dialogs come last. The dialogs
// are children of this form and are deleted with it.
TF_FichaTecnicaDetalhe::TF_FichaTecnicaDetalhe(db::Query& fichas, QWidget* parent)
    : TF_DetailGrid5(parent),
      itens(fichas.database()),
      estrutura(fichas.database()),
      documento(fichas),
      Q_Processo(fichas.database()),
      Q_Unidade(fichas.database()),
      fichas_(fichas),
      DS_Fichas(fichas),
      DS_Processo(Q_Processo),
      DS_Unidade(Q_Unidade)
{
    setObjectName(QStringLiteral("F_FichaTecnicaDetalhe"));
    setWindowTitle(QStringLiteral("Detalhes Ficha Técnica"));
    preparaConsultas();
    montaCabecalho();
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    body()->addWidget(PageControl1, 1);
    montaItens();
    montaProcessos();
    montaUnidades();
    resize(960, 680);

    F_FichaTecnicaDetalheItem = new TF_FichaTecnicaDetalheItem(itens, *this, this);
    F_FichaTecnicaDetalheProcesso = new TF_FichaTecnicaDetalheProcesso(Q_Processo, this);
    // Ties the writing of the document to the commit of the sheet. When the commit is a deletion,
    // nothing is written.
    OnCommit = [this](bool excluindo) {
        if (!excluindo)
            documento.grava();
    };
}

// Closes the queries this form opened. The header query belongs to the caller and stays as it is.
TF_FichaTecnicaDetalhe::~TF_FichaTecnicaDetalhe()
{
    Q_Processo.close();
    Q_Unidade.close();
    itens.Q_Item.close();
    itens.Q_Item_substituto.close();
}

// Both child queries use cached updates: changes stay in memory until applyUpdates sends them with
// the insert, modify or delete statement of the update object. The event handlers fill in keys and
// defaults, so new rows get them whichever control started the insert.
void TF_FichaTecnicaDetalhe::preparaConsultas()
{
    Q_Processo.setObjectName("Q_Processo");
    Q_Processo.sql().assign(sql::Q_Processo());
    UPD_Processo.insertSql().assign(sql::insereProcesso());
    UPD_Processo.modifySql().assign(sql::alteraProcesso());
    UPD_Processo.deleteSql().assign(sql::excluiProcesso());
    Q_Processo.setCachedUpdates(true);
    Q_Processo.setUpdateObject(&UPD_Processo);
    // A new process takes its key from the sequence, the key of the open sheet, and 0 in the four
    // options, so none of them starts out empty. Its order comes from a query that is given this
    // sheet's key.
    Q_Processo.events().afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_FICHA_TECNICA_PROCESSO")
            .setFloat(frame::ProximoSequencial(QStringLiteral("zorpa_pcp.sq_ficha_tecnica_processo")));
        q.fieldByName("ID_FICHA_TECNICA").setFloat(ficha());
        for (const char* opcao : {"AGRUPAR_ORDEM_PRODUCAO", "AGRUPAR_COMPONENTE", "AGRUPAR_COR", "EXIBIR_MATERIA_PRIMA"})
            q.fieldByName(opcao).setFloat(0);
        q.fieldByName("ORDEM").setValue(primeiroValor(Q_Processo.database(), sql::proximaOrdem(),
                                                      {{"id_ficha_tecnica", ficha()}}));
    };

    Q_Unidade.setObjectName("Q_Unidade");
    Q_Unidade.sql().assign(sql::Q_Unidade());
    UPD_Unidade.insertSql().assign(sql::insereUnidade());
    UPD_Unidade.modifySql().assign(sql::alteraUnidade());
    UPD_Unidade.deleteSql().assign(sql::excluiUnidade());
    Q_Unidade.setCachedUpdates(true);
    Q_Unidade.setUpdateObject(&UPD_Unidade);
    // Saving the header in the event, not in the button, covers any insert into this query,
    // including one begun in the grid. The sheet must be stored before a row refers to it.
    Q_Unidade.events().beforeInsert = [this](db::Query&) { salvaCabecalho(); };
    Q_Unidade.events().afterInsert = [this](db::Query& q) {
        q.fieldByName("ID_FICHA_TECNICA_UNIDADE")
            .setFloat(frame::ProximoSequencial(QStringLiteral("zorpa_pcp.sq_ficha_tecnica_unidade")));
        q.fieldByName("ID_FICHA_TECNICA").setFloat(ficha());
    };
    // A row without unit is never posted.
    Q_Unidade.events().beforePost = [](db::Query& q) {
        if (q.fieldByName("CODIGO_UNIDADE_MEDIDA").asString().empty())
            throw SilentAbort();
    };
    // Each posted row goes to the database at once, in its own transaction, and does not wait for
    // the form to be confirmed.
    Q_Unidade.events().afterPost = [this](db::Query&) { gravaUnidade(); };
}

void TF_FichaTecnicaDetalhe::montaCabecalho()
{
    auto* cabecalho = new QWidget(this);
    auto* form = new QFormLayout(cabecalho);
    body()->addWidget(cabecalho);
    const auto edit = [&](const char* nome, const char* campo, int largura) {
        auto* e = new ui::DataEdit(cabecalho);
        e->setObjectName(QString::fromLatin1(nome));
        e->bind(DS_Fichas.link(campo));
        e->setFixedWidth(largura);
        return e;
    };
    edtCodigo = edit("edtCodigo", "CODIGO_FICHA_TECNICA", 100);
    form->addRow(QStringLiteral("Ficha Técnica"), edtCodigo);
    rgTipo = new ui::DataRadioGroup(cabecalho);
    rgTipo->setObjectName(QStringLiteral("rgTipo"));
    rgTipo->setItems({QStringLiteral("Produto Acabado"), QStringLiteral("Componente")}, 2);
    // Stored values pair with the captions above by position: the first option stores P, the
    // second C. Both lists must keep the same order.
    rgTipo->setValues({QStringLiteral("P"), QStringLiteral("C")});
    rgTipo->bind(DS_Fichas.link("TIPO"));
    rgTipo->setMaximumWidth(320);
    form->addRow(QStringLiteral("Tipo"), rgTipo);
    edtDescricao = edit("edtDescricao", "DESCRICAO", 480);
    form->addRow(QStringLiteral("Descrição"), edtDescricao);
    edtUnidade = new CampoPesquisa("edtUnidade", DS_Fichas.link("CODIGO_UNIDADE_MEDIDA"), cabecalho);
    // The chosen unit is written to the header field itself, and the bound control follows it. A
    // null result means nothing was chosen, and the old unit stays.
    edtUnidade->aoPesquisar = [this] {
        const db::Value v = pesquisa(sql::pesquisaUnidadeFicha());
        if (!v.isNull())
            fichas_.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(v);
    };
    form->addRow(QStringLiteral("Unidade Medida"), edtUnidade);
    edtFator = edit("edtFator", "FATOR", 100);
    form->addRow(QStringLiteral("Fator"), edtFator);

    auto* doc = new QWidget(cabecalho);
    auto* linha = new QHBoxLayout(doc);
    linha->setContentsMargins(0, 0, 0, 0);
    btnAdicDocumento = new QToolButton(doc);
    btnAdicDocumento->setObjectName(QStringLiteral("btnAdicDocumento"));
    btnAdicDocumento->setText(QStringLiteral("+"));
    btnExcDocumento = new QToolButton(doc);
    btnExcDocumento->setObjectName(QStringLiteral("btnExcDocumento"));
    btnExcDocumento->setText(QStringLiteral("-"));
    lblNomeDocumento = new RotuloLink(doc);
    lblNomeDocumento->setObjectName(QStringLiteral("lblNomeDocumento"));
    linha->addWidget(btnAdicDocumento);
    linha->addWidget(btnExcDocumento);
    linha->addWidget(lblNomeDocumento, 1);
    form->addRow(QStringLiteral("Documento"), doc);
    // Each of the three document actions refreshes the label afterwards, because it may have
    // changed what the label should show. If the action throws, the label is left alone.
    ui::guardedConnect(btnAdicDocumento, &QToolButton::clicked, this, [this] {
        documento.adiciona();
        mostraDocumento();
    });
    ui::guardedConnect(btnExcDocumento, &QToolButton::clicked, this, [this] {
        documento.remove();
        mostraDocumento();
    });
    ui::guardedConnect(lblNomeDocumento, &RotuloLink::clicked, this, [this] {
        documento.abre();
        mostraDocumento();
    });
    FirstTabField = edtCodigo;
}

void TF_FichaTecnicaDetalhe::montaItens()
{
    auto* pagina = new QWidget(PageControl1);
    pagina->setObjectName(QStringLiteral("TabItens"));
    PageControl1->addTab(pagina, QStringLiteral("Itens"));
    auto* coluna = new QVBoxLayout(pagina);
    auto* botoes = new QHBoxLayout;
    b_AdicionaItem = botao("b_AdicionaItem", "Inclui Item", pagina, botoes);
    b_ModificaItem = botao("b_ModificaItem", "Altera Item", pagina, botoes);
    b_ExcluiItem = botao("b_ExcluiItem", "Exclui Item", pagina, botoes);
    botoes->addStretch();
    coluna->addLayout(botoes);
    TreeList1 = new ui::TreeList(pagina);
    TreeList1->setObjectName(QStringLiteral("TreeList1"));
    ArvoreFichaTecnica::configura(*TreeList1);
    TreeList1->installEventFilter(this);
    coluna->addWidget(TreeList1, 1);
    arvore_ = std::make_unique<ArvoreFichaTecnica>(*TreeList1, estrutura);

    // A first test from the two nodes and the sheet key. After the drop, moveItem asks estrutura
    // again and gets a separate reason for each refusal.
    TreeList1->acceptDrop = [this](QTreeWidgetItem* arrastado, QTreeWidgetItem* alvo) {
        return podeArrastar(*ArvoreFichaTecnica::opcao(arrastado), *ArvoreFichaTecnica::opcao(alvo), ficha());
    };
    ui::guardedConnect(TreeList1, &ui::TreeList::nodeDropped, this,
                       [this](QTreeWidgetItem* origem, QTreeWidgetItem* destino) { moveItem(origem, destino); });
    ui::guardedConnect(TreeList1, &QTreeWidget::currentItemChanged, this, [this] { TreeList1Change(); });
    // A double click respects the button's state, so a node that may not be changed cannot be
    // opened this way either.
    ui::guardedConnect(TreeList1, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (b_ModificaItem->isEnabled())
            b_ModificaItemClick();
    });
    menuPopup(*TreeList1, "PopupItem",
              {{"Adiciona", QKeySequence(Qt::Key_Insert), b_AdicionaItem},
               {"Modifica", QKeySequence(Qt::Key_Return), b_ModificaItem},
               {"Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_ExcluiItem}});
    ui::guardedConnect(b_AdicionaItem, &QToolButton::clicked, this, [this] { b_AdicionaItemClick(); });
    ui::guardedConnect(b_ModificaItem, &QToolButton::clicked, this, [this] { b_ModificaItemClick(); });
    ui::guardedConnect(b_ExcluiItem, &QToolButton::clicked, this, [this] { b_ExcluiItemClick(); });
}

void TF_FichaTecnicaDetalhe::montaProcessos()
{
    auto* pagina = new QWidget(PageControl1);
    pagina->setObjectName(QStringLiteral("TabProcessos"));
    PageControl1->addTab(pagina, QStringLiteral("Processos"));
    auto* coluna = new QVBoxLayout(pagina);
    auto* botoes = new QHBoxLayout;
    b_AdicionaProcesso = botao("b_AdicionaProcesso", "Inclui Processo", pagina, botoes);
    b_ModificaProcesso = botao("b_ModificaProcesso", "Altera Processo", pagina, botoes);
    b_ExcluiProcesso = botao("b_ExcluiProcesso", "Exclui Processo", pagina, botoes);
    botoes->addStretch();
    coluna->addLayout(botoes);
    grdProcesso = new ui::DataGrid(pagina);
    grdProcesso->setObjectName(QStringLiteral("grdProcesso"));
    grdProcesso->setDataSource(&DS_Processo);
    // Processes change only through their dialog. The unit grid below is different: its rows are
    // typed in place.
    grdProcesso->setReadOnly(true);
    grdProcesso->installEventFilter(this);
    coluna->addWidget(grdProcesso, 1);
    ui::guardedConnect(grdProcesso, &ui::DataGrid::titleClicked, this,
                       [this](int coluna_) { CliqueTitulo(*grdProcesso, coluna_); });
    ui::guardedConnect(grdProcesso, &QAbstractItemView::doubleClicked, this, [this] {
        if (b_ModificaProcesso->isEnabled())
            b_ModificaProcessoClick();
    });
    menuPopup(*grdProcesso, "PopupProcesso",
              {{"Adiciona", QKeySequence(Qt::Key_Insert), b_AdicionaProcesso},
               {"Modifica", QKeySequence(Qt::Key_Return), b_ModificaProcesso},
               {"Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_ExcluiProcesso}});
    ui::guardedConnect(b_AdicionaProcesso, &QToolButton::clicked, this, [this] { b_AdicionaProcessoClick(); });
    ui::guardedConnect(b_ModificaProcesso, &QToolButton::clicked, this, [this] { b_ModificaProcessoClick(); });
    ui::guardedConnect(b_ExcluiProcesso, &QToolButton::clicked, this, [this] { b_ExcluiProcessoClick(); });
}

void TF_FichaTecnicaDetalhe::montaUnidades()
{
    auto* pagina = new QWidget(PageControl1);
    pagina->setObjectName(QStringLiteral("TabUnidades"));
    PageControl1->addTab(pagina, QStringLiteral("Conversão de Unidades"));
    auto* coluna = new QVBoxLayout(pagina);
    auto* botoes = new QHBoxLayout;
    b_ExcluiUnidade = botao("b_ExcluiUnidade", "Exclui Unidade", pagina, botoes);
    botoes->addStretch();
    coluna->addLayout(botoes);
    grdUnidade = new ui::DataGrid(pagina);
    grdUnidade->setObjectName(QStringLiteral("grdUnidade"));
    grdUnidade->setDataSource(&DS_Unidade);
    grdUnidade->installEventFilter(this);
    coluna->addWidget(grdUnidade, 1);
    ui::guardedConnect(grdUnidade, &ui::DataGrid::titleClicked, this,
                       [this](int coluna_) { CliqueTitulo(*grdUnidade, coluna_); });
    // menuPopup needs a button for every entry, and this page has no visible one for adding. A
    // hidden button is still enabled and reacts to click(), so it carries the "Adiciona" entry.
    b_AdicionaUnidade = new QToolButton(pagina);
    b_AdicionaUnidade->setObjectName(QStringLiteral("b_AdicionaUnidade"));
    b_AdicionaUnidade->hide();
    menuPopup(*grdUnidade, "PopupUnidade",
              {{"Adiciona", QKeySequence(Qt::Key_Insert), b_AdicionaUnidade},
               {"Exclui", QKeySequence(Qt::CTRL | Qt::Key_Delete), b_ExcluiUnidade}});
    ui::guardedConnect(b_AdicionaUnidade, &QToolButton::clicked, this, [this] { adicionaUnidade(); });
    ui::guardedConnect(b_ExcluiUnidade, &QToolButton::clicked, this, [this] { b_ExcluiUnidadeClick(); });
}

double TF_FichaTecnicaDetalhe::ficha() const
{
    return fichas_.fieldByName("ID_FICHA_TECNICA").asFloat();
}

// Copies the key, factor and unit of the header into itens. These are copies, so this must run
// again after the header changes and before an item dialog opens; otherwise the dialog would work
// with the old factor or unit.
void TF_FichaTecnicaDetalhe::atualizaItens()
{
    itens.ficha = ficha();
    itens.fator = fichas_.fieldByName("FATOR").asFloat();
    itens.unidadeFicha = QString::fromStdString(fichas_.fieldByName("CODIGO_UNIDADE_MEDIDA").asString());
}

// Closing first makes the query run again with the new key. The statement must have a parameter
// called id_ficha_tecnica.
void TF_FichaTecnicaDetalhe::reabre(db::Query& q)
{
    q.close();
    q.paramByName("id_ficha_tecnica").setValue(ficha());
    q.open();
}

void TF_FichaTecnicaDetalhe::mostraDocumento()
{
    lblNomeDocumento->setText(documento.rotulo());
}

// Runs at each showing and must therefore leave nothing over from the sheet shown before. The
// queries are reopened before mostraColunas, which is given their field names, and the header
// values reach itens before its own queries open.
void TF_FichaTecnicaDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    mostraDocumento();
    atualizaItens();
    reabre(Q_Unidade);
    reabre(Q_Processo);
    itens.abre(ficha());
    mostraColunas(*grdProcesso, Q_Processo,
                  {{"ID_PROCESSO", "Processo", 90}, {"DESCRICAO_PROCESSO", "Descrição", 420}, {"ORDEM", "Ordem", 80}});
    mostraColunas(*grdUnidade, Q_Unidade,
                  {{"CODIGO_UNIDADE_MEDIDA", "Unidade", 90}, {"DESCRICAO_UNIDADE", "Descrição", 360}, {"FATOR", "Fator", 110, ",0.0000"}});
    Q_Unidade.fieldByName("DESCRICAO_UNIDADE").setReadOnly(true);
    // Drops the connection of the previous showing. Without this, each showing would add one more
    // handler, and leaving a cell would look up or post several times. On the first showing there
    // is nothing to disconnect, which Qt accepts.
    disconnect(selecaoUnidade_);
    selecaoUnidade_ = connect(grdUnidade->selectionModel(), &QItemSelectionModel::currentChanged, this,
                              ui::guarded([this](const QModelIndex&, const QModelIndex& anterior) {
                                  // The handler wants the column being left, so it takes the
                                  // previous index. When no cell was current before, that index is
                                  // invalid and its column is -1, which unidadeDeixada ignores.
                                  unidadeDeixada(anterior.column());
                              }));
    documento.limpaMarca();
    PageControl1->setCurrentIndex(0);
    create_menu(ficha());
    // Clears a mark left from an earlier showing, so the next item dialog cannot patch the tree
    // without a save of its own.
    itens.gravou = false;
    // Called directly because the buttons must be set even when loading the tree signals no change
    // of current node.
    TreeList1Change();
}

void TF_FichaTecnicaDetalhe::create_menu(double idFicha)
{
    ui::WaitCursor espera;
    arvore_->create_menu(idFicha);
}

// Stores the header and reopens it for editing, so the user can go on typing in it. Outside insert
// and edit there is nothing pending and the call does nothing, so callers need not check. The item
// values are refreshed last, once the header has been saved.
void TF_FichaTecnicaDetalhe::salvaCabecalho()
{
    if (!emEdicao(fichas_))
        return;
    Grava();
    Altera();
    atualizaItens();
}

// Nodes of components belong to other sheets and may not be changed from here: with sheet 10 open,
// a node whose IdFichaTecnica is 25 disables both buttons. With no current node only NO_Update and
// NO_Delete decide, so the click handlers must cope with a missing selection.
void TF_FichaTecnicaDetalhe::TreeList1Change()
{
    QTreeWidgetItem* no = TreeList1->currentItem();
    const bool deOutraFicha = no && ArvoreFichaTecnica::opcao(no)->IdFichaTecnica != ficha();
    b_ModificaItem->setEnabled(!deOutraFicha && !NO_Update);
    b_ExcluiItem->setEnabled(!deOutraFicha && !NO_Delete);
}

void TF_FichaTecnicaDetalhe::LocalizaRegistro()
{
    itens.LocalizaRegistro();
}

// Adds a node only if an item was saved; after a cancelled dialog gravou is still false and the
// tree stays as it is. The item is read again by the key in the current row of Q_Item, so this
// must run while that row is still the saved one, before LocalizaRegistro. Clearing the mark
// ensures that one save gives at most one node.
void TF_FichaTecnicaDetalhe::IncluiItemTreeView(QTreeWidgetItem* ParentNode)
{
    if (!itens.gravou)
        return;
    arvore_->IncluiItemTreeView(ParentNode,
                                estrutura.item(itens.Q_Item.fieldByName("ID_FICHA_TECNICA_ITEM").asFloat()));
    itens.gravou = false;
}

// Works like IncluiItemTreeView but refreshes an existing node. Without a node it returns early
// and leaves gravou set.
void TF_FichaTecnicaDetalhe::AlteraItemTreeView(QTreeWidgetItem* no)
{
    if (!itens.gravou || !no)
        return;
    arvore_->AlteraItemTreeView(*no, estrutura.item(itens.Q_Item.fieldByName("ID_FICHA_TECNICA_ITEM").asFloat()));
    itens.gravou = false;
}

// The new item goes below the selected node only if that node is of type G and belongs to this
// sheet; otherwise it goes to the top level. With a G node of item key 7 selected, paiNovo becomes
// 7; with another type or no selection it becomes 0 and the parent node is null.
void TF_FichaTecnicaDetalhe::b_AdicionaItemClick()
{
    salvaCabecalho();
    Popup_CurrentNode = TreeList1->currentItem();
    const TOption* selecionado = ArvoreFichaTecnica::opcao(Popup_CurrentNode);
    const bool subgrupo = selecionado && selecionado->Tipo == QLatin1String("G") && selecionado->IdFichaTecnica == ficha();
    novo_subgrupo = subgrupo ? 1 : 0;
    QTreeWidgetItem* pai = subgrupo ? Popup_CurrentNode : nullptr;
    itens.paiNovo = subgrupo ? selecionado->IdFichaTecnicaItem : 0;
    atualizaItens();
    F_FichaTecnicaDetalheItem->habilitaTipo(true);
    F_FichaTecnicaDetalheItem->operacao = QLatin1Char('N');
    F_FichaTecnicaDetalheItem->CurrentNode = pai;
    F_FichaTecnicaDetalheItem->NovoRegistro(itens.Q_Item);
    // The parent is read back from the dialog and not taken from pai, so a change to CurrentNode
    // while it was open is respected.
    IncluiItemTreeView(F_FichaTecnicaDetalheItem->CurrentNode);
    LocalizaRegistro();
}

void TF_FichaTecnicaDetalhe::b_ModificaItemClick()
{
    salvaCabecalho();
    // Without a selection the first top-level node is used.
    Popup_CurrentNode = TreeList1->currentItem() ? TreeList1->currentItem() : TreeList1->topLevelItem(0);
    // An empty tree has nothing to change.
    if (!Popup_CurrentNode)
        return;
    novo_subgrupo = 0;
    itens.paiNovo = 0;
    atualizaItens();
    // The dialog edits the current row of Q_Item, so the row of the node has to be found first. If
    // it is not there, nothing opens.
    if (!itens.Q_Item.locate("ID_FICHA_TECNICA_ITEM", ArvoreFichaTecnica::opcao(Popup_CurrentNode)->IdFichaTecnicaItem))
        return;
    F_FichaTecnicaDetalheItem->operacao = QLatin1Char('A');
    F_FichaTecnicaDetalheItem->CurrentNode = Popup_CurrentNode;
    F_FichaTecnicaDetalheItem->AlteraRegistro(itens.Q_Item);
    // operacao was set to 'A' before the dialog. If it comes back as something else, the saved row
    // is a new item and is added at the top level; otherwise the existing node is refreshed.
    if (F_FichaTecnicaDetalheItem->operacao != QLatin1Char('A'))
        IncluiItemTreeView(nullptr);
    else
        AlteraItemTreeView(Popup_CurrentNode);
    LocalizaRegistro();
}

void TF_FichaTecnicaDetalhe::b_ExcluiItemClick()
{
    DeleteOption(TreeList1->currentItem());
}

// The checks run from cheap to costly: selection, button state, confirmation, children in the
// tree, then substitutes in the database. Only when all of them pass is the item deleted.
void TF_FichaTecnicaDetalhe::DeleteOption(QTreeWidgetItem* no)
{
    if (!no) {
        ui::showMessage(QStringLiteral("ATENÇÃO: Selecione o item que deseja excluir !"), ui::MessageKind::Error);
        throw SilentAbort();
    }
    // The button state is tested first, so the question is not asked when deletion is disabled.
    if (!b_ExcluiItem->isEnabled() ||
        ui::showMessage(QStringLiteral("Deseja excluir a opção selecionada?"), ui::MessageKind::Confirmation,
                        ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        return;
    const TOption& opcao = *ArvoreFichaTecnica::opcao(no);
    // Children block the deletion only for type G. A node of another type can have children in the
    // tree and still be deleted.
    if (opcao.Tipo == QLatin1String("G") && no->childCount() > 0) {
        ui::showMessage(QStringLiteral("Opção possui itens subordinados! Exclusão não permitida."),
                        ui::MessageKind::Warning);
        return;
    }
    if (estrutura.temSubstitutos(opcao.IdFichaTecnicaItem)) {
        ui::showMessage(QStringLiteral("Atenção! Exclua os itens substitutos antes para proceder com a exclusão!"),
                        ui::MessageKind::Warning);
        throw SilentAbort();
    }
    // The database goes first: if the deletion throws, the node is still in the tree. opcao comes
    // from the node and is not used after removeNo.
    estrutura.exclui(opcao.IdFichaTecnicaItem);
    arvore_->removeNo(no);
    LocalizaRegistro();
}

// Puts origem below destino, in the database and then in the tree. Each refusal shows its own
// message and ends with SilentAbort, while declining the question simply returns.
void TF_FichaTecnicaDetalhe::moveItem(QTreeWidgetItem* origem, QTreeWidgetItem* destino)
{
    const TOption& o = *ArvoreFichaTecnica::opcao(origem);
    const TOption& d = *ArvoreFichaTecnica::opcao(destino);
    switch (estrutura.verificaMovimento(o, d, ficha())) {
    case RecusaMovimento::OutraFicha:
        ui::showMessage(QStringLiteral("Operação não permitida!\nO item pertence a um componente."), ui::MessageKind::Error);
        throw SilentAbort();
    case RecusaMovimento::SubItem:
        ui::showMessage(QStringLiteral("Operação não permitida!\nO item destino é um sub-item."), ui::MessageKind::Error);
        throw SilentAbort();
    case RecusaMovimento::NaoGrupo:
        ui::showMessage(QStringLiteral("Operação não permitida! \n O item destino não é um grupo."), ui::MessageKind::Error);
        throw SilentAbort();
    case RecusaMovimento::Nenhuma:
        break;
    }
    if (ui::showMessage(QStringLiteral("Deseja mover este item?"), ui::MessageKind::Confirmation,
                        ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        return;
    // Stored before the tree changes, so a failure here leaves the node where it was.
    estrutura.move(o.IdFichaTecnicaItem, d.IdFichaTecnicaItem);
    LocalizaRegistro();
    TreeList1->moveNode(*origem, destino);
    // The moved subtree now hangs one level below its new parent.
    const double deslocamento = d.level + 1 - o.level;
    // Every descendant gets the same shift, so depths inside the subtree are kept. Moving a node
    // from level 3 below one at level 1 gives 1 + 1 - 3 = -1: the node goes to 2 and its child
    // from 4 to 3. The shift is worked out beforehand because ajusta changes the very level that o
    // refers to.
    std::function<void(QTreeWidgetItem*)> ajusta = [&](QTreeWidgetItem* no) {
        ArvoreFichaTecnica::opcao(no)->level += deslocamento;
        for (int i = 0; i < no->childCount(); ++i)
            ajusta(no->child(i));
    };
    ajusta(origem);
}

void TF_FichaTecnicaDetalhe::b_AdicionaProcessoClick()
{
    // The new process will carry the sheet's key, so a pending header is stored first. Changing or
    // deleting an existing process skips this step.
    salvaCabecalho();
    F_FichaTecnicaDetalheProcesso->NovoRegistro(Q_Processo);
}

void TF_FichaTecnicaDetalhe::b_ModificaProcessoClick()
{
    if (Q_Processo.isEmpty())
        return;
    F_FichaTecnicaDetalheProcesso->AlteraRegistro(Q_Processo);
}

void TF_FichaTecnicaDetalhe::b_ExcluiProcessoClick()
{
    if (Q_Processo.isEmpty())
        return;
    F_FichaTecnicaDetalheProcesso->ExcluiRegistro(Q_Processo);
}

void TF_FichaTecnicaDetalhe::adicionaUnidade()
{
    // append raises the insert events, which save the header and then fill in both keys, so
    // neither is done here.
    Q_Unidade.append();
    grdUnidade->setFocus();
}

// Sends the cached unit changes in one transaction. On failure the transaction is rolled back and
// the cached changes are dropped, so a rejected row is not sent again with the next one, and the
// exception goes on to the caller.
void TF_FichaTecnicaDetalhe::gravaUnidade()
{
    db::Transaction transacao(Q_Unidade.database());
    try {
        Q_Unidade.applyUpdates();
        transacao.commit();
    } catch (...) {
        transacao.rollback();
        Q_Unidade.cancelUpdates();
        throw;
    }
    // The cache is marked as applied only after the database has committed. Done earlier, a failed
    // commit would leave nothing to cancel.
    Q_Unidade.commitUpdates();
}

void TF_FichaTecnicaDetalhe::b_ExcluiUnidadeClick()
{
    if (!Q_Unidade.active() || Q_Unidade.isEmpty())
        return;
    if (ui::showMessage(QStringLiteral("Deseja excluir registro?"), ui::MessageKind::Confirmation,
                        ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
        return;
    Q_Unidade.deleteRecord();
    // A deletion does not raise afterPost, so the cached change has to be written explicitly.
    gravaUnidade();
}

// The row is put into editing before the search opens, and it stays in editing if nothing is
// chosen.
void TF_FichaTecnicaDetalhe::pesquisaUnidadeGrade()
{
    if (!emEdicao(Q_Unidade))
        Q_Unidade.edit();
    const db::Value v = pesquisa(sql::pesquisaUnidadeFicha(), 1);
    if (v.isNull())
        return;
    Q_Unidade.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(v);
    // Setting the field by program leaves the current cell where it is, so currentChanged does not
    // fire and the step is called directly.
    unidadeDeixada(Q_Unidade.fieldByName("CODIGO_UNIDADE_MEDIDA").index());
}

// Completes a unit row as the user moves through it. Leaving the unit column looks up its
// description; leaving the factor column ends the row. For a row typed as KG and 1000, the first
// move fills in the description, and the second posts the row, which stores it through afterPost.
// Outside insert and edit, moving between cells changes nothing.
void TF_FichaTecnicaDetalhe::unidadeDeixada(int coluna)
{
    if (!emEdicao(Q_Unidade) || coluna < 0)
        return;
    const db::Field* campo = grdUnidade->fieldAt(coluna);
    if (!campo)
        return;
    if (db::sameName(campo->name(), "CODIGO_UNIDADE_MEDIDA")) {
        Q_Unidade.fieldByName("DESCRICAO_UNIDADE")
            .setValue(frame::RetornaValorCampo(QStringLiteral("zorpa_mat.unidade_medida"), QStringLiteral("descricao"),
                                               QStringLiteral("codigo_unidade_medida"),
                                               Q_Unidade.fieldByName("CODIGO_UNIDADE_MEDIDA").value()));
    } else if (db::sameName(campo->name(), "FATOR")) {
        // A row without unit is cancelled here, because beforePost would refuse it and leave it
        // open.
        if (Q_Unidade.fieldByName("CODIGO_UNIDADE_MEDIDA").asString().empty())
            Q_Unidade.cancel();
        else
            Q_Unidade.post();
    }
}

// Handles the keys of the tree and both grids. The pop-up entries have the same shortcuts, so a
// matching ShortcutOverride is accepted, which makes Qt deliver the key to the widget as a
// KeyPress instead of triggering a shortcut. The action runs on that second event only, so one key
// press acts once.
bool TF_FichaTecnicaDetalhe::eventFilter(QObject* objeto, QEvent* evento)
{
    struct Atalho {
        QObject* alvo;
        QKeySequence tecla;
        QToolButton* botao;
        std::function<void()> acao;
    };
    const Atalho atalhos[] = {
        {TreeList1, QKeySequence(Qt::Key_Insert), b_AdicionaItem, [this] { b_AdicionaItemClick(); }},
        {TreeList1, QKeySequence(Qt::Key_Return), b_ModificaItem, [this] { b_ModificaItemClick(); }},
        {TreeList1, QKeySequence(Qt::CTRL | Qt::Key_Delete), b_ExcluiItem, [this] { b_ExcluiItemClick(); }},
        {grdProcesso, QKeySequence(Qt::Key_Insert), b_AdicionaProcesso, [this] { b_AdicionaProcessoClick(); }},
        {grdProcesso, QKeySequence(Qt::Key_Return), b_ModificaProcesso, [this] { b_ModificaProcessoClick(); }},
        {grdProcesso, QKeySequence(Qt::CTRL | Qt::Key_Delete), b_ExcluiProcesso, [this] { b_ExcluiProcessoClick(); }},
        {grdUnidade, QKeySequence(Qt::Key_Insert), nullptr, [this] { adicionaUnidade(); }},
        {grdUnidade, QKeySequence(Qt::CTRL | Qt::Key_Delete), b_ExcluiUnidade, [this] { b_ExcluiUnidadeClick(); }},
    };
    for (const Atalho& a : atalhos) {
        if (objeto != a.alvo || !tecla(evento, a.tecla))
            continue;
        evento->accept();
        // A key whose button is disabled is still consumed but does nothing. Insert in the unit
        // grid has no button in the table and so always runs. The guard catches exceptions here,
        // since Qt does not support them leaving an event handler.
        if (evento->type() == QEvent::KeyPress && (!a.botao || a.botao->isEnabled()))
            ui::guard(a.acao);
        // A KeyPress is stopped, so the widget does not also react to it, such as a grid using
        // Return itself. The override event is passed on, already accepted.
        return evento->type() == QEvent::KeyPress;
    }
    // F3 opens the unit search only in the unit column. In other columns it falls through to the
    // base class like any unmatched key.
    if (objeto == grdUnidade && tecla(evento, QKeySequence(Qt::Key_F3))) {
        const db::Field* campo = grdUnidade->fieldAt(grdUnidade->currentIndex().column());
        if (campo && db::sameName(campo->name(), "CODIGO_UNIDADE_MEDIDA")) {
            evento->accept();
            if (evento->type() == QEvent::KeyPress)
                ui::guard([this] { pesquisaUnidadeGrade(); });
            return evento->type() == QEvent::KeyPress;
        }
    }
    return TF_DetailGrid5::eventFilter(objeto, evento);
}

} // namespace orbelan::technical_sheet
