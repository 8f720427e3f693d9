/*
 * Sends a JSON document to a configured HTTP API and records each logged attempt as a row of
 * integracao_log. A request reads the API's row, goes out on a second thread while the log row's
 * reads run on the calling one, and then has its reply logged before it is judged. Configuration
 * is read from the shared Data_Base connection, whereas the log has a connection of its own, so
 * its rows do not hang on the caller's transaction. If that transaction is undone after the
 * endpoint said OK, the row is marked afterwards. The datasets and the read-ahead are state shared
 * between steps, so one object handles one request at a time.
 */
#include "webhooks/Conexao.h"

#include "frame/GlobalRoutines.h"
#include "frame/LibrarySettings.h"
#include "frame/U_Datamodule_Library.h"
#include "platform/messages/UserError.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <chrono>
#include <future>
#include <stdexcept>

namespace orbelan::webhooks {

namespace {

using nlohmann::ordered_json;

// The connection is found by this name and belongs to the rest of the program, which may have a
// transaction open on it while a notice is sent.
constexpr const char* sharedDatabase = "Data_Base";
constexpr const char* sequenceName = "zorpa_mat.sq_integracao_log";
// Raised both for a reply that lacks the two words altogether and for one that is refused without
// a message member.
constexpr const char* nonConformingReply = "Atenção Json fora do padrão esperado pelo Orbelan ERP! Campos esperados: "
                                           "status e message, por favor verifique!";
// This text both builds the substitute for an empty 403 reply and lets errorReplyText recognise it
// again, so the two must keep using the same constant.
constexpr const char* permissionDenied = "403 : Permissão negada";
constexpr UserText plainHttpRefused{
    "Atenção! O endereço da API %1 não usa https, e as credenciais não são enviadas sem criptografia. Corrija o "
    "endereço no cadastro da integração.",
    "¡Atención! La dirección de la API %1 no usa https, y las credenciales no se envían sin cifrado. Corrija la "
    "dirección en el registro de la integración.",
    "Attention! The address of the API %1 does not use https, and the credentials are not sent unencrypted. "
    "Correct the address in the integration's record."};

// The join of the configuration lookups on Data_Base, after the condition on
// the resource's name or service path.
constexpr const char* apiConditions = " and ir.id_integracao_api = ia.id_integracao_api"
                                      " and upper(ia.nome) like ('%'||upper(:nomeApi)||'%') and ia.url is not null";
// Shared by RetornaNomeRecurso and readApiRow, which fill the same cache and so must ask the same
// question.
constexpr const char* nomeRecursoSelect = "select ir.nome_recurso from zorpa_mat.integracao_recurso ir, "
                                          "zorpa_mat.integracao_api ia where upper(ir.stored_procedure) = "
                                          "upper(:NomeServico)";

// Ties together the forms of one operation: the letter callers pass, the code used between the
// methods here, the word written to the log and the name handed back to callers.
struct Operation {
    char letter;
    int code;
    const char* logWord;
    const char* name;
};

// The log words are part of identificador, by which older pending rows are found again. Changing a
// word would cut new rows off from the pending ones already stored.
constexpr Operation operations[] = {
    {'I', 0, "INCLUSÃO", "insert"},
    {'U', 1, "ALTERAÇÃO", "update"},
    {'G', 2, "CONSULTA", "update"},
    {'D', 3, "EXCLUSÃO", "delete"},
};
constexpr Operation otherOperation{'\0', 4, "PATCH", "update"};

// Looks at the first character alone and minds its case: "I" and "INSERT" both give code 0, while
// "i" or an empty text gives otherOperation with code 4.
const Operation& operationOf(const std::string& text)
{
    for (const auto& operation : operations)
        if (!text.empty() && text.front() == operation.letter)
            return operation;
    return otherOperation;
}

const Operation& operationByCode(int code)
{
    for (const auto& operation : operations)
        if (operation.code == code)
            return operation;
    return otherOperation;
}

// What a range of status codes means for the log: the row's situacao, the message left on the
// resource, and whether the row stays pending (resolveIntegracao 1) until a later one takes over
// from it.
struct Outcome {
    int lowest;
    int highest;
    const char* situacao;
    const char* resourceMessage;
    int resolveIntegracao;
};

// Both bounds are inclusive. A 204 is concluded and leaves nothing pending, while a 404 or a 503
// stays pending. The last entry is not an HTTP status: it arrives as the code of a transport
// error, which RequestJson stores in the same AStatusCode.
constexpr Outcome outcomes[] = {
    {200, 299, "Integração Concluida", "Integração OK", 0},
    {300, 414, "Integração Pendente (Cliente)", "Integração com pendências", 1},
    {500, 511, "Integração Pendente (Servidor)", "Integração com pendências", 1},
    {10061, 10061, "Conexão Recusada (Servidor não está online)", "Não Houve Integração", 1},
};
// A status outside the ranges still leaves the row pending, so an unknown result is not taken for
// a success.
constexpr Outcome unknownOutcome{0, 0, "ERRO DESCONHECIDO", "Integração com pendências", 1};

const Outcome& outcomeOf(int status)
{
    for (const auto& outcome : outcomes)
        if (status >= outcome.lowest && status <= outcome.highest)
            return outcome;
    return unknownOutcome;
}

// Goes through QString so that accented letters change case too, which a byte-wise toupper on
// UTF-8 would not manage.
std::string upper(const std::string& text)
{
    return QString::fromStdString(text).toUpper().toStdString();
}

std::string trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix)
{
    return QString::fromStdString(text).startsWith(QString::fromStdString(prefix), Qt::CaseInsensitive);
}

void replaceFirst(std::string& text, const std::string& from, const std::string& to)
{
    if (const size_t at = text.find(from); at != std::string::npos)
        text.replace(at, from.size(), to);
}

// What the user reads of an HTTP error reply that says nothing in the
// expected form, by its status.
struct StatusReason {
    int lowest;
    int highest;
    UserText reason;
};

// The first match wins, so the exact codes must stand before the range that contains them: 404
// finds its own text, while 418 falls through to the entry for 400 to 499. Moved to the front,
// that range would hide the exact entries for 4xx codes below it.
constexpr StatusReason statusReasons[] = {
    {300, 399,
     {"Redirecionamento para outro endereço, não seguido", "Redirección a otra dirección, no seguida",
      "Redirect to another address, not followed"}},
    {400, 400, {"Requisição inválida", "Solicitud inválida", "Bad request"}},
    {401, 401,
     {"Não autorizado: verifique o usuário e a senha da API",
      "No autorizado: verifique el usuario y la contraseña de la API",
      "Unauthorized: check the API's user name and password"}},
    // The system's own text: it stands as it is in every language.
    {403, 403, {"Permissão negada", "", ""}},
    {404, 404, {"Endereço não encontrado", "Dirección no encontrada", "Address not found"}},
    {405, 405, {"Método não permitido", "Método no permitido", "Method not allowed"}},
    {408, 408, {"Tempo da requisição esgotado", "Tiempo de la solicitud agotado", "Request timed out"}},
    {409, 409, {"Conflito", "Conflicto", "Conflict"}},
    {413, 413, {"Documento grande demais", "Documento demasiado grande", "Document too large"}},
    {415, 415, {"Tipo de conteúdo não aceito", "Tipo de contenido no aceptado", "Content type not accepted"}},
    {422, 422, {"Documento não processável", "Documento no procesable", "Document cannot be processed"}},
    {429, 429, {"Requisições demais", "Demasiadas solicitudes", "Too many requests"}},
    {400, 499,
     {"Requisição recusada pelo servidor", "Solicitud rechazada por el servidor", "Request refused by the server"}},
    {500, 500, {"Erro interno do servidor", "Error interno del servidor", "Internal server error"}},
    {502, 502, {"Resposta inválida do gateway", "Respuesta inválida del gateway", "Bad gateway"}},
    {503, 503, {"Serviço indisponível", "Servicio no disponible", "Service unavailable"}},
    {504, 504,
     {"Tempo de resposta do gateway esgotado", "Tiempo de respuesta del gateway agotado", "Gateway timed out"}},
    {500, 599, {"Erro do servidor", "Error del servidor", "Server error"}},
};
constexpr UserText unexpectedStatus{"Resposta HTTP inesperada", "Respuesta HTTP inesperada", "Unexpected HTTP reply"};

// The reply's own message when it is a JSON object with one, else the
// reason of its status; never the reply's markup.
std::string reasonOf(int status, const std::string& reply)
{
    // With exceptions turned off, a reply that is not JSON, such as an HTML page, gives a
    // discarded value. That value is no object, so the loop finds nothing and the status decides.
    const ordered_json json = ordered_json::parse(reply, nullptr, false);
    for (const char* member : {"message", "mensagem"}) {
        // The order of the tests matters: contains must come before the const operator[], which
        // may not be used with a missing key. A blank message is passed over, so that the next
        // member or the status can give a better text.
        if (json.is_object() && json.contains(member) && json[member].is_string() &&
            !trimmed(json[member].get<std::string>()).empty())
            return json[member].get<std::string>();
    }
    for (const auto& entry : statusReasons)
        if (status >= entry.lowest && status <= entry.highest)
            return localized(entry.reason);
    return localized(unexpectedStatus);
}

// Writes compact JSON in insertion order. Bytes that are not valid UTF-8 become the replacement
// character, where the default handler would throw and stop the request or its log entry.
std::string jsonText(const ordered_json& json)
{
    return json.dump(-1, ' ', false, ordered_json::error_handler_t::replace);
}

// The setting is in seconds and may have a fraction: 2.5 becomes 2500 milliseconds. A missing,
// non-numeric, zero or negative value gives the fallback.
std::chrono::milliseconds secondsSetting(const char* key, std::chrono::milliseconds fallback)
{
    bool ok = false;
    const double seconds = frame::LibrarySetting(QString::fromLatin1(key)).toDouble(&ok);
    return ok && seconds > 0 ? std::chrono::milliseconds(static_cast<long long>(seconds * 1000)) : fallback;
}

// The local clock to the second, as the log's date columns keep it.
db::DateTime nowToTheSecond()
{
    const db::DateTime now = db::DateTime::now();
    return db::DateTime(now.year(), now.month(), now.day(), now.hour(), now.minute(), now.second());
}

// A configuration lookup on Data_Base, ready to open.
void setUpLookup(db::Query& query, const std::string& sql, const std::string& nomeApi, const std::string& name,
                 const std::string& value)
{
    query.sql().setText(sql);
    query.paramByName("nomeApi").setText(nomeApi);
    query.paramByName(name).setText(value);
}

// The first row's value of an open lookup, `fallback` without one.
std::string firstValueOr(const db::Query& query, const std::string& fallback)
{
    // A row whose value is empty counts like no row at all, so callers get the fallback in both
    // cases.
    const std::string value = query.isEmpty() ? std::string() : query.field(0).asString();
    return value.empty() ? fallback : value;
}

} // namespace

