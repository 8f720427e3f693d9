/*
 * Wires the editor's own display rules to its controls and offers two helpers for other
 * behaviours. Signals are connected once in liga, while exibe reads the reopened product row and
 * sets visibility or colours to match. The intermediate save and the panel button lookup are free
 * functions that work on the editor passed to them.
 */
#include "products/list_and_editor/ComportamentosProduto.h"

#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "products/list_and_editor/ExibicaoProduto.h"
#include "products/list_and_editor/TF_Produtos.h"
#include "products/list_and_editor/TF_ProdutosDetalhe.h"

#include <QApplication>
#include <QFormLayout>
#include <QToolButton>

namespace orbelan::products {

namespace {

// Shows or hides a control with the caption its form gives it.
void mostraComLegenda(QWidget& controle, bool visivel)
{
    controle.setVisible(visivel);
    // A parent with another kind of layout, or a field without a label, gives null here, and only
    // the control itself changes. The control must have a parent.
    if (auto* form = qobject_cast<QFormLayout*>(controle.parentWidget()->layout()))
        if (QWidget* legenda = form->labelForField(&controle))
            legenda->setVisible(visivel);
}

// The retention's value and rate show only with the retention substitution
// checked (DBCheckBox4), on show and on its click.
class Retencao : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        auto* substituicao = editor.controle<ui::DataCheckBox>("DBCheckBox4");
        // clicked comes from the user and not from setChecked, so loading a row does not trigger
        // it and exibe has to set the first state. The editor as context ends the connection with
        // it; the captured this must live as long as the connection does.
        QObject::connect(substituicao, &QAbstractButton::clicked, &editor,
                         [this, &editor, substituicao] { aplica(editor, substituicao->isChecked()); });
    }
    void exibe(TF_ProdutosDetalhe& editor) override
    {
        aplica(editor, editor.MainTable->fieldByName("SUBSTITUICAO_RETENCAO").asString() == "1");
    }

private:
    static void aplica(TF_ProdutosDetalhe& editor, bool retencao)
    {
        for (const char* nome : {"DBEdit10", "DBEdit11"})
            mostraComLegenda(*editor.controle(nome), retencao);
    }
};

// What a colour of the editor's rules is for `controle`: the parent's and
// the style's colours as its palette holds them.
QColor corPara(Cor cor, const QWidget& controle)
{
    // Taken from the application and not from the control, whose own palette pinta overwrites.
    // Painting again therefore starts from the style's colours and not from the last ones applied.
    const QPalette estilo = QApplication::palette(&controle);
    switch (cor) {
    case Cor::DoPai:
        return controle.parentWidget()->palette().color(QPalette::Window);
    case Cor::FaceBotao:
        return estilo.color(QPalette::Button);
    case Cor::Janela:
        return estilo.color(QPalette::Base);
    case Cor::Marinho:
        return QColor(0x00, 0x00, 0x80);
    case Cor::Preto:
        return Qt::black;
    }
    return {};
}

void pinta(QWidget& controle, QPalette::ColorRole papel, Cor cor)
{
    // Only one role changes in the copy, so successive calls for background and text on the same
    // control add up.
    QPalette paleta = controle.palette();
    paleta.setColor(papel, corPara(cor, controle));
    controle.setPalette(paleta);
}

// The fields that depend on the quantity per box take their colours when
// the editor shows (coresQuantidadeCaixa).
class QuantidadeCaixa : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe&) override {}
    void exibe(TF_ProdutosDetalhe& editor) override
    {
        const auto cores = coresQuantidadeCaixa(editor.lista().estado.vPermissaoProdutoPD, editor.vSituacaoAprovacao,
                                                editor.MainTable->fieldByName("QUANTIDADE_CAIXA").asFloat());
        // Without colours the controls keep what they already have, including colours from an
        // earlier show.
        if (!cores)
            return;
        for (const char* nome :
             {"DBEdit6", "DBEdit7", "DBEdit16", "dbPesoBrt", "dbPesoLiq", "dbEspecie", "dbGrpICMS"}) {
            pinta(*editor.controle(nome), QPalette::Base, cores->fundoEdits);
            pinta(*editor.controle(nome), QPalette::Text, cores->textoEdits);
        }
        for (const char* nome : {"DBCheckBox1", "DBCheckBox3"}) {
            // A check box does not fill its background by default, so without this the Window
            // colour set next would not show.
            editor.controle(nome)->setAutoFillBackground(true);
            pinta(*editor.controle(nome), QPalette::Window, cores->fundoCaixas);
        }
        pinta(*editor.controle("DBText9"), QPalette::WindowText, cores->textoDescricao);
    }
};

} // namespace

void adicionaComportamentosProduto(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    lista.push_back(std::make_unique<Retencao>());
    lista.push_back(std::make_unique<QuantidadeCaixa>());
}

void gravacaoIntermediaria(TF_ProdutosDetalhe& editor)
{
    db::Query& produto = *editor.MainTable;
    // Outside edit and insert there is nothing pending, so the product is neither saved nor put
    // into edit.
    if (produto.state() != db::DatasetState::Edit && produto.state() != db::DatasetState::Insert)
        return;
    editor.Grava();
    // Only a save that ended in browse needs edit() again; if Grava left the product in edit or
    // insert, that state is kept.
    if (produto.state() == db::DatasetState::Browse)
        produto.edit();
}

QToolButton* botaoDoPainel(TF_ProdutosDetalhe& editor, const char* painel, int indice)
{
    // The search includes nested widgets and follows the order of the child objects, so adding or
    // moving a button in the panel shifts the indices callers use. An index past the end gives
    // null; it must not be negative.
    const auto botoes = editor.controle(painel)->findChildren<QToolButton*>();
    return indice < botoes.size() ? botoes[indice] : nullptr;
}

} // namespace orbelan::products
