/*
 * Runs translated statements on one libpq connection, so that a failed statement does not cost the
 * caller the whole transaction. A statement inside a transaction travels in a pipeline between
 * SAVEPOINT and RELEASE, unless a Unit is open, which undoes its statements together. Rows either
 * return in a result or go to a RowSink through stream_, which holds one active read; other work
 * on the connection drains it first. A BEGIN can be held back in beginPending_ to share the first
 * statement's round trip, and transactionGeneration_ tells a Unit that its transaction has already
 * ended.
 */
#include "platform/db/Connection.h"

#include "platform/db/Errors.h"
#include "platform/db/Params.h"

#include <charconv>
#include <climits>
#include <cstdlib>

namespace orbelan::db {

namespace {

// Inside a transaction each statement runs under this savepoint. Its
// SAVEPOINT and RELEASE are prepared once per session under these names, so
// that the server does not parse and plan them for every statement.
constexpr const char* savepointSql = "SAVEPOINT orbelan_statement";
constexpr const char* releaseSql = "RELEASE SAVEPOINT orbelan_statement";
constexpr const char* savepointName = "orbelan_savepoint";
constexpr const char* releaseName = "orbelan_release";

// PostgreSQL's built-in type OIDs are the same in every database, so binding needs no catalog
// lookup.
constexpr Oid int4Oid = 23, int8Oid = 20, numericOid = 1700, boolOid = 16, timestampOid = 1114, byteaOid = 17;

// A null result or an absent field gives an empty string, so errorOf can read every field without
// checking first.
std::string field(const PGresult* result, int code)
{
    const char* value = result ? PQresultErrorField(result, code) : nullptr;
    return value ? value : "";
}

ResultPtr wrap(PGresult* result)
{
    return ResultPtr(result, PQclear);
}

// A binding's values as libpq takes them.
struct ParamArrays {
    // The pointers refer to the binding's own strings, so the binding must outlive this object and
    // stay unchanged. A null pointer is how libpq is told of an SQL NULL.
    explicit ParamArrays(const Binding& binding)
    {
        for (std::size_t i = 0; i < binding.values.size(); ++i) {
            values.push_back(binding.nulls[i] ? nullptr : binding.values[i].c_str());
            lengths.push_back(static_cast<int>(binding.values[i].size()));
        }
    }
    int count() const { return static_cast<int>(values.size()); }
    std::vector<const char*> values;
    std::vector<int> lengths;
};

// A missing result counts as a failure, an empty query as a success.
bool succeeded(const PGresult* result)
{
    const ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY;
}

} // namespace

void Binding::reserve(std::size_t count)
{
    types.reserve(count);
    values.reserve(count);
    nulls.reserve(count);
    formats.reserve(count);
}

// Appends one entry to each of the four parallel vectors. Type 0, kept for nulls and text, leaves
// the server to infer the parameter's type from the statement.
void Binding::add(const Value& value, std::string_view name)
{
    Oid type = 0;
    std::string text;
    int format = 0;
    switch (value.kind()) {
    case Value::Kind::Null:
        break;
    case Value::Kind::Text:
        text = *value.text();
        // Text goes to libpq as a C string, so a NUL byte would silently cut the value short
        // there.
        if (text.find('\0') != std::string::npos)
            throw ParameterError("Parameter '" + std::string(name) + "' holds a NUL byte");
        break;
    case Value::Kind::Integer: {
        const std::int64_t v = value.toInteger();
        // The narrowest fitting type is chosen: 5 is sent as int4, while 3000000000 exceeds
        // INT_MAX and is sent as int8.
        type = v >= INT_MIN && v <= INT_MAX ? int4Oid : int8Oid;
        text = std::to_string(v);
        break;
    }
    case Value::Kind::Float:
    case Value::Kind::Decimal:
        type = numericOid;
        text = value.toString();
        break;
    case Value::Kind::Boolean:
        type = boolOid;
        text = value.toBool() ? "t" : "f";
        break;
    case Value::Kind::DateTime:
        type = timestampOid;
        text = value.toDateTime().toString();
        break;
    case Value::Kind::Blob: {
        type = byteaOid;
        // Format 1 is binary: libpq then goes by the length, so the bytes may include zeros and
        // need no escaping.
        format = 1;
        const Blob& b = *value.blob();
        text.assign(b.begin(), b.end());
        break;
    }
    }
    // Empty text is bound as NULL, as Oracle treats it. An empty blob stays an empty value.
    const bool null = value.isNull() || (value.kind() == Value::Kind::Text && text.empty());
    types.push_back(type);
    values.push_back(std::move(text));
    nulls.push_back(null);
    formats.push_back(format);
}

// Values follow the order of step.parameters, so the first name fills $1, the second $2. An
// unbound parameter throws here, before anything is sent.
Binding bind(const TranslatedStep& step, const Params& params)
{
    Binding binding;
    binding.reserve(step.parameters.size());
    for (const std::string& name : step.parameters) {
        const Param& param = params.byName(name);
        if (!param.isBound())
            throw ParameterError("No value for parameter '" + param.name() + "'");
        binding.add(param.value(), param.name());
    }
    return binding;
}

Connection::Connection(PGconn* conn, bool owned) : conn_(conn), owned_(owned) {}

// A connection that is not owned stays open after this object, so its active stream is drained
// first. Errors are swallowed because a destructor must not throw.
Connection::~Connection()
{
    if (stream_) {
        try {
            finishStream();
        } catch (...) {
        }
    }
    if (owned_)
        PQfinish(conn_);
}

bool Connection::inTransaction()
{
    // A held-back BEGIN already counts as a transaction, though the server has not seen it.
    if (beginPending_)
        return true;
    // While a stream is active libpq may report the connection as busy rather than as in a
    // transaction, so the answer noted at the stream's start is used.
    if (stream_)
        return stream_->transaction;
    const PGTransactionStatusType status = PQtransactionStatus(conn_);
    // An aborted transaction counts too: it still has to be rolled back.
    return status == PQTRANS_INTRANS || status == PQTRANS_INERROR;
}

// Builds the error without throwing it, so that a caller can roll back first. The order matters: a
// later command replaces the message kept in the connection.
std::exception_ptr Connection::errorOf(const PGresult* result, std::string_view statement,
                                       std::string_view serverStatement)
{
    SqlError::Details details;
    details.sqlState = field(result, PG_DIAG_SQLSTATE);
    details.message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    details.detail = field(result, PG_DIAG_MESSAGE_DETAIL);
    details.hint = field(result, PG_DIAG_MESSAGE_HINT);
    // Without a position the field is empty and atol gives 0.
    details.position = static_cast<std::size_t>(std::atol(field(result, PG_DIAG_STATEMENT_POSITION).c_str()));
    details.serverStatement = std::string(serverStatement);
    if (PQstatus(conn_) == CONNECTION_BAD || details.message.empty()) {
        // A lost connection is reported as 08006, except when the server gave a state of class 57:
        // a shutdown's 57P01, for instance, is kept because it says more.
        if (details.sqlState.empty() || details.sqlState.substr(0, 2) != "57")
            details.sqlState = PQstatus(conn_) == CONNECTION_BAD ? "08006" : details.sqlState;
        if (details.message.empty()) {
            std::string message = PQerrorMessage(conn_);
            while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
                message.pop_back();
            details.message = message.empty() ? "connection to the database lost" : message;
        }
    }
    try {
        throwSqlError(std::move(details), std::string(statement));
    } catch (...) {
        return std::current_exception();
    }
}

void Connection::check(const PGresult* result, std::string_view statement, std::string_view serverStatement)
{
    if (!succeeded(result))
        std::rethrow_exception(errorOf(result, statement, serverStatement));
}

void Connection::throwConnectionLost(std::string_view statement, std::string_view serverStatement)
{
    // With no result to read, errorOf falls back to the connection's own message.
    std::rethrow_exception(errorOf(nullptr, statement, serverStatement));
}

void Connection::begin()
{
    // This must come before BEGIN, since prepareSavepoint does nothing once a transaction is open.
    prepareSavepoint();
    command("BEGIN");
}

// Failure is not an error here: savepointPrepared_ stays false, and setSavepoint and
// releaseSavepoint go on sending plain SQL.
void Connection::prepareSavepoint()
{
    if (savepointPrepared_ || stream_ || PQtransactionStatus(conn_) != PQTRANS_IDLE)
        return;
    // Outside a transaction a failure here undoes nothing. Prepared
    // statements outlive transactions: a host's session attached again has
    // them already.
    ResultPtr existing = wrap(PQexec(conn_, "SELECT name FROM pg_prepared_statements"
                                            " WHERE name IN ('orbelan_savepoint', 'orbelan_release')"));
    if (PQresultStatus(existing.get()) != PGRES_TUPLES_OK)
        return;
    const auto exists = [&](std::string_view name) {
        for (int row = 0; row < PQntuples(existing.get()); ++row)
            if (name == PQgetvalue(existing.get(), row, 0))
                return true;
        return false;
    };
    // A name that exists is skipped, since preparing it twice would fail. If only the second
    // PREPARE fails, the next attempt finds the first in place and adds the missing one.
    for (const auto& [name, sql] : {std::pair{savepointName, savepointSql}, std::pair{releaseName, releaseSql}})
        if (!exists(name) && !succeeded(wrap(PQprepare(conn_, name, sql, 0, nullptr)).get()))
            return;
    savepointPrepared_ = true;
}

Connection::Piped Connection::setSavepoint() const
{
    // For a prepared entry the first member holds the statement's name; otherwise it holds the SQL
    // text.
    return savepointPrepared_ ? Piped{savepointName, nullptr, true} : Piped{savepointSql, nullptr};
}

Connection::Piped Connection::releaseSavepoint() const
{
    return savepointPrepared_ ? Piped{releaseName, nullptr, true} : Piped{releaseSql, nullptr};
}

void Connection::command(std::string_view sql)
{
    // The connection must be idle for PQexec, so an active stream is read to its end, and a
    // held-back BEGIN goes ahead of this command.
    finishStream();
    sendPendingBegin();
    const std::string text(sql);
    ResultPtr result = wrap(PQexec(conn_, text.c_str()));
    check(result.get(), text, text);
}

void Connection::commit()
{
    finishStream();
    // The check comes before inTransaction(), which is false on a lost connection: the method
    // would then return as if there had been nothing to commit.
    throwIfLost("COMMIT");
    if (!inTransaction())
        return;
    // Open units compare this number with the one they started with, and so learn that their
    // transaction is over.
    ++transactionGeneration_;
    if (beginPending_) {
        beginPending_ = commitPending_ = false; // nothing was sent
        return;
    }
    endWith("COMMIT");
}

void Connection::rollback()
{
    finishStream();
    throwIfLost("ROLLBACK");
    if (!inTransaction())
        return;
    ++transactionGeneration_;
    // The server has seen no BEGIN yet, so dropping the flags is the whole rollback.
    if (beginPending_) {
        beginPending_ = commitPending_ = false;
        return;
    }
    endWith("ROLLBACK");
}

// The connection found lost by the ending command itself says so too.
void Connection::endWith(std::string_view command_)
{
    try {
        command(command_);
    } catch (const SqlError&) {
        throwIfLost(command_);
        throw;
    }
}

bool Connection::lost() const
{
    return PQstatus(conn_) == CONNECTION_BAD;
}

void Connection::throwIfLost(std::string_view statement)
{
    if (!lost())
        return;
    SqlError::Details details;
    details.sqlState = "08006";
    details.message = "connection lost; the transaction was rolled back";
    details.serverStatement = std::string(statement);
    throwSqlError(std::move(details), std::string(statement));
}

// Runs the step directly, with no savepoint of its own. The last argument, 0, asks for results as
// text.
ResultPtr Connection::exec(const TranslatedStep& step, const Binding& values, std::string_view statement)
{
    const ParamArrays arrays(values);
    ResultPtr result = wrap(PQexecParams(conn_, step.sql.c_str(), arrays.count(), values.types.data(),
                                         arrays.values.data(), arrays.lengths.data(), values.formats.data(), 0));
    check(result.get(), statement, step.sql);
    return result;
}

long Connection::runStep(const TranslatedStep& step, const Binding& values, std::string_view statement)
{
    if (step.kind == TranslatedStep::Kind::Commit) {
        commit();
        return -1;
    }
    // When a BEGIN is held back, execInUnit sends it together with this step; otherwise the step
    // goes alone.
    ResultPtr result = beginPending_ ? execInUnit(step, values, statement) : exec(step, values, statement);
    // The count is text: "3" after an UPDATE of three rows, and empty for a statement such as
    // CREATE TABLE, which gives -1.
    const char* tuples = PQcmdTuples(result.get());
    return tuples && *tuples ? std::atol(tuples) : -1;
}

// Chooses how the steps are protected and returns the count of the last one. A single statement in
// a transaction gets a savepoint; several steps, or a lone COMMIT step in a transaction, get a
// Unit.
long Connection::run(const Translation& translation, const std::function<Binding(const TranslatedStep&)>& values,
                     std::string_view statement)
{
    finishStream();
    // Bind everything first: a missing value must not leave half a block run.
    std::vector<Binding> bindings;
    for (const TranslatedStep& step : translation.steps)
        bindings.push_back(values(step));
    const bool several = translation.steps.size() > 1;
    // Left set, the flag would make execInUnit commit with the first step and leave the others
    // outside the transaction.
    if (several)
        commitPending_ = false; // the COMMIT goes after the last step
    long affected = -1;
    if (unitDepth_ == 0 && translation.steps.size() == 1 && translation.steps[0].kind == TranslatedStep::Kind::Statement
        && inTransaction())
        return runUnderSavepoint(translation.steps[0], bindings[0], statement);
    if (unitDepth_ == 0 && (several || inTransaction())) {
        Unit unit(*this);
        for (std::size_t i = 0; i < translation.steps.size(); ++i)
            affected = runStep(translation.steps[i], bindings[i], statement);
        unit.commit();
    } else {
        // Here either an outer unit already covers the steps, or a single step runs outside a
        // transaction and the server commits it by itself.
        for (std::size_t i = 0; i < translation.steps.size(); ++i)
            affected = runStep(translation.steps[i], bindings[i], statement);
    }
    return affected;
}

// Starts a transaction when there is none, otherwise a savepoint. A nested unit first has the
// outer unit's BEGIN sent, so it finds a transaction and takes the savepoint. Nested units can
// share one savepoint name, because PostgreSQL applies RELEASE and ROLLBACK TO to the newest
// savepoint of that name.
Connection::Unit::Unit(Connection& connection)
    : connection_(connection), generation_(0), transaction_(false)
{
    connection_.finishStream();
    connection_.sendPendingBegin();
    generation_ = connection_.transactionGeneration_;
    transaction_ = !connection_.inTransaction();
    if (transaction_)
        connection_.beginPending_ = true;
    else
        connection_.command("SAVEPOINT orbelan_unit");
    // The depth is raised last: if a command above throws, the destructor does not run and could
    // not lower it again.
    ++connection_.unitDepth_;
}

// Takes effect only while the unit's own BEGIN is still held back. Otherwise the request is
// ignored, and commit() sends COMMIT in a round trip of its own.
void Connection::Unit::commitWithNextStatement()
{
    if (transaction_ && connection_.beginPending_)
        connection_.commitPending_ = true;
}

void Connection::Unit::commit()
{
    // Set before the command, so the destructor attempts no rollback even when the command throws.
    done_ = true;
    if (generation_ != connection_.transactionGeneration_)
        return; // a COMMIT inside the unit already ended it
    if (transaction_)
        connection_.commit();
    else
        connection_.command("RELEASE SAVEPOINT orbelan_unit");
}

// Undoes a unit that was not committed, for example when an exception leaves its scope. If the
// transaction ended meanwhile there is nothing left to undo, and a rollback could hit a later
// transaction.
Connection::Unit::~Unit()
{
    --connection_.unitDepth_;
    if (done_ || generation_ != connection_.transactionGeneration_)
        return;
    try {
        if (transaction_) {
            connection_.rollback();
        } else {
            // ROLLBACK TO keeps the savepoint itself, so RELEASE must follow to remove it.
            connection_.command("ROLLBACK TO SAVEPOINT orbelan_unit");
            connection_.command("RELEASE SAVEPOINT orbelan_unit");
        }
    } catch (...) {
        // The connection is gone; the statement's own error is what matters.
    }
}

// Only queues the statement and does not wait. Its outcome is read later with PQgetResult, so a
// true return says nothing about success on the server.
bool Connection::send(const std::string& sql, const Binding& values)
{
    const ParamArrays arrays(values);
    return PQsendQueryParams(conn_, sql.c_str(), arrays.count(), values.types.data(), arrays.values.data(),
                             arrays.lengths.data(), values.formats.data(), 0) == 1;
}

bool Connection::send(const Piped& piped)
{
    if (piped.prepared)
        return PQsendQueryPrepared(conn_, piped.sql.c_str(), 0, nullptr, nullptr, nullptr, 0) == 1;
    return send(piped.sql, piped.values ? *piped.values : Binding());
}

// Sends all statements in one round trip; entry i of the returned vector belongs to statement i.
// After a failure the server skips the rest up to the sync point, so the later entries come back
// as aborted, not as successes.
std::vector<ResultPtr> Connection::pipeline(const std::vector<Piped>& sent, std::string_view statement,
                                            std::string_view serverStatement)
{
    if (!PQenterPipelineMode(conn_))
        throwConnectionLost(statement, serverStatement);
    for (const Piped& piped : sent)
        send(piped);
    PQpipelineSync(conn_);
    return endPipeline(sent.size());
}

void Connection::sendPendingBegin()
{
    if (!beginPending_)
        return;
    // The flags are cleared first because command() calls this method again; with beginPending_
    // still set, the two would call each other without end.
    beginPending_ = commitPending_ = false;
    command("BEGIN");
}

// Sends BEGIN, the step and, if asked for, COMMIT in one pipeline. For an INSERT the entries are
// BEGIN at 0, INSERT at 1 and COMMIT at 2; the INSERT's result is returned for its row count.
ResultPtr Connection::execInUnit(const TranslatedStep& step, const Binding& values, std::string_view statement)
{
    const Binding none;
    const bool commitToo = commitPending_;
    beginPending_ = commitPending_ = false;
    std::vector<Piped> sent{{"BEGIN", &none}, {step.sql, &values}};
    if (commitToo)
        sent.push_back({"COMMIT", &none});
    std::vector<ResultPtr> results = pipeline(sent, statement, step.sql);
    // A connection lost before the statement is the statement's error.
    check(results[0].get(), lost() ? statement : "BEGIN", lost() ? std::string_view(step.sql) : "BEGIN");
    // A failed statement leaves the transaction aborted (and the COMMIT
    // unsent): the unit rolls it back.
    check(results[1].get(), statement, step.sql);
    if (commitToo) {
        // Counted before the checks below: even if they throw, the unit's destructor then leaves
        // this transaction alone.
        ++transactionGeneration_;
        throwIfLost("COMMIT");
        check(results[2].get(), "COMMIT", "COMMIT");
    }
    return std::move(results[1]);
}

// Reads the pipeline up to its sync point and leaves pipeline mode; the
// first result of each of `count` statements is returned (null when none).
std::vector<ResultPtr> Connection::endPipeline(std::size_t count)
{
    std::vector<ResultPtr> results;
    bool synced = false;
    for (std::size_t i = 0; i < count && !synced && PQstatus(conn_) == CONNECTION_OK; ++i) {
        ResultPtr first = wrap(PQgetResult(conn_));
        synced = first && PQresultStatus(first.get()) == PGRES_PIPELINE_SYNC;
        // Every statement's results end with a null, which must be read before the next
        // statement's results can be reached.
        if (first && !synced)
            while (PGresult* more = PQgetResult(conn_))
                PQclear(more);
        // The sync marker is no statement's result, so a null takes its place.
        results.push_back(synced ? wrap(nullptr) : std::move(first));
    }
    // What is left before the sync point: each statement's results end with
    // a null; two nulls in a row mean nothing more is coming.
    for (int nulls = 0; !synced && nulls < 2 && PQstatus(conn_) == CONNECTION_OK;) {
        ResultPtr next = wrap(PQgetResult(conn_));
        nulls = next ? 0 : nulls + 1;
        synced = next && PQresultStatus(next.get()) == PGRES_PIPELINE_SYNC;
    }
    // libpq leaves pipeline mode only when all results have been read, which is why the loops
    // above drain them.
    PQexitPipelineMode(conn_);
    // Padding lets callers index every statement they sent, even after the connection was lost
    // midway; a null entry then counts as failed.
    while (results.size() < count)
        results.push_back(wrap(nullptr));
    return results;
}

// The RELEASE sent along with a failed statement was skipped, so the savepoint still exists. It is
// rolled back to and then removed, or savepoints would pile up over a long transaction.
void Connection::rollbackToSavepoint()
{
    try {
        command("ROLLBACK TO SAVEPOINT orbelan_statement");
        command(releaseSql);
    } catch (...) {
        // The connection is gone; the statement's own error is what matters.
    }
}

// SAVEPOINT, the statement and RELEASE in one round trip; a failure rolls
// back to the savepoint, so the transaction goes on.
long Connection::runUnderSavepoint(const TranslatedStep& step, const Binding& values, std::string_view statement)
{
    std::vector<ResultPtr> results =
        pipeline({setSavepoint(), {step.sql, &values}, releaseSavepoint()}, statement, step.sql);
    // A connection lost before the statement is the statement's error.
    check(results[0].get(), lost() ? statement : "SAVEPOINT", lost() ? std::string_view(step.sql) : savepointSql);
    if (!succeeded(results[1].get())) {
        // Captured before the rollback, whose commands would overwrite the connection's error
        // message.
        std::exception_ptr error = errorOf(results[1].get(), statement, step.sql);
        rollbackToSavepoint();
        std::rethrow_exception(error);
    }
    check(results[2].get(), lost() ? statement : "RELEASE SAVEPOINT", lost() ? std::string_view(step.sql) : releaseSql);
    const char* tuples = PQcmdTuples(results[1].get());
    return tuples && *tuples ? std::atol(tuples) : -1;
}

void Connection::startStream(RowSink& sink, const TranslatedStep& step, const Binding& values,
                             std::string_view statement)
{
    finishStream();
    sendPendingBegin();
    // Inside a transaction the SELECT runs under a savepoint of its own:
    // SAVEPOINT, the SELECT and RELEASE go in one pipeline, the rows one by
    // one once the savepoint's result has been read.
    const bool savepoint = unitDepth_ == 0 && inTransaction();
    if (savepoint)
        sendUnderSavepoint(step, values, statement);
    else if (!send(step.sql, values))
        throwConnectionLost(statement, step.sql);
    // libpq accepts this only after the query is sent and before its first result is read. Under a
    // savepoint, the SAVEPOINT's results have been read to their end by now, so the mode applies
    // to the SELECT.
    PQsetSingleRowMode(conn_);
    stream_ = std::make_unique<Stream>();
    stream_->sink = &sink;
    stream_->statement = std::string(statement);
    stream_->serverStatement = step.sql;
    stream_->savepoint = savepoint;
    stream_->transaction = savepoint;
    // Waits for the first result, so the sink knows its columns, or its error, before this method
    // returns. The next call takes only rows that have already arrived. A failing SELECT is
    // reported through the sink's finished(), not thrown.
    fetch(sink, 1);
    readReceived(readAheadRows);
}

void Connection::sendUnderSavepoint(const TranslatedStep& step, const Binding& values, std::string_view statement)
{
    if (!PQenterPipelineMode(conn_))
        throwConnectionLost(statement, step.sql);
    send(setSavepoint());
    send(step.sql, values);
    send(releaseSavepoint());
    PQpipelineSync(conn_);
    ResultPtr savepoint = wrap(PQgetResult(conn_));
    // The second PQgetResult reads the null that ends the SAVEPOINT's results, leaving the
    // SELECT's next in line.
    if (savepoint && PQresultStatus(savepoint.get()) == PGRES_COMMAND_OK && !PQgetResult(conn_))
        return;
    std::exception_ptr error = errorOf(savepoint.get(), "SAVEPOINT", savepointSql);
    // The statement and its RELEASE are still queued; both are drained so that the connection can
    // leave pipeline mode.
    endPipeline(2);
    std::rethrow_exception(error);
}

// Each statement's results are read to their end: the first may come row by
// row, as single-row mode set for an earlier stream lasts into a pipeline.
void Connection::readTogether(const std::vector<Read>& reads)
{
    // Sends all reads in one round trip and hands out rows only after every one has succeeded, so
    // a failure throws before any sink is called. The list must not be empty, as its first entry
    // names the error when the pipeline cannot start.
    finishStream();
    sendPendingBegin();
    const bool guarded = unitDepth_ == 0 && inTransaction();
    std::vector<Piped> sent;
    if (guarded)
        sent.push_back(setSavepoint());
    for (const Read& read : reads)
        sent.push_back({read.step->sql, read.values});
    if (guarded)
        sent.push_back(releaseSavepoint());
    if (!PQenterPipelineMode(conn_))
        throwConnectionLost(reads.front().statement, reads.front().step->sql);
    for (const Piped& piped : sent)
        send(piped);
    PQpipelineSync(conn_);
    std::vector<std::vector<ResultPtr>> results(sent.size());
    for (std::size_t i = 0; i < sent.size() && PQstatus(conn_) == CONNECTION_OK; ++i)
        while (PGresult* result = PQgetResult(conn_))
            results[i].push_back(wrap(result));
    // The statements' results are already collected, so only the sync point remains to be read.
    endPipeline(0);

    // With a savepoint and two reads, sent holds SAVEPOINT, A, B, RELEASE, so A's results are at
    // index 1.
    const std::size_t first = guarded ? 1 : 0;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        // The last result decides: a read delivered row by row can fail after rows have already
        // come.
        const PGresult* last = results[i].empty() ? nullptr : results[i].back().get();
        const ExecStatusType status = last ? PQresultStatus(last) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            continue;
        const bool read = i >= first && i - first < reads.size();
        std::exception_ptr error = read ? errorOf(last, reads[i - first].statement, reads[i - first].step->sql)
                                        : errorOf(last, sent[i].sql, sent[i].sql);
        if (guarded)
            rollbackToSavepoint();
        std::rethrow_exception(error);
    }
    for (std::size_t i = 0; i < reads.size(); ++i) {
        RowSink& sink = *reads[i].sink;
        // The first result carries the column description even when there are no rows.
        sink.describe(results[first + i].front().get());
        for (const ResultPtr& result : results[first + i])
            for (int row = 0, n = PQntuples(result.get()); row < n; ++row)
                sink.row(result.get(), row);
        sink.finished(nullptr);
    }
}

