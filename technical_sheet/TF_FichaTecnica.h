#pragma once

#include "framework/C_EntryGrid5.h"

class QProgressBar;
class QToolButton;

namespace orbelan::technical_sheet {

class TF_FichaTecnicaDetalhe;

// "Ficha Técnica": the list of technical sheets, with the sheet editor,
// the copy, the bulk replacement and the print of the marked sheets.
class TF_FichaTecnica : public framework::TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_FichaTecnica(QWidget* parent = nullptr);
    ~TF_FichaTecnica() override;

    TF_FichaTecnicaDetalhe* F_FichaTecnicaDetalhe;
    ui::DataGrid* DBGrid1;
    QToolButton* btnManutencao;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;
    QProgressBar* ProgressBar1;

    void B_Pesquisa_PrincipalClick();
    void btnManutencaoClick();
    void imprime();
    // Records the unfolded tree of a sheet under key 2 of the IN-list table.
    void FiltraItensTreeView(double vIdFichaTecnica);
    // The keys of the marked sheets, in grid order.
    std::vector<double> fichasMarcadas();

protected:
    void FormShow() override;
    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

private:
    void mostraColunas();
};

} // namespace orbelan::technical_sheet