// Builds "<status> : <reason>" for the user from what RequestJson returned.
std::string errorReplyText(int status, const std::string& reply)
{
    // The 403 object stands for a reply without a text of its own.
    const bool permissionObject = reply == jsonText(TConexao::RetornaJsonErro(permissionDenied));
    return std::to_string(status) + " : " + reasonOf(status, permissionObject ? std::string() : reply);
}

// Reads the full result at once, so that later steps work on rows already fetched instead of going
// back to the server for more.
void openWhole(db::Query& query)
{
    query.open();
    query.fetchAll();
}

// The timeouts that ConexaoSettings starts with serve as their own fallback, so a missing or
// unusable setting leaves them unchanged.
ConexaoSettings ConexaoSettings::fromConfiguration()
{
    ConexaoSettings settings;
    settings.rolePassword = frame::RolePassword().toStdString();
    settings.http.connectTimeout = secondsSetting("webhooks/connect_timeout", settings.http.connectTimeout);
    settings.http.requestTimeout = secondsSetting("webhooks/timeout", settings.http.requestTimeout);
    settings.http.caFile = frame::TrustedCaFile();
    return settings;
}

// The client is built from settings_ because the parameter has been moved from by then, so the
// class must declare settings_ before client_. The event handlers set below capture this: the
// object must stay at its address for as long as its datasets can post.
TConexao::TConexao(ConexaoSettings settings)
    : settings_(std::move(settings))
    , client_(settings_.http)
{
    TDadosAPI.setObjectName("TDadosAPI");
    // One trailing slash is cut from the address, because send joins address and service with a
    // slash of its own: "api/" and "api" both lead to "api/service". The name is compared in upper
    // case on the column side only, so readApiRow must pass it in upper case.
    TDadosAPI.sql().setText(
        "SELECT api.id_integracao_api, api.nome, CASE WHEN substr(api.url, length(api.url), 1) = '/' THEN "
        "substr(api.url, 1, length(api.url) - 1) ELSE api.url END url, trim(api.usuario) usuario, trim(api.senha) senha "
        "FROM zorpa_mat.integracao_api api WHERE UPPER(nome) = :nome_api");

    TIntegracaoRecurso.setObjectName("TIntegracaoRecurso");
    // The service matches as a part of stored_procedure, which several rows could satisfy. The
    // rownum limit keeps at most one, so the edit in GravaLogIntegracao has a single row to act
    // on.
    TIntegracaoRecurso.sql().setText(
        "select r.id_integracao_recurso, r.id_integracao_api, r.nome_recurso, r.stored_procedure, r.frequencia, "
        "r.id_job, r.ponteiro_integracao, r.ultima_mensagem, r.resolve_automatico\n"
        "from zorpa_mat.integracao_recurso r\n"
        "where upper(r.nome_recurso) = upper( :nome_recurso ) and upper(r.stored_procedure) like "
        "('%'||upper(:stored_procedure)||'%') and rownum <= 1");
    // Only the two progress columns are written. The OLD_ parameter addresses the row by its key,
    // and the rest of the configuration stays as it is.
    updateRecurso_.modifySql().setText(
        "UPDATE zorpa_mat.integracao_recurso SET ponteiro_integracao = :ponteiro_integracao, "
        "ultima_mensagem = :ultima_mensagem WHERE id_integracao_recurso = :OLD_id_integracao_recurso");
    // With cached updates a post alone stays in memory. The afterPost handler passes it on to the
    // update object, so without that handler the change would not reach the table.
    TIntegracaoRecurso.setCachedUpdates(true);
    TIntegracaoRecurso.setUpdateObject(&updateRecurso_);
    TIntegracaoRecurso.events().afterPost = [this](db::Query& query) { TIntegracaoRecursoAfterPost(query); };

    TIntegracaoLog.setObjectName("TIntegracaoLog");
    // Selects the older rows that are still pending for the same resource, operation and key. The
    // new row's number is the upper bound, so it must be drawn from the sequence before this query
    // opens.
    TIntegracaoLog.sql().setText(
        "select il.id_integracao_log, il.id_integracao_recurso, il.timestamp_log, il.identificador, il.chave, "
        "il.situacao, il.json_envio, il.json_retorno, il.mensagem_retorno, il.resolve_integracao, "
        "il.id_resolve_integracao\n"
        "from zorpa_mat.integracao_log il\n"
        "where il.id_integracao_recurso = :id_integracao_recurso and il.id_integracao_log < :id_integracao_log and "
        "il.identificador = :identificador and il.resolve_integracao = 1 and il.chave = :chave");
    // An existing row changes only in the two columns that close it. Its documents and its
    // situacao remain as a record of that attempt.
    updateLog_.modifySql().setText(
        "UPDATE zorpa_mat.integracao_log SET id_resolve_integracao = :id_resolve_integracao, "
        "resolve_integracao = :resolve_integracao WHERE id_integracao_log = :OLD_id_integracao_log");
    updateLog_.insertSql().setText(
        "INSERT INTO zorpa_mat.integracao_log (id_integracao_log, id_integracao_recurso, timestamp_log, identificador, "
        "chave, situacao, json_envio, json_retorno, mensagem_retorno, resolve_integracao, id_resolve_integracao) "
        "VALUES (:id_integracao_log, :id_integracao_recurso, :timestamp_log, :identificador, :chave, :situacao, "
        ":json_envio, :json_retorno, :mensagem_retorno, :resolve_integracao, :id_resolve_integracao)");
    TIntegracaoLog.setCachedUpdates(true);
    TIntegracaoLog.setUpdateObject(&updateLog_);
    TIntegracaoLog.events().afterPost = [this](db::Query& query) { TIntegracaoLogAfterPost(query); };

    // Connects last, once the statements and handlers are in place.
    DataModuleCreate();
}

