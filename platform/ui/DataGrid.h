#pragma once

#include "platform/ui/DatasetModel.h"

#include <QTableView>

class QMenu;

namespace orbelan::ui {

class ColumnFilterModel;

// A grid over a data source: one column per visible field, bold clickable
// titles, the current row kept in step with the query's.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    // The grid makes and owns a model over `source`; null empties it.
    void setDataSource(DataSource* source);
    DataSource* dataSource() const;
    DatasetModel* datasetModel() const { return model_; }
    db::Field* fieldAt(int column) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // The current column.
    int selectedIndex() const { return currentIndex().column(); }
    void setSelectedIndex(int column);

    // On: a title click sorts the fetched rows (ascending, then descending)
    // and each title's context menu filters its column by one of its values.
    // Off: rows in the query's order, unfiltered, title clicks reported.
    void setColumnFiltering(bool on);
    bool columnFiltering() const { return filter_ != nullptr; }
    // The filter menu of a column: "(Todos)" then its distinct values.
    QMenu* columnFilterMenu(int column, QWidget* parent);
    // The query row behind an index of the grid's model.
    static int queryRow(const QModelIndex& index);

signals:
    void titleClicked(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followQuery(int row);
    void hideInvisibleFields();
    void showModel(QAbstractItemModel* model);
    void showFilterMenu(const QPoint& position);

    QPointer<DatasetModel> model_;
    ColumnFilterModel* filter_ = nullptr;
    QMetaObject::Connection resetConnection_;
    bool readOnly_ = false;
    bool following_ = false;
};

} // namespace orbelan::ui
