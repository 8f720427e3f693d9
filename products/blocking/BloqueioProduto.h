#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace orbelan::db {
class Database;
}

namespace orbelan::products {

// What the block button does for the current row: computed from the row and
// the workflow, never read from the button's (translated) caption.
enum class OperacaoBloqueio {
    Bloqueio,             // an unblocked product: block it
    Desbloqueio,          // a blocked product, no workflow: unblock it
    SolicitacaoAprovacao, // a blocked product under the workflow: ask for its unblock
};
OperacaoBloqueio operacaoBloqueio(std::string_view ativo, bool workflow);
// The reasons the dialog offers: "B" for a block, "D" for either unblock.
std::string tipoMotivo(OperacaoBloqueio operacao);

// The list row the operation works on.
struct ProdutoBloqueio {
    double sequencialProduto = 0;
    double codigoMaterial = 0;
    std::string ativo;
    std::string tipoMaterial;
};

// Writes the technical sheet of a product for a sector ('P' product
// development, 'F' fiscal) to a PDF file and returns its name ("" for none).
using GeradorPdf = std::function<QString(double sequencialProduto, char setor)>;

// Blocking and unblocking of products with the approval workflow: the
// checks, the history row with its reason, and the technical-sheet PDFs for
// the approvers. Refusals show their message and end with SilentAbort.
class BloqueioProduto {
public:
    BloqueioProduto(db::Database& database, GeradorPdf geradorPdf);

    // Refuses an unblock request while one is pending, or after a rejection
    // with no fiscal change or sheet revision awaiting approval.
    void ValidaDesbloqueioWorkflow(double codigoMaterial);
    // An unblock without the workflow of a product ('P') outside the code range.
    void checaFaixa(OperacaoBloqueio operacao, const ProdutoBloqueio& produto);
    // The sector that approves the material's pending changes; "A" both.
    std::string setorAlteracao(double codigoMaterial);

    // Records the operation with the reason: the history row and the PDFs of
    // its sectors in one transaction (nothing stays when any step fails),
    // after the sheet's revision number is recomputed. Returns the history id.
    double grava(OperacaoBloqueio operacao, const ProdutoBloqueio& produto, double motivo);

    // The active reason of that type, by code; none when it does not exist.
    static std::optional<std::string> descricaoMotivo(double codigo, std::string_view tipo);
    // The lookup statement of the active reasons of a type.
    static std::string pesquisaMotivos(std::string_view tipo);

private:
    void anexaFichaTecnicaBloqueio(double sequencialProduto, double idHistorico, char setor);

    db::Database& database_;
    GeradorPdf geradorPdf_;
};

// The technical sheet in the layout of a sector (ltPD for 'P', else
// ltFiscal), through the technical-sheet report.
QString fichaTecnicaDoSetor(double sequencialProduto, char setor);

} // namespace orbelan::products
