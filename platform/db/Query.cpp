/*
 * Runs a statement and keeps its rows in memory as a scrollable, editable dataset. Opening
 * translates the text, binds the parameters and starts a RowStream, through which the connection
 * defines the fields and adds rows; further rows are fetched as navigation asks for them. Edits
 * collect in editBuffer_, a copy of the current row, until post() either caches them or sends them
 * at once through the update object. Cached changes are sent by applyUpdates() and then settled by
 * commitUpdates(), in that order. Listeners hear of changes unless controls are disabled.
 */
#include "platform/db/Query.h"

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/RowValues.h"
#include "platform/db/UpdateSql.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <optional>
#include <utility>

namespace orbelan::db {

struct Query::Row {
    RowValues values; // current
    // As read, or as of the last commitUpdates(); none while the same as the
    // current values, as most rows stay (no copy of every row read).
    std::optional<RowValues> original;

    const RowValues& old() const { return original ? *original : values; }
    // Must run before values is overwritten. It acts once: a row going from A to B to C keeps A as
    // its original.
    void keepOriginal()
    {
        if (!original)
            original = values;
    }
    UpdateStatus status = UpdateStatus::Unmodified;
    long changeOrder = 0; // when it first changed, for applying in order
    int position = 0;     // where a deleted row stood
};

// Receives the rows of the query's SELECT from the connection.
class RowStream : public RowSink {
public:
    explicit RowStream(Query& query) : query_(query) {}
    void describe(const PGresult* result) override { query_.defineFields(result); }
    void row(const PGresult* result, int index) override { query_.addFetchedRow(result, index); }
    void finished(const std::exception_ptr& error) override
    {
        // The error is only kept here; throwStreamError() raises it after the call into the
        // connection has returned. Rows that arrived before the error are still announced.
        error_ = error;
        done_ = true;
        query_.announceRows();
    }
    bool done() const { return done_; }
    // Hands the error over once, so it is not raised again by a later check.
    std::exception_ptr takeError() { return std::exchange(error_, nullptr); }

private:
    Query& query_;
    std::exception_ptr error_;
    bool done_ = false;
};

namespace {

// Handed out by reference where there is no row or field, so it has to live as long as the
// program.
const Value nullValue;

} // namespace

// --- construction -------------------------------------------------------------

Query::Query(Database& database) : database_(&database)
{
    sql_.onChange([this] { textChanged(); });
}

Query::Query(std::string databaseName) : databaseName_(std::move(databaseName))
{
    sql_.onChange([this] { textChanged(); });
}

Query::~Query()
{
    // A destructor must not throw, and close() can, through an event handler or the connection.
    try {
        close();
    } catch (...) {
    }
}

Database& Query::database() const
{
    return database_ ? *database_ : Database::named(databaseName_);
}

void Query::setDatabase(Database& database)
{
    // Closing comes first, while database_ still leads to the connection that serves the stream.
    close();
    database_ = &database;
}

// --- statement ----------------------------------------------------------------

void Query::textChanged()
{
    // The open rows and the translation belong to the old text. The new one is translated only
    // when asked for, so a text can be built line by line without translating its unfinished
    // stages.
    close();
    translation_ = nullptr;
    translationError_ = nullptr;
    paramsStale_ = true;
}

const Translation& Query::translation()
{
    // Done once per text and kept until textChanged(). Names are gathered over all steps without
    // regard to case, so ":id" and ":ID" share one parameter. If the translation throws, nothing
    // is stored and the next call tries again.
    if (!translation_) {
        const std::string text = sql_.text();
        translation_ = translateStatement(text);
        std::vector<std::string> names;
        for (const TranslatedStep& step : translation_->steps)
            for (const std::string& name : step.parameters)
                if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return sameName(n, name); }))
                    names.push_back(name);
        params_.setNames(names);
        paramsStale_ = false;
    }
    return *translation_;
}

Params& Query::params()
{
    if (paramsStale_) {
        translationError_ = nullptr;
        try {
            translation();
        } catch (const TranslationFailed&) {
            // Reported by open() or execute(); the list stays as it was.
            translationError_ = std::current_exception();
            // Cleared in spite of the error, or each call of params() would translate the same
            // faulty text again.
            paramsStale_ = false;
        }
    }
    return params_;
}