// Gives the log a connection of its own with the same server, user and company as Data_Base. A
// rollback there cannot take log rows with it, and a row can still be written when Data_Base is
// lost. Data_Base must already be registered under its name with these parameters.
void TConexao::DataModuleCreate()
{
    const db::Database& database1 = db::Database::named(sharedDatabase);
    for (const char* name : {"SERVER NAME", "USER NAME", "PASSWORD", "DEFAULT COMPANY"})
        Conexao.setParamValue(name, database1.paramValue(name));
    // Must be set before open, since the role is granted from this event. Set later, the first
    // statements would run without the role.
    Conexao.afterConnect = [this](db::Database& database) { ConexaoAfterConnect(database); };
    Conexao.open();
}

void TConexao::ConexaoAfterConnect(db::Database& database)
{
    database.execute(frame::SetRoleStatement(settings_.rolePassword));
}

// Runs after each post, so the closing of an older row and the insert of the new one are applied
// one by one, in the order GravaLogIntegracao posts them.
void TConexao::TIntegracaoLogAfterPost(db::Query& query)
{
    query.applyUpdates();
    query.commitUpdates();
}

void TConexao::TIntegracaoRecursoAfterPost(db::Query& query)
{
    query.applyUpdates();
    query.commitUpdates();
}

// Without a row, or with an empty value, the answer is the looked-up value itself. A service that
// is not configured is therefore used under the name the caller gave.
std::string TConexao::lookupOnDataBase(const std::string& sql, const std::string& nomeApi, const std::string& name,
                                       const std::string& value)
{
    db::Query query(sharedDatabase);
    setUpLookup(query, sql, nomeApi, name, value);
    openWhole(query);
    return firstValueOr(query, value);
}

