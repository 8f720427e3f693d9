#include "tests/webhooks/WebhookFixture.h"

#include "webhooks/Familia.h"
#include "webhooks/Produtos.h"
#include "webhooks/RowJson.h"

#include "platform/db/Errors.h"
#include "platform/messages/UserError.h"
#include "platform/db/Query.h"

#include <optional>
#include <thread>

namespace orbelan::webhooks::testing {
namespace {

using namespace std::chrono_literals;

const std::string okReply = R"({"status":"OK","message":"recebido"})";

enum class Notice { NewProduct, Material, Family };

struct NoticeCase {
    const char* name;
    Notice notice;
    const char* key;
    const char* operacao;
    const char* setUpSql;    // run before, nullptr for none
    const char* inSaveSql;   // run on Data_Base inside an open transaction, nullptr for none
    std::string answer;
    std::optional<std::string> body; // exact bytes received, nullopt: no request
    const char* path;
    const char* identificador;
};

void PrintTo(const NoticeCase& c, std::ostream* os)
{
    *os << c.name;
}

const NoticeCase noticeCases[] = {
    {"ProductInsert", Notice::NewProduct, "9001", "I", nullptr, nullptr, "OK",
     R"({"documento":"Produtos","operacao":"insert","id_integracao":471,"dados":{"codigo_produto":471,)"
     R"("nome":"Pernil suíno \"congelado\"","tipo":"P","codigo_unidade_medida":"KG","codigo_almoxarifado":3,)"
     R"("codigo_familia":12,"codigo_grupo":5}})",
     "/produtos", "INCLUSÃO"},
    {"ProductDescriptionChanged", Notice::NewProduct, "9001", "U", nullptr, nullptr, "OK",
     R"({"documento":"Produtos","operacao":"update","id_integracao":471,"dados":{"codigo_produto":471,)"
     R"("nome":"Pernil suíno \"congelado\"","tipo":"P","codigo_unidade_medida":"KG","codigo_almoxarifado":3,)"
     R"("codigo_familia":12,"codigo_grupo":5}})",
     "/produtos", "ALTERAÇÃO"},
    {"ProductWithNulls", Notice::NewProduct, "9003", "I", nullptr, nullptr, "OK",
     R"({"documento":"Produtos","operacao":"insert","id_integracao":473,"dados":{"codigo_produto":473,)"
     R"("nome":"Sem família","tipo":"P","codigo_unidade_medida":"","codigo_almoxarifado":3,)"
     R"("codigo_familia":0,"codigo_grupo":5}})",
     "/produtos", "INCLUSÃO"},
    {"ProductKeyNotANumber", Notice::NewProduct, "abc", "I", nullptr, nullptr,
     "Produto não foi encontrado, Verifique.", std::nullopt, nullptr, nullptr},
    {"ProductResourceMissing", Notice::NewProduct, "9001", "I",
     "DELETE FROM zorpa_mat.integracao_recurso WHERE nome_recurso = 'Produtos'", nullptr, "OK", std::nullopt,
     nullptr, nullptr},
    {"ApiWithoutUrl", Notice::NewProduct, "9001", "I", "UPDATE zorpa_mat.integracao_api SET url = NULL", nullptr,
     "OK", std::nullopt, nullptr, nullptr},
    {"ServicePathMissing", Notice::NewProduct, "9001", "I",
     "UPDATE zorpa_mat.integracao_recurso SET stored_procedure = NULL", nullptr, "OK",
     R"({"documento":"Produtos","operacao":"insert","id_integracao":471,"dados":{"codigo_produto":471,)"
     R"("nome":"Pernil suíno \"congelado\"","tipo":"P","codigo_unidade_medida":"KG","codigo_almoxarifado":3,)"
     R"("codigo_familia":12,"codigo_grupo":5}})",
     "/Produtos", nullptr},
    {"Material", Notice::Material, "700", "I", nullptr, nullptr, "OK",
     R"({"documento":"Produtos","operacao":"insert","id_integracao":700,"dados":{"codigo_produto":700,)"
     R"("nome":"Sal grosso","tipo":"M","codigo_unidade_medida":"KG","codigo_almoxarifado":2,)"
     R"("codigo_familia":12,"codigo_grupo":5}})",
     "/produtos", "INCLUSÃO"},
    {"FamilyInsert", Notice::Family, "12", "I", nullptr, nullptr, "OK",
     R"({"documento":"Familia","operacao":"insert","id_integracao":12,"dados":{"codigo_familia":12,"descricao":"Suínos"}})",
     "/familias", "INCLUSÃO"},
    {"FamilyDeletedInTheSave", Notice::Family, "12", "U", nullptr, "DELETE FROM zorpa_mat.familia WHERE codigo_familia = 12",
     "Familia não foi encontrada, Verifique.", std::nullopt, nullptr, nullptr},
};

