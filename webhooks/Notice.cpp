/*
 * Turns one row of a query into a JSON document, sends it to the configured service and classes
 * the outcome as an answer. sendNotice reports what fails once the connection is up as answer
 * text, while sendForSave turns whatever is not an acknowledgement into an exception for the save
 * that called it.
 */
#include "webhooks/Notice.h"

#include "platform/messages/UserError.h"
#include "webhooks/RowJson.h"

#include <stdexcept>

namespace orbelan::webhooks {

namespace {
constexpr const char* apiName = "OrbelanWebhooks";
}

NoticeAnswer sendNotice(const ConexaoSettings& settings, const NoticeKind& kind, db::Query& query,
                       const std::string& key, const std::string& AOperacao, const std::string& AJsonRetorno)
{
    // Checked before the second connection is opened: a save without the
    // integration opens nothing.
    if (!TConexao::RecursoHabilitado(apiName, kind.resource))
        return {"OK", {}, {}};
    // Stays outside the try block: a failure to connect is raised to the caller, whereas what
    // fails below becomes an answer.
    TConexao conexao(settings);
    try {
        // The same query object serves repeated notices, so it is closed before its key parameter
        // changes and the row is read anew.
        query.close();
        query.paramByName(kind.keyParameter).setFloat(numberOf(key));
        openWhole(query);
        if (query.isEmpty())
            throw std::runtime_error(kind.notFound);
        const std::string operacao = TConexao::RetornaOperacao(AOperacao);
        const std::string servico = conexao.RetornaNomeServico(apiName, kind.resource);
        // With novoProduto the key passed is a sequence, say 981, and the row's codigo_produto,
        // say 4512, becomes id_integracao; with a null keyField it would be 981.
        const std::string chave = kind.keyField ? query.fieldByName(kind.keyField).asString() : key;

        nlohmann::ordered_json documento = nlohmann::ordered_json::object();
        documento["documento"] = kind.document;
        documento["operacao"] = operacao;
        documento["id_integracao"] = jsonNumber(chave);
        documento["dados"] = rowToJson(query);
        int status = 0;
        // The request itself goes out as "I" whatever the change; the caller's operation travels
        // in the document and in the log argument.
        std::string resposta = conexao.RequestJson(apiName, "I", servico, chave, documento, status, AOperacao,
                                                   AJsonRetorno);
        // An answer that was not raised with a status of 300 and above is
        // an HTTP error reply.
        if (status >= 300)
            return {resposta, resposta, errorReplyText(status, resposta)};
        return {std::move(resposta), {}, {}};
    } catch (const std::exception& erro) {
        const auto* own = dynamic_cast<const UserError*>(&erro);
        return {erro.what(), own ? own->detail() : std::string(), {}};
    }
}

void sendForSave(std::string_view separator, const std::function<NoticeAnswer()>& notice)
{
    const std::string prefix = "Erro ao comunicar com o WebHooks " + std::string(separator);
    NoticeAnswer answer;
    try {
        answer = notice();
    } catch (const std::exception& erro) {
        throw UserError::prefixed(prefix, erro);
    }
    if (!answer.ok())
        throw UserError(prefix + (answer.errorReply.empty() ? answer.text : answer.errorReply), answer.detail);
}

} // namespace orbelan::webhooks
