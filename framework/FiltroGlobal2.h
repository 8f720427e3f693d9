#pragma once

#include "framework/CriteriaFilter.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataSource.h"

#include <QDialog>

class QToolButton;

namespace orbelan::ui {
class DataGrid;
}

namespace orbelan::framework {

// The filter with a criteria table: each row names a field, an operator
// word and its values; OK rewrites the WHERE part of the list's query
// between its markers, with every value bound to a parameter, proves it and
// reopens the list.
class TF_FiltroGlobal2 : public QDialog {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal2(QWidget* parent = nullptr);

    // The caller fills Q_Criterio first (it may stay empty). On OK with a
    // valid criterion MTable gets the new text and parameters, is opened and
    // OK becomes true; otherwise MTable is left as it was.
    void Filtro(db::Query& MTable);

    bool OK = false;

    // The criteria rows, kept in the cache only: CONECTOR, CAMPO, OPERADOR,
    // VALOR1, VALOR2.
    db::Query Q_Criterio{"Data_base"};
    db::UpdateSql Upd_Criterio{"Upd_Criterio"};
    ui::DataSource DS_Criterio{Q_Criterio};

    ui::DataGrid* DBCtrlGrid1;
    QToolButton* B_OK;
    QToolButton* B_Cancela;
    QToolButton* B_Insere; // navigator: insert
    QToolButton* B_Apaga;  // navigator: delete, without a question

    // The rows of the criteria dataset, first to last.
    std::vector<CriterionRow> criteria();

private:
    void criteriaOpened();
    // Column widths that show the field names and the operator words.
    void fitColumns();
    void newRow(db::Query& criteria);
    void operatorChanged(db::Field& operador);
    // Rewrites, proves and opens MTable; false when the database refused.
    bool apply(db::Query& MTable, const FilterSplit& split, const CriteriaWhere& where);

    QStringList fieldNames_;
    QString CampoDefault;
    std::vector<std::pair<std::string, db::Value>> ParametersValues;
};

// Makes `criteria` the in-memory criteria dataset: a statement that returns
// no row and fixes the five text columns, cached updates, and an update
// object whose statements are comments, so rows change in the cache only.
void prepareCriteriaDataset(db::Query& criteria, db::UpdateSql& update);

// The criteria rows of `source` copied into `target`, which is reopened
// (and so emptied) first; every field is copied by position.
void CopiaCriterios(db::Query& target, db::Query& source);

} // namespace orbelan::framework
