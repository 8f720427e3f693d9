#pragma once

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// Recomputes the technical sheet's revision number of the product on the
// server; the block commits the shared connection.
void recalculaRevisaoFichaTecnica(db::Database& database, double sequencialProduto);

} // namespace orbelan::products
