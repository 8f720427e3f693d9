#pragma once

#include "platform/db/Value.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// Reads of the bar codes: EAN contracts, the check digit, the GTIN rows.
class DadosCodigoBarras {
public:
    explicit DadosCodigoBarras(db::Database& database) : database_(database) {}

    // The contract whose product range holds `codigoProduto`; of overlapping
    // ranges, the contract with the lowest key.
    std::optional<QString> contrato(const db::Value& codigoProduto);
    // The check digit the database gives a code of GTIN kind `tipo`.
    QString RetornaDigitoCodigoBarras(int tipo, const QString& codigo);
    // The main bar code of a product code: the contract's text, the code's
    // last three digits and the GTIN-13 check digit; none without a contract.
    std::optional<QString> geraCodigoBarras(const db::Value& codigoProduto);
    // Whether a GTIN row of `empresa` already holds `codigoEan`.
    bool eanExiste(const db::Value& codigoEan, const db::Value& empresa);

    // The company lookup of the GTIN row editor.
    static std::string pesquisaEmpresa();
    // The GTIN kinds the row editor offers (CODIGO, DESCRICAO).
    static std::vector<std::string> padroes();

private:
    db::Database& database_;
};

} // namespace orbelan::products
