#pragma once

#include "platform/db/Value.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace orbelan::db {
class Database;
class Query;
}

namespace orbelan::technical_sheet {

using Parametros = std::initializer_list<std::pair<const char*, db::Value>>;

// Opens `sql` with `parametros` on `query` (which keeps the rows).
void abre(db::Query& query, const std::vector<std::string>& sql, Parametros parametros);
// The first column of the first row; null when there is none.
db::Value primeiroValor(db::Database& database, const std::vector<std::string>& sql, Parametros parametros);
// Runs a statement that returns no rows; returns the rows it changed.
long executa(db::Database& database, const std::vector<std::string>& sql, Parametros parametros);
// A key as program text for a lookup statement: digits only.
std::string textoChave(double chave);

} // namespace orbelan::technical_sheet