Param& Query::paramByName(std::string_view name)
{
    if (Param* param = params().find(name))
        return *param;
    // A name missing because the text does not translate: say why.
    if (translationError_)
        std::rethrow_exception(translationError_);
    // Reached only when the name is missing, so this call throws the ParameterError.
    return params_.byName(name);
}

void Query::prepare()
{
    translation();
}

// --- open, close, execute -------------------------------------------------------

const TranslatedStep& Query::selectStep()
{
    // Rows are read from one statement only; a text that translates to several steps, or to a step
    // of another kind, has to go through execute().
    const Translation& t = translation();
    if (t.steps.size() != 1 || t.steps[0].kind != TranslatedStep::Kind::Statement)
        throw DatasetError("Open needs a statement that returns rows", sql_.text());
    return t.steps[0];
}

void Query::open()
{
    // An open query is left alone: new parameter values take effect only after close().
    if (active())
        return;
    if (events_.beforeOpen)
        events_.beforeOpen(*this);
    // Translated after beforeOpen, whose handler may still change the text or the parameters.
    const TranslatedStep& step = selectStep();
    // Binding comes before any state is touched, so a parameter without a value throws with
    // nothing to undo.
    const Binding values = bind(step, params_);
    Connection& connection = database().connection();
    clearRows();
    stream_ = std::make_unique<RowStream>(*this);
    try {
        if (planForFirstRows_)
            connection.startCursor(*stream_, step, values, sql_.text(), joinCollapseLimit_);
        else
            connection.startStream(*stream_, step, values, sql_.text());
        // An error passed to finished() does not surface by itself; without this check the query
        // would open as if its result were complete.
        throwStreamError();
    } catch (...) {
        // The connection works on a reference to the stream, so a running one is cancelled before
        // it is destroyed.
        if (connection.streaming(*stream_))
            connection.cancelStream(*stream_);
        stream_.reset();
        clearRows();
        throw;
    }
    opened();
}

void Query::openTogether(const std::vector<Query*>& queries)
{
    std::vector<Query*> opening;
    // Queries already open are skipped and keep their rows.
    for (Query* query : queries)
        if (!query->active())
            opening.push_back(query);
    if (opening.empty())
        return;
    Database& database = opening.front()->database();
    std::vector<Binding> bindings;
    std::vector<std::string> texts;
    bindings.reserve(opening.size());
    texts.reserve(opening.size());
    for (Query* query : opening) {
        if (&query->database() != &database)
            throw DatasetError("Queries opened together must share their database", query->sql_.text());
        if (query->events_.beforeOpen)
            query->events_.beforeOpen(*query);
        // All bindings are made before any query's rows are cleared, so a faulty text or missing
        // value in one leaves the stored rows of the others as they were.
        bindings.push_back(bind(query->selectStep(), query->params_));
        texts.push_back(query->sql_.text());
    }
    // The reads hold pointers into bindings, so they are collected only after that list has its
    // final size.
    std::vector<Connection::Read> reads;
    for (std::size_t i = 0; i < opening.size(); ++i) {
        Query& query = *opening[i];
        query.clearRows();
        query.stream_ = std::make_unique<RowStream>(query);
        reads.push_back({query.stream_.get(), &query.selectStep(), &bindings[i], texts[i]});
    }
    try {
        database.connection().readTogether(reads);
        // One failed read fails the whole group: the handler below clears every query, including
        // those whose rows arrived.
        for (Query* query : opening)
            query->throwStreamError();
    } catch (...) {
        for (Query* query : opening) {
            query->stream_.reset();
            query->clearRows();
        }
        throw;
    }
    // Queries become active only after all reads succeeded, so no afterOpen handler runs for a
    // group that failed.
    for (Query* query : opening)
        query->opened();
}

void Query::opened()
{
    if (fields_.empty()) {
        stream_.reset();
        throw DatasetError("The statement returns no rows", sql_.text());
    }
    state_ = DatasetState::Browse;
    // An empty result has no current row, marked by -1, and counts as both beginning and end.
    current_ = rows_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = rows_.empty();
    notify({DatasetChange::Kind::Reset});
    if (events_.afterOpen)
        events_.afterOpen(*this);
    if (events_.afterScroll)
        events_.afterScroll(*this);
}

