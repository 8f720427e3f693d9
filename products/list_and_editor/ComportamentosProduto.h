#pragma once

#include <memory>
#include <vector>

namespace orbelan::products {

class TF_ProdutosDetalhe;

// A behaviour of the product editor: the rules of one step of the register
// wired to the controls the page table built. The editor runs every behaviour
// of comportamentosProdutoDetalhe(): `liga` once, after its pages are built;
// `exibe` each time it is shown, after the product's rows are reopened.
class ComportamentoProduto {
public:
    virtual ~ComportamentoProduto() = default;
    virtual void liga(TF_ProdutosDetalhe& editor) = 0;
    virtual void exibe(TF_ProdutosDetalhe& editor) = 0;
};

std::vector<std::unique_ptr<ComportamentoProduto>> comportamentosProdutoDetalhe();

} // namespace orbelan::products