bool TConexao::RecursoHabilitado(const std::string& ANomeApi, const std::string& ANomeRecurso)
{
    // The same test as the library's global routine.
    return frame::RecursoIntegracaoHabilitado(QString::fromStdString(ANomeApi), QString::fromStdString(ANomeRecurso));
}

std::string TConexao::RetornaNomeServico(const std::string& ANomeApi, const std::string& ANomeRecurso)
{
    return lookupOnDataBase(
        std::string("select ir.stored_procedure from zorpa_mat.integracao_recurso ir, zorpa_mat.integracao_api ia "
                    "where upper(ir.nome_recurso) = upper(:NomeRecurso)") +
            apiConditions,
        ANomeApi, "NomeRecurso", ANomeRecurso);
}

// Each pair of API and service is looked up once per object. The key is the exact text, case
// included, and a fallback is remembered too, so a change in the configuration is seen only by a
// new TConexao.
std::string TConexao::RetornaNomeRecurso(const std::string& ANomeApi, const std::string& ANomeServico)
{
    const auto chave = std::make_pair(ANomeApi, ANomeServico);
    if (const auto lido = nomesRecurso_.find(chave); lido != nomesRecurso_.end())
        return lido->second;
    return nomesRecurso_[chave] =
               lookupOnDataBase(std::string(nomeRecursoSelect) + apiConditions, ANomeApi, "NomeServico", ANomeServico);
}

