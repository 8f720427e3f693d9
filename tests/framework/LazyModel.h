#pragma once

#include <QAbstractTableModel>
#include <QDateTime>

namespace orbelan::framework::testing {

// A list that reads its rows on demand, as the datasets' models do: the
// first `chunk` rows at once, `chunk` more per fetchMore. Fields CODIGO
// (the row's number from 1) and DESCRICAO ("Produto " and the number).
class LazyModel : public QAbstractTableModel {
public:
    LazyModel(int total, int chunk) : total_(total), chunk_(chunk), read_(std::min(total, chunk)) {}

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : read_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const int n = index.row() + 1;
        if (index.column() == 0)
            return role == Qt::EditRole ? QVariant(n) : QVariant(QString::number(n));
        return QStringLiteral("Produto %1").arg(n);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return section == 0 ? QStringLiteral("CODIGO") : QStringLiteral("DESCRICAO");
    }
    bool canFetchMore(const QModelIndex& parent) const override { return !parent.isValid() && read_ < total_; }
    void fetchMore(const QModelIndex& parent) override
    {
        if (!canFetchMore(parent))
            return;
        const int more = std::min(chunk_, total_ - read_);
        beginInsertRows({}, read_, read_ + more - 1);
        read_ += more;
        endInsertRows();
    }

private:
    int total_;
    int chunk_;
    int read_;
};

} // namespace orbelan::framework::testing
