#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

#include <functional>

namespace orbelan::db {
class Query;
}

namespace orbelan::products {

// The composition list's steps around its row editor: before a delete, the
// refusal when the product was shipped by the warehouse's company; after an
// operation, the composition/similar-products button rule and, once the
// last row is gone, the product's "Por Composição Produto" option cleared.
std::function<void(TF_ProdutosDetalhe&, db::Query&)> checaExclusaoComposicao();
std::function<void(TF_ProdutosDetalhe&, db::Query&, int)> depoisDaComposicao();
// Composition checks, similar products, similar pallets and the
// traceability composition.
void adicionaComportamentosComposicao(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

} // namespace orbelan::products