// Step 2's read of the API row, together with the resource name of the
// service when it is not known yet (both on Data_Base, one round trip): the
// log row needs nothing of Data_Base once the request has gone out, when
// that connection may be gone.
void TConexao::readApiRow(const std::string& ANomeApi, const std::string& AServico)
{
    // Closed first so that the new parameter takes effect and the row is read afresh. Address and
    // credentials are thus current for each request, unlike the cached resource name.
    TDadosAPI.close();
    TDadosAPI.paramByName("nome_api").setText(upper(ANomeApi));
    const auto chave = std::make_pair(ANomeApi, AServico);
    if (nomesRecurso_.contains(chave)) {
        openWhole(TDadosAPI);
        return;
    }
    db::Query recurso(sharedDatabase);
    setUpLookup(recurso, std::string(nomeRecursoSelect) + apiConditions, ANomeApi, "NomeServico", AServico);
    db::Query::openTogether({&TDadosAPI, &recurso});
    // Stored even when it is only the fallback, so that readLogTarget finds an entry and need not
    // query Data_Base later.
    nomesRecurso_[chave] = firstValueOr(recurso, AServico);
}

std::string TConexao::RetornaOperacao(const std::string& AOperacao)
{
    return operationOf(AOperacao).name;
}

int TConexao::RetornaCodigoOperacao(const std::string& AOperacao)
{
    return operationOf(AOperacao).code;
}

// The errorCode is the fixed text "404", whatever status is logged beside it. The member order
// matters as well, because errorReplyText compares the serialized text.
ordered_json TConexao::RetornaJsonErro(const std::string& AMensagem)
{
    ordered_json erro = ordered_json::object();
    erro["errorCode"] = "404";
    erro["status"] = "Erro";
    erro["message"] = AMensagem;
    return erro;
}

// The number comes back as a double, which holds whole numbers exactly up to 2 to the power of 53.
double TConexao::RetornaSequencial(const std::string& ANomeSequence)
{
    const std::string name = trimmed(ANomeSequence);
    try {
        // On the log's own connection: a notice that went out can always be
        // logged, even when Data_Base has lost its connection meanwhile.
        db::Query query(Conexao);
        // The name becomes part of the statement because a sequence name, being an identifier,
        // cannot be bound as a parameter.
        query.sql().setText("SELECT " + name + ".NEXTVAL SEQUENCIAL FROM DUAL");
        openWhole(query);
        return query.fieldByName("SEQUENCIAL").asFloat();
    } catch (const std::exception&) {
        throw std::runtime_error("Sequence " + name + " não existe!");
    }
}

