/*
 * Shows a query's rows as a table and keeps the current cell and the query's current row in step,
 * both ways. Cells come from a DatasetModel, with a ColumnFilterModel between it and the view
 * while column filtering is on; showModel swaps the two. A move in the view reaches the query
 * through currentChanged, a move of the query comes back through followQuery, and following_ stops
 * the echo. Before a model reset the header state is kept with the field names, and it is restored
 * if the names are unchanged.
 */
#include "platform/ui/DataGrid.h"

#include "platform/ui/ColumnFilterModel.h"
#include "platform/ui/ErrorGuard.h"

#include <QAbstractProxyModel>
#include <QHeaderView>
#include <QMenu>

#include <algorithm>

#include <memory>

namespace orbelan::ui {

namespace {

// Titles that keep room for the sort arrow whether or not it shows, as Qt
// adds it when it does: a column fitted to its title keeps its width when
// the grid's own sorting is switched on or off.
class GridTitles : public QHeaderView {
public:
    explicit GridTitles(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        // With a title 20 pixels high and a header margin of 4, the column gets 24 more pixels of
        // width.
        if (!isSortIndicatorShown())
            size.rwidth() += size.height() + style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
        return size;
    }
};

} // namespace

DataGrid::DataGrid(QWidget* parent) : QTableView(parent)
{
    // The header is replaced first: the font, the menu policy and the connections below belong to
    // the header object and would be lost with the old one.
    setHorizontalHeader(new GridTitles(this));
    QFont bold = horizontalHeader()->font();
    bold.setBold(true);
    horizontalHeader()->setFont(bold);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    // While column filtering is on, a title click sorts and is not reported.
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (!columnFiltering())
            emit titleClicked(column);
    });
    connect(horizontalHeader(), &QWidget::customContextMenuRequested, this, &DataGrid::showFilterMenu);
}

void DataGrid::setDataSource(DataSource* source)
{
    // The old model is taken apart from the top: the filter that sits on it goes first, the layout
    // is kept while the fields can still be read, and the view lets go of the model before it is
    // deleted.
    setColumnFiltering(false);
    keepLayout();
    showModel(nullptr);
    delete model_.data();
    if (!source)
        return;
    model_ = new DatasetModel(*source, this);
    model_->setReadOnly(readOnly_);
    model_->setCaptions(captions());
    showModel(model_);
    connect(model_, &DatasetModel::currentRowChanged, this, &DataGrid::followQuery);
    // The new model already has its rows and columns when the view gets it, so no reset comes to
    // lay out the columns. A source with the same field names as the last one gets the kept
    // layout.
    layOutAfterReset();
    followQuery(source->query().active() ? source->query().recNo() : -1);
}

void DataGrid::setColumns(std::vector<Column> columns)
{
    if (columns == columns_)
        return;
    columns_ = std::move(columns);
    // The kept layout belongs to the old list; left in place, the next reset would restore it
    // instead of laying out the new columns. While the query is closed there is nothing to lay
    // out, and the reset on opening does it.
    keptFields_.clear();
    keptLayout_.clear();
    if (!model_)
        return;
    model_->setCaptions(captions());
    if (!fieldNames().isEmpty()) {
        layOutColumns();
        fitColumns(0, model()->rowCount() - 1);
    }
}

std::vector<std::pair<std::string, QString>> DataGrid::captions() const
{
    std::vector<std::pair<std::string, QString>> captions;
    for (const Column& column : columns_)
        captions.emplace_back(column.field, column.caption);
    return captions;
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
    // Remembered here as well, for a model that setDataSource makes later.
    readOnly_ = readOnly;
    if (model_)
        model_->setReadOnly(readOnly);
    setEditTriggers(readOnly ? QAbstractItemView::NoEditTriggers
                             : QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                   | QAbstractItemView::AnyKeyPressed);
    // A list's actions work on its current row: the whole row is marked.
    // Where cells are typed into, the current cell is.
    setSelectionBehavior(readOnly ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
}

void DataGrid::setSelectedIndex(int column)
{
    // Without a current cell the row is -1, and the first row is taken.
    const int row = std::max(currentIndex().row(), 0);
    if (model_ && model()->rowCount() > 0)
        setCurrentIndex(model()->index(row, column));
}

void DataGrid::setColumnFiltering(bool on)
{
    if (on == columnFiltering() || (on && !model_))
        return;
    // Sorting ends before the header state is saved, because that state includes whether the sort
    // arrow shows.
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
        // The view leaves the filter before the filter is deleted.
        showModel(model_);
        delete filter_;
        filter_ = nullptr;
    }
    horizontalHeader()->restoreState(titles);
    if (on) {
        // Enabling sorting sorts at once by the indicated column; -1 means none, so the rows start
        // in the query's order.
        horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
        setSortingEnabled(true);
    }
    // The swap gave the view a new selection model without a current cell.
    followQuery(dataSource() && dataSource()->query().active() ? dataSource()->query().recNo() : -1);
}

