#pragma once

#include "platform/db/Field.h"
#include "platform/db/Params.h"
#include "platform/db/SqlLines.h"
#include "platform/db/Value.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {

class Database;
class UpdateSql;
class RowStream;
struct Translation;
struct TranslatedStep;

enum class DatasetState { Inactive, Browse, Edit, Insert };
enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// What changed in a query, for views and models built on it.
struct DatasetChange {
    enum class Kind {
        Reset,        // opened, closed, reordered, cache cancelled: read everything again
        RowsFetched,  // rows [row, row + count) were read from the server
        RowInserted,  // a row appeared at `row`
        RowRemoved,   // the row at `row` went away
        RowChanged,   // values of the row at `row` changed (field: the one set, or null)
        Scrolled,     // the current row is now `row`
        StateChanged, // browse / edit / insert
    };
    Kind kind;
    int row = -1;
    int count = 0;
    const Field* field = nullptr;
};

// A query on a database: Oracle SQL as editable lines, named parameters,
// rows read on demand, and (with cached updates) changes kept until
// applyUpdates() writes them through an UpdateSql.
class Query {
public:
    explicit Query(Database& database);
    // Resolved by name (letter case ignored) each time the query runs.
    explicit Query(std::string databaseName);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const std::string& objectName() const { return objectName_; }
    void setObjectName(std::string name) { objectName_ = std::move(name); }
    Database& database() const;
    void setDatabase(Database& database);

    // --- statement -------------------------------------------------------
    // Editing the text closes an open query. Parameters are matched to the
    // text again when next used; values survive for names that remain.
    SqlLines& sql() { return sql_; }
    const SqlLines& sql() const { return sql_; }
    Params& params();
    // Throws ParameterError when the statement has no such parameter.
    Param& paramByName(std::string_view name);
    // Translates the text now; throws TranslationFailed. open() and
    // execute() do it themselves.
    void prepare();

    // Runs a statement that returns rows and reads the first one; the rest
    // is read as it is asked for.
    void open();
    // Opens the queries that are not open yet, all of one database, with
    // their statements in one round trip, each read whole: for independent
    // lookups. A failure opens none of them.
    static void openTogether(const std::vector<Query*>& queries);
    void close();
    bool active() const { return state_ != DatasetState::Inactive; }
    // Runs a statement or block that returns no rows (rows are discarded).
    void execute();
    // Runs the SELECT as a server cursor, so that PostgreSQL plans for the
    // first rows (no full sort or hash of a long list before its first
    // screen). For long lists shown page by page; a small result costs one
    // round trip more. Outside a transaction the cursor keeps a transaction
    // of its own, ended when the rows are all read, the query closes or
    // another statement needs the connection (which reads the rest first).
    void setPlanForFirstRows(bool on) { planForFirstRows_ = on; }
    bool planForFirstRows() const { return planForFirstRows_; }
    // The cursor's joins planned in groups of at most `limit` tables, each
    // group's order searched by the planner and the groups taken in the order
    // written (PostgreSQL's join_collapse_limit; 0, the default, keeps the
    // session's). A small limit spares the search among the orders of many
    // joins; 1 plans them in the order written (the translator writes outer
    // joins from the kept tables to the optional ones).
    void setJoinCollapseLimit(int limit) { joinCollapseLimit_ = limit; }
    int joinCollapseLimit() const { return joinCollapseLimit_; }
    // Rows changed by the last execute() (or applied update), -1 when unknown.
    long rowsAffected() const { return rowsAffected_; }

    // --- rows and navigation ---------------------------------------------
    // Rows read so far; recordCount() reads all of them first.
    int fetchedCount() const { return static_cast<int>(rows_.size()); }
    bool allFetched() const;
    // Reads up to `count` more rows; returns how many came.
    int fetchMore(int count);
    void fetchAll();
    int recordCount();
    bool isEmpty() const;

    // 0-based index of the current row, -1 when there is none.
    int recNo() const { return current_; }
    // Moves to row `row` (reading up to it); posts an edit first.
    void setRecNo(int row);
    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // Moves to the first row whose field equals `value` (text forms
    // compared, letter case ignored when `ignoreCase`); false leaves the
    // position as it was.
    bool locate(std::string_view fieldName, const Value& value, bool ignoreCase = false);

    // Values of any read row without moving; the edit buffer for the row
    // being edited.
    const Value& valueAt(int row, int field) const;
    UpdateStatus updateStatusAt(int row) const;

