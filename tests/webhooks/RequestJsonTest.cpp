#include "tests/webhooks/WebhookFixture.h"

#include "platform/messages/UserText.h"
#include "webhooks/Produtos.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace orbelan::webhooks::testing {
namespace {

using orbelan::testing::HttpsTestServer;
using orbelan::testing::ScriptedReply;
using nlohmann::ordered_json;
using namespace std::chrono_literals;

const std::string nonConforming =
    "Atenção Json fora do padrão esperado pelo Orbelan ERP! Campos esperados: status e message, por favor verifique!";
const std::string plainHttpRefused =
    "Atenção! O endereço da API OrbelanWebhooks não usa https, e as credenciais não são enviadas sem criptografia. "
    "Corrija o endereço no cadastro da integração.";
const std::string okReply = R"({"status":"OK","message":"x"})";
// Stands for the error object of the raised message in a log expectation.
const std::string errorObject = "<error object>";

// The error object of `message`, written out by hand.
std::string erro(const std::string& message)
{
    return R"({"errorCode":"404","status":"Erro","message":)" + ordered_json(message).dump() + "}";
}

const std::string htmlUnauthorized = "<html>\r\n<head><title>401 Authorization Required</title></head>\r\n<body>\r\n"
                                     "<center><h1>401 Authorization Required</h1></center>\r\n</body>\r\n</html>\r\n";
const std::string htmlFound = "<html>\r\n<head><title>302 Found</title></head>\r\n<body>\r\n"
                              "<center><h1>302 Found</h1></center>\r\n</body>\r\n</html>\r\n";

const ordered_json document = ordered_json::parse(R"({"documento":"Produtos","operacao":"insert","id_integracao":471})");

enum class Target { Endpoint, ClosedPort, OtherHostCertificate, PlainHttp, NoUrl, NoResource };

struct ExpectedLog {
    std::string situacao;
    int resolve;
    std::string jsonRetorno;
    std::string mensagem;
};

struct OutcomeCase {
    const char* name;
    ScriptedReply reply;
    Target target;
    const char* operacao;
    std::optional<std::string> result;  // answer when nothing is raised
    std::optional<std::string> raised;  // message raised; "" any message
    int statusCode;
    std::vector<ExpectedLog> log;
    const char* method;  // received by the endpoint, nullptr: no request
    const char* identificador;
};

void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.name;
}

const ExpectedLog concluida{"Integração Concluida", 0, okReply, okReply};
const std::string refusedWithMessage = R"({"status":"ERRO","message":"recusado"})";
const std::string permissionObject = R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})";
const std::string endpointsMessage = R"({"status":"ERRO","mensagem":"codigo_grupo inválido"})";

