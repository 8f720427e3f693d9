#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace orbelan::technical_sheet {

// The desktop services the technical sheets use, behind one seam that
// tests replace: a private temporary folder, fetching a file from a local
// path or an internet address, and handing a file to the desktop to open.
class ServicosArquivo {
public:
    virtual ~ServicosArquivo() = default;
    // A folder of this process's own, removed when it ends.
    virtual QString pastaTemporaria() = 0;
    // Copies a local file, or downloads an http(s) address, into `destino`;
    // a file larger than limiteDocumentos() is refused.
    virtual void copia(const QString& origem, const QString& destino) = 0;
    virtual void abre(const QString& arquivo) = 0;
};

ServicosArquivo& servicosArquivo();
// Installs `outros` and returns the previous services; null restores the desktop's.
std::unique_ptr<ServicosArquivo> instalaServicosArquivo(std::unique_ptr<ServicosArquivo> outros);

// The largest document or picture fetched or stored, in MB (1,048,576
// bytes): documents/max_download_mb of the configuration file, 50 when
// missing.
double limiteDocumentosMb();
qint64 limiteDocumentos();
// The bytes of a local document, or picture; a file that is not a regular
// file, cannot be read or passes limiteDocumentos() while it is read is
// refused with an error.
QByteArray leDocumento(const QString& arquivo);
QByteArray leImagem(const QString& arquivo);

// The last component of a path or address, fit to be a file name in the
// temporary folder: no separators, no "..", no control, format or
// bidirectional characters.
QString nomeArquivoSeguro(const QString& caminho);
bool ehEndereco(const QString& caminho);
// The kind of a content by its first bytes: "pdf", "png" or "jpg"; empty
// for any other.
QString tipoConteudo(const QByteArray& inicio);
// Whether the bytes start as a PDF document does.
bool ehPdf(const QByteArray& inicio);
// The name a private copy of the file at `caminho` is opened under: its safe
// name with the extension of the content's kind, whatever name it had.
QString nomeParaAbrir(const QString& caminho, const QString& tipo);
// Writes `conteudo` into the private temporary folder under nomeParaAbrir
// of `nome` and hands it to the desktop; false, with nothing written or
// opened, when the content's kind is none of `tipos` or it cannot be written.
bool abreConteudo(const QString& nome, const QByteArray& conteudo, const QStringList& tipos);

} // namespace orbelan::technical_sheet
