#pragma once

#include "framework/C_Global_Form5.h"
#include "platform/db/Query.h"

#include <string>
#include <utility>
#include <vector>

class QAction;
class QMenu;
class QTableView;
class QToolButton;

namespace orbelan::ui {
class DataGrid;
class DataSource;
}

namespace orbelan::framework {

// The list window over one main query: tool bar and menu, the user's rights
// read at every show, the filter dialog, the automatic listing of its grid,
// title sorts and the refresh of one row. Subclasses assign MainTable (and
// a grid) before showing it and bind their own new, alter and delete steps.
class TF_EntryGrid2 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_EntryGrid2(QWidget* parent = nullptr);

    db::Query* MainTable = nullptr;
    db::Query* MainTableFiltro = nullptr;
    std::string SQL_INICIAL_Filtro;
    std::string ULTIMO_CRITERIO_Filtro;
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // What the listing prints: the first that is set.
    ui::DataGrid* Grid = nullptr;
    QTableView* cxGridTV = nullptr;
    QTableView* cxGridBandTV = nullptr;

    // Re-applies the last criterion with a new extra condition, hidden.
    void AplicaFiltro(const std::string& Condicao);
    // Sorts by the column, ascending, or descending when already ascending by it.
    void OnCliqueTitulo(ui::DataGrid& grid, int column);
    // Refreshes MainTable's current row from the server without reopening
    // the list; nothing changes when the key no longer exists.
    void AtualizaValueFields(const std::string& pChaveUnica);
    void SetMaintableFiltro(db::Query* query) { MainTableFiltro = query; }
    const std::string& GetCriterioFiltro() const { return ULTIMO_CRITERIO_Filtro; }
    const std::string& GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    QToolButton* B_Novo;
    QToolButton* B_Altera;
    QToolButton* B_Exclui;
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
    QAction* Permisses1;

protected:
    // Rights, button states, opening; its errors leave the list closed.
    virtual void FormShow();
    virtual void B_NovoClick() {}
    // Run by B_Altera only while the list has a row.
    virtual void B_AlteraClick() {}
    virtual void B_ExcluiClick() {}
    void B_FiltroClick();
    void B_PrintClick();
    void B_SairClick();

    void showEvent(QShowEvent* event) override;
    // Esc is no key of a list window: it does not close it.
    void keyPressEvent(QKeyEvent* event) override;
    // A button (and its menu item) that works on the list's current row:
    // enabled only while the list has one, as alter and delete are.
    void addRowAction(QToolButton* button, QAction* menuItem = nullptr);

private:
    void filter(const std::string& extraCondition, bool hidden);
    // Alter, delete (with its right) and the row actions follow the rows of
    // MainTable; the menu items their buttons.
    void enableRowActions();
    void watchMainTable();

    std::vector<std::pair<QToolButton*, QAction*>> rowActions_;
    ui::DataSource* mainRows_ = nullptr;

};

// Sorts the grid's query by the column, always ascending.
void OrdenaColuna(ui::DataGrid& grid, int column);

} // namespace orbelan::framework
