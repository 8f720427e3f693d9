#pragma once

#include "framework/C_EntryGrid2.h"
#include "products/families/DadosFamilia.h"

#include <memory>

namespace orbelan::ui {
class DataGrid;
class DataSource;
} // namespace orbelan::ui

namespace orbelan::products {

class TF_Familia_Detalhe;

// "Famílias": the family list, owner of the family query and of the family
// editor. The product editor creates it unseen to complete a family.
class TF_Familia : public framework::TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Familia(QWidget* parent = nullptr);
    ~TF_Familia() override;

    // Reopens the list on the family and, when a required field of it is
    // empty, opens the editor on "Informações Iniciais" to complete it.
    // Errors reach the error window.
    void ValidarAbrirModoEdicao(double codigoFamilia);

    DadosFamilia& dados() const { return *dados_; }
    db::Query& Q_Familia() const { return dados_->Q_Familia; }
    TF_Familia_Detalhe* F_Familia_Detalhe() const { return detalhe_.get(); }
    ui::DataSource* DS_Familia = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;

    void B_NovoClick() override;
    void B_AlteraClick() override;
    void B_ExcluiClick() override;

private:
    AvisoFamilia aviso_;
    std::unique_ptr<DadosFamilia> dados_;
    std::unique_ptr<TF_Familia_Detalhe> detalhe_;
};

// What the product editor does when its family field is left: completes the
// family through a family list of its own, released afterwards.
void completaFamilia(double codigoFamilia);

} // namespace orbelan::products
