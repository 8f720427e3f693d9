#pragma once

#include <QString>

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
    // Copies a local file, or downloads an http(s) address, into `destino`.
    virtual void copia(const QString& origem, const QString& destino) = 0;
    virtual void abre(const QString& arquivo) = 0;
};

ServicosArquivo& servicosArquivo();
// Installs `outros` and returns the previous services; null restores the desktop's.
std::unique_ptr<ServicosArquivo> instalaServicosArquivo(std::unique_ptr<ServicosArquivo> outros);

// The last component of a path or address, fit to be a file name in the
// temporary folder: no separators, no "..", no control characters.
QString nomeArquivoSeguro(const QString& caminho);
bool ehEndereco(const QString& caminho);
// Whether the bytes start as a PDF document does.
bool ehPdf(const QByteArray& inicio);

} // namespace orbelan::technical_sheet