QMenu* DataGrid::columnFilterMenu(int column, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    if (!filter_)
        return menu;
    const QString chosen = filter_->valueFilter(column);
    auto add = [&](QString text, const QString& value) {
        // A menu takes a single & as the mark of a shortcut letter: "R&D" has to be passed as
        // "R&&D" to show as written. The filter still gets the unchanged value.
        QAction* action = menu->addAction(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setCheckable(true);
        action->setChecked(value == chosen);
        // The filter is tested when the entry is chosen, since filtering may have been switched
        // off after the menu was made.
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

// Sorting and filtering give the view its own row numbers: the top row may be row 7 of the query.
// Without a proxy the two numbers are the same, and an invalid index gives -1.
int DataGrid::queryRow(const QModelIndex& index)
{
    if (const auto* proxy = qobject_cast<const QAbstractProxyModel*>(index.model()))
        return proxy->mapToSource(index).row();
    return index.isValid() ? index.row() : -1;
}

void DataGrid::showFilterMenu(const QPoint& position)
{
    // The column is -1 when the click falls beside the last title.
    const int column = horizontalHeader()->logicalIndexAt(position);
    if (!filter_ || column < 0)
        return;
    std::unique_ptr<QMenu> menu(columnFilterMenu(column, this));
    // This returns only once the menu is closed, so the menu can be freed at the end of the call.
    menu->exec(horizontalHeader()->mapToGlobal(position));
}

void DataGrid::showModel(QAbstractItemModel* model)
{
    // Qt's setModel does nothing for the model already shown, and the selection model deleted
    // below would then still be in use.
    if (model == this->model())
        return;
    // The DatasetModel lives on beneath the filter, so its signals would keep arriving here, with
    // the query's row numbers instead of the view's.
    for (const auto& connection : modelConnections_)
        disconnect(connection);
    modelConnections_.clear();
    QItemSelectionModel* previous = selectionModel();
    setModel(model);
    // setModel makes a new selection model and leaves the old one to its caller.
    delete previous;
    if (!model)
        return;
    // These are connected after setModel, so the view and its header handle each signal before the
    // grid does.
    modelConnections_ = {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &DataGrid::keepLayout),
        connect(model, &QAbstractItemModel::modelReset, this,
                [this] {
                    // The layout comes first, because followQuery picks a shown column and needs
                    // to know which ones are hidden.
                    layOutAfterReset();
                    followQuery(dataSource() ? dataSource()->query().recNo() : -1);
                }),
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { fitColumns(first, last); }),
        // A row added to the grid gets its values after it was inserted.
        connect(model, &QAbstractItemModel::dataChanged, this,
                [this](const QModelIndex& from, const QModelIndex& to) { fitColumns(from.row(), to.row()); }),
    };
}

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    DataSource* source = dataSource();
    const int row = queryRow(current);
    // Only a move by the user to another row goes on to the query; a move within the row, or one
    // made by followQuery, does not.
    if (following_ || !source || row < 0 || source->query().recNo() == row)
        return;
    // Moving posts an edit of the row left; a refused post keeps the query
    // where it was and the grid follows it back.
    guard([&] { source->query().setRecNo(row); });
    if (source->query().recNo() != row)
        followQuery(source->query().recNo());
}

// Takes a row in the query's numbering. Rows outside the model are ignored, so callers can pass -1
// for a closed query.
void DataGrid::followQuery(int row)
{
    if (!model_ || row < 0 || row >= model_->rowCount())
        return;
    // The current cell lies in a shown column, so that the view scrolls to
    // it and marks it.
    QModelIndex target = model_->index(row, shownColumn(currentIndex().column()));
    if (filter_)
        target = filter_->mapFromSource(target);
    // The target is invalid when the filter leaves the row out; the current cell then stays where
    // it is.
    if (!target.isValid() || currentIndex() == target)
        return;
    // Without this mark currentChanged would take the move for the user's and set the query's row
    // again.
    following_ = true;
    setCurrentIndex(target);
    following_ = false;
}

