/*
 * Filters top-level source rows by exact display text, with one chosen value per column, and sorts
 * them by their edit values. The same row test serves the proxy's filtering and the value lists; a
 * list leaves out its own column's filter, so it still offers the alternatives to the value
 * chosen.
 */
#include "platform/ui/ColumnFilterModel.h"

#include <QCollator>

#include <algorithm>
#include <set>

namespace orbelan::ui {

ColumnFilterModel::ColumnFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(Qt::EditRole);
    setSortLocaleAware(true);
}

QStringList ColumnFilterModel::distinctValues(int column) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source || column < 0 || column >= source->columnCount())
        return {};
    std::set<QString> seen;
    for (int row = 0; row < source->rowCount(); ++row) {
        if (!matches(row, column))
            continue;
        const QString text = source->index(row, column).data().toString();
        if (!text.isEmpty())
            seen.insert(text);
    }
    QStringList values(seen.begin(), seen.end());
    // The set only removes duplicates; the collator decides the order, and its numeric mode puts 9
    // before 10.
    QCollator collator;
    collator.setNumericMode(true);
    std::sort(values.begin(), values.end(), collator);
    return values;
}

void ColumnFilterModel::setValueFilter(int column, const QString& value)
{
    // A column without a filter reads as empty, so clearing it again stops here without filtering
    // anew.
    if (filters_.value(column) == value)
        return;
    if (value.isEmpty())
        filters_.remove(column);
    else
        filters_.insert(column, value);
    invalidateRowsFilter();
}

void ColumnFilterModel::clearValueFilters()
{
    if (filters_.isEmpty())
        return;
    filters_.clear();
    invalidateRowsFilter();
}

bool ColumnFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    // No real column is -1, so nothing is left out of the test.
    return !sourceParent.isValid() && matches(sourceRow, -1);
}

bool ColumnFilterModel::matches(int sourceRow, int ignoredColumn) const
{
    for (auto it = filters_.cbegin(); it != filters_.cend(); ++it)
        if (it.key() != ignoredColumn && sourceModel()->index(sourceRow, it.key()).data().toString() != it.value())
            return false;
    return true;
}

} // namespace orbelan::ui
