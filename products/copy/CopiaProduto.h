#pragma once

#include "platform/db/Query.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// The keys a copy gives the new product.
struct NovoProduto {
    double vSQ_Produto = 0;   // SEQUENCIAL_PRODUTO
    double vCOD_Produto = 0;  // CODIGO_PRODUTO
    double vCOD_Material = 0; // CODIGO_MATERIAL
};

// A new product from an existing one: the product row under a new
// sequential number, code and bar code, with copies of its child rows, in
// one transaction with the product change notice. Refusals show their
// message and end with SilentAbort; nothing is written then.
class CopiaProduto {
public:
    explicit CopiaProduto(db::Database& database);

    // The origin's code and description (Q_DescricaoMaterial); false when
    // no product has that code.
    bool abreDescricao(double codigoOrigem);
    db::Query Q_DescricaoMaterial;

    // A proposal for the next copy: the next code of the configured range,
    // or paired draws from the product and material sequences until neither
    // a product nor a material uses the code.
    NovoProduto propoe();

    // The checks before the transaction: the range (with the field's text
    // in the message), an origin and a new code above 0, a new code no
    // product uses, an origin that is a product.
    void checaFaixa(double novoCodigo, const QString& textoNovoCodigo);
    void checaCodigos(double codigoOrigem, double novoCodigo);

    // The copy itself, committed with its notice. `focaOrigem` runs when
    // the origin's layout refuses it.
    void copia(double codigoOrigem, NovoProduto& novo, double novoCodigo, const std::function<void()>& focaOrigem);

    // The origin lookup's statement.
    static std::string pesquisaOrigem();
    // Columns of ZORPA_VEN.PRODUTO taken from the origin as they are.
    static const std::vector<std::string>& colunasCopiadas();
    // The product's bar code: the sequential's text, "0"-prefixed until no
    // product has it.
    std::string codigoBarra(double sequencialProduto);

private:
    db::Value valor(std::vector<std::string> sql, const std::vector<std::pair<std::string, db::Value>>& params);
    bool existe(const char* sql, const char* parametro, const db::Value& valor);
    void copiaLinhas(double sequencialOrigem, double materialOrigem, const NovoProduto& novo, const std::string& barra);

    db::Database& database_;
};

// The change notice of a copied product, inside the copy's transaction;
// a failure is raised as "Erro ao comunicar com o WebHooks " + line break +
// its message.
void EnviaWebHooksProdutoCopia(const std::string& sequencialProduto);

} // namespace orbelan::products
