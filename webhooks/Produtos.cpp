/*
 * Sends product notices from two tables in one document format. Both queries give their columns
 * the same aliases in the same order, because rowToJson takes the member names from them, so
 * "dados" has one shape whichever method was called. The constructor only prepares the texts;
 * sendNotice sets the key and opens the query on each call.
 */
#include "webhooks/Produtos.h"


namespace orbelan::webhooks {

namespace {

// The row is found by its sequence, but the notice is identified by the codigo_produto read from
// it.
constexpr NoticeKind novoProduto{"Produtos", "Produtos", "sequencial_produto", "Produto não foi encontrado, Verifique.",
                                 "codigo_produto"};
// The material is searched and identified by the same code, so the key goes out as passed.
constexpr NoticeKind produto{"Produtos", "Produtos", "codigo_material", "Produto não foi encontrado, Verifique.",
                             nullptr};

} // namespace

TProdutos::TProdutos(ConexaoSettings settings)
    : settings_(std::move(settings))
{
    TCadastroProduto.setObjectName("TCadastroProduto");
    // Rows of this table carry the fixed type 'P'; the other query reads the type from
    // tipo_material.
    TCadastroProduto.sql().setText(
        "SELECT p.codigo_produto \"codigo_produto\", p.descricao \"nome\", 'P' \"tipo\",\n"
        "       p.codigo_unidade_medida \"codigo_unidade_medida\", p.codigo_almoxarifado \"codigo_almoxarifado\",\n"
        "       p.codigo_familia \"codigo_familia\", p.codigo_grupo \"codigo_grupo\"\n"
        "  FROM zorpa_ven.produto p\n"
        " WHERE p.sequencial_produto = :sequencial_produto");
    TProduto.setObjectName("TProduto");
    TProduto.sql().setText(
        "SELECT m.codigo_material \"codigo_produto\", m.nome \"nome\", m.tipo_material \"tipo\",\n"
        "       m.codigo_unidade_medida \"codigo_unidade_medida\", m.codigo_almoxarifado \"codigo_almoxarifado\",\n"
        "       m.codigo_familia \"codigo_familia\", m.codigo_grupo \"codigo_grupo\"\n"
        "  FROM zorpa_mat.material m\n"
        " WHERE m.codigo_material = :codigo_material");
}

NoticeAnswer TProdutos::Post_Produto_Novo(const std::string& ASequencial_Produto, const std::string& AOperacao,
                                         const std::string& AJsonRetorno)
{
    return sendNotice(settings_, novoProduto, TCadastroProduto, ASequencial_Produto, AOperacao, AJsonRetorno);
}

NoticeAnswer TProdutos::Post_Produto(const std::string& AId_Produto, const std::string& AOperacao,
                                    const std::string& AJsonRetorno)
{
    return sendNotice(settings_, produto, TProduto, AId_Produto, AOperacao, AJsonRetorno);
}

} // namespace orbelan::webhooks