const OutcomeCase outcomeCases[] = {
    {"OkReply", {200, okReply}, Target::Endpoint, "I", "OK", {}, 200, {concluida}, "POST", "INCLUSÃO"},
    // A refusal in the reply is logged as it came with its status, then as
    // the error it raises.
    {"StatusErroWithMessage", {200, refusedWithMessage}, Target::Endpoint, "I", {}, "recusado", 404,
     {{"Integração Concluida", 0, refusedWithMessage, refusedWithMessage},
      {"Integração Pendente (Cliente)", 1, erro("recusado"), erro("recusado")}},
     "POST", "INCLUSÃO"},
    {"StatusErroWithMensagem", {201, R"({"status":"ERRO","mensagem":"m"})"}, Target::Endpoint, "I", {}, "m", 404,
     {{"Integração Concluida", 0, R"({"status":"ERRO","message":"m"})", R"({"status":"ERRO","message":"m"})"},
      {"Integração Pendente (Cliente)", 1, erro("m"), erro("m")}},
     "POST", "INCLUSÃO"},
    {"HtmlBody", {200, "<html><body>status</body></html>", "text/html"}, Target::Endpoint, "I", {}, nonConforming, 404,
     {{"Integração Pendente (Cliente)", 1, "<html><body>status</body></html>", nonConforming}}, "POST", "INCLUSÃO"},
    {"StatusWithoutMessageMember", {200, R"({"status":"ERRO","x":"message"})"}, Target::Endpoint, "I", {},
     nonConforming, 404,
     {{"Integração Concluida", 0, R"({"status":"ERRO","x":"message"})", R"({"status":"ERRO","x":"message"})"},
      {"Integração Pendente (Cliente)", 1, R"({"status":"ERRO","x":"message"})", nonConforming}},
     "POST", "INCLUSÃO"},
    // An error status is answered and logged with the reply's text as it
    // came; a 403 without one with the error object.
    {"ForbiddenEmpty", {403, ""}, Target::Endpoint, "I", permissionObject, {}, 403,
     {{"Integração Pendente (Cliente)", 1, permissionObject, permissionObject}}, "POST", "INCLUSÃO"},
    {"ForbiddenBlank", {403, " \r\n\t", "text/plain"}, Target::Endpoint, "I", permissionObject, {}, 403,
     {{"Integração Pendente (Cliente)", 1, permissionObject, permissionObject}}, "POST", "INCLUSÃO"},
    {"ForbiddenPage", {403, "<html><body>403 Forbidden</body></html>", "text/html"}, Target::Endpoint, "I",
     "<html><body>403 Forbidden</body></html>", {}, 403,
     {{"Integração Pendente (Cliente)", 1, "<html><body>403 Forbidden</body></html>",
       "<html><body>403 Forbidden</body></html>"}},
     "POST", "INCLUSÃO"},
    {"UnauthorizedPage", {401, htmlUnauthorized, "text/html"}, Target::Endpoint, "I", htmlUnauthorized, {}, 401,
     {{"Integração Pendente (Cliente)", 1, htmlUnauthorized, htmlUnauthorized}}, "POST", "INCLUSÃO"},
    {"RedirectNotFollowed", {302, htmlFound, "text/html"}, Target::Endpoint, "I", htmlFound, {}, 302,
     {{"Integração Pendente (Cliente)", 1, htmlFound, htmlFound}}, "POST", "INCLUSÃO"},
    {"ErrorWithTheEndpointsMessage", {422, endpointsMessage}, Target::Endpoint, "I", endpointsMessage, {}, 422,
     {{"ERRO DESCONHECIDO", 1, endpointsMessage, endpointsMessage}}, "POST", "INCLUSÃO"},
    {"ServerError", {500, "boom", "text/plain"}, Target::Endpoint, "I", "boom", {}, 500,
     {{"Integração Pendente (Servidor)", 1, "boom", "boom"}}, "POST", "INCLUSÃO"},
    {"UnknownStatus", {418, "teapot", "text/plain"}, Target::Endpoint, "I", "teapot", {}, 418,
     {{"ERRO DESCONHECIDO", 1, "teapot", "teapot"}}, "POST", "INCLUSÃO"},
    {"RefusedConnection", {}, Target::ClosedPort, "I", {}, "", 10061,
     {{"Conexão Recusada (Servidor não está online)", 1, errorObject, errorObject}}, nullptr, "INCLUSÃO"},
    {"CertificateForAnotherHost", {}, Target::OtherHostCertificate, "I", {}, "", 404,
     {{"Integração Pendente (Cliente)", 1, errorObject, errorObject}}, nullptr, "INCLUSÃO"},
    {"NoReplyInTime", {200, okReply, "application/json", 20s}, Target::Endpoint, "I", {}, "", 404,
     {{"Integração Pendente (Cliente)", 1, errorObject, errorObject}}, "POST", "INCLUSÃO"},
    {"PlainHttpAddress", {}, Target::PlainHttp, "I", {}, plainHttpRefused, 404,
     {{"Integração Pendente (Cliente)", 1, errorObject, errorObject}}, nullptr, "INCLUSÃO"},
    {"MissingUrl", {}, Target::NoUrl, "I", erro("URL API não informado."), {}, 0, {}, nullptr, ""},
    {"MissingResourceRow", {200, okReply}, Target::NoResource, "I", "OK", {}, 200, {}, "POST", ""},
    {"OperationU", {200, okReply}, Target::Endpoint, "U", "OK", {}, 200, {concluida}, "PUT", "ALTERAÇÃO"},
    {"OperationD", {200, okReply}, Target::Endpoint, "D", "OK", {}, 200, {concluida}, "DELETE", "EXCLUSÃO"},
    {"OperationG", {200, okReply}, Target::Endpoint, "G", {}, nonConforming, 404,
     {{"Integração Pendente (Cliente)", 1, errorObject, errorObject}}, nullptr, "CONSULTA"},
    {"OperationP", {200, okReply}, Target::Endpoint, "P", {}, nonConforming, 404,
     {{"Integração Pendente (Cliente)", 1, errorObject, errorObject}}, nullptr, "PATCH"},
};

