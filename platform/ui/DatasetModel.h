#pragma once

#include "platform/ui/DataSource.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <string>
#include <utility>
#include <vector>

namespace orbelan::ui {

// The rows of a data source's query as a table: one column per field, rows
// read from the server as views ask for them, edits written into the
// query's current row. Grids, listings and exports read this model.
class DatasetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DatasetModel(DataSource& source, QObject* parent = nullptr);

    DataSource* source() const { return source_; }
    db::Field* fieldAt(int column) const;
    void setReadOnly(bool readOnly) { readOnly_ = readOnly; }
    bool isReadOnly() const { return readOnly_; }
    // Rows read per fetchMore().
    void setFetchSize(int rows) { fetchSize_ = rows; }
    // Titles by field name (letter case ignored) shown instead of the
    // fields' display labels.
    void setCaptions(std::vector<std::pair<std::string, QString>> captions);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    // The query's current row moved (or the row being edited changed).
    void currentRowChanged(int row);

private:
    void onChange(const db::DatasetChange& change);
    void reset();
    // The query row behind a model row while a change is being announced.
    int queryRow(int row) const;

    QPointer<DataSource> source_;
    std::vector<std::pair<std::string, QString>> captions_;
    int rows_ = 0;
    int columns_ = 0;
    int fetchSize_ = 256;
    bool readOnly_ = false;
    // Set while rows the query already inserted (+1) or removed (-1) at
    // `shiftFrom_` are being announced.
    int shift_ = 0;
    int shiftFrom_ = -1;
    bool announcing_ = false;
};

} // namespace orbelan::ui
