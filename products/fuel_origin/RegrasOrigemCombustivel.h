#pragma once

#include <optional>
#include <string>

namespace orbelan::db {
class Query;
class Value;
} // namespace orbelan::db

namespace orbelan::products {

class DadosCombustivel;

// A refused origin row: the warning and the grid column to focus (none:
// the focus stays).
struct RecusaOrigem {
    std::string texto;
    const char* coluna = nullptr;
};

// The checks of a product's fuel-origin rows: each row before it is posted,
// and the rows' sum before the product is saved or the editor left. Both
// refuse a total above 100, summed in decimals with each row rounded to two
// decimals, so a row accepted here never blocks the save.
class RegrasOrigemCombustivel {
public:
    explicit RegrasOrigemCombustivel(DadosCombustivel& dados) : dados_(dados) {}

    // The current row of Qr_OrigemCombustivel, in the checks' order.
    std::optional<RecusaOrigem> checaLinha(const db::Query& origem);
    // The total of the product's rows written so far, when it has rows
    // (`possuiLinhas`): none when it is 99.99 to 100.
    std::optional<std::string> checaSoma(const db::Value& sequencialProduto, bool possuiLinhas);

private:
    DadosCombustivel& dados_;
};

} // namespace orbelan::products
