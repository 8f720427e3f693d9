#pragma once

#include "framework/C_Filter5.h"
#include "products/copy/CopiaProduto.h"

#include <QString>

class QLabel;
class QToolButton;

namespace orbelan::framework {
class TNumEdit;
}

namespace orbelan::products {

// "Copiar " + screen name: copies the origin product to a new code; stays
// open for further copies until the user answers No or cancels.
class TF_ProdutosCopiar : public framework::TFilter5 {
    Q_OBJECT
public:
    // An empty screen name raises "vNomeTela: Parâmetro deve ser informado.".
    TF_ProdutosCopiar(QWidget* parent, const QString& vNomeTela);

    framework::TNumEdit* edt_CodigoOrigem;
    QToolButton* b_CodigoOrigem;
    QLabel* txt_DescricaoOrigem;
    framework::TNumEdit* edt_NovoCodigo;

    void b_CodigoOrigemClick();
    void edt_CodigoOrigemExit();
    void edt_NovoCodigoExit();
    const NovoProduto& novoProduto() const { return novo_; }
    bool geraNumero = true;

protected:
    void SpeedButton2Click() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    CopiaProduto copia_;
    NovoProduto novo_;
};

} // namespace orbelan::products