class ChangeNotice : public WebhookFixture, public ::testing::WithParamInterface<NoticeCase> {
protected:
    std::string post(const NoticeCase& c)
    {
        switch (c.notice) {
        case Notice::NewProduct:
            return TProdutos(settings).Post_Produto_Novo(c.key, c.operacao, "N").text;
        case Notice::Material:
            return TProdutos(settings).Post_Produto(c.key, c.operacao, "N").text;
        case Notice::Family:
            return TFamilia(settings).Post_Familia(c.key, c.operacao, "N").text;
        }
        return {};
    }
};

TEST_P(ChangeNotice, PostsTheRowDocument)
{
    const NoticeCase& c = GetParam();
    server.setReply({200, okReply});
    if (c.setUpSql)
        database.exec(c.setUpSql);
    std::optional<db::Transaction> save;
    if (c.inSaveSql) {
        save.emplace(dataBase);
        dataBase.execute(c.inSaveSql);
    }

    EXPECT_EQ(post(c), c.answer);

    const auto received = server.received();
    if (!c.body) {
        EXPECT_TRUE(received.empty());
        return;
    }
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST") << "notices are always posted";
    EXPECT_EQ(received[0].path, c.path);
    EXPECT_EQ(received[0].body, *c.body);
    if (c.identificador) {
        const auto log = logRows();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].identificador, c.identificador);
        EXPECT_EQ(log[0].jsonEnvio, *c.body);
    }
}

INSTANTIATE_TEST_SUITE_P(Notices, ChangeNotice, ::testing::ValuesIn(noticeCases),
                         [](const auto& info) { return std::string(info.param.name); });

using ChangeNoticeFailure = WebhookFixture;

TEST_F(ChangeNoticeFailure, SecondConnectionThatCannotOpenIsRaisedWithoutThePassword)
{
    dataBase.setParamValue("USER NAME", "NO_SUCH_LOGIN");
    try {
        TProdutos(settings).Post_Produto_Novo("9001", "I", "N");
        FAIL() << "no error";
    } catch (const std::exception& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.find("host-password-3"), std::string::npos) << message;
        EXPECT_EQ(message.find("roleSecret7"), std::string::npos) << message;
    }
    EXPECT_TRUE(server.received().empty());
}

TEST_F(ChangeNoticeFailure, WithoutTheResourceNothingIsOpened)
{
    // A second connection could not open; without the resource none is tried.
    dataBase.setParamValue("USER NAME", "NO_SUCH_LOGIN");
    database.exec("DELETE FROM zorpa_mat.integracao_recurso WHERE nome_recurso = 'Produtos'");
    EXPECT_EQ(TProdutos(settings).Post_Produto_Novo("9001", "I", "N").text, "OK");
    EXPECT_TRUE(server.received().empty());
}

TEST_F(ChangeNoticeFailure, FamilyQueryRefusesWhileDataBaseIsNotConnected)
{
    TFamilia familia(settings);
    dataBase.close();
    db::Query query(dataBase);
    try {
        familia.TFamiliaBeforeOpen(query);
        FAIL() << "no error";
    } catch (const std::exception& error) {
        EXPECT_EQ(std::string(error.what()), "Data Base Não Conectado");
    }
}

// An HTTP error reply is the notice's answer as it came; the save that it
// refuses shows its status and reason, the reply as technical text. Not even
// a reply text "OK" acknowledges it.
TEST_F(ChangeNoticeFailure, ErrorReplyIsAnsweredAsItCameAndShownReadable)
{
    struct Case {
        const char* name;
        orbelan::testing::ScriptedReply reply;
        std::string answer;
        std::string shown;
    };
    const std::string page = "<html><body><h1>401 Authorization Required</h1></body></html>";
    const Case cases[] = {
        {"UnauthorizedPage", {401, page, "text/html"}, page,
         "Erro ao comunicar com o WebHooks 401 : Não autorizado: verifique o usuário e a senha da API"},
        {"ForbiddenEmpty", {403, ""}, R"({"errorCode":"404","status":"Erro","message":"403 : Permissão negada"})",
         "Erro ao comunicar com o WebHooks 403 : Permissão negada"},
        {"EndpointsMensagem", {422, R"({"status":"ERRO","mensagem":"codigo_grupo inválido"})"},
         R"({"status":"ERRO","mensagem":"codigo_grupo inválido"})",
         "Erro ao comunicar com o WebHooks 422 : codigo_grupo inválido"},
        {"ServerErrorSayingOk", {500, "OK", "text/plain"}, "OK", "Erro ao comunicar com o WebHooks 500 : Erro interno do servidor"},
    };
    for (const Case& c : cases) {
        server.setReply(c.reply);
        const NoticeAnswer answer = TProdutos(settings).Post_Produto_Novo("9001", "I", "N");
        EXPECT_EQ(answer.text, c.answer) << c.name;
        try {
            sendForSave("", [&] { return answer; });
            ADD_FAILURE() << c.name << ": the save was not refused";
        } catch (const UserError& error) {
            EXPECT_EQ(std::string(error.what()), c.shown) << c.name;
            EXPECT_EQ(error.detail(), c.answer) << c.name;
        }
    }
}