void Query::close()
{
    // A stream exists before the query is active, from the start of open() until opened(), so both
    // are tested.
    if (!active() && !stream_)
        return;
    if (active() && events_.beforeClose)
        events_.beforeClose(*this);
    // An unfinished stream is cancelled before it is destroyed, but only if the database is still
    // found and connected.
    if (stream_ && !stream_->done()) {
        Database* db = database_ ? database_ : Database::find(databaseName_);
        if (db && db->connected())
            db->connection().cancelStream(*stream_);
    }
    stream_.reset();
    // Fields and column descriptions are not cleared, which lets labels and handlers survive until
    // the next open.
    clearRows();
    const bool wasActive = active();
    state_ = DatasetState::Inactive;
    // Listeners are told only after the rows are gone and the state is inactive, so what they read
    // back is null.
    if (wasActive) {
        notify({DatasetChange::Kind::Reset});
        if (events_.afterClose)
            events_.afterClose(*this);
    }
}

void Query::execute()
{
    const Translation& t = translation();
    const std::string text = sql_.text();
    // Binding is left to a callback because each step names its own subset of the parameters.
    rowsAffected_ = database().connection().run(
        t, [&](const TranslatedStep& step) { return bind(step, params_); }, text);
}

// --- rows -----------------------------------------------------------------------

void Query::clearRows()
{
    // The announced count goes back to 0 together with the rows, as announceRows() compares the
    // two.
    rows_.clear();
    deleted_.clear();
    editBuffer_.reset();
    current_ = -1;
    announced_ = 0;
    bof_ = eof_ = true;
}

// The result's columns are those the fields were defined from: a reopen of
// the same statement keeps them as they are.
bool Query::describedBy(const PGresult* result) const
{
    const int count = PQnfields(result);
    if (count != static_cast<int>(columns_.size()))
        return false;
    for (int i = 0; i < count; ++i) {
        const Column& column = columns_[i];
        // The modifier counts as well: a varchar(20) widened to varchar(30) keeps its type but
        // needs a new field size.
        if (column.type != PQftype(result, i) || column.modifier != PQfmod(result, i) || column.label != PQfname(result, i))
            return false;
    }
    return true;
}

void Query::defineFields(const PGresult* result)
{
    if (describedBy(result)) {
        // The fields stay, but flags left from the previous opening must not.
        modified_.assign(fields_.size(), false);
        return;
    }
    std::vector<std::unique_ptr<Field>> fields;
    const int count = PQnfields(result);
    columns_.clear();
    for (int i = 0; i < count; ++i) {
        columns_.push_back({PQfname(result, i), PQftype(result, i), PQfmod(result, i)});
        // Three columns labelled "id" become ID, ID_1 and ID_2: the third tries ID_1, finds it
        // taken and goes on.
        std::string name = reportedFieldName(PQfname(result, i));
        // A second column of the same name gets a suffix, as field names are keys.
        for (int n = 1; std::any_of(fields.begin(), fields.end(), [&](const auto& f) { return f->name() == name; }); ++n)
            name = reportedFieldName(PQfname(result, i)) + "_" + std::to_string(n);
        const FieldType type = fieldTypeOf(PQftype(result, i), PQfmod(result, i));
        // PostgreSQL stores the length of a varchar plus 4 as the modifier: varchar(20) has 24 and
        // gives 20. Without a length the modifier is -1 and the size 0.
        const int size = type == FieldType::String && PQfmod(result, i) > 4 ? PQfmod(result, i) - 4 : 0;
        // Fields already moved to the new list leave null pointers behind, hence the test of f.
        auto old = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return f && f->name() == name; });
        std::unique_ptr<Field> field =
            old != fields_.end() ? std::move(*old) : std::make_unique<Field>(*this, name, type, size);
        field->redefine(type, size, i);
        fields.push_back(std::move(field));
    }
    // Fields whose column has gone are destroyed here, so a reference to one must not be kept
    // across a reopen with other columns.
    fields_ = std::move(fields);
    modified_.assign(fields_.size(), false);
}

void Query::addFetchedRow(const PGresult* result, int index)
{
    auto row = std::make_unique<Row>();
    row->values = RowValues(result, index);
    // Only stored here; listeners hear of a whole batch through announceRows().
    rows_.push_back(std::move(row));
}

void Query::announceRows()
{
    const int count = static_cast<int>(rows_.size());
    // With 100 rows announced and 250 held, first is 100 and the reported count 150. The new total
    // is stored before notifying, so a listener that fetches more does not get the same rows
    // reported twice.
    if (count > announced_) {
        const int first = announced_;
        announced_ = count;
        notify({DatasetChange::Kind::RowsFetched, first, count - first});
    }
}

