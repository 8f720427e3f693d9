/*
 * Edits one item of the sheet, the current row of itens_.Q_Item, in a form whose controls are
 * bound to the row's fields. The kind of item, held in the row as M, G or C, decides which
 * controls show and which can be edited; handlers change the row through itens_ and then refresh
 * the visibility from it. A refused rule or check shows its message and throws SilentAbort, which
 * stops the steps that follow. FormShow has to run again whenever another row becomes current,
 * because it sets captions, layout, substitutes and focus from that row.
 */
#include "technical_sheet/TF_FichaTecnicaDetalheItem.h"

#include "platform/SilentAbort.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "technical_sheet/ArvoreFicha.h"
#include "technical_sheet/ArvoreItens.h"
#include "technical_sheet/CampoPesquisa.h"
#include "technical_sheet/Grades.h"
#include "technical_sheet/ItensFicha.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QToolButton>

namespace orbelan::technical_sheet {

namespace {

// itens and codigos pair up by position, so they must have the same length and order. With the
// captions Item, Grupo, Componente and the codes M, G, C, picking the second button stands for G
// in the field.
ui::DataRadioGroup* grupo(const char* nome, const char* titulo, ui::FieldLink* campo, const QStringList& itens,
                          const QStringList& codigos, int colunas, QWidget* pai)
{
    auto* g = new ui::DataRadioGroup(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setTitle(QString::fromUtf8(titulo));
    g->setItems(itens, colunas);
    g->setValues(codigos);
    g->bind(campo);
    return g;
}

// The box is stored as the text 1 or 0. atualizaPaineis compares ALTERACAO_PRODUCAO with "1", so
// other stored values would keep the substitutes panel hidden.
ui::DataCheckBox* caixa(const char* nome, const char* texto, ui::FieldLink* campo, QWidget* pai)
{
    auto* c = new ui::DataCheckBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setText(QString::fromUtf8(texto));
    c->setStoredValues(QStringLiteral("1"), QStringLiteral("0"));
    c->bind(campo);
    return c;
}

// The object name matters at run time, as foca looks controls up by it; renaming one breaks the
// focus for a refusal that names it.
ui::DataEdit* edit(const char* nome, ui::FieldLink* campo, QWidget* pai, int largura)
{
    auto* e = new ui::DataEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->bind(campo);
    e->setFixedWidth(largura);
    return e;
}

} // namespace

// The window keeps references to itens and arvore without owning them, so both must outlive it.
// The hook set on Q_Item captures this, which means the query must not be posted once the window
// is gone.
TF_FichaTecnicaDetalheItem::TF_FichaTecnicaDetalheItem(ItensFicha& itens, ArvoreItens& arvore, QWidget* parent)
    : TF_DetailGrid5(parent), itens_(itens), arvore_(arvore), DS_Item(itens.Q_Item), DS_Item_substituto(itens.Q_Item_substituto)
{
    setObjectName(QStringLiteral("F_FichaTecnicaDetalheItem"));
    setWindowTitle(QStringLiteral("Detalhes Item"));
    montaControles();
    resize(760, 640);

    // Runs the item's rules before each post of the row. On a refusal the user sees the message,
    // the focus goes to the field it names, and the exception keeps the post from going on.
    itens_.Q_Item.events().beforePost = [this](db::Query&) {
        try {
            itens_.antesDePostar();
        } catch (const RecusaItemErro& e) {
            ui::showMessage(e.recusa.mensagem, ui::MessageKind::Error);
            foca(e.recusa.foco);
            throw SilentAbort();
        }
    };
    // The framework's commit step hands the write to itens_, with the flag passed through
    // unchanged so that gravaItem can tell a deletion from a save.
    OnCommit = [this](bool excluindo) { itens_.gravaItem(excluindo); };
}

void TF_FichaTecnicaDetalheItem::montaControles()
{
    auto* corpo = new QWidget(this);
    auto* coluna = new QVBoxLayout(corpo);
    body()->addWidget(corpo);

    rgTipo = grupo("rgTipo", "Tipo", DS_Item.link("TIPO"), {"Item", "Grupo", "Componente"}, {"M", "G", "C"}, 3, corpo);
    coluna->addWidget(rgTipo);
    // A click passes true because the user changed the kind; FormShow applies the same layout with
    // false, since opening a row is not a change of kind.
    ui::guardedConnect(rgTipo, &ui::DataRadioGroup::itemClicked, this, [this] { aplicaLayout(true); });

    auto* dados = new QWidget(corpo);
    auto* form = formDados = new QFormLayout(dados);
    form->setContentsMargins(0, 0, 0, 0);
    edtSequencia = edit("edtSequencia", DS_Item.link("SEQUENCIA"), dados, 80);
    form->addRow(QStringLiteral("Sequência"), edtSequencia);

    auto* campoDados = new QWidget(dados);
    auto* linhaDados = new QHBoxLayout(campoDados);
    linhaDados->setContentsMargins(0, 0, 0, 0);
    // Material, free description and component share one form row and one caption; aplicaLayout
    // swaps them and rewrites lblDados to match the kind.
    edtCodigoMaterial = new CampoPesquisa("edtCodigoMaterial", DS_Item.link("CODIGO_MATERIAL"), campoDados);
    edtCodigoMaterial->mostraDescricao(DS_Item.link("DESCRICAO_MATERIAL"));
    edtDescricao = edit("edtDescricao", DS_Item.link("DESCRICAO"), campoDados, 420);
    edtComponente = new CampoPesquisa("edtComponente", DS_Item.link("ID_FICHA_TECNICA_COMPONENTE"), campoDados);
    edtComponente->mostraDescricao(DS_Item.link("DESCRICAO_FICHA_COMPONENTE"));
    for (QWidget* w : {static_cast<QWidget*>(edtCodigoMaterial), static_cast<QWidget*>(edtDescricao),
                       static_cast<QWidget*>(edtComponente)})
        linhaDados->addWidget(w);
    linhaDados->addStretch();
    // One of the three shows at a time (the kind's layout).
    edtDescricao->hide();
    edtComponente->hide();
    lblDados = new QLabel(QStringLiteral("Material"), dados);
    lblDados->setObjectName(QStringLiteral("lblDados"));
    form->addRow(lblDados, campoDados);

    edtUnidade = new CampoPesquisa("edtUnidade", DS_Item.link("CODIGO_UNIDADE_MEDIDA"), dados);
    form->addRow(QStringLiteral("Unidade Medida"), edtUnidade);
    edtProcesso = new CampoPesquisa("edtProcesso", DS_Item.link("ID_PROCESSO"), dados);
    edtProcesso->mostraDescricao(DS_Item.link("DESCRICAO_PROCESSO"));
    form->addRow(QStringLiteral("Processo"), edtProcesso);
    coluna->addWidget(dados);

    pnlConsumo = new QGroupBox(QStringLiteral("Consumo"), corpo);
    pnlConsumo->setObjectName(QStringLiteral("pnlConsumo"));
    auto* consumo = new QFormLayout(pnlConsumo);
    // Builds one consumption row: edit, unit label, an X and the base group. The new widgets go
    // back through the reference parameters into the members, and the base group gets as many
    // columns as it has captions.
    const auto linhaConsumo = [&](ui::DataEdit*& edit_, const char* nome, const char* campo, QLabel*& unidade,
                                  ui::DataRadioGroup*& base, const char* nomeBase, const char* campoBase,
                                  const QStringList& itensBase, const QStringList& codigos) {
        auto* w = new QWidget(pnlConsumo);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        edit_ = edit(nome, DS_Item.link(campo), w, 100);
        unidade = new QLabel(w);
        unidade->setMinimumWidth(36);
        base = grupo(nomeBase, "", DS_Item.link(campoBase), itensBase, codigos, static_cast<int>(itensBase.size()), w);
        l->addWidget(edit_);
        l->addWidget(unidade);
        l->addWidget(new QLabel(QStringLiteral("X"), w));
        l->addWidget(base, 1);
        return w;
    };
    // The caption 1 KG is only a start value, which FormShow replaces with the sheet's factor and
    // unit.
    consumo->addRow(QStringLiteral("Consumo Previsto"),
                    linhaConsumo(edtQuantidade, "edtQuantidade", "QUANTIDADE", lblUnidadePrevisto, rgTipoConsumoPrevisto,
                                 "rgTipoConsumoPrevisto", "TIPO_CONSUMO_PREVISTO", {"1 KG", "Peso Produzido"},
                                 {"F", "U"}));
    // The codes differ from the row above: here U is Peças Produzida and P is Peso Produzido,
    // while in TIPO_CONSUMO_PREVISTO Peso Produzido is stored as U. Code that compares the two
    // fields has to allow for this.
    consumo->addRow(QStringLiteral("Consumo Teórico"),
                    linhaConsumo(edtConsumoReal, "edtConsumoReal", "CONSUMO_REAL", lblUnidadeReal, rgTipoConsumoReal,
                                 "rgTipoConsumoReal", "TIPO_CONSUMO_REAL", {"1 KG", "Peças Produzida", "Peso Produzido"},
                                 {"F", "U", "P"}));
    coluna->addWidget(pnlConsumo);

    pnlForma = new QGroupBox(QStringLiteral("Forma Consumo"), corpo);
    pnlForma->setObjectName(QStringLiteral("pnlForma"));
    auto* forma = new QVBoxLayout(pnlForma);
    rgFormaConsumo = grupo("rgFormaConsumo", "", DS_Item.link("FORMA_CONSUMO"),
                           {QStringLiteral("Entrada da Produção"), QStringLiteral("Requisição")}, {"P", "R"}, 2, pnlForma);
    ckAlteracaoProducao = caixa("ckAlteracaoProducao", "Sofrer Alteração Produção", DS_Item.link("ALTERACAO_PRODUCAO"), pnlForma);
    ckGeraItemSubOp = caixa("ckGeraItemSubOp", "Gerar Itens Substitutos na Ordem de Produção",
                            DS_Item.link("GERA_ITEM_SUB_OP"), pnlForma);
    forma->addWidget(rgFormaConsumo);
    forma->addWidget(ckAlteracaoProducao);
    forma->addWidget(ckGeraItemSubOp);

    gbSubstitutos = new QGroupBox(QStringLiteral("Itens Substitutos"), pnlForma);
    gbSubstitutos->setObjectName(QStringLiteral("gbSubstitutos"));
    auto* subs = new QHBoxLayout(gbSubstitutos);
    grdSubstitutos = new ui::DataGrid(gbSubstitutos);
    grdSubstitutos->setObjectName(QStringLiteral("grdSubstitutos"));
    grdSubstitutos->setDataSource(&DS_Item_substituto);
    // Substitutes are not typed into the grid; they are added and removed through the two buttons
    // beside it.
    grdSubstitutos->setReadOnly(true);
    grdSubstitutos->setMinimumHeight(110);
    subs->addWidget(grdSubstitutos, 1);
    auto* botoes = new QVBoxLayout;
    b_IncluiSubstituto = new QToolButton(gbSubstitutos);
    b_IncluiSubstituto->setObjectName(QStringLiteral("b_IncluiSubstituto"));
    b_IncluiSubstituto->setText(QStringLiteral("Inclui Item"));
    b_ExcluiSubstituto = new QToolButton(gbSubstitutos);
    b_ExcluiSubstituto->setObjectName(QStringLiteral("b_ExcluiSubstituto"));
    b_ExcluiSubstituto->setText(QStringLiteral("Exclui Item"));
    for (QToolButton* b : {b_IncluiSubstituto, b_ExcluiSubstituto}) {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setMinimumWidth(90);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    subs->addLayout(botoes);
    forma->addWidget(gbSubstitutos);
    coluna->addWidget(pnlForma);

    auto* especies = new QWidget(corpo);
    auto* linhaEspecie = new QHBoxLayout(especies);
    linhaEspecie->setContentsMargins(0, 0, 0, 0);
    rgEspecie = grupo("rgEspecie", "Espécie", DS_Item.link("ESPECIE"),
                      {QStringLiteral("Embalagem"), QStringLiteral("Outros Insumos"), QStringLiteral("Matéria-Prima")},
                      {"E", "I", "M"}, 3, especies);
    rgTipoEmbalagem = grupo("rgTipoEmbalagem", "Tipo Embalagem", DS_Item.link("TIPO_EMBALAGEM"),
                            {QStringLiteral("Primária"), QStringLiteral("Secundária")}, {"P", "S"}, 2, especies);
    linhaEspecie->addWidget(rgEspecie, 3);
    linhaEspecie->addWidget(rgTipoEmbalagem, 2);
    coluna->addWidget(especies);
    coluna->addStretch();

    // Lookups and exits.
    edtCodigoMaterial->aoPesquisar = [this] {
        // The lookup gives null when there is nothing to take over, and the row then stays as it
        // was. Otherwise the code is written to the field and the exit handler is called by hand,
        // because setting a field from code is not the same as leaving the control.
        const db::Value v = pesquisa(itens_.pesquisaMaterial());
        if (v.isNull())
            return;
        itens_.Q_Item.fieldByName("CODIGO_MATERIAL").setValue(v);
        saidaDados();
    };
    edtComponente->aoPesquisar = [this] {
        const db::Value v = pesquisa(itens_.pesquisaComponente());
        if (v.isNull())
            return;
        itens_.Q_Item.fieldByName("ID_FICHA_TECNICA_COMPONENTE").setValue(v);
        saidaDados();
    };
    edtUnidade->aoPesquisar = [this] {
        const db::Value v = pesquisa(itens_.pesquisaUnidade());
        if (v.isNull())
            return;
        itens_.Q_Item.fieldByName("CODIGO_UNIDADE_MEDIDA").setValue(v);
        itens_.saidaUnidade();
    };
    edtProcesso->aoPesquisar = [this] {
        const db::Value v = pesquisa(itens_.pesquisaProcesso());
        if (v.isNull())
            return;
        itens_.Q_Item.fieldByName("ID_PROCESSO").setValue(v);
        itens_.saidaProcesso();
    };
    // A typed code goes through the same handlers as a looked-up one. Material and component use
    // this class's saidaDados, since their result also decides whether the unit can be edited;
    // unit and process go straight to itens_.
    ui::setExitCheck(*edtCodigoMaterial->edit(), [this] { saidaDados(); });
    ui::setExitCheck(*edtComponente->edit(), [this] { saidaDados(); });
    ui::setExitCheck(*edtUnidade->edit(), [this] { itens_.saidaUnidade(); });
    ui::setExitCheck(*edtProcesso->edit(), [this] { itens_.saidaProcesso(); });

    ui::guardedConnect(ckAlteracaoProducao, &QCheckBox::clicked, this, [this] { alteracaoProducaoClick(); });
    // This box shares the handler of ckAlteracaoProducao, which tests only that other box, so a
    // click here normally just refreshes the panels.
    ui::guardedConnect(ckGeraItemSubOp, &QCheckBox::clicked, this, [this] { alteracaoProducaoClick(); });
    ui::guardedConnect(rgFormaConsumo, &ui::DataRadioGroup::itemClicked, this, [this] { atualizaPaineis(); });
    ui::guardedConnect(rgEspecie, &ui::DataRadioGroup::itemClicked, this, [this] { atualizaPaineis(); });
    ui::guardedConnect(b_IncluiSubstituto, &QToolButton::clicked, this, [this] { incluiSubstituto(); });
    ui::guardedConnect(b_ExcluiSubstituto, &QToolButton::clicked, this, [this] { itens_.excluiSubstituto(); });
    FirstTabField = rgTipo;
}

// Gives the control that stands for the item's data under the current kind. An empty kind falls
// through to the material, in step with aplicaLayout, which shows the material for M and for an
// empty kind.
QWidget* TF_FichaTecnicaDetalheItem::controleDados() const
{
    const QString t = itens_.tipo();
    if (t == QLatin1String("G"))
        return edtDescricao;
    return t == QLatin1String("C") ? edtComponente->edit() : edtCodigoMaterial->edit();
}

// Takes an object name, or foco::Dados for whichever data control the kind uses. An empty name, an
// unknown one, or a control that is hidden or disabled leaves the focus where it is.
void TF_FichaTecnicaDetalheItem::foca(const std::string& nome)
{
    if (nome.empty())
        return;
    QWidget* controle = nome == foco::Dados ? controleDados() : findChild<QWidget*>(QString::fromStdString(nome));
    if (controle && controle->isVisible() && controle->isEnabled())
        ui::focusControl(*controle);
}

void TF_FichaTecnicaDetalheItem::habilitaTipo(bool habilita)
{
    rgTipo->setEnabled(habilita);
}

// itens_ adjusts the row first, and only then are the kind and its layout read and carried to the
// controls. The call to atualizaPaineis comes last so that it sees the row as the change of kind
// left it.
void TF_FichaTecnicaDetalheItem::aplicaLayout(bool trocouTipo)
{
    itens_.aplicaLayout(trocouTipo);
    const LayoutItem& layout = layoutItem(itens_.tipo());
    // setRowVisible takes the caption along with the edit; hiding the edit alone would leave its
    // label standing.
    formDados->setRowVisible(edtSequencia, layout.sequencia);
    lblDados->setText(QString::fromUtf8(layout.rotulo));
    edtCodigoMaterial->setVisible(itens_.tipo() == QLatin1String("M") || itens_.tipo().isEmpty());
    edtDescricao->setVisible(itens_.tipo() == QLatin1String("G"));
    edtComponente->setVisible(itens_.tipo() == QLatin1String("C"));
    edtUnidade->setSomenteLeitura(!layout.unidadeEditavel);
    edtProcesso->setSomenteLeitura(!layout.processoEditavel);
    edtQuantidade->setReadOnly(!layout.consumosEditaveis);
    edtConsumoReal->setReadOnly(!layout.consumosEditaveis);
    pnlConsumo->setVisible(layout.painelConsumo);
    pnlForma->setVisible(layout.painelForma);
    atualizaPaineis();
}

// Sets visibility from the row's values and not from the controls, so it must be called after a
// handler changes one of these fields. With FORMA_CONSUMO R the box for substitutes in the order
// shows, with P it hides. Hiding a control does not clear the value stored behind it.
void TF_FichaTecnicaDetalheItem::atualizaPaineis()
{
    const db::Query& q = itens_.Q_Item;
    gbSubstitutos->setVisible(q.fieldByName("ALTERACAO_PRODUCAO").asString() == "1");
    ckGeraItemSubOp->setVisible(q.fieldByName("FORMA_CONSUMO").asString() == "R");
    rgTipoEmbalagem->setVisible(q.fieldByName("ESPECIE").asString() == "E");
    const QString unidade = QString::fromStdString(q.fieldByName("DESC_UNIDADE_MEDIDA").asString());
    lblUnidadePrevisto->setText(unidade);
    lblUnidadeReal->setText(unidade);
}

// itens_.saidaDados returns whether the unit may still be edited, hence the negation for
// read-only. The panels are refreshed afterwards because both unit labels are copied from the row.
void TF_FichaTecnicaDetalheItem::saidaDados()
{
    edtUnidade->setSomenteLeitura(!itens_.saidaDados());
    atualizaPaineis();
}

void TF_FichaTecnicaDetalheItem::FormShow()
{
    TF_DetailGrid5::FormShow();
    // The first base caption is built from the sheet: a factor written as 100 and the unit KG give
    // 100 KG.
    const QString base = textoNumero(itens_.fator) + QLatin1Char(' ') + itens_.unidadeFicha;
    for (ui::DataRadioGroup* g : {rgTipoConsumoPrevisto, rgTipoConsumoReal}) {
        QStringList legendas = g->items();
        // Only the first caption changes. The number and order of captions stay the same, so the
        // codes set when the group was built still fit.
        legendas[0] = base;
        g->setItems(legendas, static_cast<int>(legendas.size()));
    }
    aplicaLayout(false);
    habilitaTipo(true);
    itens_.abreSubstitutos();
    mostraColunas(*grdSubstitutos, itens_.Q_Item_substituto,
                  {{"CODIGO_MATERIAL", "Código", 90}, {"NOME", "Descrição", 380}});
    // An existing item keeps its kind, so the selector is locked again after being enabled above.
    // saidaDados runs here as well, to set the unit's read-only state from the data already in the
    // row.
    if (itens_.Q_Item.state() == db::DatasetState::Edit) {
        saidaDados();
        habilitaTipo(false);
    }
    atualizaPaineis();
    // The focus goes to the sequence if the kind shows it, then to the data control, and to the
    // kind selector as the last resort.
    if (edtSequencia->isVisible() && edtSequencia->isEnabled())
        ui::focusControl(*edtSequencia);
    else if (QWidget* dados = controleDados(); dados->isVisible() && dados->isEnabled())
        ui::focusControl(*dados);
    else if (rgTipo->isEnabled())
        rgTipo->setFocus();
}

// Refuses to untick the box while substitutes exist, as they would be left behind a hidden panel.
// A row still being inserted is exempt, and so is a call made while the window is not showing.
void TF_FichaTecnicaDetalheItem::alteracaoProducaoClick()
{
    const bool marcado = ckAlteracaoProducao->isChecked();
    if (!marcado && itens_.temSubstitutos() && itens_.Q_Item.state() != db::DatasetState::Insert && isVisible()) {
        ui::showMessage(QStringLiteral("Atenção! Não é permitido desmarcar o parâmetro \"Sofrer Alteração Produção\" "
                                       "sem antes excluir os itens Substitutos!"),
                        ui::MessageKind::Error);
        // The click has already unticked the box, so the field is put back to 1 before the abort.
        // The throw also skips the refresh, which leaves the substitutes panel in view.
        itens_.Q_Item.fieldByName("ALTERACAO_PRODUCAO").setFloat(1);
        throw SilentAbort();
    }
    atualizaPaineis();
}

// Saves the item and puts the row back in edit state, so the user can go on in the same window. A
// row that was being inserted continues as an edit; outside Insert and Edit there is nothing to
// save.
void TF_FichaTecnicaDetalheItem::gravaSemFechar()
{
    const db::DatasetState estado = itens_.Q_Item.state();
    if (estado != db::DatasetState::Insert && estado != db::DatasetState::Edit)
        return;
    Grava();
    itens_.Q_Item.edit();
}

// The lookup comes before the save, so giving it up does not write the item. The save comes before
// the substitute is added, so that the substitute is attached to an item already written.
void TF_FichaTecnicaDetalheItem::incluiSubstituto()
{
    const db::Value material = pesquisa(itens_.pesquisaSubstituto());
    if (material.isNull())
        return;
    gravaSemFechar();
    itens_.incluiSubstituto(material.toFloat());
}

void TF_FichaTecnicaDetalheItem::B_NovoClick()
{
    // Exit handling and save run before the tree is touched; if either throws, neither the tree
    // nor the row moves on.
    ExecutaOnExit();
    habilitaTipo(true);
    Grava();
    // After a change the node is updated, CurrentNode is cleared and the window turns to adding,
    // so the next pass includes with a null parent unless another is set. While adding,
    // CurrentNode stays as it is, and several items can be entered in a row under the same parent.
    if (operacao != QLatin1Char('N')) {
        arvore_.AlteraItemTreeView(CurrentNode);
        CurrentNode = nullptr;
        operacao = QLatin1Char('N');
    } else {
        arvore_.IncluiItemTreeView(CurrentNode);
    }
    Novo();
    // The new row needs its own layout, substitutes and focus, and a kind selector that is enabled
    // again.
    FormShow();
}

} // namespace orbelan::technical_sheet
