#pragma once

#include <string>
#include <vector>

namespace orbelan::db {
class Query;
}

namespace orbelan::products {

enum class OperacaoGravacao { Inclusao, Alteracao };

// What a save of the product row decides: the operation it writes and
// whether the change notice is due.
struct DecisaoGravacao {
    OperacaoGravacao operacao = OperacaoGravacao::Alteracao;
    bool avisoDevido = false;

    // The notice's and its log's operation letter: "I" or "U".
    std::string tipoOperacao() const { return operacao == OperacaoGravacao::Inclusao ? "I" : "U"; }
    bool operator==(const DecisaoGravacao&) const = default;
};

// Columns whose change sends a product change notice.
const std::vector<std::string>& colunasAviso();

// The decision for the product row as it is being saved (posted, applied or
// not yet): an insert until the row's insert has been committed, so a save
// retried after a failed one is still an insert; the notice is due when a
// notice column differs from the row as last committed (every insert).
DecisaoGravacao decideGravacao(const db::Query& produto);

// The save's commit step: sends the product change notice when the decision
// calls for it (the integration's configuration is checked once, by the
// notice, before it opens anything). Any failure is raised as
// "Erro ao comunicar com o WebHooks " + its message, which rolls the save back.
void enviaAvisoProduto(const db::Query& produto, const DecisaoGravacao& decisao);

} // namespace orbelan::products