void Connection::startCursor(RowSink& sink, const TranslatedStep& step, const Binding& values,
                             std::string_view statement, int joinCollapseLimit)
{
    finishStream();
    sendPendingBegin();
    const bool transaction = inTransaction();
    const bool guarded = transaction && unitDepth_ == 0;
    // The counter gives each cursor of this connection a new name.
    const std::string cursor = "orbelan_cursor_" + std::to_string(++cursorCounter_);
    const Binding none;
    // One round trip: [BEGIN | SAVEPOINT], DECLARE (without JIT), FETCH, [RELEASE].
    std::vector<Piped> sent;
    // A cursor lives only inside a transaction, so one is opened for it when the caller has none;
    // endCursor ends it again.
    if (!transaction)
        sent.push_back({"BEGIN", &none});
    else if (guarded)
        sent.push_back(setSavepoint());
    // JIT compilation is decided on the cost of reading every row, so a list
    // read page by page would pay it before its first screen: off while the
    // cursor is planned. When asked, its joins are planned in groups of at
    // most so many tables. Both back to what they were after.
    const std::string joinLimit = joinCollapseLimit > 0 ? "'" + std::to_string(joinCollapseLimit) + "'"
                                                        : std::string("current_setting('join_collapse_limit')");
    // The old settings are kept in two custom settings, read back after DECLARE. The third
    // argument, true, limits each change to the current transaction. A limit of 8 is written as
    // '8', since set_config takes text; 0 or less writes the current value back.
    sent.push_back({"SELECT set_config('orbelan.jit', current_setting('jit'), true), set_config('jit', 'off', true), "
                    "set_config('orbelan.join_collapse_limit', current_setting('join_collapse_limit'), true), "
                    "set_config('join_collapse_limit', " + joinLimit + ", true)",
                    &none});
    sent.push_back({"DECLARE " + cursor + " NO SCROLL CURSOR FOR " + step.sql, &values});
    // The query is planned at DECLARE, so the settings can be restored before the first FETCH.
    sent.push_back({"SELECT set_config('jit', current_setting('orbelan.jit'), true), "
                    "set_config('join_collapse_limit', current_setting('orbelan.join_collapse_limit'), true)",
                    &none});
    // The index depends on the route: with BEGIN or SAVEPOINT in front the FETCH is entry 4,
    // inside a unit it is entry 3.
    const std::size_t fetched = sent.size();
    sent.push_back({"FETCH " + std::to_string(readAheadRows) + " FROM " + cursor, &none});
    // Releasing the savepoint keeps the cursor, which passes to the surrounding transaction.
    if (guarded)
        sent.push_back(releaseSavepoint());
    std::vector<ResultPtr> results = pipeline(sent, statement, step.sql);
    // Results are checked in order, because the first failure holds the real error and those after
    // it were merely skipped. It is thrown, as no stream exists yet to report it to the sink.
    // Inside a unit nothing is undone here; the unit does that.
    for (std::size_t i = 0; i < results.size(); ++i) {
        const ExecStatusType status = results[i] ? PQresultStatus(results[i].get()) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK)
            continue;
        std::exception_ptr error = errorOf(results[i].get(), statement, step.sql);
        if (!transaction) {
            try {
                command("ROLLBACK");
            } catch (...) {
            }
        } else if (guarded) {
            rollbackToSavepoint();
        }
        std::rethrow_exception(error);
    }
    stream_ = std::make_unique<Stream>();
    stream_->sink = &sink;
    stream_->statement = std::string(statement);
    stream_->serverStatement = step.sql;
    stream_->cursor = cursor;
    stream_->transaction = transaction;
    const PGresult* first = results[fetched].get();
    deliver(first);
    // Fewer rows than asked for means the cursor is exhausted. Exactly readAheadRows rows leave it
    // open, and a later FETCH finds the end.
    if (PQntuples(first) < readAheadRows)
        endCursor(true);
}

