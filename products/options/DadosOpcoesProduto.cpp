/*
 * Answers the option rules' questions about labels and compositions with small queries, each
 * taking one product or material key. `conta` returns a number and `existe` a yes or no; the
 * public methods only supply the SQL and the parameter. Each call opens its own query, so nothing
 * is cached between calls.
 */
#include "products/options/DadosOpcoesProduto.h"

#include "platform/db/Query.h"

namespace orbelan::products {

int DadosOpcoesProduto::conta(std::vector<std::string> sql, const char* parametro, const db::Value& valor)
{
    db::Query q(database_);
    q.sql().assign(std::move(sql));
    q.paramByName(parametro).setValue(valor);
    q.open();
    // A result with no row counts as 0.
    return q.isEmpty() ? 0 : q.field(0).asInteger();
}

bool DadosOpcoesProduto::existe(std::vector<std::string> sql, const char* parametro, const db::Value& valor)
{
    db::Query q(database_);
    q.sql().assign(std::move(sql));
    q.paramByName(parametro).setValue(valor);
    q.open();
    // Only the presence of a row matters; the selected value is not read.
    return !q.isEmpty();
}

bool DadosOpcoesProduto::possuiEtiquetaAtiva(const db::Value& sequencialProduto)
{
    return existe({" select 1 lote_entrada ", "   from ZORPA.v_posicao_etiqueta v ",
                   "  where v.SEQUENCIAL_PRODUTO = :sequencial_produto ", "    and v.EXPEDIDO = 0 ",
                   "    and v.CANCELADO = 0"},
                  "sequencial_produto", sequencialProduto);
}

int DadosOpcoesProduto::composicoes(const db::Value& sequencialProduto)
{
    // A composition is counted once even if the product is on both of its sides. The parameter
    // appears twice in the text but is set once, by name.
    return conta({"select count(*) from ZORPA_VEN.composicao c",
                  " where c.sequencial_produto = :sequencial_produto",
                  "    or c.sequencial_produto_filho = :sequencial_produto"},
                 "sequencial_produto", sequencialProduto);
}

int DadosOpcoesProduto::composicoesRendimento(const db::Value& sequencialProduto)
{
    return conta({"select count(*) from ZORPA_PCP.familia_composicao_produto f",
                  " where f.sequencial_produto = :sequencial_produto"},
                 "sequencial_produto", sequencialProduto);
}

bool DadosOpcoesProduto::possuiComposicaoMaterial(const db::Value& codigoMaterial)
{
    // The composition holds a product and not a material, so the material is reached through the
    // product table.
    return existe({"select 1 from ZORPA_VEN.composicao c, ZORPA_VEN.produto p",
                   " where c.sequencial_produto = p.sequencial_produto",
                   "   and p.codigo_material = :codigo_material"},
                  "codigo_material", codigoMaterial);
}

} // namespace orbelan::products