void Query::throwStreamError()
{
    if (stream_)
        if (std::exception_ptr error = stream_->takeError())
            std::rethrow_exception(error);
}

bool Query::allFetched() const
{
    // True without a stream too, so the fetching loops end at once on a closed query.
    return !stream_ || stream_->done();
}

int Query::fetchMore(int count)
{
    if (count <= 0 || allFetched())
        return 0;
    const int before = static_cast<int>(rows_.size());
    database().connection().fetch(*stream_, count);
    // Announced before the error is raised, so rows that did arrive are not lost to the listeners.
    announceRows();
    throwStreamError();
    return static_cast<int>(rows_.size()) - before;
}

void Query::fetchAll()
{
    while (!allFetched())
        fetchMore(1000);
    // Raises an error the stream ended with that no fetchMore() call has taken yet.
    throwStreamError();
}

int Query::recordCount()
{
    // Counting needs the whole result in memory. A row still being inserted is included.
    fetchAll();
    return static_cast<int>(rows_.size());
}

bool Query::isEmpty() const
{
    return rows_.empty();
}

bool Query::ensureRow(int row)
{
    // At least 100 rows are asked for, so stepping row by row does not fetch each time. With 50
    // rows held, row 60 asks for 100 and row 400 for 351. A negative row fetches nothing and gives
    // false.
    while (row >= static_cast<int>(rows_.size()) && !allFetched())
        fetchMore(std::max(100, row - static_cast<int>(rows_.size()) + 1));
    return row >= 0 && row < static_cast<int>(rows_.size());
}

const Query::Row* Query::rowAt(int row, int field) const
{
    if (row < 0 || row >= static_cast<int>(rows_.size()) || field < 0 || field >= static_cast<int>(fields_.size()))
        return nullptr;
    // The current row is read from the edit buffer while there is one, so unposted values show at
    // once; rows_ keeps the stored ones.
    return editBuffer_ && row == current_ ? editBuffer_.get() : rows_[row].get();
}

const Value& Query::valueAt(int row, int field) const
{
    const Row* values = rowAt(row, field);
    return values ? values->values.at(field, fields_[field]->type()) : nullValue;
}

UpdateStatus Query::updateStatusAt(int row) const
{
    if (row == current_ && state_ == DatasetState::Insert)
        return UpdateStatus::Inserted;
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[row]->status : UpdateStatus::Unmodified;
}

// --- navigation -----------------------------------------------------------------

void Query::requireActive() const
{
    if (!active())
        throw DatasetError("Cannot perform this operation on a closed dataset" +
                           (objectName_.empty() ? std::string() : " (" + objectName_ + ")"));
}

void Query::requireCurrentRow() const
{
    requireActive();
    if (current_ < 0)
        throw DatasetError("Cannot perform this operation on an empty dataset" +
                           (objectName_.empty() ? std::string() : " (" + objectName_ + ")"));
}

// Leaving a row ends its edit: with values assigned it is posted, otherwise cancelled, which also
// removes an untouched new row. If post() throws, the caller's move does not take place.
void Query::checkBrowseMode()
{
    requireActive();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert) {
        if (editModified_)
            post();
        else
            cancel();
    }
}

void Query::resetModified()
{
    modified_.assign(fields_.size(), false);
    editModified_ = false;
}

// Callers must have ensured that the row exists, and set bof_ and eof_ themselves afterwards. A
// beforeScroll handler that throws keeps the current row.
void Query::scrollTo(int row)
{
    if (events_.beforeScroll)
        events_.beforeScroll(*this);
    current_ = row;
    resetModified();
    notify({DatasetChange::Kind::Scrolled, row});
    if (events_.afterScroll)
        events_.afterScroll(*this);
}

void Query::first()
{
    checkBrowseMode();
    if (ensureRow(0))
        scrollTo(0);
    bof_ = true;
    eof_ = rows_.empty();
}

void Query::next()
{
    checkBrowseMode();
    // The current row never moves past the last one. With three rows, the third next() from row 0
    // leaves it at 2 and sets eof_.
    if (ensureRow(current_ + 1)) {
        scrollTo(current_ + 1);
        bof_ = eof_ = false;
    } else {
        eof_ = true;
    }
}

void Query::prior()
{
    checkBrowseMode();
    if (current_ > 0) {
        scrollTo(current_ - 1);
        bof_ = eof_ = false;
    } else {
        bof_ = true;
    }
}

