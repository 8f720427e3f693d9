#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

namespace orbelan::products {

// The technical-sheet tab: the print of the product's sheet.
void adicionaComportamentosFichaTecnica(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

} // namespace orbelan::products