// Runs send and turns its failures into log rows. An HTTP error status is logged and returned as
// text, with the status in AStatusCode; other failures are logged and raised again. AOperacao
// chooses the request that goes out, AMetodoLog only the word in the log, so the two may differ.
std::string TConexao::RequestJson(const std::string& ANomeApi, const std::string& AOperacao,
                                  const std::string& AServico, const std::string& Aid_integracao,
                                  const ordered_json& AJson, int& AStatusCode, const std::string& AMetodoLog,
                                  const std::string& AJsonRetorno)
{
    const std::string envio = jsonText(AJson);
    const int metodo = RetornaCodigoOperacao(AOperacao);
    const int metodoLog = RetornaCodigoOperacao(AMetodoLog);
    // Filled by send when a reply does not have the expected form, so that the handler below can
    // log the reply itself and not just the error about it.
    std::string foraDoPadrao;
    try {
        return send(ANomeApi, metodo, AServico, Aid_integracao, envio, AStatusCode, metodoLog, AJsonRetorno,
                    foraDoPadrao);
    } catch (const http::StatusError& erro) {
        // The endpoint answered with an error status: its text as it came is
        // logged and answered, not raised.
        AStatusCode = static_cast<int>(erro.status());
        // A blank 403 reply gets the permission object, so that both the log and the caller have a
        // text to show. Other replies pass unchanged, even empty ones.
        const QString texto = erro.reply().text;
        const std::string resultado = AStatusCode == 403 && texto.trimmed().isEmpty()
                                          ? jsonText(RetornaJsonErro(permissionDenied))
                                          : texto.toStdString();
        GravaLogIntegracao(AServico, metodoLog, AStatusCode, Aid_integracao, envio, resultado, "", ANomeApi, "");
        return resultado;
    } catch (const std::exception& erro) {
        const auto* transporte = dynamic_cast<const http::TransportError*>(&erro);
        // A transport error with a code of its own keeps it, so that a refused connection reaches
        // its entry in outcomes. Everything else is recorded as 404, which also replaces a status
        // that send had already stored.
        AStatusCode = transporte && transporte->code() != 0 ? transporte->code() : 404;
        const std::string mensagem = erro.what();
        // A reply out of form is logged raw as json_retorno, with the error text as its message.
        // Otherwise the error is wrapped in a JSON object, and the empty message makes
        // GravaLogIntegracao use that object for both columns.
        const std::string resultado = foraDoPadrao.empty() ? jsonText(RetornaJsonErro(mensagem)) : foraDoPadrao;
        GravaLogIntegracao(AServico, metodoLog, AStatusCode, Aid_integracao, envio, resultado, "", ANomeApi,
                           foraDoPadrao.empty() ? std::string() : mensagem);
        // Rethrows the same exception object, so callers can still tell a UserError from a
        // transport error.
        throw;
    }
}

// Carries out one request from the API's row to the judged reply. Exceptions thrown here are
// logged by RequestJson, so this method writes only the row for a reply that came back in the
// expected form.
std::string TConexao::send(const std::string& ANomeApi, int metodo, const std::string& AServico,
                           const std::string& Aid_integracao, const std::string& envio, int& AStatusCode,
                           int metodoLog, const std::string& AJsonRetorno, std::string& foraDoPadrao)
{
    readApiRow(ANomeApi, AServico);
    // Without an address nothing is sent or logged, and AStatusCode keeps the caller's value. The
    // caller gets an error object instead of an exception.
    if (TDadosAPI.isEmpty() || TDadosAPI.fieldByName("url").isNull())
        return jsonText(RetornaJsonErro("URL API não informado."));
    const std::string url = TDadosAPI.fieldByName("url").asString();
    // Basic credentials go over TLS only.
    if (!startsWithIgnoringCase(url, "https://"))
        throw UserError(plainHttpRefused, {ANomeApi},
                        "The API's address " + http::withoutCredentials(url) + " is not https");

    std::string resposta;
    if (metodo == 0 || metodo == 1 || metodo == 3) {
        http::Request request;
        // Code 0 goes out as POST, 1 as PUT and 3 as DELETE, all with the document as the body.
        request.method = metodo == 0 ? http::Method::Post : metodo == 1 ? http::Method::Put : http::Method::Delete;
        request.url = url + "/" + AServico;
        request.headers = {"Content-Type: application/json", "Content-Encoding: UTF-8",
                           "Accept: text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8",
                           "User-Agent: Mozilla/3.0 (compatible; Indy Library)"};
        request.body = envio;
        request.user = TDadosAPI.fieldByName("usuario").asString();
        request.password = TDadosAPI.fieldByName("senha").asString();
        // Must equal the key that GravaLogIntegracao builds for an empty AIdentificador. If the
        // two differed, the rows read ahead would be dropped and read again.
        const LogKey logKey{AServico, operationByCode(metodoLog).logWord, Aid_integracao, ANomeApi};
        const http::Reply reply = sendReadingLog(request, logKey);
        AStatusCode = static_cast<int>(reply.status);
        resposta = reply.text.toStdString();
    }
    // Some endpoints name the member "mensagem". Renaming its first occurrence lets the checks
    // below look for "message" alone: {"status":"OK","mensagem":"x"} is logged and returned as
    // {"status":"OK","message":"x"}.
    replaceFirst(resposta, "\"mensagem\"", "\"message\"");
    // A plain search for the two words, not a test of the JSON structure. A text that merely
    // contains them gets through here, is logged, and is parsed only afterwards.
    if (resposta.find("status") == std::string::npos || resposta.find("message") == std::string::npos) {
        foraDoPadrao = resposta;
        throw std::runtime_error(nonConformingReply);
    }

    // Logged before it is judged: a refusal leaves this row with the reply's
    // status and then the row of the error it raises.
    const std::optional<double> log =
        GravaLogIntegracao(AServico, metodoLog, AStatusCode, Aid_integracao, envio, resposta, "", ANomeApi, "");
    const ordered_json json = ordered_json::parse(resposta, nullptr, false);
    const bool temStatus = json.is_object() && json.contains("status");
    // Only the exact string "OK" confirms. The type is tested first because get<std::string>
    // throws on a number or another type.
    const bool confirmado = temStatus && json["status"].is_string() && json["status"].get<std::string>() == "OK";
    // Without a log row, as when the resource is not configured, there is nothing to mark later
    // and so nothing to watch.
    if (confirmado && log)
        vigiaGravacao(*log);
    // Any value other than "N" asks for the reply as it is: a refusal is then returned to the
    // caller and not raised.
    if (AJsonRetorno != "N")
        return resposta;
    // An object without a status member is not refused here, and its text is returned at the end.
    // A reply {"status":"Erro","message":"x"} with HTTP 200 raises "x", which leaves one row with
    // 200 and then one with 404.
    if (!json.is_object() || (temStatus && !confirmado)) {
        const auto message = json.is_object() ? json.find("message") : json.end();
        if (message == json.end()) {
            foraDoPadrao = resposta;
            throw std::runtime_error(nonConformingReply);
        }
        // A message that is an object or a list is raised as its JSON text, so the details are
        // kept.
        throw std::runtime_error(message->is_string() ? message->get<std::string>() : jsonText(*message));
    }
    return confirmado ? "OK" : resposta;
}

