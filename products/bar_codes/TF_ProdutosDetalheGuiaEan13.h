#pragma once

#include "products/bar_codes/DadosCodigoBarras.h"
#include "products/shared/EditorFilhoProduto.h"

#include <memory>

class QLabel;

namespace orbelan::db {
class Query;
}

namespace orbelan::ui {
class DataLookupCombo;
class DatasetModel;
} // namespace orbelan::ui

namespace orbelan::products {

// "Detalhes GTIN": a GTIN row of Q_EAN13. A new row of a company that has
// no row with the product's main bar code takes that code.
class TF_ProdutosDetalheGuiaEan13 : public EditorFilhoProduto {
    Q_OBJECT
public:
    TF_ProdutosDetalheGuiaEan13(db::Query& linhas, ContextoFilho contexto, QWidget* parent = nullptr);
    ~TF_ProdutosDetalheGuiaEan13() override;

    technical_sheet::CampoPesquisa* edtEmpresa;
    QLabel* Label4;
    ui::DataEdit* DBEdit3; // the bar code
    ui::DataLookupCombo* cmbPadrao;

protected:
    void FormShow() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void saidaEmpresa();

    DadosCodigoBarras dados_;
    std::unique_ptr<db::Query> Q_padrao;
    std::unique_ptr<ui::DataSource> fontePadrao_;
    ui::DatasetModel* modeloPadrao_ = nullptr;
};

} // namespace orbelan::products
