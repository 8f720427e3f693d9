#pragma once

#include "platform/db/Query.h"
#include "webhooks/Conexao.h"

#include <string>

namespace orbelan::webhooks {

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
std::string sendNotice(const ConexaoSettings& settings, const NoticeKind& kind, db::Query& query,
                       const std::string& key, const std::string& AOperacao, const std::string& AJsonRetorno);

} // namespace orbelan::webhooks
