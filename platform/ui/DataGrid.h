#pragma once

#include "platform/ui/DatasetModel.h"

#include <QTableView>

#include <string>
#include <vector>

class QMenu;

namespace orbelan::ui {

class ColumnFilterModel;

// A grid over a data source: one column per visible field (or the columns
// it is given), bold clickable titles, the current row kept in step with the
// query's. Columns fit their title and the first rows read (and what is
// written into them), up to kFittedWidthLimit, never narrower than a width
// they were given. A query reopened with the same fields keeps the column
// layout (order, widths, hidden columns); the columns then only widen for
// longer texts.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    // A column the grid shows: its field, its caption and the width it is
    // designed with (0: its content's).
    struct Column {
        std::string field;
        QString caption;
        int width = 0;
        bool operator==(const Column&) const = default;
    };
    static constexpr int kFittedWidthLimit = 400;
    // Rows measured when fitting columns to their content.
    static constexpr int kRowsFitted = 100;

    explicit DataGrid(QWidget* parent = nullptr);

    // Shows only these fields, in this order, under their captions (a field
    // the query lacks is left out); the same list again changes nothing.
    // Without a list every visible field shows under its display label.
    void setColumns(std::vector<Column> columns);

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
    // `column` when it is shown, else the first column shown.
    int shownColumn(int column) const;
    void hideInvisibleFields();
    void showModel(QAbstractItemModel* model);
    void showFilterMenu(const QPoint& position);
    std::vector<std::pair<std::string, QString>> captions() const;
    // The field names of the model's columns, in the query's order.
    QStringList fieldNames() const;
    void keepLayout();
    // The kept layout when the fields are the same, else a new one.
    void layOutAfterReset();
    // The given columns (or the visible fields) at their designed widths.
    void layOutColumns();
    // Widens the shown columns to their titles and to rows [first, last].
    void fitColumns(int first, int last);

    QPointer<DatasetModel> model_;
    ColumnFilterModel* filter_ = nullptr;
    std::vector<QMetaObject::Connection> modelConnections_;
    std::vector<Column> columns_;
    QStringList keptFields_;
    QByteArray keptLayout_;
    bool readOnly_ = false;
    bool following_ = false;
};

} // namespace orbelan::ui
