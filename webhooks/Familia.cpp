/*
 * Builds the change notice of one family row: the constructor prepares the query once, and each
 * post hands it to sendNotice, which sets the key, opens it and sends the row.
 */
#include "webhooks/Familia.h"

#include "platform/db/Database.h"

#include <stdexcept>

namespace orbelan::webhooks {

namespace {
constexpr NoticeKind familia{"Familia", "Familia", "codigo_familia", "Familia não foi encontrada, Verifique.", nullptr};
}

TFamilia::TFamilia(ConexaoSettings settings)
    : settings_(std::move(settings))
{
    familia_.setObjectName("TFamilia");
    familia_.sql().setText(
        "SELECT f.codigo_familia \"codigo_familia\", f.nome \"descricao\"\n"
        "  FROM zorpa_mat.familia f\n"
        " WHERE f.codigo_familia = :codigo_familia");
    // Runs while openWhole opens the query, so a refusal by the handler is caught in sendNotice
    // and comes back as the answer's text instead of being raised.
    familia_.events().beforeOpen = [this](db::Query& query) { TFamiliaBeforeOpen(query); };
}

NoticeAnswer TFamilia::Post_Familia(const std::string& Aid_Familia, const std::string& AOperacao,
                                   const std::string& AJsonRetorno)
{
    return sendNotice(settings_, familia, familia_, Aid_Familia, AOperacao, AJsonRetorno);
}

void TFamilia::TFamiliaBeforeOpen(db::Query&)
{
    const db::Database* database1 = db::Database::find("Data_Base");
    if (!database1 || !database1->connected())
        throw std::runtime_error("Data Base Não Conectado");
}

} // namespace orbelan::webhooks