void Query::last()
{
    checkBrowseMode();
    // Which row is last is known only when everything has been fetched.
    fetchAll();
    if (!rows_.empty())
        scrollTo(static_cast<int>(rows_.size()) - 1);
    eof_ = true;
    bof_ = rows_.empty();
}

void Query::setRecNo(int row)
{
    checkBrowseMode();
    // A row past the end means the last one; on an empty result that is -1, and nothing happens.
    if (!ensureRow(row))
        row = static_cast<int>(rows_.size()) - 1;
    if (row < 0 || row == current_)
        return;
    scrollTo(row);
    bof_ = eof_ = false;
}

bool Query::locate(std::string_view fieldName, const Value& value, bool ignoreCase)
{
    checkBrowseMode();
    const int index = fieldByName(fieldName).index();
    const std::string wanted = value.toString();
    // Starts at the first row, not the current one, and fetches as it goes, so a miss reads the
    // whole result.
    for (int row = 0; ensureRow(row); ++row) {
        // checkBrowseMode() has ended any edit, so rows_ holds the latest values and the buffer
        // need not be considered.
        const Value& found = rows_[row]->values.at(index, fields_[index]->type());
        const std::string text = found.toString();
        const bool null = found.isNull();
        // Values are compared as text. The null states must agree too, so a null is found only by
        // a null, whatever text it converts to.
        if (null == value.isNull() && (ignoreCase ? sameName(text, wanted) : text == wanted)) {
            if (row != current_)
                scrollTo(row);
            bof_ = eof_ = false;
            return true;
        }
    }
    return false;
}

// --- fields ---------------------------------------------------------------------

Field* Query::findField(std::string_view name) const
{
    // Names may differ in case alone, such as "ID" and "Id"; the first in column order is then
    // found.
    auto it = std::find_if(fields_.begin(), fields_.end(), [&](const auto& f) { return sameName(f->name(), name); });
    return it == fields_.end() ? nullptr : it->get();
}

Field& Query::fieldByName(std::string_view name) const
{
    if (Field* field = findField(name))
        return *field;
    throw DatasetError((objectName_.empty() ? std::string("Query") : objectName_) + ": Field '" + std::string(name) +
                       "' not found");
}

const Value& Query::currentValue(int field) const
{
    return active() ? valueAt(current_, field) : nullValue;
}

double Query::currentFloat(int field) const
{
    const Row* values = active() ? rowAt(current_, field) : nullptr;
    return values ? values->values.floatAt(field, fields_[field]->type()) : 0.0;
}

const Value& Query::currentOldValue(int field) const
{
    if (!active() || current_ < 0 || field < 0 || field >= static_cast<int>(fields_.size()))
        return nullValue;
    if (state_ == DatasetState::Insert)
        return nullValue;
    return rows_[current_]->old().at(field, fields_[field]->type());
}

bool Query::currentModified(int field) const
{
    return field >= 0 && field < static_cast<int>(modified_.size()) && modified_[field];
}

void Query::setCurrentValue(Field& field, const Value& value)
{
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        throw DatasetError("Dataset not in edit or insert mode (" + field.name() + ")");
    if (field.readOnly())
        throw DatasetError("Field '" + field.name() + "' cannot be modified");
    // Converted first, so onValidate sees the value as it will be stored. Both steps may throw;
    // the buffer and flags are written after them and stay unchanged then.
    Value converted = value.convertedTo(field.type());
    if (field.onValidate)
        field.onValidate(field, converted);
    editBuffer_->values.set(field.index(), std::move(converted));
    // There is no comparison with the previous value: assigning an equal one still counts as a
    // change and leads to a post.
    modified_[field.index()] = true;
    editModified_ = true;
    notify({DatasetChange::Kind::RowChanged, current_, 0, &field});
    if (field.onChange)
        field.onChange(field);
}

// --- editing --------------------------------------------------------------------

void Query::requireCanModify() const
{
    // A change is either cached or sent at once through the update object. With caching on, a
    // missing update object is noticed only by applyUpdates().
    if (!cachedUpdates_ && !updateObject_)
        throw DatasetError("Cannot modify a read-only dataset" +
                           (objectName_.empty() ? std::string() : " (" + objectName_ + ")"));
}

