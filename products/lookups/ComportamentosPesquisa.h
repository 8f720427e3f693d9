#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

namespace orbelan::products {

// The lookup fields of the product editor (button, F3 and exit check) and
// the piece-weight range.
void adicionaComportamentosPesquisa(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

} // namespace orbelan::products
