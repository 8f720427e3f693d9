/*
 * Reads records from an item model by field name instead of column number. Row resolves the name
 * through fieldColumn() and fieldName() on each access, so no column number is kept that a changed
 * model could make stale.
 */
#include "platform/report/Row.h"

#include <QAbstractItemModel>

namespace orbelan::report {

QString fieldName(const QAbstractItemModel& model, int column)
{
    const QVariant name = model.headerData(column, Qt::Horizontal, kFieldNameRole);
    // Only an invalid answer falls back to the display label; a valid but empty name is used as it
    // is.
    return name.isValid() ? name.toString() : model.headerData(column, Qt::Horizontal).toString();
}

int fetchAllRows(const QAbstractItemModel& model)
{
    // Reading the rest of the rows is no change of the data.
    auto& reader = const_cast<QAbstractItemModel&>(model);
    while (reader.canFetchMore({})) {
        const int before = reader.rowCount();
        reader.fetchMore({});
        // Without this exit, a model that adds no rows yet still offers more would keep the loop
        // running forever.
        if (reader.rowCount() == before && reader.canFetchMore({}))
            break; // a model that cannot read now (it asks again later)
    }
    return reader.rowCount();
}

int fieldColumn(const QAbstractItemModel& model, const QString& field)
{
    // If two columns share a name, the leftmost is found.
    for (int c = 0; c < model.columnCount(); ++c) {
        if (fieldName(model, c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int Row::column(const QString& field) const
{
    return model_ ? fieldColumn(*model_, field) : -1;
}

QVariant Row::value(const QString& field) const
{
    const int c = column(field);
    // column() gives -1 without a model, so the test also guards the use of model_.
    return c < 0 || row_ < 0 ? QVariant() : model_->index(row_, c).data(Qt::EditRole);
}

QString Row::text(const QString& field) const
{
    const int c = column(field);
    return c < 0 || row_ < 0 ? QString() : model_->index(row_, c).data(Qt::DisplayRole).toString();
}

} // namespace orbelan::report
