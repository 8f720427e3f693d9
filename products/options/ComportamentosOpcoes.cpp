/*
 * Keeps the product editor's option controls consistent with each other and with the row. Three
 * behaviours share the work: the movement rules, the checks against compositions, and the controls
 * that depend on one option. A click, or the editor being shown, makes the code read the row, let
 * `RegrasOpcoesProduto` decide on that copy, and carry the answer back to columns and controls. A
 * refused choice is undone before the refusal is raised, because `recusa` does not return. In the
 * first two behaviours `liga` also creates the data reader, so it must come before their other
 * methods.
 */
#include "products/options/ComportamentosOpcoes.h"

#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldText.h"
#include "products/bar_codes/ComportamentosCodigoBarras.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"
#include "products/options/DadosOpcoesProduto.h"
#include "products/options/RegrasOpcoesProduto.h"

#include <QAbstractButton>
#include <QTabWidget>

#include <stdexcept>

namespace orbelan::products {

namespace {

// Decides where a rule's result goes: into the row while it is being edited or inserted, otherwise
// only onto the controls.
bool editando(const db::Query& produto)
{
    return produto.state() == db::DatasetState::Edit || produto.state() == db::DatasetState::Insert;
}

// The rules change nothing in an editor whose product is locked (no
// product-development permission, or a pending approval).
bool editavel(const TF_ProdutosDetalhe& editor)
{
    return editor.estadoExibicao().areasPD;
}

const db::Value& valorDe(TF_ProdutosDetalhe& editor, const char* campo)
{
    return editor.MainTable->fieldByName(campo).value();
}

// Writes a value the rules chose, given as the row stores it ("" for null).
void grava(db::Query& produto, const std::string& campo, const std::string& valor)
{
    db::Field& f = produto.fieldByName(campo);
    // An empty text clears the column. Any other text is converted by the column's type, so "1"
    // can go to a numeric or a text column alike.
    if (valor.empty())
        f.clear();
    else
        f.setValue(ui::valueFromText(QString::fromStdString(valor), f.type()));
}

// Shows a refusal: a message and a silent stop, or an error raised.
[[noreturn]] void recusa(const Recusa& r)
{
    if (r.forma == Recusa::Forma::Erro)
        throw std::runtime_error(r.texto);
    ui::showMessage(QString::fromStdString(r.texto), ui::MessageKind::Error);
    throw SilentAbort();
}

// The option columns the movement rules read and write, with the control
// that shows each.
struct CampoOpcao {
    const char* campo;
    const char* controle;
};
// `leEstado` and `escreveEstado` both walk this table, so a column the movement rules use has to
// be listed here to be read and written back.
constexpr CampoOpcao camposOpcoes[] = {
    {"TIPO_CLASSIFICACAO", "DBRGTipoClassificacao"},
    {"MOVIMENTACAO_PRODUCAO", "DBLookupComboBoxmoviment"},
    {"FORMA_MOVIMENTACAO", "grbMovimentacaoProduto"},
    {"FORMA_RECEBIMENTO", "rgFormaRecebimento"},
    {"REGRA_SAIDA", "rgFormaExpedicao"},
    {"IMPRIMIR_ETIQUETA_PRODUTO", "cbImprimirEtiquetaProduto"},
    {"PALETIZACAO_OBRIGATORIA", "cbPaletizacaoObrigatoria"},
    {"UTILIZA_ATUALIZACAO_ETQ_RECP", "cbCompletarDadosEtqAposRecepcao"},
    {"TIPO_PECA", "cmbTipoPeca"},
};

// Where each target of the rules is: a control, or an item of a radio group.
struct Lugar {
    Alvo alvo;
    const char* controle;
    // Counts from 0 within the radio group; -1 stands for the control as a whole.
    int item = -1;
};
// The item numbers follow each group's own order, so the same letters can have different
// positions: EP is item 0 of `rgFormaRecebimento` but item 1 of `rgFormaExpedicao`. Reordering the
// items of a group means changing the numbers here too.
constexpr Lugar lugares[] = {
    {Alvo::GrupoRecebimento, "rgFormaRecebimento"},
    {Alvo::GrupoExpedicao, "rgFormaExpedicao"},
    {Alvo::ComboCodigoBarras, "comboCodigoBarras"},
    {Alvo::ComboSugestao, "comboSugestaoManual"},
    {Alvo::Imprime, "cbImprimirEtiquetaProduto"},
    {Alvo::Palete, "cbPaletizacaoObrigatoria"},
    {Alvo::Completa, "cbCompletarDadosEtqAposRecepcao"},
    {Alvo::RecebimentoEP, "rgFormaRecebimento", 0},
    {Alvo::RecebimentoEL, "rgFormaRecebimento", 1},
    {Alvo::RecebimentoSE, "rgFormaRecebimento", 2},
    {Alvo::RecebimentoEI, "rgFormaRecebimento", 3},
    {Alvo::RecebimentoBA, "rgFormaRecebimento", 4},
    {Alvo::ExpedicaoEL, "rgFormaExpedicao", 0},
    {Alvo::ExpedicaoEP, "rgFormaExpedicao", 1},
    {Alvo::ExpedicaoE2, "rgFormaExpedicao", 2},
    {Alvo::ExpedicaoCB, "rgFormaExpedicao", 3},
    {Alvo::ExpedicaoMA, "rgFormaExpedicao", 4},
    {Alvo::ExpedicaoCI, "rgFormaExpedicao", 5},
    {Alvo::ExpedicaoBA, "rgFormaExpedicao", 6},
    {Alvo::TipoPeca, "cmbTipoPeca"},
};

QWidget* widgetDe(const TF_ProdutosDetalhe& editor, const Lugar& lugar)
{
    QWidget* controle = editor.controle(lugar.controle);
    if (lugar.item < 0 || !controle)
        return controle;
    // The cast is not checked, so a place with an item number must name a `DataRadioGroup`.
    // `RecebimentoEI`, for example, gives button 3 of `rgFormaRecebimento`.
    return static_cast<ui::DataRadioGroup*>(controle)->button(lugar.item);
}

EstadoOpcoes leEstado(TF_ProdutosDetalhe& editor)
{
    EstadoOpcoes estado;
    for (const auto& c : camposOpcoes)
        estado.linha[c.campo] = editor.MainTable->fieldByName(c.campo).asString();
    // `isEnabledTo` the parent reads the widget's own flag. With plain `isEnabled`, the items of a
    // disabled group would all count as disabled, and `escreveEstado` would then disable them one
    // by one, leaving them so after the group is enabled again.
    for (const auto& lugar : lugares)
        if (QWidget* w = widgetDe(editor, lugar); w && !w->isEnabledTo(w->parentWidget()))
            estado.desabilitados.insert(lugar.alvo);
    return estado;
}

// Shows a value the rules chose in a row that is not being edited.
void mostraValor(TF_ProdutosDetalhe& editor, const char* controle, const std::string& valor)
{
    const QString codigo = QString::fromStdString(valor);
    // A value that matches no item leaves the selection as it is, and a control that is neither a
    // radio group nor a button shows no change.
    if (auto* grupo = editor.controle<ui::DataRadioGroup>(controle)) {
        for (int i = 0; i < grupo->items().size(); ++i)
            if (grupo->codeOf(i) == codigo)
                grupo->setItemIndex(i);
    } else if (auto* caixa = editor.controle<QAbstractButton>(controle)) {
        // Only "1" ticks the box; "0", empty and other values untick it.
        caixa->setChecked(codigo == QLatin1String("1"));
    }
}

void escreveEstado(TF_ProdutosDetalhe& editor, const EstadoOpcoes& antes, const EstadoOpcoes& depois)
{
    db::Query& produto = *editor.MainTable;
    for (const auto& c : camposOpcoes) {
        // `at` throws when the column is absent, so the rules must return every column they were
        // given.
        const std::string& valor = depois.linha.at(c.campo);
        // Only columns the rules changed are written. If REGRA_SAIDA goes from "CB" to empty and
        // the others stay equal, that one column is cleared and the rest of the row is not
        // touched.
        if (valor == antes.linha.at(c.campo))
            continue;
        if (editando(produto)) {
            grava(produto, c.campo, valor);
        } else {
            mostraValor(editor, c.controle, valor);
        }
    }
    // The enabled state is set for every place that has a widget, changed or not. An item enabled
    // inside a disabled group still cannot be used until the group is enabled.
    for (const auto& lugar : lugares)
        if (QWidget* w = widgetDe(editor, lugar))
            w->setEnabled(!depois.desabilitados.count(lugar.alvo));
}

// Runs the rule rows of `evento` on the editor's controls and row.
void aplicaRegras(TF_ProdutosDetalhe& editor, EventoOpcoes evento)
{
    // A locked product returns before anything is read, so neither values nor enabled states
    // change.
    if (!editavel(editor))
        return;
    // The state before the rules is kept because the write compares it with the result, column by
    // column.
    const EstadoOpcoes antes = leEstado(editor);
    escreveEstado(editor, antes, RegrasOpcoesProduto::aplica(evento, antes, editando(*editor.MainTable)));
}

// controlaFormaMovimentacao: the movement form applies to automatic production.
void controlaFormaMovimentacao(TF_ProdutosDetalhe& editor)
{
    // Any text other than "A" disables the group.
    editor.controle("grbMovimentacaoProduto")
        ->setEnabled(editor.MainTable->fieldByName("MOVIMENTACAO_PRODUCAO").asString() == "A");
}

template <class Slot>
void aoClicar(TF_ProdutosDetalhe& editor, const char* nome, Slot slot)
{
    // Radio groups and buttons report a click by different signals. A name that is not a radio
    // group must be a `QAbstractButton`.
    if (auto* grupo = editor.controle<ui::DataRadioGroup>(nome))
        ui::guardedConnect(grupo, &ui::DataRadioGroup::itemClicked, &editor, std::move(slot));
    else
        ui::guardedConnect(editor.controle<QAbstractButton>(nome), &QAbstractButton::clicked, &editor, std::move(slot));
}

// The production movement, receipt, shipping, pallet, classification and
// bar-code pattern rules, and the live-label lock of the movement.
class RegrasMovimentacao : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        dados_ = std::make_unique<DadosOpcoesProduto>(editor.MainTable->database());
        // The production movement has its own handler because it can be refused; the controls in
        // the table below go straight to the rules.
        aoClicar(editor, "DBLookupComboBoxmoviment", [&editor] { movimentacaoProducao(editor); });
        const std::pair<const char*, EventoOpcoes> eventos[] = {
            {"grbMovimentacaoProduto", EventoOpcoes::Movimentacao},
            {"rgFormaRecebimento", EventoOpcoes::Recebimento},
            {"rgFormaExpedicao", EventoOpcoes::Expedicao},
            {"cbPaletizacaoObrigatoria", EventoOpcoes::Palete},
            {"DBRGTipoClassificacao", EventoOpcoes::Classificacao},
        };
        for (const auto& [nome, evento] : eventos)
            aoClicar(editor, nome, [&editor, evento] { aplicaRegras(editor, evento); });
        ui::guardedConnect(editor.controle<QTabWidget>("pgMovimentacao"), &QTabWidget::currentChanged, &editor,
                           [&editor] {
                               // The bar-code patterns are reopened before the rules of the page
                               // run, so the rules work after the list has been refreshed.
                               reabrePadroesCodigoBarras(editor);
                               aplicaRegras(editor, EventoOpcoes::Pagina);
                           });
        // Before the pattern list opens, by the mouse or a key.
        ui::guardedConnect(editor.controle<ui::DataLookupCombo>("comboCodigoBarras"),
                           &ui::DataLookupCombo::popupAboutToShow, &editor, [&editor] {
                               if (editor.MainTable->fieldByName("REGRA_SAIDA").asString() == "CB")
                                   reabrePadroesCodigoBarras(editor);
                           });
    }

