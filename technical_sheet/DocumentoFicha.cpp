/*
 * Keeps the PDF attached to a technical sheet in step with the path or address in the sheet's row.
 * Choosing or removing a document only changes the path field and sets the mark; the bytes reach
 * the database in grava, which must run after the sheet's row is written. Opening shows the stored
 * bytes when the path is unchanged since it was read, and otherwise fetches a copy that grava can
 * reuse.
 */
#include "technical_sheet/DocumentoFicha.h"

#include "platform/SilentAbort.h"
#include "platform/db/Query.h"
#include "platform/files/ReadFile.h"
#include "platform/messages/UserError.h"
#include "platform/ui/Dialogs.h"
#include "technical_sheet/Consultas.h"
#include "technical_sheet/FichaTecnicaSql.h"
#include "technical_sheet/ServicosArquivo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>


namespace orbelan::technical_sheet {

namespace {

constexpr UserText naoEPdf{"O documento não é um arquivo PDF.", "El documento no es un archivo PDF.",
                           "The document is not a PDF file."};
constexpr UserText copiaNaoGravada{"Não foi possível gravar o documento na pasta temporária.",
                                   "No fue posible grabar el documento en la carpeta temporal.",
                                   "Could not write the document into the temporary folder."};

// The first bytes of the private copy of a document.
QByteArray inicioDoArquivo(const QString& arquivo)
{
    // An unreadable copy gives an empty start and leaves the decision to the PDF test in buscaPdf.
    try {
        return files::readFileStart(arquivo, 8);
    } catch (const files::ReadError&) {
        return {};
    }
}

} // namespace

QString rotuloDocumento(const QString& caminho)
{
    return caminho.trimmed().isEmpty() ? QStringLiteral("Nenhum") : nomeArquivoSeguro(caminho.trimmed());
}

void exigePdf(const QByteArray& inicio)
{
    if (ehPdf(inicio))
        return;
    ui::showMessage(QString::fromStdString(localized(naoEPdf)), ui::MessageKind::Warning);
    throw SilentAbort();
}

DocumentoFicha::DocumentoFicha(db::Query& fichas) : fichas_(fichas) {}

QString DocumentoFicha::caminho() const
{
    // A closed query or one without the column counts as having no document.
    const db::Field* f = fichas_.active() ? fichas_.findField("CAMINHO_DOCUMENTO") : nullptr;
    return f ? QString::fromStdString(f->asString()).trimmed() : QString();
}

bool DocumentoFicha::emEdicao() const
{
    return fichas_.state() == db::DatasetState::Insert || fichas_.state() == db::DatasetState::Edit;
}

QString DocumentoFicha::rotulo() const
{
    return rotuloDocumento(caminho());
}

void DocumentoFicha::limpaMarca()
{
    marca_ = false;
    copia_.clear();
    caminhoCopiado_.clear();
}

void DocumentoFicha::adiciona()
{
    if (!emEdicao())
        return;
    ui::FileRequest pedido;
    pedido.filter = QStringLiteral("SomentePDF (*.pdf)");
    const auto escolhido = ui::dialogs().file(pedido);
    if (!escolhido || escolhido->isEmpty())
        return;
    if (!QFileInfo::exists(*escolhido)) {
        ui::showMessage(QStringLiteral("O arquivo não foi encontrado!"), ui::MessageKind::Error);
        throw SilentAbort();
    }
    // Tested before the field is written, so a refused file leaves the old path and mark as they
    // were.
    exigePdf(leDocumento(*escolhido));
    fichas_.fieldByName("CAMINHO_DOCUMENTO").setString(QDir::toNativeSeparators(*escolhido).toStdString());
    marca_ = true;
}

void DocumentoFicha::remove()
{
    if (!emEdicao())
        return;
    // With the path empty, grava sets the stored content to null instead of writing bytes.
    fichas_.fieldByName("CAMINHO_DOCUMENTO").clear();
    marca_ = true;
}

void DocumentoFicha::abre()
{
    const QString c = caminho();
    // adiciona does nothing outside editing, so a click on an empty label then has no effect.
    if (c.isEmpty())
        return adiciona();
    const db::Field& pdf = fichas_.fieldByName("ARQUIVO_PDF");
    const db::Field& caminhoLido = fichas_.fieldByName("CAMINHO_DOCUMENTO");
    // Stored bytes belong to the path as read: a changed path fetches its own file.
    const bool guardado = !pdf.oldValue().isNull() && pdf.oldValue().toBlob().size() > 0 &&
                          QString::fromStdString(caminhoLido.oldValue().toString()).trimmed() == c;
    // Old values are compared because the path may have been edited since the row was read: a row
    // read with a.pdf and now naming b.pdf skips its stored bytes.
    if (guardado) {
        const db::Blob bytes = pdf.oldValue().toBlob();
        const QByteArray conteudo(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
        exigePdf(conteudo);
        if (!abreConteudo(c, conteudo, {QStringLiteral("pdf")}))
            throw UserError(copiaNaoGravada, {});
        return;
    }
    const QString copia = buscaPdf(c);
    // Reached only when buscaPdf accepted the file. The mark makes the next grava store this
    // content, and the two fields let it use the copy instead of fetching again.
    marca_ = true;
    copia_ = copia;
    caminhoCopiado_ = c;
    servicosArquivo().abre(copia);
}

QString DocumentoFicha::busca(const QString& c)
{
    ServicosArquivo& servicos = servicosArquivo();
    // The fetched file keeps a neutral name until its content passes the test; only then does
    // buscaPdf give it the .pdf name.
    const QString recebido = QDir(servicos.pastaTemporaria()).filePath(QStringLiteral("documento.recebido"));
    servicos.copia(c, recebido);
    return recebido;
}

QString DocumentoFicha::buscaPdf(const QString& c)
{
    const QString recebido = busca(c);
    const QByteArray inicio = inicioDoArquivo(recebido);
    // The refused copy is deleted first because exigePdf throws and nothing after it would run.
    if (!ehPdf(inicio))
        QFile::remove(recebido);
    exigePdf(inicio);
    const QString alvo = QFileInfo(recebido).dir().filePath(nomeParaAbrir(c, QStringLiteral("pdf")));
    // QFile::rename does not overwrite, so a copy left by an earlier opening would make it fail.
    QFile::remove(alvo);
    if (!QFile::rename(recebido, alvo))
        throw UserError(copiaNaoGravada, {}, "cannot rename " + recebido.toStdString() + " to " + alvo.toStdString());
    return alvo;
}

QString DocumentoFicha::arquivoDoCaminho()
{
    const QString c = caminho();
    // The copy serves only the path it was fetched for; after a change of path, an address is
    // fetched again and a local file is read in place.
    if (caminhoCopiado_ == c && QFileInfo::exists(copia_))
        return copia_;
    return ehEndereco(c) ? busca(c) : c;
}

void DocumentoFicha::grava()
{
    if (!marca_)
        return;
    const db::Value chave = fichas_.fieldByName("ID_FICHA_TECNICA").value();
    if (caminho().isEmpty()) {
        executa(fichas_.database(), sql::limpaArquivoPdf(), {{"ID_FICHA_TECNICA", chave}});
    } else {
        const QByteArray bytes = leDocumento(arquivoDoCaminho());
        if (!ehPdf(bytes))
            throw UserError(naoEPdf, {});
        executa(fichas_.database(), sql::gravaArquivoPdf(),
                {{"ARQUIVO_PDF", db::Blob(bytes.begin(), bytes.end())}, {"ID_FICHA_TECNICA", chave}});
    }
    // Cleared last: if reading, the PDF test or the update throws, the mark stays set for another
    // save.
    limpaMarca();
}

} // namespace orbelan::technical_sheet
