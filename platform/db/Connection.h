#pragma once

#include "platform/db/Translator.h"
#include "platform/db/Value.h"

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {

class Params;

// Parameter values of one PostgreSQL statement, in $n order.
struct Binding {
    std::vector<Oid> types;
    std::vector<std::string> values;
    std::vector<bool> nulls;
    std::vector<int> formats;

    // A text holding a NUL byte is refused (ParameterError naming `name`):
    // libpq would cut it there.
    void add(const Value& value, std::string_view name = {});
    void reserve(std::size_t count);
};
// The values of `step.parameters` taken from `params` (ParameterError for a
// name without a given value).
Binding bind(const TranslatedStep& step, const Params& params);

using ResultPtr = std::unique_ptr<PGresult, void (*)(PGresult*)>;

// Receives the rows of a streamed SELECT.
class RowSink {
public:
    virtual ~RowSink() = default;
    // The column description, once, before the first row.
    virtual void describe(const PGresult* result) = 0;
    virtual void row(const PGresult* result, int index) = 0;
    // The stream ended: normally (error == nullptr) or with an error.
    virtual void finished(const std::exception_ptr& error) = 0;
};

// One libpq connection as the layer uses it: statements with savepoints
// inside an open transaction, blocks as one unit, at most one SELECT whose
// rows are still being read (drained before anything else runs).
class Connection {
public:
    Connection(PGconn* conn, bool owned);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    PGconn* handle() const { return conn_; }
    bool owned() const { return owned_; }
    bool inTransaction();

    // Commands without parameters (BEGIN, COMMIT, SET ...), no savepoint.
    void command(std::string_view sql);
    void begin();
    // After a lost connection both raise ConnectionError "connection lost;
    // the transaction was rolled back" (the server has rolled it back).
    void commit();
    void rollback();
    // The connection to the server is gone.
    bool lost() const;

    // Runs every step of `translation` in order; `statement` is the text as
    // code wrote it (for errors). Returns the rows changed by the last step,
    // -1 when it reports none.
    long run(const Translation& translation, const std::function<Binding(const TranslatedStep&)>& values,
             std::string_view statement);

    // Sends a SELECT whose rows `sink` receives on demand; reads the first
    // row (or the end), and what else has already arrived, before returning.
    void startStream(RowSink& sink, const TranslatedStep& step, const Binding& values, std::string_view statement);
    // The same through a server cursor, so that PostgreSQL plans for the
    // first rows. Outside a transaction the cursor lives in a transaction of
    // its own that ends with it (inTransaction() stays false meanwhile).
    // `joinCollapseLimit`: its joins planned in groups of at most that many
    // tables (join_collapse_limit; 0 keeps the session's).
    void startCursor(RowSink& sink, const TranslatedStep& step, const Binding& values, std::string_view statement,
                     int joinCollapseLimit);
    // One SELECT of readTogether().
    struct Read {
        RowSink* sink;
        const TranslatedStep* step;
        const Binding* values;
        std::string_view statement;
    };
    // Sends every SELECT in one pipeline (inside a transaction under one
    // savepoint) and gives each sink all its rows. The first failure is
    // raised (the savepoint rolled back to) and no sink is given anything.
    void readTogether(const std::vector<Read>& reads);
    // Reads up to `count` more rows of `sink`'s stream; false when it ended.
    bool fetch(RowSink& sink, int count);
    // Reads the active stream (if any) to its end.
    void finishStream();
    // Abandons `sink`'s stream if active: cancels it on the server.
    void cancelStream(RowSink& sink);
    bool streaming(const RowSink& sink) const { return stream_ && stream_->sink == &sink; }

    // A unit of statements that succeed or fail together: a savepoint inside
    // an open transaction, else a transaction of its own. Statements run
    // inside a unit get no savepoint of their own.
    // A unit that begins its own transaction sends its BEGIN with its first
    // statement, in one pipeline.
    class Unit {
    public:
        explicit Unit(Connection& connection);
        ~Unit();
        // The next statement is the unit's only one: when the unit began its
        // own transaction, BEGIN, the statement and COMMIT go in one
        // pipeline (a statement that changes no row has written nothing).
        void commitWithNextStatement();
        void commit();

    private:
        Connection& connection_;
        long generation_;
        bool transaction_; // began its own transaction
        bool done_ = false;
    };

private:
    struct Stream {
        RowSink* sink = nullptr;
        std::string statement;
        std::string serverStatement;
        bool savepoint = false;  // runs under a savepoint of its own
        std::string cursor;      // server cursor of a startCursor() stream
        bool transaction = false; // the caller's transaction was open
        bool described = false;  // sink has the column description
        bool discard = false;    // cancelled: rows are thrown away
        std::exception_ptr error;
    };

    ResultPtr exec(const TranslatedStep& step, const Binding& values, std::string_view statement);
    bool send(const std::string& sql, const Binding& values);
    // A statement to send in a pipeline: its text, or the name it was
    // prepared under.
    struct Piped {
        std::string sql;
        const Binding* values;
        bool prepared = false;
    };
    bool send(const Piped& piped);
    // The statement savepoint's SAVEPOINT and RELEASE, prepared on the
    // session when it can be done outside a transaction (once), or as text.
    void prepareSavepoint();
    Piped setSavepoint() const;
    Piped releaseSavepoint() const;
    // Sends every statement in one pipeline and reads the first result of each.
    std::vector<ResultPtr> pipeline(const std::vector<Piped>& sent, std::string_view statement,
                                    std::string_view serverStatement);
    // A unit's BEGIN not yet sent goes now, before anything else.
    void sendPendingBegin();
    // The statement with the unit's pending BEGIN (and COMMIT) in one pipeline.
    ResultPtr execInUnit(const TranslatedStep& step, const Binding& values, std::string_view statement);
    // SAVEPOINT, `step` and RELEASE in a pipeline; returns once the
    // savepoint's result is read, `step`'s results next.
    void sendUnderSavepoint(const TranslatedStep& step, const Binding& values, std::string_view statement);
    std::vector<ResultPtr> endPipeline(std::size_t count);
    void rollbackToSavepoint();
    long runUnderSavepoint(const TranslatedStep& step, const Binding& values, std::string_view statement);
    void fetchCursor(int count);
    void deliver(const PGresult* result);
    void endCursor(bool ok);
    long runStep(const TranslatedStep& step, const Binding& values, std::string_view statement);
    void check(const PGresult* result, std::string_view statement, std::string_view serverStatement);
    [[noreturn]] void throwConnectionLost(std::string_view statement, std::string_view serverStatement);
    void throwIfLost(std::string_view statement);
    void endWith(std::string_view command);
    bool readStreamRow();
    // Reads up to `limit` results of the stream that need no waiting.
    int readReceived(int limit);
    void endStream(bool failed);

    // Rows read beyond the first at open, and before cancelling at close,
    // when they have already arrived: a small result ends (and frees the
    // connection) without waiting or cancelling.
    static constexpr int readAheadRows = 100;
    std::exception_ptr errorOf(const PGresult* result, std::string_view statement, std::string_view serverStatement);

    PGconn* conn_;
    bool owned_;
    std::unique_ptr<Stream> stream_;
    int unitDepth_ = 0;
    long cursorCounter_ = 0;
    // Bumped by every COMMIT/ROLLBACK of the transaction, so a unit knows
    // its savepoint went with it.
    long transactionGeneration_ = 0;
    // The BEGIN of a unit's own transaction, sent with its first statement.
    bool beginPending_ = false;
    // The COMMIT of that unit, sent with the same statement.
    bool commitPending_ = false;
    bool savepointPrepared_ = false;
    friend class Unit;
};

} // namespace orbelan::db

namespace orbelan::db {
// translate() with its errors as TranslationFailed carrying the statement.
std::shared_ptr<const Translation> translateStatement(std::string_view oracleSql);
} // namespace orbelan::db
