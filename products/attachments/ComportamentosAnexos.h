#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

namespace orbelan::products {

// The sheet's document and the product's photos.
void adicionaComportamentosAnexos(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

} // namespace orbelan::products
