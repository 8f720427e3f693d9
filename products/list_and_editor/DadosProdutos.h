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

// The user's rows of ZORPA_VEN.PERMISSAO_PRODUTO.
struct PermissoesProduto {
    bool pesquisaDesenvolvimento = false;
    bool fiscal = false;
};

// The product list's query Q_Produto with its update object Upd_Produto,
// and the other reads and writes of the list.
class DadosProdutos {
public:
    explicit DadosProdutos(db::Database& database);

    db::Query Q_Produto;
    db::UpdateSql Upd_Produto{"Upd_Produto"};
    db::Query TB_Unidade_Medida;

    // The display formats of the list's number columns, set on every open.
    void aplicaFormatosExibicao();

    PermissoesProduto lePermissoes(const std::string& usuario);
    // The company's materials parameter turns the approval workflow on.
    bool utilizaWorkflow(const db::Value& empresa);
    // Raises the technical sheet's revision (a server block that commits)
    // and copies the new number and date into the list row when it is browsed.
    void atualizaNumeroRevisaoFichaTecnica(double sequencialProduto);

    // Closes the query, puts back the designed text, adds the search
    // condition and binds the parameters (the refresh's steps 2 to 5). A
    // date searched that does not exist is refused first, the query left
    // as it was (db::ConversionError).
    void prepara(const FiltroProdutos& filtro);
    // prepara, then open.
    void reabre(const FiltroProdutos& filtro);

private:
    std::vector<std::string> SQLProduto;
    std::string ativo_ = "T";
};

} // namespace orbelan::products
