#pragma once

#include "platform/db/Query.h"
#include "webhooks/Conexao.h"

#include <functional>
#include <string>
#include <string_view>

namespace orbelan::webhooks {

// A notice's answer: "OK", the endpoint's reply or an error text, with the
// technical detail of the error that gave it (empty when none did). An HTTP
// error reply also carries what the clerk reads of it, and is never an
// acknowledgement, whatever its text.
struct NoticeAnswer {
    std::string text;
    std::string detail;
    std::string errorReply;

    bool ok() const { return text == "OK" && errorReply.empty(); }
};

// What sets one kind of change notice apart from the others.
struct NoticeKind {
    const char* resource;      // resource of the API "OrbelanWebhooks"
    const char* document;      // the document's "documento"
    const char* keyParameter;  // key parameter of the row's query
    const char* notFound;      // answer when the row does not exist
    const char* keyField;      // field of the row that gives the key; nullptr: the key as passed
};

// Sends the change notice of the row of `query` whose key is `key`: "OK", the
// reply or an error text. Without the resource configured the answer is "OK"
// and nothing is opened. Errors while opening the second connection and in
// the enabled test are raised.
NoticeAnswer sendNotice(const ConexaoSettings& settings, const NoticeKind& kind, db::Query& query,
                       const std::string& key, const std::string& AOperacao, const std::string& AJsonRetorno);

// Runs `notice` for a save: an error it raises, or an answer other than "OK",
// is raised as "Erro ao comunicar com o WebHooks " + `separator` + its text
// (keeping its technical detail; of an HTTP error reply, what the clerk reads
// of it, the reply as technical detail), which rolls the save back.
void sendForSave(std::string_view separator, const std::function<NoticeAnswer()>& notice);

} // namespace orbelan::webhooks
