#pragma once

#include "products/shared/Controles.h"

namespace orbelan::products {

// The product editor's layout: the header panel Panel5 above the page
// control PageControl2 with its pages, controls, bound fields of the product
// row, the child grids (by query name), captions and enabling rules. A later
// step adds its rows here and its behaviour in a class of its own.
const ItemPagina& cabecalhoProdutoDetalhe();
const ItemPagina& paginasProdutoDetalhe();

} // namespace orbelan::products