    // CarregaRegrasMovimentacao, after controlaFormaMovimentacao: live labels
    // lock the production movement.
    void exibe(TF_ProdutosDetalhe& editor) override
    {
        if (!editavel(editor))
            return;
        // Comes before the label lock, which sets the same group again and so has the last word on
        // it.
        controlaFormaMovimentacao(editor);
        const bool etiquetas = dados_->possuiEtiquetaAtiva(valorDe(editor, "SEQUENCIAL_PRODUTO"));
        // Neither control is among `lugares`, so the rules run below leave this lock as it is set
        // here.
        for (const char* nome : {"DBLookupComboBoxmoviment", "grbMovimentacaoProduto"})
            editor.controle(nome)->setEnabled(!etiquetas);
        aplicaRegras(editor, EventoOpcoes::Exibicao);
    }

private:
    // Switching production to manual is refused while labels of the product
    // are alive in stock, before any rule runs, so the row stays as it was.
    static void movimentacaoProducao(TF_ProdutosDetalhe& editor)
    {
        db::Query& produto = *editor.MainTable;
        const std::string movimentacao = produto.fieldByName("MOVIMENTACAO_PRODUCAO").asString();
        // Only a change to manual, "M", is checked against the stock; other movements go straight
        // on to the rules.
        if (movimentacao == "M") {
            std::optional<double> almoxarifado;
            // The warehouse is passed on only when `validarEstoqueProduto` returns true. Otherwise
            // the optional stays empty, which differs from a warehouse with code 0.
            if (editor.lista().regras().validarEstoqueProduto(produto))
                almoxarifado = editor.lista().estado.cod_almoxarifado;
            if (const auto r = RegrasOpcoesProduto::recusaMovimentacao(movimentacao, almoxarifado)) {
                // The click is undone first, since `recusa` leaves by an exception and the group
                // would keep showing the refused choice.
                editor.controle<ui::DataRadioGroup>("DBLookupComboBoxmoviment")->revertClick();
                recusa(*r);
            }
        }
        if (editando(produto))
            aplicaRegras(editor, EventoOpcoes::Movimentacao);
        // Runs after the rules because they may have changed the column it reads, and runs outside
        // editing as well.
        controlaFormaMovimentacao(editor);
    }

