/*
 * Assembles the behaviours of the product editor and supplies one of them, Retencao.
 * comportamentosProdutoDetalhe builds a list that owns its entries through unique_ptr and lets
 * each group append its own, so the order of the calls is the order in the list. Retencao shares
 * its one rule between the two moments it matters: exibe applies it from the stored field and liga
 * from the check box.
 */
#include "products/ComportamentosProduto.h"

#include "products/ComportamentoFamilia.h"
#include "products/ComportamentosCombustivel.h"
#include "products/ComportamentosCodigoBarras.h"
#include "products/ComportamentosFilhas.h"
#include "products/ComportamentosOpcoes.h"
#include "products/ComportamentosPesquisa.h"

#include "platform/db/Query.h"
#include "platform/ui/DataControls.h"
#include "products/TF_ProdutosDetalhe.h"

#include <QFormLayout>

namespace orbelan::products {

namespace {

// Shows or hides a control with the caption its form gives it.
void mostraComLegenda(QWidget& controle, bool visivel)
{
    controle.setVisible(visivel);
    // labelForField finds the caption only in a QFormLayout, and gives null for a row without one;
    // without this step the caption would stay behind beside a hidden control.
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
        // Qt emits clicked for the user's click but not for setChecked, so a row loaded by code
        // needs exibe to set the visibility.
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

} // namespace

std::vector<std::unique_ptr<ComportamentoProduto>> comportamentosProdutoDetalhe()
{
    std::vector<std::unique_ptr<ComportamentoProduto>> lista;
    lista.push_back(std::make_unique<Retencao>());
    adicionaComportamentosFilhas(lista);
    adicionaComportamentosComposicao(lista);
    adicionaComportamentosPadroes(lista);
    adicionaComportamentosCodigoBarras(lista);
    adicionaComportamentosPesquisa(lista);
    adicionaComportamentosAnexos(lista);
    adicionaComportamentosFichaTecnica(lista);
    adicionaComportamentoFamilia(lista);
    adicionaComportamentosOpcoes(lista);
    adicionaComportamentosCombustivel(lista);
    return lista;
}

} // namespace orbelan::products