// The endpoint has acknowledged a notice, then the save is undone: here
// Data_Base's connection dies while the endpoint answers. The log row is
// still written (nothing it needs comes from Data_Base once the request is
// out) and the failed commit marks it as a notice of an undone save.
TEST_F(ChangeNoticeFailure, AcknowledgedNoticeOfAnUndoneSaveIsLoggedAsSuch)
{
    server.setReply({200, okReply, "application/json", 1500ms});
    db::Query pid(dataBase);
    pid.sql().setText("SELECT pg_backend_pid() pid FROM dual");
    pid.open();
    const std::string backend = pid.fieldByName("pid").asString();
    pid.close();
    db::Transaction save(dataBase);
    std::thread killer([&] {
        while (server.received().empty())
            std::this_thread::sleep_for(5ms);
        database.exec("SELECT pg_terminate_backend(" + backend + ")");
    });
    EXPECT_EQ(TProdutos(settings).Post_Produto_Novo("9001", "I", "N").text, "OK");
    killer.join();
    EXPECT_THROW(save.commit(), db::ConnectionError);

    const auto log = logRows();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].situacao, TConexao::situacaoGravacaoDesfeita);
    EXPECT_NE(log[0].mensagemRetorno.find("A gravação foi desfeita depois do envio: "), std::string::npos)
        << log[0].mensagemRetorno;
    EXPECT_NE(log[0].mensagemRetorno.find("connection lost"), std::string::npos) << log[0].mensagemRetorno;
}

TEST_F(ChangeNoticeFailure, AcknowledgedNoticeOfARolledBackSaveIsLoggedAsSuch)
{
    server.setReply({200, okReply});
    {
        db::Transaction save(dataBase);
        EXPECT_EQ(TProdutos(settings).Post_Produto_Novo("9001", "I", "N").text, "OK");
        save.rollback();
    }
    ASSERT_EQ(logRows().size(), 1u);
    EXPECT_EQ(logRows()[0].situacao, TConexao::situacaoGravacaoDesfeita);

    db::Transaction save(dataBase);
    EXPECT_EQ(TProdutos(settings).Post_Produto_Novo("9001", "I", "N").text, "OK");
    save.commit();
    ASSERT_EQ(logRows().size(), 2u);
    EXPECT_EQ(logRows()[1].situacao, "Integração Concluida") << "a committed save keeps its outcome";
}

using RowJson = WebhookFixture;

TEST_F(RowJson, ConvertsEachColumnByItsType)
{
    database.exec(R"(
        CREATE TABLE public.tipos (id numeric(9), texto varchar(20), inteiro integer, grande bigint, real numeric,
                                   real_inteiro double precision, fixo numeric(10,2), data pg_catalog.date, hora time,
                                   data_hora timestamp(0), logico boolean, bytes bytea);
        INSERT INTO public.tipos VALUES (1, 'Ação', 7, 9000000000, 2.5, 471, 12.5, '2026-03-04', '05:06:07',
                                         '2026-03-04 05:06:07', true, '\x0102ff');
        INSERT INTO public.tipos (id) VALUES (2);
    )");
    db::Query query(dataBase);
    query.sql().setText("select t.* from tipos t order by t.id");
    query.open();
    EXPECT_EQ(rowToJson(query).dump(),
              R"({"id":1,"texto":"Ação","inteiro":7,"grande":9000000000,"real":2.5,"real_inteiro":471,"fixo":12.5,)"
              R"("data":"2026-03-04","hora":"05:06:07","data_hora":"2026-03-04 05:06:07","logico":true,"bytes":[1,2,255]})");
    query.next();
    EXPECT_EQ(rowToJson(query).dump(),
              R"({"id":2,"texto":"","inteiro":0,"grande":0,"real":0,"real_inteiro":0,"fixo":null,)"
              R"("data":null,"hora":null,"data_hora":null,"logico":false,"bytes":[]})");
}

} // namespace
} // namespace orbelan::webhooks::testing
