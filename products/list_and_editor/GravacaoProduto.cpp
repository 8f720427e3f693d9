/*
 * Decides what a product save means and sends its change notice. decideGravacao has to run before
 * the save commits, because it compares the notice columns with their old values;
 * enviaAvisoProduto then uses that decision instead of comparing again.
 */
#include "products/list_and_editor/GravacaoProduto.h"

#include "platform/db/Query.h"
#include "webhooks/Produtos.h"


namespace orbelan::products {

const std::vector<std::string>& colunasAviso()
{
    static const std::vector<std::string> colunas{"DESCRICAO_PRODUTO", "CODIGO_FAMILIA", "CODIGO_GRUPO",
                                                  "CODIGO_ALMOXARIFADO", "CODIGO_UNIDADE_MEDIDA"};
    return colunas;
}

DecisaoGravacao decideGravacao(const db::Query& produto)
{
    DecisaoGravacao decisao;
    if (produto.state() == db::DatasetState::Insert || produto.updateStatus() == db::UpdateStatus::Inserted)
        decisao.operacao = OperacaoGravacao::Inclusao;
    for (const auto& coluna : colunasAviso()) {
        const auto& campo = produto.fieldByName(coluna);
        // One changed column is enough: a save that touches just CODIGO_GRUPO stops at the third
        // name.
        if (campo.value() != campo.oldValue()) {
            decisao.avisoDevido = true;
            break;
        }
    }
    return decisao;
}

void enviaAvisoProduto(const db::Query& produto, const DecisaoGravacao& decisao)
{
    if (!decisao.avisoDevido)
        return;
    webhooks::sendForSave("", [&] {
        return webhooks::TProdutos().Post_Produto_Novo(produto.fieldByName("sequencial_produto").asString(),
                                                        decisao.tipoOperacao(), "N");
    });
}

} // namespace orbelan::products
