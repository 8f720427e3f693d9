/*
 * Gives the product editor its fuel origin rows and the single-phase taxation that governs them.
 * The product's fuel code yields an optional mode; its presence sets the editor's
 * vTributacaoMonofasica, which, together with permission and approval state, decides what can be
 * edited. liga() wires buttons, grid and query events and must come before exibe(), which loads
 * the rows of the current product. Each row is checked and written when it is posted, while the
 * sum of the percentages is checked separately by ValidaPercentualOrigemCombustivel.
 */
#include "products/fuel_origin/ComportamentosCombustivel.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/DisplayFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Focus.h"
#include "products/fuel_origin/DadosCombustivel.h"
#include "products/fuel_origin/RegrasOrigemCombustivel.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/shared/Controles.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QToolButton>

namespace orbelan::products {

namespace {

const std::string Origens = "Qr_OrigemCombustivel";

struct Coluna {
    const char* campo;
    const char* legenda;
};
// The percentage has to stay last: liga() stretches the last column and right-aligns the footer's
// sum to stand beneath it.
const Coluna Colunas[] = {{"INDICADOR_EXPORTACAO", "Indicador Importação"},
                          {"UF_ORIGEM_PRODUTOR", "UF Origem Produtor/Importador"},
                          {"PERCENTUAL_ORIGEM_UF", "Percentual Originário para a UF"}};
// The position is the stored value, 0 for "Nacional" and 1 for "Importado", so reordering the
// items would change the meaning of existing rows.
const QStringList Indicadores{QStringLiteral("Nacional"), QStringLiteral("Importado")};

db::Query& origens(TF_ProdutosDetalhe& editor)
{
    return editor.consulta(Origens);
}

ui::DataGrid* grade(TF_ProdutosDetalhe& editor)
{
    return editor.controle<ui::DataGrid>("Grid_TributacaoMonofasica");
}

// Found by panel and position, 0 to add and 1 to delete, so the object names given in liga() do
// not affect the search.
QToolButton* botaoIncluir(TF_ProdutosDetalhe& editor)
{
    return botaoDoPainel(editor, "Pn_LateralOrigemCombustivel", 0);
}

QToolButton* botaoExcluir(TF_ProdutosDetalhe& editor)
{
    return botaoDoPainel(editor, "Pn_LateralOrigemCombustivel", 1);
}

// A closed query counts as having no rows; exibe() leaves it closed for modes other than 0 and 1.
bool possuiLinhas(TF_ProdutosDetalhe& editor)
{
    return origens(editor).active() && !origens(editor).isEmpty();
}

// The grid's and its footer's percentage format.
const char* const FormatoPercentual = " ,0.00%;-,0.00%";

// The origin grid's cells: the indicator as its two items, the state chosen
// among the states, the percentage in its format.
class DelegateOrigem : public QStyledItemDelegate {
public:
    // The grid becomes the delegate's parent and deletes it, since setItemDelegate does not take
    // ownership.
    DelegateOrigem(ui::DataGrid& grade, db::Query& estados) : QStyledItemDelegate(&grade), grade_(grade), estados_(estados)
    {
    }

    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        const std::string campo = nomeCampo(indice);
        if (campo == "INDICADOR_EXPORTACAO") {
            auto* combo = new QComboBox(pai);
            combo->addItems(Indicadores);
            return combo;
        }
        if (campo == "UF_ORIGEM_PRODUTOR") {
            auto* combo = new QComboBox(pai);
            // The states are read only when a state cell is first edited. exibe() closes the
            // query, so each show of the editor leads to a new read.
            if (!estados_.active())
                estados_.open();
            // The loop below sees only rows already fetched, so without this the list could be cut
            // short.
            estados_.fetchAll();
            for (int linha = 0; linha < estados_.fetchedCount(); ++linha) {
                const QString uf = QString::fromStdString(estados_.valueAt(linha, 0).toString());
                // The item shows code and name but carries the bare code as its data: values "SP"
                // and "São Paulo" appear as "SP - São Paulo", and setModelData stores "SP".
                combo->addItem(uf + QStringLiteral(" - ") + QString::fromStdString(estados_.valueAt(linha, 1).toString()),
                               uf);
            }
            return combo;
        }
        if (campo == "PERCENTUAL_ORIGEM_UF")
            return new QLineEdit(pai);
        return QStyledItemDelegate::createEditor(pai, opcao, indice);
    }