void Query::startInsert(int position)
{
    if (events_.beforeInsert)
        events_.beforeInsert(*this);
    auto row = std::make_unique<Row>();
    row->values = RowValues(fields_.size());
    row->status = UpdateStatus::Inserted;
    // The list gets an empty placeholder, so positions count the new row at once, while assigned
    // values collect in this copy. cancel() takes the placeholder out again.
    editBuffer_ = std::make_unique<Row>(*row);
    rows_.insert(rows_.begin() + position, std::move(row));
    // RowInserted reports this row below, so announceRows() must not report it again.
    ++announced_;
    current_ = position;
    state_ = DatasetState::Insert;
    // Reset before onNewRecord runs: defaults set by that handler count as changes, so the row is
    // posted and not dropped when it is left.
    resetModified();
    bof_ = eof_ = false;
    notify({DatasetChange::Kind::RowInserted, position, 1});
    notify({DatasetChange::Kind::StateChanged, position});
    if (events_.onNewRecord)
        events_.onNewRecord(*this);
    if (events_.afterInsert)
        events_.afterInsert(*this);
    if (events_.afterScroll)
        events_.afterScroll(*this);
}

void Query::insert()
{
    checkBrowseMode();
    requireCanModify();
    // The new row goes before the current one; an empty dataset has -1 here and gets it at 0.
    startInsert(std::max(current_, 0));
}

void Query::append()
{
    checkBrowseMode();
    requireCanModify();
    // Fetched rows are added at the end of the list, so any still outstanding would land behind
    // the new row.
    fetchAll();
    startInsert(static_cast<int>(rows_.size()));
}

void Query::edit()
{
    requireActive();
    if (state_ == DatasetState::Edit || state_ == DatasetState::Insert)
        return;
    requireCanModify();
    if (rows_.empty()) {
        insert();
        return;
    }
    if (events_.beforeEdit)
        events_.beforeEdit(*this);
    // The stored row stays untouched during the edit; post() takes only the values back from this
    // copy.
    editBuffer_ = std::make_unique<Row>(*rows_[current_]);
    state_ = DatasetState::Edit;
    resetModified();
    notify({DatasetChange::Kind::StateChanged, current_});
    if (events_.afterEdit)
        events_.afterEdit(*this);
}

void Query::post()
{
    requireActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    // The dataset is still in edit state here, so a handler can assign last values, or throw to
    // keep the edit open.
    if (events_.beforePost)
        events_.beforePost(*this);
    Row& row = *rows_[current_];
    const bool inserting = state_ == DatasetState::Insert;
    if (cachedUpdates_) {
        // The number is given at a row's first change and kept on later posts.
        if (row.status == UpdateStatus::Unmodified)
            row.changeOrder = ++changeCounter_;
        // A new row has been Inserted since startInsert(), so the test above passes it over.
        // Edited again later, it keeps its number and status and still needs just one insert
        // statement.
        if (inserting)
            row.changeOrder = ++changeCounter_;
        row.keepOriginal();
        row.values = editBuffer_->values;
        if (row.status == UpdateStatus::Unmodified)
            row.status = UpdateStatus::Modified;
    } else {
        Row pending = row;
        pending.values = editBuffer_->values;
        pending.status = inserting ? UpdateStatus::Inserted : UpdateStatus::Modified;
        // Sent before the stored row is changed: if this throws, the edit buffer and state remain,
        // and the values can be corrected and posted again.
        applyRow(pending);
        row.values = pending.values;
        row.original.reset();
        row.status = UpdateStatus::Unmodified;
    }
    editBuffer_.reset();
    state_ = DatasetState::Browse;
    resetModified();
    notify({DatasetChange::Kind::RowChanged, current_});
    notify({DatasetChange::Kind::StateChanged, current_});
    if (events_.afterPost)
        events_.afterPost(*this);
}

void Query::cancel()
{
    requireActive();
    if (state_ != DatasetState::Edit && state_ != DatasetState::Insert)
        return;
    if (events_.beforeCancel)
        events_.beforeCancel(*this);
    const bool inserting = state_ == DatasetState::Insert;
    editBuffer_.reset();
    state_ = DatasetState::Browse;
    resetModified();
    if (inserting) {
        const int removed = current_;
        rows_.erase(rows_.begin() + removed);
        --announced_;
        // The following row moves into the gap. If the last one went, the row before it becomes
        // current, and with none left the result is -1.
        current_ = std::min(removed, static_cast<int>(rows_.size()) - 1);
        eof_ = bof_ = rows_.empty();
        notify({DatasetChange::Kind::RowRemoved, removed});
    } else {
        notify({DatasetChange::Kind::RowChanged, current_});
    }
    notify({DatasetChange::Kind::StateChanged, current_});
    if (events_.afterCancel)
        events_.afterCancel(*this);
}

