#pragma once

#include <QMap>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace orbelan::ui {

// Sorts the rows of a table client side by their typed values and keeps
// only the rows whose display text matches the value chosen for a column.
class ColumnFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ColumnFilterModel(QObject* parent = nullptr);

    // The sorted distinct non-empty display texts of a source column, over
    // the rows the other columns' filters let in.
    QStringList distinctValues(int column) const;
    // Keeps the rows whose `column` shows `value`; an empty value lets every row in.
    void setValueFilter(int column, const QString& value);
    QString valueFilter(int column) const { return filters_.value(column); }
    void clearValueFilters();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // Whether a source row passes every filter but the one on `ignoredColumn`.
    bool matches(int sourceRow, int ignoredColumn) const;

    QMap<int, QString> filters_;
};

} // namespace orbelan::ui
