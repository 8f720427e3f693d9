#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

namespace orbelan::products {

// The child lists of the product editor: their buttons and row editors,
// row defaults and checks, the nutrition copy and the change history.
void adicionaComportamentosFilhas(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);
// The microbiological standard and quality characteristics pages.
void adicionaComportamentosPadroes(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

} // namespace orbelan::products