class RequestJsonOutcome : public WebhookFixture, public ::testing::WithParamInterface<OutcomeCase> {
protected:
    std::optional<HttpsTestServer> otherHost;

    void aim(Target target)
    {
        switch (target) {
        case Target::Endpoint:
            break;
        case Target::ClosedPort:
            setApiUrl("https://localhost:" + std::to_string(HttpsTestServer::closedPort()));
            break;
        case Target::OtherHostCertificate:
            otherHost.emplace(HttpsTestServer::Certificate::OtherHost);
            setApiUrl(otherHost->url() + "/");
            break;
        case Target::PlainHttp:
            setApiUrl("http://localhost:" + std::to_string(server.port()));
            break;
        case Target::NoUrl:
            setApiUrl(std::nullopt);
            break;
        case Target::NoResource:
            database.exec("DELETE FROM zorpa_mat.integracao_recurso WHERE nome_recurso = 'Produtos'");
            break;
        }
    }
};

TEST_P(RequestJsonOutcome, AnswersLogsAndSendsAsTheReplyDecides)
{
    const OutcomeCase& c = GetParam();
    server.setReply(c.reply);
    aim(c.target);
    if (c.reply.delay > 0ms)
        settings.http.requestTimeout = 300ms;

    TConexao conexao(settings);
    int status = 0;
    std::string result;
    std::optional<std::string> raised;
    try {
        result = conexao.RequestJson("OrbelanWebhooks", c.operacao, "produtos", "471", document, status, c.operacao, "N");
    } catch (const std::exception& error) {
        raised = error.what();
    }

    if (c.result) {
        EXPECT_FALSE(raised) << *raised;
        EXPECT_EQ(result, *c.result);
    } else {
        ASSERT_TRUE(raised) << "nothing raised, answer " << result;
        if (!c.raised->empty()) {
            EXPECT_EQ(*raised, *c.raised);
        }
        EXPECT_EQ(raised->find("s3nh@"), std::string::npos);
    }
    EXPECT_EQ(status, c.statusCode);

    const auto log = logRows();
    ASSERT_EQ(log.size(), c.log.size());
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE("log row " + std::to_string(i));
        const auto expected = [&](const std::string& text) {
            return text == errorObject ? erro(*raised) : text;
        };
        EXPECT_EQ(log[i].situacao, c.log[i].situacao);
        EXPECT_EQ(log[i].resolveIntegracao, c.log[i].resolve);
        EXPECT_EQ(log[i].jsonRetorno, expected(c.log[i].jsonRetorno));
        EXPECT_EQ(log[i].mensagemRetorno, expected(c.log[i].mensagem));
        EXPECT_EQ(log[i].identificador, c.identificador);
        EXPECT_EQ(log[i].chave, "471");
        EXPECT_EQ(log[i].jsonEnvio, document.dump());
        EXPECT_FALSE(log[i].idResolveIntegracao);
    }
    if (!c.log.empty()) {
        const auto resource = rows("SELECT ultima_mensagem, ponteiro_integracao IS NOT NULL "
                                   "FROM zorpa_mat.integracao_recurso WHERE id_integracao_recurso = 1");
        EXPECT_EQ(resource.at(0).at(0), c.log.back().resolve == 0 ? "Integração OK"
                                        : c.statusCode == 10061 ? "Não Houve Integração"
                                                                : "Integração com pendências");
        EXPECT_EQ(resource.at(0).at(1), "t");
    }

    const auto received = server.received();
    if (!c.method) {
        EXPECT_TRUE(received.empty());
        return;
    }
    ASSERT_EQ(received.size(), 1u);
    const auto& request = received.front();
    EXPECT_EQ(request.method, c.method);
    EXPECT_EQ(request.path, "/produtos") << "one trailing / of the address removed";
    EXPECT_EQ(request.header("Authorization"), "Basic aW50ZWdyYWRvcjpzM25oQA==") << "integrador:s3nh@, trimmed, preemptive";
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    EXPECT_EQ(request.header("Content-Encoding"), "UTF-8");
    EXPECT_EQ(request.header("Accept"), "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8");
    EXPECT_EQ(request.header("User-Agent"), "Mozilla/3.0 (compatible; Indy Library)");
    EXPECT_EQ(request.body, document.dump());
}

