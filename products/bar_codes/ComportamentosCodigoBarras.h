#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

namespace orbelan::products {

// The main bar code generated from the EAN contracts when the product code is
// left, the GTIN rows' defaults and checks, and the bar-code pattern list.
void adicionaComportamentosCodigoBarras(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);
// Reopens the bar-code pattern list (Q_PadraoCodBar) on the product's GTIN rows.
void reabrePadroesCodigoBarras(TF_ProdutosDetalhe& editor);

} // namespace orbelan::products