void Query::deleteRecord()
{
    requireActive();
    // A row not yet posted is only cancelled: nothing is sent and the delete events do not run.
    if (state_ == DatasetState::Insert) {
        cancel();
        return;
    }
    if (state_ == DatasetState::Edit)
        cancel();
    requireCurrentRow();
    requireCanModify();
    if (events_.beforeDelete)
        events_.beforeDelete(*this);
    const int removed = current_;
    if (cachedUpdates_) {
        std::unique_ptr<Row> row = std::move(rows_[removed]);
        // An inserted row is dropped outright. Others move to deleted_, where applyUpdates() and
        // cancelUpdates() find them.
        if (row->status != UpdateStatus::Inserted) {
            row->status = UpdateStatus::Deleted;
            // A row modified earlier gets a new number, since its delete replaces the modification
            // and belongs after the changes made in between.
            row->changeOrder = ++changeCounter_;
            row->position = removed;
            deleted_.push_back(std::move(row));
        }
    } else {
        Row pending = *rows_[removed];
        pending.status = UpdateStatus::Deleted;
        // Sent while the row is still in the list, so a failed delete keeps it there.
        applyRow(pending);
    }
    rows_.erase(rows_.begin() + removed);
    --announced_;
    current_ = std::min(removed, static_cast<int>(rows_.size()) - 1);
    // Deleting the last of three rows moves from 2 to 1 and sets eof_, which ends a loop that
    // deletes up to the end. Deleting the middle one stays at 1, on the row that followed.
    eof_ = rows_.empty() || current_ < removed;
    bof_ = rows_.empty();
    resetModified();
    notify({DatasetChange::Kind::RowRemoved, removed});
    if (events_.afterDelete)
        events_.afterDelete(*this);
    if (events_.afterScroll)
        events_.afterScroll(*this);
}

// --- cached updates -----------------------------------------------------------------

UpdateStatus Query::updateStatus() const
{
    return updateStatusAt(current_);
}

bool Query::updatesPending() const
{
    return !deleted_.empty()
           || std::any_of(rows_.begin(), rows_.end(), [&](const auto& row) {
                  // The placeholder of an unposted insert already has status Inserted, but is no
                  // change to apply yet.
                  return row->status != UpdateStatus::Unmodified
                         && !(state_ == DatasetState::Insert && row.get() == rows_[current_].get());
              });
}

// Sends one row with the update object's statement for its status. The row and the lists are left
// as they are; updating them after success is up to the caller.
void Query::applyRow(const Row& row)
{
    if (!updateObject_)
        throw DatasetError("No update object to apply the changes" +
                           (objectName_.empty() ? std::string() : " of " + objectName_));
    const SqlLines& lines = row.status == UpdateStatus::Inserted  ? updateObject_->insertSql()
                            : row.status == UpdateStatus::Deleted ? updateObject_->deleteSql()
                                                                  : updateObject_->modifySql();
    const std::string text = lines.text();
    if (text.empty())
        throw DatasetError("The update object has no statement for this change" +
                           (updateObject_->name().empty() ? std::string() : " (" + updateObject_->name() + ")"));
    // A field's own name comes first: ":OLD_PRICE" reads a column of that name if there is one,
    // otherwise the old value of PRICE.
    auto valueOf = [&](const std::string& name) -> const Value& {
        if (const Field* field = findField(name))
            return row.values.at(field->index(), field->type());
        if (name.size() > 4 && sameName(std::string_view(name).substr(0, 4), "OLD_"))
            if (const Field* field = findField(std::string_view(name).substr(4)))
                return row.old().at(field->index(), field->type());
        throw ParameterError("Parameter '" + name + "' matches no field", text);
    };
    const long affected = database().connection().run(
        *translateStatement(text),
        [&](const TranslatedStep& step) {
            Binding binding;
            for (const std::string& name : step.parameters)
                binding.add(valueOf(name), name);
            return binding;
        },
        text);
    // A statement can succeed without matching a row, for instance when someone else has deleted
    // it. That must not pass as a stored change.
    if (affected == 0)
        throw DatasetError("Update failed: the row was not found", text);
}