    // --- fields ----------------------------------------------------------
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) const { return *fields_.at(index); }
    // Letter case ignored; throws DatasetError naming the field when absent.
    Field& fieldByName(std::string_view name) const;
    Field* findField(std::string_view name) const;

    // --- editing ---------------------------------------------------------
    DatasetState state() const { return state_; }
    void insert(); // a new row before the current one
    void append(); // a new row after the last one (reads all rows first)
    void edit();
    void post();
    void cancel();
    void deleteRecord();

    // With cached updates post and delete keep the change in the cache;
    // without them post and delete write at once through the update object,
    // and a query without an update object is read-only.
    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on) { cachedUpdates_ = on; }
    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* update) { updateObject_ = update; }

    // Writes every pending change through the update object, in the order
    // the changes were made, as one unit (a savepoint inside an open
    // transaction, a transaction of its own otherwise). On failure nothing
    // stays written and the cache is still pending.
    void applyUpdates();
    // Marks the cache as applied: the current values become the old ones.
    void commitUpdates();
    // Undoes every change in the cache (and an unposted edit).
    void cancelUpdates();
    bool updatesPending() const;
    UpdateStatus updateStatus() const;

    // --- events ----------------------------------------------------------
    // A handler that throws stops the operation (before-events) or reaches
    // the caller after it (after-events).
    struct Events {
        std::function<void(Query&)> beforeOpen, afterOpen, beforeClose, afterClose;
        std::function<void(Query&)> beforeInsert, afterInsert, onNewRecord;
        std::function<void(Query&)> beforeEdit, afterEdit;
        std::function<void(Query&)> beforePost, afterPost;
        std::function<void(Query&)> beforeCancel, afterCancel;
        std::function<void(Query&)> beforeDelete, afterDelete;
        std::function<void(Query&)> beforeScroll, afterScroll;
    };
    Events& events() { return events_; }

    // Observers (views, models). Suspended between disableControls() and
    // enableControls(), which then reports one Reset.
    using Listener = std::function<void(const DatasetChange&)>;
    int addListener(Listener listener);
    void removeListener(int id);
    // Expires when the query is destroyed: observers that may outlive it
    // (controls freed by their parent window later) check it first.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return controlsDisabled_ > 0; }

private:
    friend class Field;
    friend class RowStream;
    struct Row;

    const Value& currentValue(int field) const;
    double currentFloat(int field) const;
    const Value& currentOldValue(int field) const;
    bool currentModified(int field) const;
    void setCurrentValue(Field& field, const Value& value);

    void notify(const DatasetChange& change);
    void announceRows();
    void requireActive() const;
    void requireCurrentRow() const;
    void requireCanModify() const;
    void textChanged();
    const Translation& translation();
    bool describedBy(const PGresult* result) const;
    // The row `row` as read or as being edited; null out of range.
    const Row* rowAt(int row, int field) const;
    // The statement that open() runs; DatasetError for any other kind.
    const TranslatedStep& selectStep();
    // The end of an open whose rows have started to arrive.
    void opened();
    void defineFields(const PGresult* result);
    void addFetchedRow(const PGresult* result, int index);
    void clearRows();
    void checkBrowseMode();
    void scrollTo(int row);
    bool ensureRow(int row);
    void startInsert(int position);
    void resetModified();
    void applyRow(const Row& row);
    void throwStreamError();

    Database* database_ = nullptr;
    std::string databaseName_;
    std::string objectName_;
    SqlLines sql_;
    Params params_;
    bool paramsStale_ = true;
    std::shared_ptr<const Translation> translation_;
    std::exception_ptr translationError_;

    std::vector<std::unique_ptr<Field>> fields_;
    // The result columns the fields were defined from.
    struct Column {
        std::string label;
        Oid type;
        int modifier;
    };
    std::vector<Column> columns_;
    std::vector<std::unique_ptr<Row>> rows_;
    std::vector<std::unique_ptr<Row>> deleted_;
    std::unique_ptr<RowStream> stream_;
    std::unique_ptr<Row> editBuffer_;
    std::vector<bool> modified_;
    bool editModified_ = false;
    DatasetState state_ = DatasetState::Inactive;
    int current_ = -1;
    bool eof_ = true;
    bool bof_ = true;
    int announced_ = 0;
    long rowsAffected_ = -1;
    long changeCounter_ = 0;

    bool cachedUpdates_ = false;
    bool planForFirstRows_ = false;
    int joinCollapseLimit_ = 0;
    UpdateSql* updateObject_ = nullptr;

    Events events_;
    std::vector<std::pair<int, Listener>> listeners_;
    int nextListener_ = 0;
    int controlsDisabled_ = 0;
    std::shared_ptr<const void> lifetime_ = std::make_shared<char>(0);
};

} // namespace orbelan::db