INSTANTIATE_TEST_SUITE_P(Replies, RequestJsonOutcome, ::testing::ValuesIn(outcomeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the clerk reads of an HTTP error reply: its status and the reply's
// own message, or a reason of the library's own in the session's language;
// the system's "Permissão negada" stands as it is.
TEST(ErrorReplyText, NamesTheStatusAndAReasonNeverTheMarkup)
{
    struct Case {
        const char* name;
        Language language;
        int status;
        std::string reply;
        std::string shown;
    };
    const Case cases[] = {
        {"EndpointsMessage", Language::Portuguese, 422, R"({"status":"ERRO","message":"codigo_grupo inválido"})",
         "422 : codigo_grupo inválido"},
        {"EndpointsMensagem", Language::Portuguese, 422, endpointsMessage, "422 : codigo_grupo inválido"},
        {"BlankMessage", Language::Portuguese, 400, R"({"status":"ERRO","message":"  "})",
         "400 : Requisição inválida"},
        {"UnauthorizedPage", Language::Portuguese, 401, htmlUnauthorized,
         "401 : Não autorizado: verifique o usuário e a senha da API"},
        {"UnauthorizedPageInEnglish", Language::English, 401, htmlUnauthorized,
         "401 : Unauthorized: check the API's user name and password"},
        {"PermissionObject", Language::English, 403, permissionObject, "403 : Permissão negada"},
        {"ForbiddenPage", Language::Spanish, 403, "<html><body>403 Forbidden</body></html>", "403 : Permissão negada"},
        {"RedirectPage", Language::Portuguese, 302, htmlFound, "302 : Redirecionamento para outro endereço, não seguido"},
        {"OtherClientError", Language::Portuguese, 418, "teapot", "418 : Requisição recusada pelo servidor"},
        {"ServerError", Language::Portuguese, 500, "OK", "500 : Erro interno do servidor"},
        {"UnexpectedStatus", Language::Portuguese, 600, "", "600 : Resposta HTTP inesperada"},
    };
    for (const Case& c : cases) {
        setSessionLanguage(c.language);
        EXPECT_EQ(errorReplyText(c.status, c.reply), c.shown) << c.name;
    }
    setSessionLanguage(Language::Portuguese);
}

using RequestJsonLog = WebhookFixture;

TEST_F(RequestJsonLog, NewerRowsResolveOlderPendingRowsOfTheSameKey)
{
    TConexao conexao(settings);
    int status = 0;
    const auto request = [&](const std::string& key) {
        return conexao.RequestJson("OrbelanWebhooks", "I", "produtos", key, document, status, "I", "N");
    };
    server.setReply({500, "boom", "text/plain"});
    request("471");
    request("472");
    request("471");
    database.exec("UPDATE zorpa_mat.integracao_recurso SET ponteiro_integracao = timestamp '2000-01-01 00:00:00'");
    server.setReply({200, okReply});
    EXPECT_EQ(request("471"), "OK");

    auto log = logRows();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].resolveIntegracao, 0);
    EXPECT_EQ(log[0].idResolveIntegracao, log[2].id) << "the second failure took over the first";
    EXPECT_EQ(log[1].resolveIntegracao, 1) << "another key stays pending";
    EXPECT_EQ(log[2].resolveIntegracao, 0);
    EXPECT_EQ(log[2].idResolveIntegracao, log[3].id);
    EXPECT_EQ(log[3].resolveIntegracao, 0);
    EXPECT_EQ(rows("SELECT ponteiro_integracao, ultima_mensagem FROM zorpa_mat.integracao_recurso WHERE "
                   "id_integracao_recurso = 1"),
              (std::vector<std::vector<std::string>>{{"2000-01-01 00:00:00", "Integração com pendências"}}))
        << "a request that resolved rows leaves the resource alone";

    EXPECT_EQ(request("471"), "OK");
    EXPECT_EQ(rows("SELECT ultima_mensagem, ponteiro_integracao > timestamp '2000-01-01 00:00:00' "
                   "FROM zorpa_mat.integracao_recurso WHERE id_integracao_recurso = 1"),
              (std::vector<std::vector<std::string>>{{"Integração OK", "t"}}))
        << "with nothing pending the resource is updated";
}