void Connection::deliver(const PGresult* result)
{
    Stream& s = *stream_;
    if (s.discard)
        return;
    // The sink learns its columns once, before the first row, and also when there are no rows at
    // all.
    if (!s.described) {
        s.described = true;
        s.sink->describe(result);
    }
    for (int i = 0, n = PQntuples(result); i < n; ++i)
        s.sink->row(result, i);
}

void Connection::fetchCursor(int count)
{
    Stream& s = *stream_;
    // INT_MAX stands for all remaining rows and becomes FETCH ALL.
    const bool all = count == INT_MAX;
    const std::string sql = "FETCH " + (all ? std::string("ALL") : std::to_string(count)) + " FROM " + s.cursor;
    const Binding none;
    ResultPtr result = wrap(nullptr);
    const bool guarded = s.transaction && unitDepth_ == 0;
    if (guarded && PQenterPipelineMode(conn_)) {
        // A failing FETCH must not abort the caller's transaction.
        send(setSavepoint());
        send(sql, none);
        send(releaseSavepoint());
        PQpipelineSync(conn_);
        std::vector<ResultPtr> results = endPipeline(3);
        // Entry 1 is the FETCH, between the SAVEPOINT and the RELEASE.
        result = std::move(results[1]);
    } else {
        result = wrap(PQexec(conn_, sql.c_str()));
    }
    if (!result || PQresultStatus(result.get()) != PGRES_TUPLES_OK) {
        // The error is stored in the stream and reaches the sink through endCursor. That call also
        // destroys the stream, so s must not be used after it.
        s.error = errorOf(result.get(), s.statement, s.serverStatement);
        endCursor(false);
        return;
    }
    deliver(result.get());
    if (all || PQntuples(result.get()) < count)
        endCursor(true);
}

