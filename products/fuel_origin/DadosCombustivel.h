#pragma once

#include "platform/db/Decimal.h"
#include "platform/db/Query.h"
#include "platform/db/Value.h"

#include <optional>

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// Single-phase fuel taxation of a fuel code (ZORPA_FIS.combustiveis_trib_monofasic)
// and the reads over a product's fuel-origin rows (ZORPA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL).
class DadosCombustivel {
public:
    explicit DadosCombustivel(db::Database& database);

    // The origin mode (empty counts as 0) of the fuel code's single-phase
    // row in force today; none without such a row.
    std::optional<int> tributacaoMonofasica(const db::Value& codigoProdutoAnp);
    // An origin row of the product at 0 %.
    bool possuiPercentualZerado(const db::Value& sequencialProduto);
    // The sum of the product's origin percentages, each rounded to two
    // decimals, leaving out the row `id` (0: every row); 0 without rows.
    db::Decimal LimitePercentualOrigem(const db::Value& id, const db::Value& sequencialProduto);
    // Another origin row of the product (key other than `id`) names the state.
    bool CombustivelTributacaoMonofasicaOrigemUF(const db::Value& id, const db::Value& sequencialProduto,
                                                 const db::Value& uf);
    // Q_UFOrigemProdutor: the states (UF, NOME), by UF.
    db::Query& estados() { return estados_; }

private:
    db::Database& database_;
    db::Query estados_;
};

} // namespace orbelan::products