TEST_F(RequestJsonLog, MissingSequenceReachesTheCaller)
{
    database.exec("DROP SEQUENCE zorpa_mat.sq_integracao_log");
    server.setReply({200, okReply});
    TConexao conexao(settings);
    int status = 0;
    try {
        conexao.RequestJson("OrbelanWebhooks", "I", "produtos", "471", document, status, "I", "N");
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "Sequence zorpa_mat.sq_integracao_log não existe!");
    }
    EXPECT_TRUE(logRows().empty());
}

TEST_F(RequestJsonLog, LogRowsOutliveTheRolledBackSave)
{
    server.setReply({200, R"({"status":"ERRO","mensagem":"recusado"})"});
    dataBase.startTransaction();
    dataBase.execute("INSERT INTO zorpa_ven.produto (sequencial_produto, codigo_produto, descricao) "
                     "VALUES (9002, 480, 'Lombo')");

    EXPECT_EQ(TProdutos(settings).Post_Produto_Novo("9002", "I", "N").text, "recusado")
        << "the notice reads the product inside the open transaction";
    dataBase.rollback();

    EXPECT_TRUE(rows("SELECT 1 FROM zorpa_ven.produto WHERE sequencial_produto = 9002").empty());
    const auto log = logRows();
    ASSERT_EQ(log.size(), 2u) << "the reply as it came, then the refusal";
    for (const LogRow& row : log) {
        EXPECT_EQ(row.chave, "480");
        EXPECT_EQ(row.identificador, "INCLUSÃO");
    }
    EXPECT_EQ(log[0].situacao, "Integração Concluida") << "a refusal is not marked as an undone save";
    EXPECT_EQ(log[0].jsonRetorno, R"({"status":"ERRO","message":"recusado"})");
    EXPECT_EQ(log[0].mensagemRetorno, R"({"status":"ERRO","message":"recusado"})");
    EXPECT_EQ(log[0].resolveIntegracao, 0);
    EXPECT_EQ(log[1].situacao, "Integração Pendente (Cliente)");
    EXPECT_EQ(log[1].jsonRetorno, erro("recusado"));
    EXPECT_EQ(log[1].mensagemRetorno, erro("recusado"));
    EXPECT_EQ(log[1].resolveIntegracao, 1);
}

} // namespace
} // namespace orbelan::webhooks::testing
