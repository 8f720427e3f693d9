#pragma once

#include "framework/C_Consult_Form5.h"
#include "framework/C_Global_Form5.h"
#include "framework/Exports.h"

class QAbstractItemModel;
class QComboBox;
class QLineEdit;
class QToolButton;

namespace orbelan::report {
struct Report;
}

namespace orbelan::framework {

// The base of the report-parameter windows: Visualiza and Imprime run the
// subclass's handlers one at a time (a click while one runs is ignored),
// Enter moves from field to field, and the report's data can be exported.
class TF_Print_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget* parent = nullptr);

    QToolButton* B_Visualiza;
    QToolButton* B_Imprime;
    QToolButton* B_Exportar;
    QToolButton* B_Envia;
    QToolButton* B_Sair;

    // The window's spreadsheet component: it keeps its worksheets between
    // exports.
    SpreadsheetComponent XLS;

    // Shows the report in the preview window.
    void Preview(const report::Report& Report);

    void exportar_excel(const QAbstractItemModel& Q_Registro, const QString& caminho, int NumeroTotalColunas);
    void exportar_excel2(const QAbstractItemModel& Q_Registro, const QString& caminho);
    void exportar_pdf(const report::Report& ppRelatorio, const QString& caminho);
    // Asks for the format and the file, and exports.
    void exportar_relatorio(const QAbstractItemModel& Q_Registro, const report::Report& ppRelatorio,
                            int NumeroTotalColunas);

    // True while a preview or print handler runs.
    bool botaoClicado() const { return BotaoClicado; }

protected:
    // The subclass's handlers of the two buttons; the base's do nothing.
    virtual void B_VisualizaClick() {}
    virtual void B_ImprimeClick() {}

private:
    void guardedClick(void (TF_Print_Form5::*handler)());

    bool BotaoClicado = false;
};

// The small export window: a format (Excel or PDF), a file path, Salvar.
class TF_RelatorioExportar : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget* parent = nullptr);
    ~TF_RelatorioExportar() override;

    const QAbstractItemModel* Q_Registro = nullptr;
    const report::Report* ppRelatorio = nullptr;
    int NumeroTotalColunas = 0;

    QComboBox* cxComboFormaExportar;
    QLineEdit* caminho;
    QToolButton* b_arquivo;

protected:
    void FormShow() override;
    void B_LocalizaClick() override;

private:
    void b_arquivoClick();

    TF_Print_Form5* printForm_;
};

} // namespace orbelan::framework
