#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

namespace orbelan::products {

// Leaving the product's family field with the product-development
// permission completes a family that lacks required data in the family
// editor (the family list's ValidarAbrirModoEdicao).
void adicionaComportamentoFamilia(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

} // namespace orbelan::products
