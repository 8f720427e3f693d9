#pragma once

#include "framework/C_Filter5.h"
#include "technical_sheet/SubstituicaoFichas.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace orbelan::technical_sheet {

// "Copiar Ficha Técnica...": a new sheet from an existing one, made by the
// server routine; ends with OK after the copy.
class TF_FichaTecnicaCopiar : public framework::TFilter5 {
    Q_OBJECT
public:
    explicit TF_FichaTecnicaCopiar(QWidget* parent = nullptr);

    QLineEdit* EdFichaOrigem;
    QToolButton* btnPesquisaOrigem;
    QLabel* lblDescricaoOrigem;
    QLineEdit* EdDescricaoNovaFicha;

    void EdFichaOrigemExit();

protected:
    void SpeedButton2Click() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    CopiaFicha copia_;
};

} // namespace orbelan::technical_sheet
