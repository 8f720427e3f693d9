#pragma once

#include "framework/C_Filter.h"

#include <string>

class QAction;
class QLabel;
class QToolButton;

namespace orbelan::framework {
class TNumEdit;
}

namespace orbelan::products {

// "Informe o motivo...": the reason of a block ("B") or an unblock ("D"),
// chosen by code or through the lookup of the active reasons of that type.
class TF_Motivo_Bloqueio : public framework::TFilter {
    Q_OBJECT
public:
    explicit TF_Motivo_Bloqueio(QWidget* parent = nullptr);

    std::string tipoMotivo = "B"; // set by the caller before showing
    // Whether the dialog ended with OK, and the reason then chosen.
    bool confirmado() const { return confirmado_; }
    double motivo() const;

    void LocalizaMotivo(double codigo);
    void btnMotivoClick();

    framework::TNumEdit* edtMotivo;
    QToolButton* btnMotivo;
    QLabel* txtMotivo;
    QLabel* lblMotivo;
    QAction* OK1;
    QAction* Cancela1;

protected:
    void B_OKClick() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool confirmado_ = false;
};

} // namespace orbelan::products