    void setEditorData(QWidget* editor, const QModelIndex& indice) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            const QVariant valor = indice.data(Qt::EditRole);
            // The indicator's value is itself the item index, while a state is looked up by its
            // code. A null indicator or a state not in the list gives -1, which leaves the box
            // without a selection.
            combo->setCurrentIndex(nomeCampo(indice) == "INDICADOR_EXPORTACAO"
                                       ? (valor.isNull() ? -1 : valor.toInt())
                                       : combo->findData(valor.toString()));
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            const QVariant valor = indice.data(Qt::EditRole);
            // The edit starts from the plain number, without the percent pattern the grid uses for
            // display.
            edit->setText(valor.isNull() ? QString() : ui::generalNumberText(valor.toDouble()));
        } else {
            QStyledItemDelegate::setEditorData(editor, indice);
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // With nothing selected the cell keeps its value instead of receiving -1 or an empty
            // code.
            if (combo->currentIndex() >= 0)
                modelo->setData(indice, nomeCampo(indice) == "INDICADOR_EXPORTACAO" ? QVariant(combo->currentIndex())
                                                                                      : combo->currentData());
        } else if (auto* edit = qobject_cast<QLineEdit*>(editor)) {
            modelo->setData(indice, edit->text());
        } else {
            QStyledItemDelegate::setModelData(editor, modelo, indice);
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const QVariant valor = indice.data(Qt::EditRole);
        const std::string campo = nomeCampo(indice);
        if (campo == "INDICADOR_EXPORTACAO") {
            // value() returns an empty string for an index outside the list, so a stored 2 would
            // show as a blank cell.
            opcao->text = valor.isNull() ? QString() : Indicadores.value(valor.toInt());
            opcao->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }

private:
    std::string nomeCampo(const QModelIndex& indice) const
    {
        const db::Field* campo = grade_.fieldAt(indice.column());
        // A column without a field gives an empty name, which matches no case and so falls to the
        // standard delegate behaviour.
        return campo ? campo->name() : std::string();
    }

    ui::DataGrid& grade_;
    db::Query& estados_;
};

// HabilitaTributacaoMonofasica: the mixture index, the add and delete
// buttons and the grid's editing follow single-phase taxation, within what
// the fiscal permission and the approval state leave editable.
void HabilitaTributacaoMonofasica(TF_ProdutosDetalhe& editor, bool habilita)
{
    // All four conditions must hold: with taxation on and permission given, an approval state of
    // "P" or NO_Update still locks the panel.
    const bool editavel = habilita && editor.lista().estado.vPermissaoProdutoFISCAL && editor.vSituacaoAprovacao != "P" &&
                          !editor.NO_Update;
    auto* painel = editor.controle("pnlTributacaoMonofasica");
    // The panel must be laid out by a QFormLayout, since the labels are found through it.
    auto* form = qobject_cast<QFormLayout*>(painel->layout());
    // Only edits placed directly in the panel are switched; those nested deeper keep their state.
    for (auto* edit : painel->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
        edit->setReadOnly(!editavel);
        QPalette cores = edit->palette();
        cores.setColor(QPalette::Base, painel->palette().color(editavel ? QPalette::Base : QPalette::Button));
        edit->setPalette(cores);
        if (QWidget* legenda = form->labelForField(edit))
            legenda->setEnabled(editavel);
    }
    // Adding needs an open query and deleting needs at least one row, so this has to run again
    // whenever rows come or go.
    botaoIncluir(editor)->setEnabled(editavel && origens(editor).active());
    botaoExcluir(editor)->setEnabled(editavel && possuiLinhas(editor));
    grade(editor)->setReadOnly(!editavel);
}

void habilitaPainel(TF_ProdutosDetalhe& editor)
{
    HabilitaTributacaoMonofasica(editor, editor.vTributacaoMonofasica);
}

// The sum of the rows shown, the row being edited included (the rows are
// all read when the query opens).
void atualizaRodape(TF_ProdutosDetalhe& editor)
{
    db::Query& q = origens(editor);
    db::Decimal total;
    if (q.active()) {
        const int coluna = q.fieldByName("PERCENTUAL_ORIGEM_UF").index();
        // Rows are read by number, without moving the current record, so an edit in progress is
        // not disturbed. Rows of 60 and 40 give a total of 100.
        for (int linha = 0; linha < q.fetchedCount(); ++linha)
            total = total + q.valueAt(linha, coluna).toDecimal();
    }
    editor.controle<QLabel>("lblTotalOrigemCombustivel")->setText(ui::formatFloat(QString::fromLatin1(FormatoPercentual), total));
}

// The grid on the row being edited, at the column of `campo`; the grid may
// already stand on the row the user was moving to.
void focaColuna(TF_ProdutosDetalhe& editor, const char* campo)
{
    ui::DataGrid* g = grade(editor);
    db::Query& q = origens(editor);
    ui::focusControl(*g);
    g->setCurrentIndex(g->model()->index(q.recNo(), q.fieldByName(campo).index()));
}

class OrigemCombustivel : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        // The beforePost handler installed by ligaLinhas() uses these rules, so they must exist
        // before any row is posted.
        regras_ = std::make_unique<RegrasOrigemCombustivel>(editor.combustivel());
        botaoIncluir(editor)->setObjectName(QStringLiteral("Btn_IncluiOrigemCombustivel"));
        botaoExcluir(editor)->setObjectName(QStringLiteral("Btn_ExcluiOrigemCombustivel"));
        for (QToolButton* b : {botaoIncluir(editor), botaoExcluir(editor)})
            libera(*b);
        ui::guardedConnect(botaoIncluir(editor), &QToolButton::clicked, &editor, [&editor] { inclui(editor); });
        ui::guardedConnect(botaoExcluir(editor), &QToolButton::clicked, &editor, [&editor] { exclui(editor); });
        ligaLinhas(editor);
        ui::DataGrid* g = grade(editor);
        g->setItemDelegate(new DelegateOrigem(*g, editor.combustivel().estados()));
        // The footer's sum stands under the percentage, the last column.
        g->horizontalHeader()->setStretchLastSection(true);
        // The label is the connection's context object, so the updates stop when the label is
        // destroyed.
        QObject::connect(g->dataSource(), &ui::DataSource::changed, editor.controle("lblTotalOrigemCombustivel"),
                         [&editor] { atualizaRodape(editor); });
        editor.controle<QLabel>("lblTotalOrigemCombustivel")->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Leaving the fuel code re-evaluates the taxation; the origin rows
        // stay as they are.
        ui::setExitCheck(*editor.controle("DBEditANP"), [&editor] {
            // The flag is set first because habilitaPainel() reads it.
            reavalia(editor);
            habilitaPainel(editor);
        });
    }

    // Step 21 of the show: the taxation, then the rows only for the origin
    // modes 0 and 1.
    void exibe(TF_ProdutosDetalhe& editor) override
    {
        const int modo = reavalia(editor);
        db::Query& q = origens(editor);
        // Closing first drops the previous product's rows, and the reopened query then reads with
        // the new product's key.
        q.close();
        // reavalia() returns 0 for a fuel without single-phase taxation too, so existing rows of
        // such a product are still shown, though locked. A mode of 2 would leave the query closed.
        if (modo == 0 || modo == 1) {
            q.paramByName("SEQUENCIAL_PRODUTO").setValue(editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
            q.open();
            q.fetchAll();
        }
        habilitaPainel(editor);
        // Called directly so that the footer is also refreshed when the query stays closed.
        atualizaRodape(editor);
        editor.combustivel().estados().close();
    }

private:
    // vTributacaoMonofasica from the row's fuel code; the origin mode.
    static int reavalia(TF_ProdutosDetalhe& editor)
    {
        const auto modo =
            editor.combustivel().tributacaoMonofasica(editor.MainTable->fieldByName("CODIGO_PRODUTO_ANP").value());
        editor.vTributacaoMonofasica = modo.has_value();
        // Both an absent mode and a real mode 0 return 0; only the flag set above tells them
        // apart.
        return modo.value_or(0);
    }

    void ligaLinhas(TF_ProdutosDetalhe& editor)
    {
        auto& eventos = origens(editor).events();
        std::vector<ui::DataGrid::Column> colunas;
        for (const Coluna& c : Colunas)
            colunas.push_back({c.campo, QString::fromUtf8(c.legenda)});
        grade(editor)->setColumns(std::move(colunas));
        // The format is applied again at each opening, as exibe() closes and reopens the query for
        // every product shown.
        eventos.afterOpen = [](db::Query& q) { q.fieldByName("PERCENTUAL_ORIGEM_UF").setDisplayFormat(FormatoPercentual); };
        eventos.afterInsert = [&editor](db::Query& q) {
            // A new row gets its key and its product before the user types, and starts as
            // "Nacional" with zero percent. The state is left unset, which is why inclui() places
            // the cursor there.
            q.fieldByName("ID_PRODUTO_ORIGEM_COMBUSTIVEL")
                .setFloat(frame::ProximoSequencial(QStringLiteral("ZORPA_VEN.SQ_PRODUTO_ORIGEM_COMBUSTIVEL")));
            q.fieldByName("SEQUENCIAL_PRODUTO").setValue(editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value());
            q.fieldByName("INDICADOR_EXPORTACAO").setInteger(0);
            q.fieldByName("PERCENTUAL_ORIGEM_UF").setInteger(0);
        };
        eventos.beforePost = [this, &editor](db::Query& q) {
            // A refusal carries a message and, when one column is to blame, its name. The focus is
            // moved before the throw, and SilentAbort stops the post with no second message.
            if (const auto recusa = regras_->checaLinha(q)) {
                ui::showMessage(QString::fromStdString(recusa->texto), ui::MessageKind::Warning);
                if (recusa->coluna)
                    focaColuna(editor, recusa->coluna);
                throw SilentAbort();
            }
        };
        // Each row is written as soon as it is posted or deleted.
        eventos.afterPost = [&editor](db::Query& q) {
            q.applyUpdates();
            q.commitUpdates();
            // The first posted row is what may turn the delete button on, so the panel is
            // evaluated again.
            habilitaPainel(editor);
        };
    }

    static void inclui(TF_ProdutosDetalhe& editor)
    {
        // The flag is 1 for the whole insertion and the destructor puts it back to 0, even when
        // the save, the insert or the focusing below throws.
        struct Incluindo {
            EdicaoProduto& edicao;
            explicit Incluindo(EdicaoProduto& e) : edicao(e) { edicao.IncluiOrigemCombustivel = 1; }
            ~Incluindo() { edicao.IncluiOrigemCombustivel = 0; }
        } incluindo(editor.edicao);
        // This comes before the insert: if it throws, no origin row has been started.
        gravacaoIntermediaria(editor);
        db::Query& q = origens(editor);
        q.insert();
        // The new row can be given up through the delete button.
        habilitaPainel(editor);
        focaColuna(editor, "UF_ORIGEM_PRODUTOR");
    }

    static void exclui(TF_ProdutosDetalhe& editor)
    {
        // A disabled button ends the method before the question appears, and any answer other than
        // Yes keeps the row.
        if (!botaoExcluir(editor)->isEnabled() ||
            ui::showMessage(QStringLiteral("Deseja excluir registro?"), ui::MessageKind::Confirmation,
                            ui::Button::Yes | ui::Button::No) != ui::ModalResult::Yes)
            return;
        db::Query& q = origens(editor);
        q.deleteRecord();
        // Deleting does not raise afterPost, so the write done there is repeated here.
        q.applyUpdates();
        q.commitUpdates();
        habilitaPainel(editor);
    }

    std::unique_ptr<RegrasOrigemCombustivel> regras_;
};

} // namespace

