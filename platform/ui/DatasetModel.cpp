/*
 * Presents the rows a query has fetched as a Qt table model. The query has already changed when
 * its notice arrives, while Qt expects the old size until a change has been announced; rows_ and
 * columns_ therefore hold the announced size, and onChange moves them on between the begin and end
 * calls. Edits go the other way, through setData into the query's current row, and
 * currentRowChanged tells the view where the query stands.
 */
#include "platform/ui/DatasetModel.h"

#include "platform/ui/ErrorGuard.h"
#include "platform/ui/FieldText.h"

#include <QScopedValueRollback>

namespace orbelan::ui {

namespace {

// Rows of the query that the model announces as they are read.
int readRows(const db::Query& query)
{
    return query.active() ? query.fetchedCount() : 0;
}

} // namespace

DatasetModel::DatasetModel(DataSource& source, QObject* parent) : QAbstractTableModel(parent), source_(&source)
{
    connect(&source, &DataSource::changed, this, &DatasetModel::onChange);
    // By now source_ is already null, so fieldAt gives no field; the reset makes the views drop
    // their rows and columns.
    connect(&source, &QObject::destroyed, this, [this] {
        beginResetModel();
        rows_ = columns_ = 0;
        endResetModel();
    });
    // A query that is already open sends no notice for the rows it has, so they are counted here.
    rows_ = readRows(source.query());
    columns_ = source.query().active() ? source.query().fieldCount() : 0;
}

db::Field* DatasetModel::fieldAt(int column) const
{
    // The limit is the announced column count, which may differ from the query's until the reset
    // is done.
    if (!source_ || column < 0 || column >= columns_)
        return nullptr;
    return &source_->query().field(column);
}

int DatasetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DatasetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : columns_;
}

// Translates an announced row while the query is one step ahead. When row 2 is inserted, the old
// row 2 is found at 3; when row 2 is removed, the old row 3 is found at 2. Outside such an
// announcement shiftFrom_ is -1 and rows map to themselves.
int DatasetModel::queryRow(int row) const
{
    if (shiftFrom_ < 0 || row < shiftFrom_)
        return row;
    if (shift_ < 0 && row == shiftFrom_)
        return -1; // the row being removed is gone already
    return row + shift_;
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const
{
    const db::Field* field = fieldAt(index.column());
    const int row = queryRow(index.row());
    // Views may ask while rows are changing, so the row is also checked against what the query
    // holds now.
    if (!field || row < 0 || row >= source_->query().fetchedCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return displayText(source_->query().valueAt(row, index.column()), field->type(), field->displayFormat());
    case Qt::EditRole:
        return toVariant(source_->query().valueAt(row, index.column()), field->type());
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(field->isNumeric() ? Qt::AlignRight : Qt::AlignLeft)
                                   | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Qt::UserRole: the field's name, for readers that go by name while the
    // header shows display labels (the report engine's field-name role).
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::UserRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    const db::Field* field = fieldAt(section);
    if (!field)
        return {};
    if (role == Qt::UserRole)
        return QString::fromStdString(field->name());
    // The first caption whose name matches wins; a field without one shows its display label.
    for (const auto& [name, caption] : captions_)
        if (db::sameName(name, field->name()))
            return caption;
    return QString::fromStdString(field->displayLabel());
}

void DatasetModel::setCaptions(std::vector<std::pair<std::string, QString>> captions)
{
    captions_ = std::move(captions);
    // Without columns the last section would be -1, which is no valid range.
    if (columns_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    const db::Field* field = fieldAt(index.column());
    // A cell can be edited only if neither the model nor its field is read-only; setData relies on
    // the same test.
    if (index.isValid() && field && !readOnly_ && !field->readOnly())
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    db::Field* field = fieldAt(index.column());
    if (role != Qt::EditRole || !field || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // Called from a cell editor inside Qt's event handling: errors end here.
    bool stored = false;
    // If a step throws, stored stays false and the caller learns that the value was not taken.
    guard([&] {
        db::Query& query = source_->query();
        // Editing works on the query's current row, so the query has to stand on the cell's row
        // first.
        if (query.recNo() != index.row())
            query.setRecNo(index.row());
        if (query.state() == db::DatasetState::Browse)
            query.edit();
        // A cell is a one-line control: it stores the text as it shows it.
        const bool typed = value.typeId() == QMetaType::QString;
        // Text is converted by the field's type; other values keep the type they come with.
        field->setValue(typed ? valueFromText(oneLineText(value.toString()), field->type()) : fromVariant(value));
        stored = true;
    });
    return stored;
}

bool DatasetModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && source_ && source_->query().active() && !source_->query().allFetched();
}

void DatasetModel::fetchMore(const QModelIndex& parent)
{
    // Asked from a handler of a change still being announced: a new change
    // may not start inside it; the view asks again.
    if (announcing_)
        return;
    if (canFetchMore(parent))
        guard([&] { source_->query().fetchMore(fetchSize_); });
}

void DatasetModel::reset()
{
    beginResetModel();
    rows_ = source_ ? readRows(source_->query()) : 0;
    columns_ = source_ && source_->query().active() ? source_->query().fieldCount() : 0;
    endResetModel();
}

void DatasetModel::onChange(const db::DatasetChange& change)
{
    using Kind = db::DatasetChange::Kind;
    // The earlier value comes back on leaving, so a notice nested in another does not end the
    // outer one's mark.
    const QScopedValueRollback announcing(announcing_, true);
    switch (change.kind) {
    case Kind::Reset:
        reset();
        break;
    case Kind::RowsFetched: {
        const int total = readRows(source_->query());
        // With 50 rows announced and 120 read, rows 50 to 119 are inserted. When nothing is new
        // the range would be empty, which Qt does not accept.
        if (total > rows_) {
            beginInsertRows({}, rows_, total - 1);
            rows_ = total;
            endInsertRows();
        }
        break;
    }
    case Kind::RowInserted:
        // While beginInsertRows runs, views may still read by the old row numbers, which queryRow
        // shifts past the new row.
        shift_ = 1;
        shiftFrom_ = change.row;
        beginInsertRows({}, change.row, change.row);
        // The shift ends before endInsertRows, after which views use the new numbers, the same as
        // the query's.
        shiftFrom_ = -1;
        ++rows_;
        endInsertRows();
        break;
    case Kind::RowRemoved:
        // Here the rows behind the removed one have moved up in the query, so the old numbers are
        // shifted back by one.
        shift_ = -1;
        shiftFrom_ = change.row;
        beginRemoveRows({}, change.row, change.row);
        shiftFrom_ = -1;
        --rows_;
        endRemoveRows();
        break;
    case Kind::RowChanged:
        // A row that has not been announced yet is unknown to the views and is left out.
        if (change.row >= 0 && change.row < rows_ && columns_ > 0)
            emit dataChanged(index(change.row, 0), index(change.row, columns_ - 1));
        break;
    case Kind::Scrolled:
    case Kind::StateChanged:
        // A change of state reports the row too; the grid ignores it when its current cell is
        // already there.
        emit currentRowChanged(source_->query().recNo());
        break;
    }
}

} // namespace orbelan::ui
