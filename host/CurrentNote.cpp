#include "host/CurrentNote.h"

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

namespace orbelan::host {

CurrentNote::CurrentNote(PGconn* connection, double key)
{
    setObjectName(QStringLiteral("F_NotaEntrada"));
    const std::string keyText = std::to_string(key);
    const char* values[] = {keyText.c_str()};
    std::unique_ptr<PGresult, void (*)(PGresult*)> result(
        PQexecParams(connection,
                     "SELECT codigo_cliente, sequencial_transportadora FROM zorpa_mat.nota_entrada"
                     " WHERE sequencial_nota_entrada = $1",
                     1, nullptr, values, nullptr, nullptr, 0),
        PQclear);
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(std::string("Cannot read the entry note: ") + PQerrorMessage(connection));
    if (PQntuples(result.get()) == 0)
        return;
    // An empty value reads as 0.
    client_ = std::atof(PQgetvalue(result.get(), 0, 0));
    carrier_ = std::atof(PQgetvalue(result.get(), 0, 1));
}

} // namespace orbelan::host
