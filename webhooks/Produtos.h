#pragma once

#include "platform/db/Query.h"
#include "webhooks/Conexao.h"
#include "webhooks/Notice.h"

#include <string>

namespace orbelan::webhooks {

// Change notices of products.
class TProdutos {
public:
    explicit TProdutos(ConexaoSettings settings = ConexaoSettings::fromConfiguration());

    // The notice of the product with that SEQUENCIAL_PRODUTO; AOperacao "I" or "U".
    NoticeAnswer Post_Produto_Novo(const std::string& ASequencial_Produto, const std::string& AOperacao,
                                  const std::string& AJsonRetorno);
    // The notice of the material with that code.
    NoticeAnswer Post_Produto(const std::string& AId_Produto, const std::string& AOperacao,
                             const std::string& AJsonRetorno);

private:
    ConexaoSettings settings_;
    db::Query TCadastroProduto{"Data_Base"};
    db::Query TProduto{"Data_Base"};
};

} // namespace orbelan::webhooks
