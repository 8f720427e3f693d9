#pragma once

#include "products/ComportamentosProduto.h"

namespace orbelan::products {

// The child lists of the product editor: their buttons and row editors,
// row defaults and checks, the nutrition copy and the change history.
void adicionaComportamentosFilhas(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

} // namespace orbelan::products
