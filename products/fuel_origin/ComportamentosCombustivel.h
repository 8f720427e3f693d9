#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

namespace orbelan::products {

// The "Combustível" page: single-phase taxation by the fuel code (on show
// and on leaving the code), the fuel-origin rows in their grid with the add
// and delete buttons, the row checks and the footer sum.
void adicionaComportamentosCombustivel(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

// The fuel-origin sum check run before saving, leaving and closing the
// editor: posts the row being edited (its checks run), then refuses rows of
// a single-phase fuel that do not add up to 100 %, showing the page.
void ValidaPercentualOrigemCombustivel(TF_ProdutosDetalhe& editor);

} // namespace orbelan::products
