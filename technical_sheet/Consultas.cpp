/*
 * Runs a statement given as lines of text with named parameters: abre leaves the rows on the
 * caller's query, while primeiroValor and executa use a query of their own that ends with the
 * call.
 */
#include "technical_sheet/Consultas.h"

#include "platform/db/Query.h"

#include <cmath>

namespace orbelan::technical_sheet {

namespace {

void prepara(db::Query& q, const std::vector<std::string>& sql, Parametros parametros)
{
    q.close();
    q.sql().assign(sql);
    for (const auto& [nome, valor] : parametros)
        q.paramByName(nome).setValue(valor);
}

} // namespace

void abre(db::Query& query, const std::vector<std::string>& sql, Parametros parametros)
{
    prepara(query, sql, parametros);
    query.open();
}

db::Value primeiroValor(db::Database& database, const std::vector<std::string>& sql, Parametros parametros)
{
    db::Query q(database);
    abre(q, sql, parametros);
    // A null result may mean no row or a null first column; callers cannot tell them apart.
    return q.eof() ? db::Value() : q.field(0).value();
}

long executa(db::Database& database, const std::vector<std::string>& sql, Parametros parametros)
{
    db::Query q(database);
    prepara(q, sql, parametros);
    q.execute();
    return q.rowsAffected();
}

std::string textoChave(double chave)
{
    // Rounds to the nearest whole number, so 1234.0 becomes "1234", with no decimal point or
    // exponent.
    return std::to_string(static_cast<long long>(std::llround(chave)));
}

} // namespace orbelan::technical_sheet
