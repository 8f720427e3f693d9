#pragma once

#include <memory>
#include <vector>

class QToolButton;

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

// Every area's behaviours, in the order they run (ComportamentosProdutoDetalhe.cpp,
// above the areas).
std::vector<std::unique_ptr<ComportamentoProduto>> comportamentosProdutoDetalhe();
// The editor's own: the retention fields and the quantity-per-box colours.
void adicionaComportamentosProduto(std::vector<std::unique_ptr<ComportamentoProduto>>& lista);

// The intermediate save: the product being edited is saved and put back
// into edit before a child operation.
void gravacaoIntermediaria(TF_ProdutosDetalhe& editor);
// The `indice`-th button (0-based) of a button panel of the page table.
QToolButton* botaoDoPainel(TF_ProdutosDetalhe& editor, const char* painel, int indice);

} // namespace orbelan::products
