#pragma once

#include "products/composition/DadosComposicao.h"
#include "products/shared/EditorFilhoProduto.h"

namespace orbelan::products {

// "Detalhes Composição Produto": a component of the product, from a
// warehouse, with its quantity and percentages (a row of Q_Composicao).
class TF_ProdutosDetalheComposicaoProduto : public EditorFilhoProduto {
    Q_OBJECT
public:
    TF_ProdutosDetalheComposicaoProduto(db::Query& linhas, ContextoFilho contexto, QWidget* parent = nullptr);

    technical_sheet::CampoPesquisa* edtProduto;
    technical_sheet::CampoPesquisa* DBEdit1; // the warehouse

private:
    void saidaProduto();

    DadosComposicao dados_;
};

} // namespace orbelan::products