// Ends a cursor stream: the cursor is closed, and a transaction of its own
// committed (or, after an error, rolled back).
void Connection::endCursor(bool ok)
{
    // The stream is detached first: command() finishes any active stream, and would otherwise
    // fetch from this same cursor again.
    std::unique_ptr<Stream> ended = std::move(stream_);
    try {
        // Ending the cursor's own transaction also closes the cursor, so CLOSE is needed only
        // inside the caller's.
        if (!ended->transaction)
            command(ok ? "COMMIT" : "ROLLBACK");
        else if (ok)
            command("CLOSE " + ended->cursor);
        else if (unitDepth_ == 0)
            rollbackToSavepoint(); // the failed FETCH's
    } catch (...) {
        // An earlier error from the FETCH is kept, as it explains the failure better than one from
        // the cleanup.
        if (!ended->error)
            ended->error = std::current_exception();
    }
    if (!ended->discard)
        ended->sink->finished(ended->error);
}

// Takes up to limit results without waiting: PQisBusy is false only when PQgetResult can return at
// once. Returns how many were read, and stops early if the stream ends.
int Connection::readReceived(int limit)
{
    int read = 0;
    while (stream_ && read < limit && PQconsumeInput(conn_) && !PQisBusy(conn_)) {
        readStreamRow();
        ++read;
    }
    return read;
}

