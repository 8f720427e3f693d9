/*
 * Runs a server block with the product key bound as a parameter; its COMMIT also makes permanent
 * whatever the caller left pending on that connection.
 */
#include "products/shared/RevisaoFichaTecnica.h"

#include "platform/db/Query.h"

namespace orbelan::products {

void recalculaRevisaoFichaTecnica(db::Database& database, double sequencialProduto)
{
    db::Query revisao(database);
    revisao.sql().assign({"BEGIN ZORPA_VEN.PKG_PRODUTO.ATUALIZA_NUMERO_REVISAO_FT(:SEQUENCIAL_PRODUTO); COMMIT; END;"});
    revisao.paramByName("SEQUENCIAL_PRODUTO").setFloat(sequencialProduto);
    revisao.execute();
}

} // namespace orbelan::products
