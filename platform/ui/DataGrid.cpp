#include "platform/ui/DataGrid.h"

#include "platform/ui/ColumnFilterModel.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QMenu>

#include <memory>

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
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!columnFiltering())
            emit titleClicked(column);
    });
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, &DataGrid::showFilterMenu);
}

void DataGrid::setDataSource(DataSource* source)
{
    setColumnFiltering(false);
    showModel(nullptr);
    delete model_.data();
    if (!source)
        return;
    model_ = new DatasetModel(*source, this);
    model_->setReadOnly(readOnly_);
    showModel(model_);
    connect(model_, &DatasetModel::currentRowChanged, this, &DataGrid::followQuery);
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
    if (model_ && model()->rowCount() > 0)
        setCurrentIndex(model()->index(row, column));
}

void DataGrid::setColumnFiltering(bool on)
{
    if (on == columnFiltering() || (on && !model_))
        return;
    if (!on)
        setSortingEnabled(false);
    // Swapping the model resets the titles: their widths and hidden columns
    // are carried over.
    const QByteArray titles = horizontalHeader()->saveState();
    if (on) {
        filter_ = new ColumnFilterModel(this);
        filter_->setSourceModel(model_);
        showModel(filter_);
    } else {
        showModel(model_);
        delete filter_;
        filter_ = nullptr;
    }
    horizontalHeader()->restoreState(titles);
    if (on) {
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        setSortingEnabled(true);
    }
    followQuery(dataSource() && dataSource()->query().active() ? dataSource()->query().recNo() : -1);
}

QMenu* DataGrid::columnFilterMenu(int column, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    if (!filter_)
        return menu;
    const QString chosen = filter_->valueFilter(column);
    auto add = [&](QString text, const QString& value) {
        QAction* action = menu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setCheckable(true);
        action->setChecked(value == chosen);
        connect(action, &QAction::triggered, this, [this, column, value] {
            if (filter_)
                filter_->setValueFilter(column, value);
        });
    };
    add(QStringLiteral("(Todos)"), {});
    for (const QString& value : filter_->distinctValues(column))
        add(value, value);
    return menu;
}

int DataGrid::queryRow(const QModelIndex& index)
{
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
        return proxy->mapToSource(index).row();
    return index.isValid() ? index.row() : -1;
}

void DataGrid::showFilterMenu(const QPoint& position)
{
    const int column = horizontalHeader()->logicalIndexAt(position);
    if (!filter_ || column < 0)
        return;
    std::unique_ptr<QMenu> menu(columnFilterMenu(column, this));
    menu->exec(horizontalHeader()->mapToGlobal(position));
}

void DataGrid::showModel(QAbstractItemModel* model)
{
    if (model == this->model())
        return;
    disconnect(resetConnection_);
    QItemSelectionModel* previous = selectionModel();
    setModel(model);
    delete previous;
    if (model)
        resetConnection_ = connect(model, &QAbstractItemModel::modelReset, this, [this] {
            hideInvisibleFields();
            followQuery(dataSource() ? dataSource()->query().recNo() : -1);
        });
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    DataSource* source = dataSource();
    const int row = queryRow(current);
    if (following_ || !source || row < 0 || source->query().recNo() == row)
        return;
    // Moving posts an edit of the row left; a refused post keeps the query
    // where it was and the grid follows it back.
    guard([&] { source->query().setRecNo(row); });
    if (source->query().recNo() != row)
        followQuery(source->query().recNo());
}

void DataGrid::followQuery(int row)
{
    if (!model_ || row < 0 || row >= model_->rowCount())
        return;
    QModelIndex target = model_->index(row, std::max(currentIndex().column(), 0));
    if (filter_)
        target = filter_->mapFromSource(target);
    if (!target.isValid() || currentIndex().row() == target.row())
        return;
    following_ = true;
    setCurrentIndex(target);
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
