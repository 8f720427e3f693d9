/*
 * Decides whether fuel-origin rows can be accepted, returning the refusal text and leaving its
 * display to the caller. The row check reads the unposted values from the dataset and compares
 * them with the other rows in the table through dados_. The sum check reads the table alone, so
 * the row being edited must be posted first to count.
 */
#include "products/fuel_origin/RegrasOrigemCombustivel.h"

#include "platform/db/Query.h"
#include "products/fuel_origin/DadosCombustivel.h"

namespace orbelan::products {

namespace {

const db::Decimal Limite(100);
// The lower bound leaves room for rounding: three equal rows of 33.33 add up to 99.99 and pass,
// while 99.98 is refused.
const db::Decimal Minimo = *db::Decimal::parse("99.99");

std::string campo(const char* nome)
{
    return std::string("O Campo \"Fiscal -> Combustível -> ") + nome + "\"";
}

const std::string Percentual = campo("Percentual originário para a UF");

} // namespace

std::optional<RecusaOrigem> RegrasOrigemCombustivel::checaLinha(const db::Query& origem)
{
    const auto& indicador = origem.fieldByName("INDICADOR_EXPORTACAO");
    const auto& uf = origem.fieldByName("UF_ORIGEM_PRODUTOR");
    const auto& percentual = origem.fieldByName("PERCENTUAL_ORIGEM_UF");
    // The first failure ends the check. Empty fields are refused before the percentage is
    // converted and before the two queries that need the values.
    if (indicador.isNull())
        return RecusaOrigem{campo("Indicador Importação") + " deve ser preenchido!", "INDICADOR_EXPORTACAO"};
    if (uf.isNull())
        return RecusaOrigem{campo("UF  Origem Produtor/Importador") + " deve ser preenchido!", "UF_ORIGEM_PRODUTOR"};
    if (percentual.isNull())
        return RecusaOrigem{Percentual + " deve ser preenchido!", "PERCENTUAL_ORIGEM_UF"};
    const db::Decimal valor = percentual.asDecimal();
    if (valor <= db::Decimal())
        return RecusaOrigem{Percentual + " deve ser maior que zero!", "PERCENTUAL_ORIGEM_UF"};
    if (valor > Limite)
        return RecusaOrigem{Percentual + " deve ser menor ou igual a 100!", "PERCENTUAL_ORIGEM_UF"};
    const db::Value& id = origem.fieldByName("ID_PRODUTO_ORIGEM_COMBUSTIVEL").value();
    const db::Value& produto = origem.fieldByName("SEQUENCIAL_PRODUTO").value();
    // With 66.67 in the other rows, 33.33 gives exactly 100 and passes, while 33.34 gives 100.01
    // and is refused. The stored version of this row is left out of the query, so its old
    // percentage is not added to the new one.
    if (valor.roundedTo(2) + dados_.LimitePercentualOrigem(id, produto) > Limite)
        return RecusaOrigem{"Atenção! A soma total dos itens não pode ultrapassar 100%."};
    if (dados_.CombustivelTributacaoMonofasicaOrigemUF(id, produto, uf.value()))
        return RecusaOrigem{"Atenção! Já existe uma \"UF de Origem do Produtor/Importador\"[ " + uf.asString() +
                            " ] associada ao produto selecionado!"};
    return std::nullopt;
}

std::optional<std::string> RegrasOrigemCombustivel::checaSoma(const db::Value& sequencialProduto, bool possuiLinhas)
{
    // A product without origin rows is accepted here; its sum of 0 would otherwise fall below the
    // minimum and be refused.
    if (!possuiLinhas)
        return std::nullopt;
    // Key 0 leaves out no row as long as no stored row has that key, so this is the full total.
    const db::Decimal total = dados_.LimitePercentualOrigem(db::Value(0), sequencialProduto);
    if (total > Limite)
        return "Atenção! A soma total dos percentuais dos itens da \"Origem do Combustível\" não pode ultrapassar 100%.";
    if (total < Minimo)
        return "Atenção! A soma total dos percentuais dos itens da \"Origem do Combustível\" deve ser igual a 100%.";
    return std::nullopt;
}

} // namespace orbelan::products
