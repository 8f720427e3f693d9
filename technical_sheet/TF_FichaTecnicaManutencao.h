/*
 * Declares a form built around one choice of mode, component or material, with an origin field, a
 * destination field and a grid of sheets between them. The public slots-like methods take the mode
 * and the two field exits first, and the confirm click comes last.
 */
#pragma once

#include "framework/C_Form5.h"
#include "platform/ui/DataSource.h"
#include "technical_sheet/SubstituicaoFichas.h"

class QLabel;
class QProgressBar;
class QRadioButton;
class QToolButton;

namespace orbelan::framework {
class TNumEdit;
}
namespace orbelan::ui {
class DataGrid;
}

namespace orbelan::technical_sheet {

// "Manutenção Ficha Técnica": replaces a component sheet or a raw material
// by another in the marked sheets, all in one transaction.
class TF_FichaTecnicaManutencao : public framework::TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_FichaTecnicaManutencao(QWidget* parent = nullptr);

    SubstituicaoFichas substituicao;

    QRadioButton* rbComponente;
    QRadioButton* rbMaterial;
    QLabel* lblOrigem;
    framework::TNumEdit* edtMaterialOrigem;
    QLabel* lblDescricaoOrigem;
    ui::DataGrid* grdFichas;
    QLabel* lblDestino;
    framework::TNumEdit* edtMaterialDestino;
    QLabel* lblDescricaoDestino;
    QToolButton* btnSelecionarTodos;
    QToolButton* btnDesmarcarTodos;
    QToolButton* btnInverterSelecao;
    QToolButton* btnConfirmar;
    QToolButton* btnLocalizar;
    QProgressBar* ProgressBar1;

    void escolheModo(ModoSubstituicao modo);
    void edtMaterialOrigemExit();
    void edtMaterialDestinoExit();
    void btnConfirmarClick();

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Taking the field and its exit step as arguments lets one search serve both the origin and
    // the destination field.
    void pesquisaCampo(framework::TNumEdit& edit, const std::function<void()>& saida);
    void mostraColunas();

    // Declared after substituicao, so it is destroyed first.
    ui::DataSource DS_Fichas;
};

} // namespace orbelan::technical_sheet
