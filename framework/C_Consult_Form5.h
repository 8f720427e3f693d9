#pragma once

#include "framework/C_Form5.h"

namespace orbelan::ui {
class DataGrid;
}

namespace orbelan::framework {

// A query window: a search button that first runs the pending exit check,
// detail, print and chart buttons for subclasses, and the sort of a grid's
// query by a clicked title.
class TF_Consult_Form5 : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consult_Form5(QWidget* parent = nullptr);

    QToolButton* B_Localiza;
    QToolButton* b_detalhe;
    QToolButton* b_imprime;
    QToolButton* b_grafico;

    // Orders the grid's query by the field of `column` through its marker
    // lines and opens it again. When the open fails the error goes on and
    // the query stays closed with its new text.
    void CliqueTitulo(ui::DataGrid& grid, int column);

protected:
    virtual void B_LocalizaClick();
    // Sends the grid's title clicks to CliqueTitulo.
    void bindTitleSort(ui::DataGrid& grid);
};

} // namespace orbelan::framework
