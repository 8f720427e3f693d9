/*
 * Records the blocking and unblocking of products as history rows, with technical sheets attached
 * as PDF files. operacaoBloqueio picks the operation, and the two validation methods refuse it
 * with a message and a SilentAbort. grava does not call them, so a caller has to run them
 * beforehand. grava refreshes the sheet's revision, then writes the history row and its
 * attachments in one transaction. The reason lookups filter by the type letter that tipoMotivo
 * gives the operation.
 */
#include "products/blocking/BloqueioProduto.h"

#include "frame/GlobalRoutines.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogs.h"
#include "products/shared/RevisaoFichaTecnica.h"
#include "technical_sheet/ServicosArquivo.h"
#include "technical_sheet/TF_RFichaTecnica.h"

#include <QFile>

#include <stdexcept>

namespace orbelan::products {

namespace {

// Ends by throwing, so the callers need no return after it.
[[noreturn]] void recusa(const std::string& texto)
{
    ui::showMessage(QString::fromStdString(texto), ui::MessageKind::Error);
    throw SilentAbort();
}

// The reason type goes into the lookup's text; only the two letters exist.
std::string literalTipo(std::string_view tipo)
{
    if (tipo != "B" && tipo != "D")
        throw std::invalid_argument("tipo de motivo inválido");
    return "'" + std::string(tipo) + "'";
}

db::Blob leArquivo(const QString& nome)
{
    const QByteArray bytes = technical_sheet::leDocumento(nome);
    return db::Blob(bytes.begin(), bytes.end());
}

} // namespace

// State "D" leads to a block, whatever the workflow flag says. From another state, "B" for
// instance, the flag decides: a request for approval with it, a direct unblock without it.
OperacaoBloqueio operacaoBloqueio(std::string_view ativo, bool workflow)
{
    if (ativo == "D")
        return OperacaoBloqueio::Bloqueio;
    return workflow ? OperacaoBloqueio::SolicitacaoAprovacao : OperacaoBloqueio::Desbloqueio;
}

std::string tipoMotivo(OperacaoBloqueio operacao)
{
    // A request for approval shares type "D" with a direct unblock, so both use the same reasons.
    // This letter names the operation, while the "D" tested in operacaoBloqueio is the product's
    // current state and leads to type "B".
    return operacao == OperacaoBloqueio::Bloqueio ? "B" : "D";
}

BloqueioProduto::BloqueioProduto(db::Database& database, GeradorPdf geradorPdf)
    : database_(database), geradorPdf_(std::move(geradorPdf))
{
}

// Judges by the newest history row alone, the one with the highest id. "P" is refused because a
// request is already waiting, and "R" needs new pending changes; other states pass, as does a
// material with no history, which counts as "A".
void BloqueioProduto::ValidaDesbloqueioWorkflow(double codigoMaterial)
{
    db::Query situacao(database_);
    situacao.sql().assign(
        {"SELECT NVL(H.SITUACAO_APROVACAO, 'A') SITUACAO_APROVACAO FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H",
         " WHERE H.CODIGO_MATERIAL = :CODIGO_MATERIAL AND H.ID_HISTORICO_BLOQUEIO_MATERIAL = (SELECT "
         "MAX(H2.ID_HISTORICO_BLOQUEIO_MATERIAL) FROM ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL H2 WHERE "
         "H2.CODIGO_MATERIAL = :CODIGO_MATERIAL)"});
    situacao.paramByName("CODIGO_MATERIAL").setFloat(codigoMaterial);
    situacao.open();
    const std::string estado = situacao.isEmpty() ? "A" : situacao.field(0).asString();
    if (estado == "P")
        recusa("OPERAÇÃO NÃO PERMITIDA! Já existe uma Solicitação de Desbloqueio aguardando Aprovação.");
    if (estado != "R")
        return;
    db::Query pendentes(database_);
    pendentes.sql().assign({"SELECT SUM(QTDE) QTDE_LOG FROM (",
                            "  SELECT 1 QTDE FROM ZORPA_VEN.LOG_PRODUTO_FISCAL LP, ZORPA_VEN.PRODUTO P",
                            "   WHERE LP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                            "     AND NVL(LP.SITUACAO_APROVACAO, 'A') = 'P'",
                            "  UNION ALL",
                            "  SELECT 1 QTDE FROM ZORPA_PCP.REVISAO_FICHA_TECNICA LP, ZORPA_VEN.PRODUTO P",
                            "   WHERE LP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                            "     AND NVL(LP.SITUACAO_APROVACAO, 'A') = 'P')"});
    pendentes.paramByName("CODIGO_MATERIAL").setFloat(codigoMaterial);
    pendentes.open();
    // SUM over no rows still returns one row, holding null, so the value is tested as well as
    // isEmpty. Two pending fiscal changes and one pending sheet revision give 3, and the request
    // may go on.
    if (pendentes.isEmpty() || pendentes.field(0).asFloat() <= 0)
        recusa("OPERAÇÃO NÃO PERMITIDA! A Solicitação de Desbloqueio foi reprovada e não existem novas alterações a "
               "serem aprovadas.");
}

// Applies to a direct unblock of material type "P" while the setting is on; a request for approval
// passes here unchecked. Both limits are allowed: with a range of 1000 to 1999, code 1999 passes
// and 2000 is refused.
void BloqueioProduto::checaFaixa(OperacaoBloqueio operacao, const ProdutoBloqueio& produto)
{
    if (operacao != OperacaoBloqueio::Desbloqueio || produto.tipoMaterial != "P" ||
        frame::RetornaConfiguracao(QStringLiteral("FAIXA_NUMERICA_ATIVAR")).toInteger() != 1)
        return;
    db::Query faixa(database_);
    faixa.sql().assign({"select c.FAIXA_NUMERICA_PRODUTO_INI , c.FAIXA_NUMERICA_PRODUTO_FIM from ZORPA.CONFIG_ZORPA c"});
    faixa.open();
    const auto inicio = faixa.fieldByName("FAIXA_NUMERICA_PRODUTO_INI").asInteger();
    const auto fim = faixa.fieldByName("FAIXA_NUMERICA_PRODUTO_FIM").asInteger();
    // The whole number also keeps decimals out of the message below.
    const auto codigo = static_cast<std::int64_t>(produto.codigoMaterial);
    if (codigo >= inicio && codigo <= fim)
        return;
    recusa("Atenção: Não é permitido desbloquear este Produto! O Código: " + std::to_string(codigo) +
           " está fora da faixa permitida " + std::to_string(inicio) + " a " + std::to_string(fim) +
           ". Verifique nos Parâmetros de Suprimentos.");
}

std::string BloqueioProduto::setorAlteracao(double codigoMaterial)
{
    db::Query setor(database_);
    setor.sql().assign({"SELECT NVL(ZORPA_MAT.PKG_WF_HISTORICO_BLOQ_PRODUTO.RETORNA_SETOR_ALTERACAO(:CODIGO_MATERIAL), "
                        "'A') SETOR FROM DUAL"});
    setor.paramByName("CODIGO_MATERIAL").setFloat(codigoMaterial);
    setor.open();
    // The fallback "A" makes grava attach both sheets, so an undetermined sector leaves neither
    // out.
    return setor.isEmpty() ? "A" : setor.fieldByName("SETOR").asString();
}

// Returns the id drawn for the history row. The reason's text is copied into that row, so a later
// change to the reason does not alter the history.
double BloqueioProduto::grava(OperacaoBloqueio operacao, const ProdutoBloqueio& produto, double motivo)
{
    std::string situacao = "A";
    std::string setor = "A";
    if (operacao == OperacaoBloqueio::SolicitacaoAprovacao) {
        // This is the state ValidaDesbloqueioWorkflow looks for, so a second request is refused
        // while this one is the newest row.
        situacao = "P";
        setor = setorAlteracao(produto.codigoMaterial);
    }
    // The revision block commits by itself, so it runs before the history.
    recalculaRevisaoFichaTecnica(database_, produto.sequencialProduto);

    // The history row and its attachments stand or fall together: an exception while a PDF is made
    // or stored leaves before the commit.
    db::Transaction transacao(database_);
    const double id = frame::ProximoSequencial(QStringLiteral("ZORPA_MAT.SQ_HISTORICO_BLOQUEIO_MATERIAL"));
    db::Query Q_Bloquear(database_);
    // The values are selected from the reasons table, so an unknown reason id inserts no row and
    // rowsAffected is 0.
    Q_Bloquear.sql().assign(
        {"INSERT INTO ZORPA_MAT.HISTORICO_BLOQUEIO_MATERIAL (ID_HISTORICO_BLOQUEIO_MATERIAL, CODIGO_MATERIAL, DATA, "
         "MOTIVO, TIPO, USUARIO, ID_MOTIVO_BLOQUEIO_MATERIAL, SITUACAO_APROVACAO, USUARIO_APROVACAO, DATA_APROVACAO, "
         "SETOR_APROVACAO, CODIGO_EMPRESA)",
         "SELECT :ID_HISTORICO_BLOQUEIO_MATERIAL, :CODIGO_MATERIAL, SYSDATE, M.DESCRICAO, :TIPO, USER, "
         "M.ID_MOTIVO_BLOQUEIO_MATERIAL, :SITUACAO_APROVACAO, NULL, NULL, :SETOR_APROVACAO, :CODIGO_EMPRESA",
         "  FROM ZORPA_MAT.MOTIVO_BLOQUEIO_MATERIAL M WHERE M.ID_MOTIVO_BLOQUEIO_MATERIAL = :ID_MOTIVO_BLOQUEIO_MATERIAL"});
    Q_Bloquear.paramByName("ID_HISTORICO_BLOQUEIO_MATERIAL").setFloat(id);
    Q_Bloquear.paramByName("CODIGO_MATERIAL").setFloat(produto.codigoMaterial);
    Q_Bloquear.paramByName("TIPO").setText(tipoMotivo(operacao));
    Q_Bloquear.paramByName("SITUACAO_APROVACAO").setText(situacao);
    Q_Bloquear.paramByName("SETOR_APROVACAO").setText(setor);
    Q_Bloquear.paramByName("CODIGO_EMPRESA").setValue(frame::RetornaEmpresa());
    Q_Bloquear.paramByName("ID_MOTIVO_BLOQUEIO_MATERIAL").setFloat(motivo);
    Q_Bloquear.execute();
    // Without its history row an attachment would belong to nothing.
    if (Q_Bloquear.rowsAffected() > 0) {
        // Sector "A" produces both attachments, while "P" or "F" produces just its own. The "P"
        // here is a sector and has nothing to do with the "P" of situacao.
        if (setor == "A" || setor == "P")
            anexaFichaTecnicaBloqueio(produto.sequencialProduto, id, 'P');
        if (setor == "A" || setor == "F")
            anexaFichaTecnicaBloqueio(produto.sequencialProduto, id, 'F');
    }
    transacao.commit();
    return id;
}

void BloqueioProduto::anexaFichaTecnicaBloqueio(double sequencialProduto, double idHistorico, char setor)
{
    const QString arquivo = geradorPdf_(sequencialProduto, setor);
    // An empty name means that no file was produced; the history row is then kept without this
    // attachment.
    if (arquivo.isEmpty())
        return;
    // Deletes the generated file on leaving the method, also when the insert throws. The file has
    // been read into the blob by then, and arquivo is declared earlier, so the reference is still
    // valid.
    struct Remove {
        const QString& nome;
        ~Remove() { QFile::remove(nome); }
    } remove{arquivo};
    db::Query anexo(database_);
    anexo.sql().assign({"INSERT INTO ZORPA_MAT.HIST_BLOQUEIO_MATERIAL_ANEXOS (ID_HIST_BLOQUEIO_MAT_ANEXOS, "
                        "ID_HISTORICO_BLOQUEIO_MATERIAL, SETOR_APROVACAO, ARQUIVO) VALUES (:ID_HIST_BLOQUEIO_MAT_ANEXOS, "
                        ":ID_HISTORICO_BLOQUEIO_MATERIAL, :SETOR_APROVACAO, :ARQUIVO)"});
    anexo.paramByName("ID_HIST_BLOQUEIO_MAT_ANEXOS")
        .setFloat(frame::ProximoSequencial(QStringLiteral("ZORPA_MAT.SQ_HIST_BLOQUEIO_MAT_ANEXOS")));
    anexo.paramByName("ID_HISTORICO_BLOQUEIO_MATERIAL").setFloat(idHistorico);
    anexo.paramByName("SETOR_APROVACAO").setText(std::string(1, setor));
    anexo.paramByName("ARQUIVO").setBlob(leArquivo(arquivo));
    anexo.execute();
}

// Finds active reasons of the given type, so the code of a "B" reason asked for as "D" gives
// nothing, just as an unknown code does.
std::optional<std::string> BloqueioProduto::descricaoMotivo(double codigo, std::string_view tipo)
{
    const db::Value descricao = frame::RetornaValorCampo(
        QStringLiteral("ZORPA_MAT.MOTIVO_BLOQUEIO_MATERIAL"), QStringLiteral("DESCRICAO"),
        QStringLiteral("ID_MOTIVO_BLOQUEIO_MATERIAL"), db::Value(codigo),
        QString::fromStdString("ATIVO = 1 AND TIPO = " + literalTipo(tipo)));
    if (descricao.isNull())
        return std::nullopt;
    return descricao.toString();
}

// Uses the same filter as descricaoMotivo, so a reason picked from this list is also found by its
// code; change the two together.
std::string BloqueioProduto::pesquisaMotivos(std::string_view tipo)
{
    return "SELECT MBM.ID_MOTIVO_BLOQUEIO_MATERIAL \"Código\", MBM.DESCRICAO \"Descrição\" FROM "
           "ZORPA_MAT.MOTIVO_BLOQUEIO_MATERIAL MBM WHERE MBM.ATIVO = 1 AND MBM.TIPO = " +
           literalTipo(tipo);
}

// Takes the arguments that anexaFichaTecnicaBloqueio passes to its generator and likewise gives
// back a file name. A letter other than 'P' selects the fiscal layout.
QString fichaTecnicaDoSetor(double sequencialProduto, char setor)
{
    technical_sheet::TF_RFichaTecnica relatorio;
    return relatorio.gerarPDF(sequencialProduto, setor == 'P' ? technical_sheet::ltPD : technical_sheet::ltFiscal);
}

} // namespace orbelan::products
