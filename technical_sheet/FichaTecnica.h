#pragma once

// What the rest of the library opens of the technical sheets.
//
// Windows (Qt dialogs, shown modally through the library's modal runner;
// each needs the shared database "Data_Base" attached):
//
//  - TF_FichaTecnica ("Ficha Técnica"): the list of sheets with the sheet
//    editor, copy, bulk replacement and the print of the marked sheets.
//    Its MainTable is the sheets' query the editor edits; a caller may add a
//    WHERE line to MainTable.sql() before showing it.
//  - TF_FichaTecnicaDetalhe ("Detalhes Ficha Técnica"): the sheet editor on
//    any query of sheets built from sql::fichas() with the sheet statements
//    (the list's MainTable is one); open it with NovoRegistro/AlteraRegistro/
//    ExcluiRegistro. Its tree operations (create_menu, IncluiItemTreeView,
//    AlteraItemTreeView, DeleteOption, LocalizaRegistro) and the tree itself
//    (ArvoreFichaTecnica, one TOption per node) serve a second tree too.
//  - TF_FichaTecnicaDetalheItem ("Detalhes Item"): the item editor over an
//    ItensFicha (Q_Item and its rules), calling back an ArvoreItens.
//  - TF_RFichaTecnica ("Ficha Técnica"): the product technical sheet in the
//    layouts of TLayoutType. For a product editor: create it, call
//    setSequencialProduto(key) and habilitaPesquisaProduto(false), show it.
//
// gerarPDF, for the blocking workflow and anyone who needs the document as
// a file:
//
//     TF_RFichaTecnica relatorio;
//     const QString pdf = relatorio.gerarPDF(sequencialProduto, ltComercial);
//     ... read or attach pdf ...
//     QFile::remove(pdf);
//
// It writes "Produto<key>.pdf" into the library's private temporary folder
// (ServicosArquivo::pastaTemporaria, removed when the process ends) and
// returns its full name; the caller removes the file after use. Two calls
// for the same product and layout write the same file.

#include "technical_sheet/ArvoreFichaTecnica.h"
#include "technical_sheet/LayoutRelatorio.h"
#include "technical_sheet/TF_FichaTecnica.h"
#include "technical_sheet/TF_FichaTecnicaDetalhe.h"
#include "technical_sheet/TF_FichaTecnicaDetalheItem.h"
#include "technical_sheet/TF_RFichaTecnica.h"
