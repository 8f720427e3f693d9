#pragma once

#include <QByteArray>
#include <QString>

namespace orbelan::db {
class Query;
}

namespace orbelan::technical_sheet {

// The document label's text for a path or address: its safe file name, or
// "Nenhum" when there is none.
QString rotuloDocumento(const QString& caminho);

// Refuses bytes that do not start as a PDF document does, with the message
// "O documento não é um arquivo PDF." and the silent abort.
void exigePdf(const QByteArray& inicio);

// The PDF document of a technical sheet: its path or address in
// CAMINHO_DOCUMENTO, its content in ARQUIVO_PDF, written by the sheet's save
// when the document changed (the mark). A path that changes always takes
// its content with it; an address is stored as the copy downloaded from it.
// A file that is not a PDF is never marked, kept or stored, and the desktop
// opens a private copy named with the extension .pdf.
class DocumentoFicha {
public:
    explicit DocumentoFicha(db::Query& fichas);

    // The label's text: the document's file name, or "Nenhum".
    QString rotulo() const;
    // "+": choose a PDF file (only while the sheet is edited).
    void adiciona();
    // "-": no document (only while the sheet is edited).
    void remove();
    // A click on the label: the document written into the temporary folder
    // and handed to the desktop; with none, "+".
    void abre();
    // Inside the sheet's save, after its row was written.
    void grava();

    bool marca() const { return marca_; }
    void limpaMarca();

private:
    QString caminho() const;
    bool emEdicao() const;
    // The file whose bytes the save stores for the current path.
    QString arquivoDoCaminho();
    // The file at a path or address fetched into the temporary folder.
    static QString busca(const QString& c);
    // The same, refused unless it is a PDF, renamed to open as one.
    static QString buscaPdf(const QString& c);

    db::Query& fichas_;
    bool marca_ = false;
    // A copy fetched for `caminhoCopiado_`.
    QString copia_;
    QString caminhoCopiado_;
};

} // namespace orbelan::technical_sheet
