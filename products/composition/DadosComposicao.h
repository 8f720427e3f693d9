#pragma once

#include "platform/db/Value.h"

#include <optional>
#include <string>

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// The reads and writes of the composition, similar-product, similar-pallet
// and traceability lists of the product editor, besides their queries.
class DadosComposicao {
public:
    explicit DadosComposicao(db::Database& database) : database_(database) {}

    // The warehouse is the default warehouse of the product's material or
    // one where the material has stock.
    bool almoxarifadoDaComposicao(const db::Value& sequencialProduto, const db::Value& almoxarifado);
    // Weight percentages of the product's saved rows in a warehouse, the row
    // `sequencialComposicao` left out.
    double somaPercentualPeso(const db::Value& sequencialProduto, const db::Value& almoxarifado,
                              const db::Value& sequencialComposicao);
    struct Produto {
        db::Value sequencial, codigo, descricao;
    };
    // A product by its code (as typed) or by its key.
    std::optional<Produto> produtoPorCodigo(const db::Value& codigo);
    std::optional<Produto> produtoPorSequencial(const db::Value& sequencial);
    // Some order item of the product was shipped by the company.
    bool existePedidoExpedido(const db::Value& sequencialProduto, const db::Value& empresa);
    bool possuiComposicao(const db::Value& sequencialProduto);
    bool possuiSimilares(const db::Value& sequencialProduto);

    // Similar-pallet members, written at once (nothing for a code without a product).
    void incluiSimilarPallet(const db::Value& sequencialProduto, const db::Value& codigoFilho);
    void excluiSimilarPallet(const db::Value& idSimilarPallet);

    // Lookup statements (result column first, description second); keys
    // written into them are numbers formatted here.
    static std::string pesquisaComponente(const db::Value& sequencialProduto);
    static std::string pesquisaAlmoxarifado(const db::Value& sequencialProduto);
    static std::string pesquisaSimilar(const db::Value& sequencialProduto);
    static std::string pesquisaSimilarPallet(const db::Value& sequencialProduto);
    static std::string pesquisaRastreabilidade(const db::Value& sequencialProduto);

private:
    db::Database& database_;
};

} // namespace orbelan::products
