/*
 * Answers questions about single-phase fuel taxation and a product's fuel-origin rows with queries
 * that return one value. Arguments are bound by name, primeiroValor fetches the value, and the
 * method turns it into an optional, a flag or a decimal. The reads go to the database table, so
 * they do not see a row still being edited in a dataset. For that reason the sum and the duplicate
 * lookup leave out one row by key, and the caller judges that row itself.
 */
#include "products/fuel_origin/DadosCombustivel.h"

#include "technical_sheet/Consultas.h"

namespace orbelan::products {

using technical_sheet::primeiroValor;

DadosCombustivel::DadosCombustivel(db::Database& database) : database_(database), estados_(database)
{
    estados_.setObjectName("Q_UFOrigemProdutor");
    estados_.sql().assign({"SELECT /*PRG# 1737*/ E.UF, E.NOME \"Descrição\"", "  FROM ZORPA_MAT.ESTADO E", " ORDER BY E.UF"});
}

std::optional<int> DadosCombustivel::tributacaoMonofasica(const db::Value& codigoProdutoAnp)
{
    // NVL on the mode keeps an existing row from yielding null, so null here means that no row is
    // in force. An empty start or end date becomes today, leaving that side of the period open,
    // and TRUNC keeps the last day valid until midnight. If periods overlap, the lowest id wins.
    const db::Value origem = primeiroValor(
        database_,
        {"SELECT /*PRG# 1737*/ NVL(T.ORIGEM_COMBUSTIVEL, 0) ORIGEM_COMBUSTIVEL",
         "  FROM ZORPA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC T", " WHERE T.CODIGO_PRODUTO_ANP = :CODIGO_PRODUTO_ANP",
         "   AND TRUNC(SYSDATE) BETWEEN TRUNC(NVL(T.INICIO_VIGENCIA, SYSDATE))",
         "                          AND TRUNC(NVL(T.FIM_VIGENCIA, SYSDATE))",
         " ORDER BY T.ID_COMBUSTIVEIS_TRIB_MONOFASIC"},
        {{"CODIGO_PRODUTO_ANP", codigoProdutoAnp}});
    if (origem.isNull())
        return std::nullopt;
    return static_cast<int>(origem.toInteger());
}

bool DadosCombustivel::possuiPercentualZerado(const db::Value& sequencialProduto)
{
    // A row with an empty percentage is not counted, because null = 0 is not true in SQL.
    const db::Value zeradas =
        primeiroValor(database_,
                      {"SELECT /*PRG# 1737*/ COUNT(*) FROM ZORPA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL P",
                       " WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO", "   AND P.PERCENTUAL_ORIGEM_UF = 0"},
                      {{"SEQUENCIAL_PRODUTO", sequencialProduto}});
    return zeradas.toInteger() > 0;
}

db::Decimal DadosCombustivel::LimitePercentualOrigem(const db::Value& id, const db::Value& sequencialProduto)
{
    // Rounding comes before the sum: three rows of 33.333 give 99.99, not 99.999. A new row has no
    // key yet, and comparing with null would drop every row from the sum, so 0 takes its place.
    const db::Value total =
        primeiroValor(database_,
                      {"select /*PRG# 1737*/ sum(round(p.percentual_origem_uf,2)) total_percentual",
                       "  from ZORPA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL p", " where p.sequencial_produto = :sequencial_produto",
                       "   and p.id_produto_origem_combustivel <> :id_produto_origem_combustivel"},
                      {{"sequencial_produto", sequencialProduto},
                       {"id_produto_origem_combustivel", id.isNull() ? db::Value(0) : id}});
    return total.toDecimal();
}

bool DadosCombustivel::CombustivelTributacaoMonofasicaOrigemUF(const db::Value& id, const db::Value& sequencialProduto,
                                                               const db::Value& uf)
{
    // The row's own key is left out, so editing a row without changing its state does not report
    // it as its own duplicate.
    const db::Value outra =
        primeiroValor(database_,
                      {"SELECT /*PRG# 1737*/ 1 FROM ZORPA_VEN.PRODUTO_ORIGEM_COMBUSTIVEL P",
                       " WHERE P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
                       "   AND P.ID_PRODUTO_ORIGEM_COMBUSTIVEL <> :ID_PRODUTO_ORIGEM_COMBUSTIVEL",
                       "   AND P.UF_ORIGEM_PRODUTOR = :UF_ORIGEM_PRODUTOR"},
                      {{"SEQUENCIAL_PRODUTO", sequencialProduto},
                       {"ID_PRODUTO_ORIGEM_COMBUSTIVEL", id.isNull() ? db::Value(0) : id},
                       {"UF_ORIGEM_PRODUTOR", uf}});
    return !outra.isNull();
}

} // namespace orbelan::products
