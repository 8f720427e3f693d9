#pragma once

#include <QString>

#include <functional>

class QAbstractItemModel;

namespace orbelan::report {
struct Report;
}

namespace orbelan::framework {

// Opens a file with the desktop's default application; true when it started.
using FileOpener = std::function<bool(const QString& path)>;
// Installs the way files are opened for the user (tests install their own);
// returns the previous one. An empty opener restores the desktop's.
FileOpener installFileOpener(FileOpener opener);

// Opens a finished spreadsheet for the user, or says why it cannot.
void AbrePlanilha(const QString& file);

// A report window's spreadsheet component. It keeps its worksheets between
// exports, and each export adds one more, empty, after the "Relatório" sheet.
struct SpreadsheetComponent {
    int sheets = 1;
};

// The report's data as a spreadsheet written directly: a "Relatório" sheet,
// a header row of field names, cells typed by the field's type. Offers to
// open the file afterwards.
void exportar_excel2(SpreadsheetComponent& XLS, const QAbstractItemModel& Q_Registro, const QString& caminho);

// The report's data as a spreadsheet with column widths fitted to the
// texts and cell types read from the texts; text fields stay text.
// NumeroTotalColunas: how many fields, from the first; 0 for all.
void exportar_excel(const QAbstractItemModel& Q_Registro, const QString& caminho, int NumeroTotalColunas);

// The report as a PDF file, without a print dialog.
void exportar_pdf(const report::Report& ppRelatorio, const QString& caminho);

} // namespace orbelan::framework