int DataGrid::shownColumn(int column) const
{
    if (column >= 0 && !isColumnHidden(column))
        return column;
    // Searches from left to right as displayed, since columns may have been moved. If all are
    // hidden, the given column is returned, with -1 turned into 0.
    const QHeaderView& titles = *horizontalHeader();
    for (int position = 0; position < titles.count(); ++position)
        if (!isColumnHidden(titles.logicalIndex(position)))
            return titles.logicalIndex(position);
    return std::max(column, 0);
}

// Works both ways: a field that has become visible again gets its column back. The callers have
// checked through fieldNames that each column has a field.
void DataGrid::hideInvisibleFields()
{
    if (!model_)
        return;
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnHidden(column, !model_->fieldAt(column)->visible());
}

QStringList DataGrid::fieldNames() const
{
    // None while the data source is going away.
    QStringList names;
    for (int column = 0; model_ && column < model_->columnCount(); ++column) {
        const db::Field* field = model_->fieldAt(column);
        if (!field)
            return {};
        names << QString::fromStdString(field->name());
    }
    return names;
}

void DataGrid::keepLayout()
{
    // A closed query has no columns: the layout of its last open stays kept.
    const QStringList names = fieldNames();
    // The header state goes by column number, so it is kept only when the shown model has one
    // column for each name.
    if (names.isEmpty() || !model() || model()->columnCount() != names.size())
        return;
    keptFields_ = names;
    keptLayout_ = horizontalHeader()->saveState();
}

void DataGrid::layOutAfterReset()
{
    const QStringList names = fieldNames();
    if (names.isEmpty())
        return;
    // The order of the names counts too: a state saved for A, B would give B, A each other's
    // widths.
    if (names == keptFields_ && horizontalHeader()->restoreState(keptLayout_)) {
        // Field visibility may have changed since the layout was kept. With a given list, the list
        // decides and the restored state stands.
        if (columns_.empty())
            hideInvisibleFields();
    } else {
        layOutColumns();
    }
    fitColumns(0, model()->rowCount() - 1);
}

void DataGrid::layOutColumns()
{
    QHeaderView& titles = *horizontalHeader();
    const int count = model_->columnCount();
    // Undoes earlier moves, so that the columns start in the query's order.
    for (int column = 0; column < count; ++column)
        titles.moveSection(titles.visualIndex(column), column);
    if (columns_.empty()) {
        hideInvisibleFields();
        for (int column = 0; column < count; ++column)
            setColumnWidth(column, titles.sectionSizeHint(column));
        return;
    }
    for (int column = 0; column < count; ++column)
        setColumnHidden(column, true);
    // The position advances only on a match, so a missing field leaves no gap. With fields A, B, C
    // and the list C, A, column C moves to 0 and A to 1, while B stays hidden.
    int position = 0;
    for (const Column& shown : columns_) {
        for (int column = 0; column < count; ++column) {
            if (!db::sameName(model_->fieldAt(column)->name(), shown.field))
                continue;
            setColumnHidden(column, false);
            titles.moveSection(titles.visualIndex(column), position++);
            // A designed width of 30 under a title that needs 52 gives 52; a width of 0 gives the
            // title's.
            setColumnWidth(column, std::max(shown.width, titles.sectionSizeHint(column)));
            break;
        }
    }
}

void DataGrid::fitColumns(int first, int last)
{
    const QAbstractItemModel* shown = model();
    if (!shown || first >= kRowsFitted)
        return;
    // For rows 95 to 150 only 95 to 99 are measured. With no rows last is -1, and the titles alone
    // count.
    last = std::min(last, kRowsFitted - 1);
    for (int column = 0; column < shown->columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        int text = 0;
        for (int row = first; row <= last; ++row)
            text = std::max(text, sizeHintForIndex(shown->index(row, column)).width());
        // A cell leaves one pixel of its column to the grid line.
        const int content = std::max(horizontalHeader()->sectionSizeHint(column), text + (showGrid() ? 1 : 0));
        // A text that needs 520 pixels gets 400, but a column already 450 wide keeps its width.
        const int fitted = std::min(content, kFittedWidthLimit);
        if (columnWidth(column) < fitted)
            setColumnWidth(column, fitted);
    }
}

} // namespace orbelan::ui
