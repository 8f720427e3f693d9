#pragma once

#include "platform/db/Value.h"

#include <string>
#include <vector>

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// The reads of the option rules: live labels and compositions of a product.
class DadosOpcoesProduto {
public:
    explicit DadosOpcoesProduto(db::Database& database) : database_(database) {}

    // A label of the product not shipped nor cancelled exists.
    bool possuiEtiquetaAtiva(const db::Value& sequencialProduto);
    // Compositions the product is part of, as the composed or the component product.
    int composicoes(const db::Value& sequencialProduto);
    // The product's yield compositions.
    int composicoesRendimento(const db::Value& sequencialProduto);
    // A composition of the product of the material `codigoMaterial` exists.
    bool possuiComposicaoMaterial(const db::Value& codigoMaterial);

private:
    bool existe(std::vector<std::string> sql, const char* parametro, const db::Value& valor);
    int conta(std::vector<std::string> sql, const char* parametro, const db::Value& valor);

    db::Database& database_;
};

} // namespace orbelan::products