// Reads up to count rows for this sink and tells whether its stream is still open. A result of
// exactly count rows can still give true, since its end is seen only on the next read.
bool Connection::fetch(RowSink& sink, int count)
{
    if (streaming(sink) && !stream_->cursor.empty()) {
        fetchCursor(count);
        return streaming(sink);
    }
    for (int i = 0; i < count && streaming(sink); ++i)
        readStreamRow();
    return streaming(sink);
}

// Reads one result of the active stream; false when the stream ended (the
// sink is told, with the error if there was one).
bool Connection::readStreamRow()
{
    Stream& s = *stream_;
    ResultPtr result = wrap(PQgetResult(conn_));
    const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
    const bool rows = status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
    // In single-row mode a closing result without rows follows the last row, so an empty SELECT
    // still describes its columns here.
    if (rows && !s.discard) {
        if (!s.described) {
            s.described = true;
            s.sink->describe(result.get());
        }
        if (status == PGRES_SINGLE_TUPLE)
            s.sink->row(result.get(), 0);
    }
    if (status == PGRES_SINGLE_TUPLE)
        return true;
    // State 57014 is a cancelled query, which is the expected end of a stream being discarded and
    // so not recorded as an error.
    if (!rows && !(s.discard && field(result.get(), PG_DIAG_SQLSTATE) == "57014"))
        s.error = errorOf(result.get(), s.statement, s.serverStatement);
    // libpq accepts no new command until the final null has been read.
    if (result)
        while (PGresult* rest = PQgetResult(conn_))
            PQclear(rest);
    endStream(!rows);
    return false;
}