    // Null until `liga` creates it; `exibe` uses it without a test.
    std::unique_ptr<DadosOpcoesProduto> dados_;
};

// The checks of options that read compositions: shipped quantity by label,
// composed yield and packing list by composition.
class ChecagensComposicao : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        dados_ = std::make_unique<DadosOpcoesProduto>(editor.MainTable->database());
        auto* apuracao = editor.controle<ui::DataRadioGroup>("rgApuracaoExpedicao");
        ui::guardedConnect(apuracao, &ui::DataRadioGroup::itemClicked, &editor, [this, &editor, apuracao](int item) {
            // The compositions are counted again at each click, so ones added while the editor is
            // open are taken into account.
            const auto r = RegrasOpcoesProduto::recusaApuracao(
                apuracao->codeOf(item).toStdString(), dados_->composicoes(valorDe(editor, "SEQUENCIAL_PRODUTO")));
            if (r) {
                apuracao->revertClick();
                recusa(*r);
            }
        });
        aoClicar(editor, "dbCkRendComposto", [this, &editor] { rendimentoComposto(editor); });
        aoClicar(editor, "DBCheckBox1", [this, &editor] { romaneioComposicao(editor); });
    }
    void exibe(TF_ProdutosDetalhe&) override {}

private:
    void rendimentoComposto(TF_ProdutosDetalhe& editor)
    {
        // Clicks before the editor is visible are ignored, and so is a call that arrives while an
        // earlier one is still running.
        if (!editor.isVisible() || alterandoRendimentoComposicao_)
            return;
        alterandoRendimentoComposicao_ = true;
        // The destructor resets the flag on every way out, including the exception from `recusa`.
        // Without it, one refusal would leave the flag set and later clicks on this box would do
        // nothing.
        const struct Libera {
            bool& guarda;
            ~Libera() { guarda = false; }
        } libera{alterandoRendimentoComposicao_};
        db::Query& produto = *editor.MainTable;
        const bool marcado = editor.controle<QAbstractButton>("dbCkRendComposto")->isChecked();
        if (const auto r = RegrasOpcoesProduto::recusaRendimentoComposto(
                marcado, dados_->composicoesRendimento(valorDe(editor, "SEQUENCIAL_PRODUTO")))) {
            // The row has to be in edit state before the column is written, and the box can be
            // clicked while the product is only being viewed.
            if (!editando(produto))
                produto.edit();
            // A refusal puts the option back to 1 before raising the message, so the composed
            // yield stays on.
            produto.fieldByName("RENDIMENTO_COMPOSTO").setInteger(1);
            recusa(*r);
        }
    }

    void romaneioComposicao(TF_ProdutosDetalhe& editor)
    {
        auto* caixa = editor.controle<QAbstractButton>("DBCheckBox1");
        // Only ticking the box needs the check, which is why the rule below is given a literal
        // true.
        if (!editor.isVisible() || !caixa->isChecked())
            return;
        if (const auto r = RegrasOpcoesProduto::recusaRomaneioComposicao(
                true, dados_->possuiComposicaoMaterial(valorDe(editor, "CODIGO_MATERIAL")))) {
            // This refusal does not go through `recusa`: the message is followed by writing 0 to
            // the column, and the handler ends normally.
            ui::showMessage(QString::fromStdString(r->texto), ui::MessageKind::Error);
            editor.MainTable->fieldByName("ROMANEIO_COMPOSICAO").setInteger(0);
        }
    }

    std::unique_ptr<DadosOpcoesProduto> dados_;
    // True while `rendimentoComposto` runs, from its entry test until it leaves.
    bool alterandoRendimentoComposicao_ = false;
};

