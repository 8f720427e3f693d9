#pragma once

#include "framework/C_Form5.h"
#include "platform/db/Query.h"
#include "platform/report/Report.h"

class QLabel;

namespace orbelan::ui {
class DataGrid;
class DataSource;
}

namespace orbelan::frame {

// The list of the accounting inconsistencies the server recorded for this
// session, with its print.
class TF_ProcessarContabilizacaoInconsistencia : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_ProcessarContabilizacaoInconsistencia(QWidget* parent = nullptr);
    ~TF_ProcessarContabilizacaoInconsistencia() override;

    db::Query Q_Inconsistencia{"Data_Base"};
    ui::DataSource* DS_Inconsistencia;
    ui::DataGrid* cxGrid1;
    QLabel* cxGrid1Footer; // row count under "Empresa"
    QToolButton* B_Imprime;

    QString sEmpresaContabil;
    QString sPeriodoContabil;

    // The report over the list, its header filled in.
    report::Report Relatorio();

protected:
    void B_ImprimeClick();

private:
    void RelatorioBeforePrint(report::Report& relatorio);
    void ShowColumns();
};

} // namespace orbelan::frame
