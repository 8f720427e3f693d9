#pragma once

#include "platform/db/Database.h"
#include "tests/support/HttpsTestServer.h"
#include "tests/support/TestDatabase.h"
#include "webhooks/Conexao.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace orbelan::webhooks::testing {

struct LogRow {
    double id = 0;
    std::string identificador;
    std::string chave;
    std::string situacao;
    std::string jsonEnvio;
    std::string jsonRetorno;
    std::string mensagemRetorno;
    int resolveIntegracao = -1;
    std::optional<double> idResolveIntegracao;
};

// A fresh database with the endpoint "OrbelanWebhooks" configured at a local
// HTTPS server (address stored with a trailing "/"), its resources "Produtos"
// (path "produtos") and "Familia" (path "familias"), product 471 (sequential
// 9001) of family 12, and Data_Base attached to a host connection.
class WebhookFixture : public ::testing::Test {
protected:
    WebhookFixture();
    ~WebhookFixture() override;

    // Committed rows as seen from a connection of their own; NULL reads "".
    std::vector<std::vector<std::string>> rows(const std::string& sql) const;
    std::vector<LogRow> logRows() const;
    void setApiUrl(const std::optional<std::string>& url) const;

    orbelan::testing::TestDatabase database;
    orbelan::testing::HttpsTestServer server;
    ConexaoSettings settings;
    PGconn* host = nullptr;
    db::Database dataBase{"Data_Base"};
};

} // namespace orbelan::webhooks::testing