// The controls that follow one option, on its click and when the editor is
// shown; the hook shared by the hook-tare boxes.
class ControlesDependentes : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        // `origem` is captured by copy, because the handler runs long after this loop and its list
        // are gone.
        for (const std::string& origem : RegrasOpcoesProduto::origensDependentes())
            aoClicar(editor, origem.c_str(), [&editor, origem] {
                // The row is read at the moment of the click, so the rules see the current options
                // and not those present when the editor was connected.
                aplica(editor, RegrasOpcoesProduto::cliqueDependentes(origem, linha(editor), editando(*editor.MainTable)));
            });
        // Either box runs the same handler, which refreshes the tare controls for both.
        for (const char* nome : {"dbCkGancheira", "chkUtilizaRecipienteIndustrial"})
            aoClicar(editor, nome, [&editor] { gancheira(editor); });
    }
    void exibe(TF_ProdutosDetalhe& editor) override
    {
        // A locked product keeps its controls as they are when the editor is shown.
        if (editavel(editor))
            aplica(editor, RegrasOpcoesProduto::exibicaoDependentes(linha(editor), editando(*editor.MainTable)));
    }

private:
    static LinhaOpcoes linha(TF_ProdutosDetalhe& editor)
    {
        LinhaOpcoes l;
        // The rules name the columns they need, so a new dependency is added in their list and not
        // here.
        for (const std::string& campo : RegrasOpcoesProduto::camposDependentes())
            l[campo] = editor.MainTable->fieldByName(campo).asString();
        return l;
    }

    static void aplica(TF_ProdutosDetalhe& editor, const EfeitosDependentes& efeitos)
    {
        // Values go into the row first, then the enabled and visible states are set. An empty
        // value clears its column, as in `grava`.
        for (const auto& [campo, valor] : efeitos.gravados)
            grava(*editor.MainTable, campo, valor);
        // A name with no control in this editor is skipped, here and in the visibility step.
        for (const auto& [nome, habilitado] : efeitos.habilitados)
            if (QWidget* c = editor.controle(nome.c_str()))
                c->setEnabled(habilitado);
        for (const auto& [nome, visivel] : efeitos.visiveis)
            if (QWidget* c = editor.controle(nome.c_str()))
                c->setVisible(visivel);
    }

    static void gancheira(TF_ProdutosDetalhe& editor)
    {
        db::Query& produto = *editor.MainTable;
        // The column follows `dbCkGancheira` even when the click came from the other box. Outside
        // editing the row is left alone and only the tare controls are refreshed.
        if (editando(produto))
            produto.fieldByName("UTILIZA_GANCHEIRA")
                .setInteger(editor.controle<QAbstractButton>("dbCkGancheira")->isChecked() ? 1 : 0);
        editor.HabilitaTaraGancheira();
    }
};

} // namespace

void adicionaComportamentosOpcoes(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    // The list takes ownership of the three behaviours, each with its own state.
    lista.push_back(std::make_unique<RegrasMovimentacao>());
    lista.push_back(std::make_unique<ChecagensComposicao>());
    lista.push_back(std::make_unique<ControlesDependentes>());
}

} // namespace orbelan::products
