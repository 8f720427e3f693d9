#pragma once

#include "platform/db/UpdateSql.h"

#include <map>
#include <string>

namespace orbelan::products {

class DadosEditorProduto;

// The statements of the product editor's child lists: each list's query
// and the update object that writes its rows (cached updates, applied by the
// row editors' saves), the standards and photos of the technical-sheet pages
// and the change history.
class ConsultasFilhasProduto {
public:
    explicit ConsultasFilhasProduto(DadosEditorProduto& dados);

private:
    db::UpdateSql& atualizacao(const std::string& consulta);
    std::map<std::string, db::UpdateSql> atualizacoes_;
};

} // namespace orbelan::products