void Query::applyUpdates()
{
    requireActive();
    checkBrowseMode();
    if (!updatesPending())
        return;
    std::vector<const Row*> pending;
    for (const auto& row : rows_)
        if (row->status != UpdateStatus::Unmodified)
            pending.push_back(row.get());
    for (const auto& row : deleted_)
        pending.push_back(row.get());
    // Inserts, modifications and deletes are mixed in the order they were made: a row with key 5
    // deleted before a new one with key 5 was added must go first.
    std::sort(pending.begin(), pending.end(), [](const Row* a, const Row* b) { return a->changeOrder < b->changeOrder; });
    Connection::Unit unit(database().connection());
    if (pending.size() == 1)
        unit.commitWithNextStatement();
    for (const Row* row : pending)
        applyRow(*row);
    // Statuses and originals are kept, so the changes remain pending. Applying again without
    // commitUpdates() in between would send them a second time.
    unit.commit();
}

void Query::commitUpdates()
{
    requireActive();
    checkBrowseMode();
    // Makes the current values the new originals without sending the cached changes. Call it after
    // a successful applyUpdates(): changes posted since then would be taken as done.
    for (auto& row : rows_) {
        row->original.reset();
        row->status = UpdateStatus::Unmodified;
    }
    deleted_.clear();
}

void Query::cancelUpdates()
{
    requireActive();
    // Ends an open edit first, so no buffer or placeholder is left for a row that is moved or
    // removed below.
    cancel();
    for (auto& row : rows_) {
        if (row->original)
            row->values = std::move(*row->original);
        row->original.reset();
        // Inserted rows keep their status here, as the removal below finds them by it.
        if (row->status == UpdateStatus::Modified)
            row->status = UpdateStatus::Unmodified;
    }
    const auto inserted = std::remove_if(rows_.begin(), rows_.end(),
                                         [](const auto& row) { return row->status == UpdateStatus::Inserted; });
    rows_.erase(inserted, rows_.end());
    // Deleted rows go back where they stood, the last deleted first.
    std::sort(deleted_.begin(), deleted_.end(), [](const auto& a, const auto& b) { return a->changeOrder > b->changeOrder; });
    // In A B C D, deleting B and then C records position 1 for both. Putting C back first gives A
    // C D, then B gives A B C D.
    for (auto& row : deleted_) {
        row->status = UpdateStatus::Unmodified;
        // The position may have counted inserted rows that are gone now, so it can lie past the
        // end.
        const int position = std::min(row->position, static_cast<int>(rows_.size()));
        rows_.insert(rows_.begin() + position, std::move(row));
    }
    deleted_.clear();
    // The Reset below makes listeners read everything anew, so all rows count as announced.
    announced_ = static_cast<int>(rows_.size());
    current_ = rows_.empty() ? -1 : std::clamp(current_, 0, static_cast<int>(rows_.size()) - 1);
    bof_ = eof_ = rows_.empty();
    resetModified();
    notify({DatasetChange::Kind::Reset});
}

// --- observers ------------------------------------------------------------------------

int Query::addListener(Listener listener)
{
    // Numbers only go up, so a removed listener's id is not given to another.
    listeners_.emplace_back(++nextListener_, std::move(listener));
    return nextListener_;
}

void Query::removeListener(int id)
{
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [&](const auto& l) { return l.first == id; }),
                     listeners_.end());
}

void Query::notify(const DatasetChange& change)
{
    // Nothing is queued meanwhile; enableControls() makes up for it with one Reset.
    if (controlsDisabled_ > 0)
        return;
    const auto listeners = listeners_; // a listener may remove itself or others
    // Each one is looked up in the live list before its call, so a listener removed by an earlier
    // one is not called any more. One added meanwhile hears only of later changes.
    for (const auto& [id, listener] : listeners)
        if (std::any_of(listeners_.begin(), listeners_.end(), [id = id](const auto& l) { return l.first == id; }))
            listener(change);
}

void Query::disableControls()
{
    // Calls nest: each needs its own enableControls().
    ++controlsDisabled_;
}

void Query::enableControls()
{
    // Only the call that brings the count to 0 notifies, and a surplus call does nothing.
    if (controlsDisabled_ > 0 && --controlsDisabled_ == 0)
        notify({DatasetChange::Kind::Reset});
}

} // namespace orbelan::db
