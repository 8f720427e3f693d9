#include "platform/ui/DataGrid.h"

#include "platform/ui/ErrorGuard.h"

#include <QHeaderView>

namespace orbelan::ui {

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &DataGrid::titleClicked);
}

void DataGrid::setDataSource(DataSource* source)
{
    setModel(nullptr);
    delete model_.data();
    if (!source)
        return;
    model_ = new DatasetModel(*source, this);
    model_->setReadOnly(readOnly_);
    setModel(model_);
    connect(model_, &DatasetModel::currentRowChanged, this, &DataGrid::followQuery);
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        hideInvisibleFields();
        followQuery(dataSource() ? dataSource()->query().recNo() : -1);
    });
    hideInvisibleFields();
    followQuery(source->query().active() ? source->query().recNo() : -1);
}

DataSource* DataGrid::dataSource() const
{
    return model_ ? model_->source() : nullptr;
}

db::Field* DataGrid::fieldAt(int column) const
{
    return model_ ? model_->fieldAt(column) : nullptr;
}

void DataGrid::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    if (model_)
        model_->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
}

void DataGrid::setSelectedIndex(int column)
{
    const int row = std::max(currentIndex().row(), 0);
    if (model_ && model_->rowCount() > 0)
        setCurrentIndex(model_->index(row, column));
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    DataSource* source = dataSource();
    if (following_ || !source || !current.isValid() || current.row() == previous.row())
        return;
    // Moving posts an edit of the row left; a refused post keeps the query
    // where it was and the grid follows it back.
    guard([&] {
        if (source->query().recNo() != current.row())
            source->query().setRecNo(current.row());
    });
    if (source->query().recNo() != current.row())
        followQuery(source->query().recNo());
}

void DataGrid::followQuery(int row)
{
    if (!model_ || row < 0 || row >= model_->rowCount() || currentIndex().row() == row)
        return;
    following_ = true;
    setCurrentIndex(model_->index(row, std::max(currentIndex().column(), 0)));
    following_ = false;
}

void DataGrid::hideInvisibleFields()
{
    if (!model_)
        return;
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnHidden(column, !model_->fieldAt(column)->visible());
}

} // namespace orbelan::ui
