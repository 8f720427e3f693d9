#pragma once

#include <QString>

namespace orbelan::db {
class Query;
}

namespace orbelan::technical_sheet {

// The PDF document of a technical sheet: its path or address in
// CAMINHO_DOCUMENTO, its content in ARQUIVO_PDF, written by the sheet's save
// when the document changed (the mark). A path that changes always takes
// its content with it; an address is stored as the copy downloaded from it.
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

    db::Query& fichas_;
    bool marca_ = false;
    // A copy fetched for `caminhoCopiado_`.
    QString copia_;
    QString caminhoCopiado_;
};

} // namespace orbelan::technical_sheet