// The request goes out on a thread of its own while the reads of its log
// row run here: the wait for the reply and the new server process's first
// reads overlap. Reads that fail are done again when the row is written.
http::Reply TConexao::sendReadingLog(const http::Request& request, const LogKey& key)
{
    // The task holds request by reference, which is valid because this method does not leave
    // before the task ends: get waits for it, and so does the destructor of a future made by
    // std::async. The thread uses only client_, while the datasets stay on the calling thread.
    std::future<http::Reply> reply = std::async(std::launch::async, [this, &request] { return client_.send(request); });
    try {
        readAhead_ = readLogTarget(key);
    } catch (const std::exception&) {
        readAhead_.reset();
    }
    // An exception from the sending thread comes out here and travels on to RequestJson. The
    // read-ahead remains in place, so the row for that error can still use it.
    return reply.get();
}

// Hands out the read-ahead once at most. A second row for the same request, such as the one after
// a refusal, must draw a new number, since reusing the first would repeat the log's key.
TConexao::LogTarget TConexao::logTarget(const LogKey& key)
{
    std::optional<LogTarget> read = std::move(readAhead_);
    // A moved-from optional still counts as holding a value, so it has to be emptied explicitly.
    readAhead_.reset();
    // A read-ahead for another key is discarded. Its sequence number is then never used, which
    // leaves a gap in the numbering.
    return read && read->key == key ? std::move(*read) : readLogTarget(key);
}

// Steps 3 to 5 up to the reads: the resource, the new row's key, the older
// pending rows.
TConexao::LogTarget TConexao::readLogTarget(const LogKey& key)
{
    LogTarget target{key};
    TIntegracaoRecurso.close();
    // After readApiRow the name comes from the cache, so this step does not need Data_Base.
    TIntegracaoRecurso.paramByName("nome_recurso").setText(RetornaNomeRecurso(key.nomeApi, key.servico));
    TIntegracaoRecurso.paramByName("stored_procedure").setText(upper(key.servico));
    openWhole(TIntegracaoRecurso);
    // Returns with found still unset and before a sequence number is drawn, so an unknown resource
    // uses up none.
    if (TIntegracaoRecurso.isEmpty())
        return target;
    target.found = true;
    target.recurso = TIntegracaoRecurso.fieldByName("id_integracao_recurso").asFloat();
    target.novo = RetornaSequencial(sequenceName);

    TIntegracaoLog.close();
    TIntegracaoLog.paramByName("id_integracao_recurso").setFloat(target.recurso);
    TIntegracaoLog.paramByName("id_integracao_log").setFloat(target.novo);
    TIntegracaoLog.paramByName("identificador").setText(key.identificador);
    TIntegracaoLog.paramByName("chave").setText(key.chave);
    openWhole(TIntegracaoLog);
    return target;
}

