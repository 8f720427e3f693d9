#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/http/HttpClient.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace orbelan::webhooks {

struct ConexaoSettings {
    // Time-outs and the extra CA file of the HTTP requests.
    http::ClientSettings http;
    // Password of "SET ROLE ZORPA_USER IDENTIFIED BY"; never logged.
    std::string rolePassword;

    // From the library's configuration file: [webhooks] connect_timeout and
    // timeout (seconds), ca_file; the role password is the shared data
    // module's (frame::RolePassword).
    static ConexaoSettings fromConfiguration();
};

// Opens a query of a few rows and reads them all: a query closed before its
// end is cancelled on the server, which costs a connection of its own.
void openWhole(db::Query& query);

// What the clerk reads of an HTTP error reply that RequestJson answered with
// (`reply`, logged with `status`): the status and a reason, the reply's own
// message when it has one, never its markup.
std::string errorReplyText(int status, const std::string& reply);

// The client of the outside integrations, one per change notice: a second
// connection that commits every write at once, the HTTP request and the
// integration log. Configuration lookups (the API row too) run on
// Data_Base, inside the caller's transaction; the log's sequence on the
// second connection.
class TConexao {
public:
    // Opens the second connection with the parameters of Data_Base.
    explicit TConexao(ConexaoSettings settings = ConexaoSettings::fromConfiguration());
    TConexao(const TConexao&) = delete;
    TConexao& operator=(const TConexao&) = delete;

    // Read through Data_Base: needs no second connection.
    static bool RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso);
    std::string RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso);
    std::string RetornaNomeRecurso(const std::string& ANomeApi, const std::string& ANomeServico);
    static std::string RetornaOperacao(const std::string& AOperacao);
    static int RetornaCodigoOperacao(const std::string& AOperacao);
    // The error object; its errorCode is "404" whatever the cause.
    static nlohmann::ordered_json RetornaJsonErro(const std::string& AMensagem);
    double RetornaSequencial(const std::string& ANomeSequence);

    // Sends AJson to the API's address + "/" + AServico and judges the reply
    // ("OK", the reply text or an error text); AStatusCode receives the HTTP
    // status or the error code that was logged.
    std::string RequestJson(const std::string& ANomeApi, const std::string& AOperacao, const std::string& AServico,
                            const std::string& Aid_integracao, const nlohmann::ordered_json& AJson, int& AStatusCode,
                            const std::string& AMetodoLog, const std::string& AJsonRetorno);
    // One log row; its key, none without a resource row.
    std::optional<double> GravaLogIntegracao(const std::string& AServico, int AOperacao, int AStatusCode,
                                             const std::string& AChave, const std::string& AEnvio,
                                             const std::string& ARetorno, const std::string& AIdentificador,
                                             const std::string& ANomeApi, const std::string& AMensagem);

    db::Database& conexao() { return Conexao; }

    // The log row of a notice the endpoint acknowledged (its status "OK")
    // inside a save that was then undone.
    static constexpr std::string_view situacaoGravacaoDesfeita = "Integração Concluida, gravação desfeita";
    static void MarcaGravacaoDesfeita(const ConexaoSettings& settings, double idLog, const std::string& motivo);

private:
    // What a log row is written for: the reads of its resource, key and
    // older pending rows depend on nothing else.
    struct LogKey {
        std::string servico;
        std::string identificador;
        std::string chave;
        std::string nomeApi;
        bool operator==(const LogKey&) const = default;
    };
    // The reads of a log row done (TIntegracaoRecurso and TIntegracaoLog
    // open on them); found is false without a resource row.
    struct LogTarget {
        LogKey key;
        bool found = false;
        double recurso = 0;
        double novo = 0;
    };

    void DataModuleCreate();
    void ConexaoAfterConnect(db::Database& database);
    void TIntegracaoLogAfterPost(db::Query& query);
    void TIntegracaoRecursoAfterPost(db::Query& query);
    void vigiaGravacao(double idLog);
    // Steps 2 to 8 of a request; the reply kept when it is not the expected JSON.
    std::string send(const std::string& ANomeApi, int metodo, const std::string& AServico,
                     const std::string& Aid_integracao, const std::string& envio, int& AStatusCode, int metodoLog,
                     const std::string& AJsonRetorno, std::string& foraDoPadrao);
    http::Reply sendReadingLog(const http::Request& request, const LogKey& key);
    LogTarget readLogTarget(const LogKey& key);
    LogTarget logTarget(const LogKey& key);
    void readApiRow(const std::string& ANomeApi, const std::string& AServico);
    std::string lookupOnDataBase(const std::string& sql, const std::string& nomeApi, const std::string& name,
                                 const std::string& value);

    ConexaoSettings settings_;
    http::Client client_;
    db::Database Conexao;
    // Read on Data_Base like the other configuration lookups: a fresh
    // server process pays its catalog reads on its first statement, which
    // on the second connection then runs while the request is on its way.
    db::Query TDadosAPI{"Data_Base"};
    db::Query TIntegracaoRecurso{Conexao};
    db::Query TIntegracaoLog{Conexao};
    db::UpdateSql updateRecurso_;
    db::UpdateSql updateLog_;
    std::map<std::pair<std::string, std::string>, std::string> nomesRecurso_; // (API, service) -> resource
    // Read while the request was on its way, for the request's log row.
    std::optional<LogTarget> readAhead_;
};

} // namespace orbelan::webhooks