void ValidaPercentualOrigemCombustivel(TF_ProdutosDetalhe& editor)
{
    db::Query& q = origens(editor);
    if (q.active())
        q.post();
    // Rows of a fuel without single-phase taxation cannot be edited; they
    // do not keep the product from being saved.
    if (!editor.vTributacaoMonofasica)
        return;
    // The behaviour's own rules object is private to it, so a temporary one is built over the same
    // fuel data.
    const auto recusa = RegrasOrigemCombustivel(editor.combustivel())
                            .checaSoma(editor.MainTable->fieldByName("SEQUENCIAL_PRODUTO").value(), possuiLinhas(editor));
    if (!recusa)
        return;
    ui::showMessage(QString::fromStdString(*recusa), ui::MessageKind::Warning);
    // Both page controls are switched, so the fuel page is in front once the message is closed.
    editor.controle<QTabWidget>("PageControl2")->setCurrentWidget(editor.controle("tabFiscal"));
    editor.controle<QTabWidget>("PageControl1")->setCurrentWidget(editor.controle("tabCombustivel"));
    throw SilentAbort();
}

void adicionaComportamentosCombustivel(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    // The list owns the behaviour. The beforePost handler keeps a pointer to it, so the list must
    // live as long as rows can be posted.
    lista.push_back(std::make_unique<OrigemCombustivel>());
}

} // namespace orbelan::products
