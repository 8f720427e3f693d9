/*
 * Gathers the product editor's behaviours into one list: each call appends its group's objects,
 * the vector owns them through unique_ptr, and the return hands that ownership to the caller.
 * Entries stand in the order of the calls, with those of adicionaComportamentosProduto first, so
 * moving a call changes the order in which a loop over the list meets them.
 */
#include "products/attachments/ComportamentosAnexos.h"
#include "products/attachments/ComportamentosFichaTecnica.h"
#include "products/bar_codes/ComportamentosCodigoBarras.h"
#include "products/child_lists/ComportamentosFilhas.h"
#include "products/composition/ComportamentosComposicao.h"
#include "products/families/ComportamentoFamilia.h"
#include "products/fuel_origin/ComportamentosCombustivel.h"
#include "products/list_and_editor/ComportamentosProduto.h"
#include "products/lookups/ComportamentosPesquisa.h"
#include "products/options/ComportamentosOpcoes.h"

namespace orbelan::products {

std::vector<std::unique_ptr<ComportamentoProduto>> comportamentosProdutoDetalhe()
{
    std::vector<std::unique_ptr<ComportamentoProduto>> lista;
    adicionaComportamentosProduto(lista);
    adicionaComportamentosFilhas(lista);
    adicionaComportamentosComposicao(lista);
    adicionaComportamentosPadroes(lista);
    adicionaComportamentosCodigoBarras(lista);
    adicionaComportamentosPesquisa(lista);
    adicionaComportamentosAnexos(lista);
    adicionaComportamentosFichaTecnica(lista);
    adicionaComportamentoFamilia(lista);
    adicionaComportamentosOpcoes(lista);
    adicionaComportamentosCombustivel(lista);
    return lista;
}

} // namespace orbelan::products
