#pragma once

#include <QtCore/qnamespace.h>
#include <QString>
#include <QVariant>

class QAbstractItemModel;

namespace orbelan::report {

// Header role under which a model whose header shows display labels gives
// the field names; without it the header's display text is the name.
constexpr int kFieldNameRole = Qt::UserRole;

// One record of a band's data source: a row of a model whose horizontal
// header names the fields. A default Row has no data (a static band).
class Row {
public:
    Row() = default;
    Row(const QAbstractItemModel* model, int row) : model_(model), row_(row) {}

    bool isValid() const { return model_ != nullptr && row_ >= 0; }
    const QAbstractItemModel* model() const { return model_; }
    int index() const { return row_; }

    // Column of a field by its header name, ignoring case; -1 when absent.
    int column(const QString& field) const;
    // The stored value (edit role): numbers, dates, BLOB bytes.
    QVariant value(const QString& field) const;
    // The value as the model displays it.
    QString text(const QString& field) const;

private:
    const QAbstractItemModel* model_ = nullptr;
    int row_ = -1;
};

QString fieldName(const QAbstractItemModel& model, int column);
// Reads every row of a model that fetches on demand (a list shows its first
// rows before the rest is read); reports and exports are of every row.
// Returns the row count.
int fetchAllRows(const QAbstractItemModel& model);
int fieldColumn(const QAbstractItemModel& model, const QString& field);

} // namespace orbelan::report