void Connection::endStream(bool failed)
{
    // Detached first, so that the commands below do not try to finish this stream again.
    std::unique_ptr<Stream> ended = std::move(stream_);
    if (ended->savepoint) {
        // The RELEASE sent with the SELECT; after a failure (or a cancel) it
        // comes back aborted, and the savepoint is rolled back to.
        std::vector<ResultPtr> release = endPipeline(1);
        // endPipeline has left pipeline mode by now, which the rollback needs: PQexec is refused
        // inside it.
        if (failed) {
            rollbackToSavepoint();
        } else {
            try {
                check(release[0].get(), "RELEASE SAVEPOINT", releaseSql);
            } catch (...) {
                ended->error = std::current_exception();
            }
        }
    }
    if (!ended->discard)
        ended->sink->finished(ended->error);
}

// Reads the active stream to its end, so the sink receives all its remaining rows before another
// statement runs. A stream being discarded is read the same way, but its rows are dropped.
void Connection::finishStream()
{
    if (stream_ && !stream_->cursor.empty())
        fetchCursor(INT_MAX);
    while (stream_ && readStreamRow()) {
    }
}

void Connection::cancelStream(RowSink& sink)
{
    if (!streaming(sink))
        return;
    // Set before anything more is read, so the sink gets no further rows and no finished() call.
    stream_->discard = true;
    if (!stream_->cursor.empty()) {
        endCursor(true); // a cursor runs no further than it was read
        return;
    }
    // A small rest that has arrived already ends the stream without a cancel.
    readReceived(readAheadRows);
    if (!stream_)
        return;
    if (PGcancel* cancel = PQgetCancel(conn_)) {
        char error[256];
        // PQcancel only asks the server to stop, and the query may finish first. Either way its
        // results are still to be read, so finishStream follows.
        PQcancel(cancel, error, sizeof error);
        PQfreeCancel(cancel);
    }
    finishStream();
}

} // namespace orbelan::db

namespace orbelan::db {

// Rethrows a translation error with the statement's text added, keeping its message and position.
std::shared_ptr<const Translation> translateStatement(std::string_view oracleSql)
{
    try {
        return translate(oracleSql);
    } catch (const TranslationError& e) {
        throw TranslationFailed(e.what(), std::string(oracleSql), e.position());
    }
}

} // namespace orbelan::db
