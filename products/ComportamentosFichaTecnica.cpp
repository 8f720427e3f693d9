/*
 * Turns the editor's print button into a working one: liga releases it and ties its click to
 * imprime, which saves, fills the report form with the product's key and caption, brings the
 * revision up to date and shows the form as a modal window. The class holds no state, since
 * imprime gets everything from the editor, and adicionaComportamentosFichaTecnica puts one
 * instance into the list handed to it.
 */
#include "products/ComportamentosFilhas.h"

#include "platform/db/Query.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ModalRunner.h"
#include "products/Controles.h"
#include "products/TF_Produtos.h"
#include "products/TF_ProdutosDetalhe.h"
#include "technical_sheet/FichaTecnica.h"

#include <QAbstractButton>

namespace orbelan::products {

namespace {

// "&Imprimir": the product's technical sheet, after the product's pending
// changes are saved and the sheet's revision refreshed.
class ImpressaoFichaTecnica : public ComportamentoProduto {
public:
    void liga(TF_ProdutosDetalhe& editor) override
    {
        // The editor's constructor creates this button under the same object name, and the result
        // is dereferenced at once, so both names have to change together.
        auto* imprimir = editor.findChild<QAbstractButton*>(QStringLiteral("B_ImprimirFichaTecnica"));
        libera(*imprimir);
        ui::guardedConnect(imprimir, &QAbstractButton::clicked, &editor, [&editor] { imprime(editor); });
    }
    void exibe(TF_ProdutosDetalhe&) override {}

    static void imprime(TF_ProdutosDetalhe& editor)
    {
        gravacaoIntermediaria(editor);
        db::Query& produto = *editor.MainTable;
        technical_sheet::TF_RFichaTecnica relatorio(&editor);
        relatorio.setWindowTitle(QStringLiteral("Impressão - ") +
                                 QString::fromStdString(produto.fieldByName("CODIGO_PRODUTO").asString()) +
                                 QStringLiteral(" - ") +
                                 QString::fromStdString(produto.fieldByName("DESCRICAO_PRODUTO").asString()));
        const double sequencial = produto.fieldByName("SEQUENCIAL_PRODUTO").asFloat();
        relatorio.setSequencialProduto(sequencial);
        relatorio.habilitaPesquisaProduto(false);
        editor.lista().atualizaNumeroRevisaoFichaTecnica(sequencial);
        ui::showModal(relatorio);
    }
};

} // namespace

void adicionaComportamentosFichaTecnica(std::vector<std::unique_ptr<ComportamentoProduto>>& lista)
{
    lista.push_back(std::make_unique<ImpressaoFichaTecnica>());
}

} // namespace orbelan::products
