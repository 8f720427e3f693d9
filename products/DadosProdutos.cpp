/*
 * Keeps the product list's query and rebuilds its text for each filter. The constructor sets the
 * query up once with the text from ProdutoSql; prepara closes it, works on a copy of that text and
 * binds the parameters, and reabre adds the open. ATIVO takes another path: prepara stores it in
 * ativo_ and the beforeOpen event binds it at each open.
 */
#include "products/DadosProdutos.h"

#include "products/ProdutoSql.h"

namespace orbelan::products {

DadosProdutos::DadosProdutos(db::Database& database) : Q_Produto(database), SQLProduto(ProdutoSql::listaProdutos())
{
    Q_Produto.setObjectName("Q_Produto");
    Q_Produto.sql().assign(SQLProduto);
    Q_Produto.setCachedUpdates(true);
    Q_Produto.setPlanForFirstRows(true);
    Q_Produto.setUpdateObject(&Upd_Produto);
    ProdutoSql::preencheUpdProduto(Upd_Produto);
    Q_Produto.events().beforeOpen = [this](db::Query& q) { q.paramByName("ATIVO").setText(ativo_); };
}

void DadosProdutos::prepara(const FiltroProdutos& filtro)
{
    Q_Produto.close();
    std::vector<std::string> linhas = SQLProduto;
    const std::string valor = ProdutoSql::valorPesquisa(filtro.texto);
    if (!valor.empty()) {
        // The search condition has to precede the ordering text, so that text is cut out wherever
        // it occurs and added again as the last line.
        for (auto& linha : linhas)
            for (auto pos = linha.find(ProdutoSql::OrdemCodigo); pos != std::string::npos;
                 pos = linha.find(ProdutoSql::OrdemCodigo))
                linha.erase(pos, ProdutoSql::OrdemCodigo.size());
        const auto comparacao = ProdutoSql::Predicado(filtro.operador, valor);
        linhas.push_back(" AND " + ProdutoSql::NomeCampo(filtro.campo) + " " + comparacao.sql);
        linhas.push_back(" " + std::string(ProdutoSql::OrdemCodigo) + " ");
        Q_Produto.sql().assign(linhas);
        Q_Produto.paramByName("ValorPesquisa").setText(comparacao.valor);
    } else {
        Q_Produto.sql().assign(linhas);
    }
    ativo_ = ProdutoSql::parametroAtivo(filtro.situacao);
    Q_Produto.paramByName("SITUACAO_APROVACAO_HISTORICO").setText(ProdutoSql::situacaoDaAba(filtro.aba));
    Q_Produto.paramByName("UTILIZA_WORKFLOW").setInteger(filtro.workflow ? 1 : 0);
}

void DadosProdutos::reabre(const FiltroProdutos& filtro)
{
    prepara(filtro);
    Q_Produto.open();
}

} // namespace orbelan::products
