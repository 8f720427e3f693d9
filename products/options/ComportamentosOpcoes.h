#pragma once

#include "products/list_and_editor/ComportamentosProduto.h"

namespace orbelan::products {

// The option-consistency rules of the product editor (RegrasOpcoesProduto)
// on their controls' events and when the editor is shown, and the option
// checks that read compositions.
void adicionaComportamentosOpcoes(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

} // namespace orbelan::products