// Closes the older pending rows, inserts the new one and, if there was nothing to close, updates
// the resource. Returns the new row's number, or nothing when no resource matches, in which case
// no row is written.
std::optional<double> TConexao::GravaLogIntegracao(const std::string& AServico, int AOperacao, int AStatusCode,
                                                   const std::string& AChave, const std::string& AEnvio,
                                                   const std::string& ARetorno, const std::string& AIdentificador,
                                                   const std::string& ANomeApi, const std::string& AMensagem)
{
    const std::string palavra = operationByCode(AOperacao).logWord;
    // The operation word stands alone when no identifier is given, as in "INCLUSÃO". Otherwise it
    // follows the identifier after a space.
    const std::string identificador = AIdentificador.empty() ? palavra : AIdentificador + " " + palavra;
    const Outcome& outcome = outcomeOf(AStatusCode);

    const LogTarget target = logTarget({AServico, identificador, AChave, ANomeApi});
    if (!target.found)
        return std::nullopt;
    const double recurso = target.recurso;
    const double novo = target.novo;
    bool resolveu = false;
    // The pending mark moves to the newest attempt, even if that one failed too. With row 10
    // pending and row 12 arriving with status 500, row 10 gets resolve_integracao 0 and points to
    // 12, while row 12 carries the 1. The new row is appended after this loop, which would
    // otherwise walk over it as well.
    for (TIntegracaoLog.first(); !TIntegracaoLog.eof(); TIntegracaoLog.next()) {
        TIntegracaoLog.edit();
        TIntegracaoLog.fieldByName("id_resolve_integracao").setFloat(novo);
        TIntegracaoLog.fieldByName("resolve_integracao").setInteger(0);
        TIntegracaoLog.post();
        resolveu = true;
    }

    // Taken once, so the log row and the resource's ponteiro_integracao hold the same moment.
    const db::DateTime agora = nowToTheSecond();
    TIntegracaoLog.append();
    TIntegracaoLog.fieldByName("id_integracao_log").setFloat(novo);
    TIntegracaoLog.fieldByName("id_integracao_recurso").setFloat(recurso);
    TIntegracaoLog.fieldByName("timestamp_log").setDateTime(agora);
    TIntegracaoLog.fieldByName("identificador").setString(identificador);
    TIntegracaoLog.fieldByName("chave").setString(AChave);
    TIntegracaoLog.fieldByName("situacao").setString(outcome.situacao);
    TIntegracaoLog.fieldByName("json_envio").setString(AEnvio);
    TIntegracaoLog.fieldByName("json_retorno").setString(ARetorno);
    // Without a separate message the reply serves as the message too, so the column is filled for
    // ordinary replies.
    TIntegracaoLog.fieldByName("mensagem_retorno").setString(AMensagem.empty() ? ARetorno : AMensagem);
    TIntegracaoLog.fieldByName("resolve_integracao").setInteger(outcome.resolveIntegracao);
    TIntegracaoLog.post();

    // The resource's pointer and last message move only when no older pending row was closed by
    // this one.
    if (!resolveu) {
        TIntegracaoRecurso.edit();
        TIntegracaoRecurso.fieldByName("ponteiro_integracao").setDateTime(agora);
        TIntegracaoRecurso.fieldByName("ultima_mensagem").setString(outcome.resourceMessage);
        TIntegracaoRecurso.post();
    }
    return novo;
}

// A notice the endpoint acknowledged inside a save that is then undone (a
// failed commit, a rollback) is logged as such: the endpoint has the change
// and the database has not.
void TConexao::vigiaGravacao(double idLog)
{
    db::Database& dataBase = db::Database::named(sharedDatabase);
    if (!dataBase.inTransaction())
        return;
    // The callback may run after this object is gone. It therefore holds copies of the settings
    // and the row's number instead of this.
    dataBase.whenTransactionEnds([settings = settings_, idLog](bool gravou, const std::string& motivo) {
        if (!gravou)
            MarcaGravacaoDesfeita(settings, idLog, motivo);
    });
}

// Opens a new TConexao, because the one that sent the notice may no longer exist. The update runs
// on that object's own connection, apart from the transaction that has just been undone.
void TConexao::MarcaGravacaoDesfeita(const ConexaoSettings& settings, double idLog, const std::string& motivo)
{
    TConexao conexao(settings);
    db::Query query(conexao.Conexao);
    // The notice is appended to the stored message, so the endpoint's original answer can still be
    // read in front of it.
    query.sql().setText("UPDATE zorpa_mat.integracao_log SET situacao = :situacao, "
                        "mensagem_retorno = mensagem_retorno || :aviso WHERE id_integracao_log = :id_integracao_log");
    query.paramByName("situacao").setText(std::string(situacaoGravacaoDesfeita));
    query.paramByName("aviso").setText(" - A gravação foi desfeita depois do envio: " + motivo);
    query.paramByName("id_integracao_log").setFloat(idLog);
    query.execute();
}

} // namespace orbelan::webhooks
