#pragma once

#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <string>
#include <vector>

namespace orbelan::products {

// What the product list shows: situation, approval tab and search bar.
struct FiltroProdutos {
    std::string situacao = "Todos"; // cmbSituacao
    int aba = -1;                   // TabControl, -1 without the workflow
    bool workflow = false;
    std::string campo;    // ComboBox1 caption
    std::string operador; // ComboBox2
    std::string texto;    // Word_Search
};

// The product list's query Q_Produto with its update object Upd_Produto.
class DadosProdutos {
public:
    explicit DadosProdutos(db::Database& database);

    db::Query Q_Produto;
    db::UpdateSql Upd_Produto{"Upd_Produto"};

    // Closes the query, puts back the designed text, adds the search
    // condition and binds the parameters (the refresh's steps 2 to 5).
    void prepara(const FiltroProdutos& filtro);
    // prepara, then open.
    void reabre(const FiltroProdutos& filtro);

private:
    std::vector<std::string> SQLProduto;
    std::string ativo_ = "T";
};

} // namespace orbelan::products
