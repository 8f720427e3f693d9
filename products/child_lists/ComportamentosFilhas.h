#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

#include <functional>

class QToolButton;

namespace orbelan::db {
class Query;
}

namespace orbelan::products {

// The intermediate save: the product being edited is saved and put back
// into edit before a child operation.
void gravacaoIntermediaria(TF_ProdutosDetalhe& editor);
// The `indice`-th button (0-based) of a button panel of the page table.
QToolButton* botaoDoPainel(TF_ProdutosDetalhe& editor, const char* painel, int indice);

// The composition list's steps around its row editor: before a delete, the
// refusal when the product was shipped by the warehouse's company; after an
// operation, the composition/similar-products button rule and, once the
// last row is gone, the product's "Por Composição Produto" option cleared.
std::function<void(TF_ProdutosDetalhe&, db::Query&)> checaExclusaoComposicao();
std::function<void(TF_ProdutosDetalhe&, db::Query&, int)> depoisDaComposicao();
// Composition checks, similar products, similar pallets and the
// traceability composition.
void adicionaComportamentosComposicao(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

// The child lists of the product editor: their buttons and row editors,
// row defaults and checks, the nutrition copy and the change history.
void adicionaComportamentosFilhas(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);
// The microbiological standard and quality characteristics pages.
void adicionaComportamentosPadroes(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);
// The sheet's document and the product's photos.
void adicionaComportamentosAnexos(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);
// The technical-sheet tab: the print of the product's sheet.
void adicionaComportamentosFichaTecnica(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

} // namespace orbelan::products
