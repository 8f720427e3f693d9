/*
 * Declares the editor for one process of a sheet, which works directly on the row of a query owned
 * by its caller.
 */
#pragma once

#include "framework/C_DetailGrid5.h"
#include "platform/ui/DataSource.h"

namespace orbelan::ui {
class DataCheckBox;
class DataEdit;
}

namespace orbelan::technical_sheet {

class CampoPesquisa;

// "Detalhes Processo": one process of the sheet (the sheet editor's Q_Processo).
class TF_FichaTecnicaDetalheProcesso : public framework::TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_FichaTecnicaDetalheProcesso(db::Query& processos, QWidget* parent = nullptr);

    CampoPesquisa* edtProcesso;
    ui::DataEdit* edtOrdem;
    ui::DataCheckBox* ckAgruparOrdemProducao;
    ui::DataCheckBox* ckAgruparComponente;
    ui::DataCheckBox* ckAgruparCor;
    ui::DataCheckBox* ckExibirMateriaPrima;

private:
    // Refreshes the description after the process code changes.
    void saidaProcesso();

    // Not owned; DS_Processo binds the controls to this same query.
    db::Query& processos_;
    ui::DataSource DS_Processo;
};

} // namespace orbelan::technical_sheet
