/*
 * Prepares the database, settings and connections that the webhook tests share, and gives them
 * helpers to read results back. The constructor seeds the tables, then opens the host connection
 * and attaches the Data_Base object to it; the destructor undoes this in reverse. Queries in
 * rows() use a separate connection, so a test sees what has been committed, and logRows() turns
 * such text rows into typed ones.
 */
#include "tests/webhooks/WebhookFixture.h"

#include <memory>
#include <stdexcept>

namespace orbelan::webhooks::testing {

using namespace std::chrono_literals;

WebhookFixture::WebhookFixture()
{
    settings.http.caFile = orbelan::testing::HttpsTestServer::caFile();
    settings.http.connectTimeout = 5s;
    settings.http.requestTimeout = 10s;
    settings.rolePassword = "roleSecret7";
    database.exec(R"(
        INSERT INTO zorpa_mat.integracao_api (id_integracao_api, nome, url, usuario, senha)
          VALUES (1, 'OrbelanWebhooks', ')" + server.url() + R"(/', ' integrador ', ' s3nh@ ');
        INSERT INTO zorpa_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure)
          VALUES (1, 1, 'Produtos', 'produtos'), (2, 1, 'Familia', 'familias');
        INSERT INTO zorpa_mat.familia (codigo_familia, nome) VALUES (12, 'Suínos');
        INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_unidade_medida,
                                       codigo_almoxarifado, codigo_familia, codigo_grupo)
          VALUES (9001, 471, 'Pernil suíno "congelado"', 'KG', 3, 12, 5),
                 (9003, 473, 'Sem família', NULL, 3, NULL, 5);
        INSERT INTO zorpa_mat.material (codigo_material, nome, tipo_material, codigo_unidade_medida,
                                        codigo_almoxarifado, codigo_familia, codigo_grupo)
          VALUES (700, 'Sal grosso', 'M', 'KG', 2, 12, 5);
    )");
    host = database.connect();
    dataBase.attach(host);
    dataBase.setParams({"SERVER NAME=" + database.name(), "USER NAME=ORBUSER", "PASSWORD=host-password-3",
                        "DEFAULT COMPANY=1"});
}

WebhookFixture::~WebhookFixture()
{
    // Closed first because the object is attached to the host connection, which the fixture owns
    // and frees itself.
    dataBase.close();
    PQfinish(host);
}

std::vector<std::vector<std::string>> WebhookFixture::rows(const std::string& sql) const
{
    std::unique_ptr<PGconn, decltype(&PQfinish)> conn(database.connect(), &PQfinish);
    std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(conn.get(), sql.c_str()), &PQclear);
    // A statement that returns no result set, such as a plain UPDATE, also ends here; a SELECT
    // with zero rows passes and gives an empty vector. Both handles are released when this throws.
    if (PQresultStatus(result.get()) != PGRES_TUPLES_OK)
        throw std::runtime_error(sql + ": " + PQresultErrorMessage(result.get()));
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < PQntuples(result.get()); ++r) {
        auto& row = out.emplace_back();
        for (int c = 0; c < PQnfields(result.get()); ++c)
            row.emplace_back(PQgetvalue(result.get(), r, c));
    }
    return out;
}

std::vector<LogRow> WebhookFixture::logRows() const
{
    std::vector<LogRow> out;
    for (const auto& row : rows("SELECT id_integracao_log, identificador, chave, situacao, json_envio, json_retorno, "
                                "mensagem_retorno, resolve_integracao, id_resolve_integracao "
                                "FROM zorpa_mat.integracao_log ORDER BY id_integracao_log")) {
        // Columns are read by position, so the SELECT list and this order must change together.
        LogRow log{std::stod(row[0]), row[1], row[2], row[3], row[4], row[5], row[6], std::stoi(row[7]), {}};
        // A NULL arrives as an empty string, on which std::stod would throw, so the optional stays
        // unset.
        if (!row[8].empty())
            log.idResolveIntegracao = std::stod(row[8]);
        out.push_back(log);
    }
    return out;
}

void WebhookFixture::setApiUrl(const std::optional<std::string>& url) const
{
    // Without a WHERE clause this changes every endpoint row; the fixture seeds just one.
    database.exec("UPDATE zorpa_mat.integracao_api SET url = " + (url ? "'" + *url + "'" : std::string("NULL")));
}

} // namespace orbelan::webhooks::testing
