#pragma once

#include "platform/ui/DatasetModel.h"

#include <QTableView>

namespace orbelan::ui {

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

signals:
    void titleClicked(int column);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void followQuery(int row);
    void hideInvisibleFields();

    QPointer<DatasetModel> model_;
    bool readOnly_ = false;
    bool following_ = false;
};

} // namespace orbelan::ui
