#pragma once

#include "framework/C_Global_Form5.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataSource.h"

class QAction;
class QMenu;
class QTableView;
class QToolButton;

namespace orbelan::ui {
class DataGrid;
class WindowTranslator;
}

namespace orbelan::framework {

class TF_FiltroGlobal2;

// The list window of the technical sheets: its main query is its own, the
// filter is the criteria table (whose rows the window keeps while it is
// open), the buttons follow the rows of the list, and the texts follow the
// library's language.
class TF_EntryGrid5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid5(QWidget* parent = nullptr);
    ~TF_EntryGrid5() override;

    // The subclass gives MainTable its SQL (and the update statements).
    db::Query MainTable{"Data_Base"};
    db::UpdateSql UPD_MainTable{"UPD_MainTable"};
    ui::DataSource DS_MainTable{MainTable};
    // The last filter criteria, while the window is open.
    db::Query Q_Criterio_Filtro2{"Data_base"};
    db::UpdateSql Upd_Criterio{"Upd_Criterio"};

    // What the listing prints: the first that is set.
    ui::DataGrid* Grid = nullptr;
    QTableView* cxGridTV = nullptr;
    QTableView* cxGridBandTV = nullptr;

    // Enables the buttons for the rights and the rows of the list.
    void Ativa_Desativa_Botoes();
    // Orders the grid's query by the column's field, ascending.
    void CliqueTitulo(ui::DataGrid& grid, int column);
    // Orders the view's query by the column its header shows as sorted:
    // descending when it is sorted ascending, otherwise ascending.
    void CliqueTituloCxGrid(QTableView& pGrid, int Column);
    // The title of the listing: the translated prefix joined to the caption.
    QString listingTitle() const;

    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
    QToolButton* B_Localiza;
    QToolButton* B_Pesquisa_Principal;
    QToolButton* B_Filtro;
    QToolButton* B_Print;
    QToolButton* B_Sair;
    QMenu* PopupMenu1;
    QAction* Novo1;
    QAction* Altera1;
    QAction* Exclui1;
    QAction* Filtro1;
    QAction* Imprime1;
    QAction* Sair1;

protected:
    virtual void FormShow();
    virtual void B_NovoClick() {}
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    virtual void B_LocalizaClick();
    void B_FiltroClick();
    void B_PrintClick();

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TF_FiltroGlobal2* F_FiltroGlobal2 = nullptr;
    ui::WindowTranslator* siLang_F_EntryGrid5;
};

} // namespace orbelan::framework
