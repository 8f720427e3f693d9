#pragma once

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orbelan::db {

class Connection;

// A named database: either attached to a connection that a host opened (and
// keeps owning), or connected by itself from its parameter lines. Queries
// reach it by reference or by name (Database::named("Data_Base")).
//
// Transactions belong to the connection: when attached, a transaction the
// host has open is this database's transaction too, and the layer ends it
// only when commit() or rollback() is called (or a statement's own COMMIT
// runs). Inside an open transaction every statement runs under a savepoint,
// so a failing statement undoes only itself, as on Oracle. Without an open
// transaction each statement commits by itself.
class Database {
public:
    explicit Database(std::string name = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Registered names are matched without regard to letter case; the last
    // database created with a name wins until it is destroyed.
    const std::string& name() const { return name_; }
    void setName(std::string name);
    static Database* find(std::string_view name);
    // Throws Error when no database has that name.
    static Database& named(std::string_view name);

    // Parameter lines "NAME=value". open() reads "SERVER NAME" (a database
    // name or a libpq connection string; empty: the libpq environment),
    // "USER NAME" and "PASSWORD". Values are never logged.
    const std::vector<std::string>& params() const { return params_; }
    void setParams(std::vector<std::string> lines) { params_ = std::move(lines); }
    void setParamsText(std::string_view text); // one line per parameter
    // The value of the first line named `name` (letter case ignored), "" when none.
    std::string paramValue(std::string_view name) const;
    void setParamValue(std::string_view name, std::string_view value);

    // Uses `host` without owning it; runs no after-connect step.
    void attach(PGconn* host);
    // Opens a connection of its own from the parameters, then runs
    // afterConnect (an error there closes the connection and propagates).
    void open();
    // Ends the open fetches of this database's queries, then closes an own
    // connection or forgets an attached one.
    void close();
    bool connected() const { return connection_ != nullptr; }
    bool ownsConnection() const;
    PGconn* handle() const;

    std::function<void(Database&)> afterConnect;

    // Throws DatasetError when a transaction is already open.
    void startTransaction();
    // Throw DatasetError when no transaction is open.
    void commit();
    void rollback();
    bool inTransaction() const;
    // Runs `observer` once when the open transaction ends through commit()
    // or rollback(): with true after a commit, with false and the reason
    // after a rollback or a commit that failed.
    using TransactionEnd = std::function<void(bool committed, const std::string& reason)>;
    void whenTransactionEnds(TransactionEnd observer);

    // Runs one statement (Oracle text, no parameters) and returns the rows
    // it changed. For set-up statements; queries use Query.
    long execute(std::string_view sql);

    // Reads to the end every query of this database that is still fetching,
    // so the connection is free for a caller outside the layer.
    void finishFetches();

    // The layer's connection object; throws DatasetError when not connected.
    Connection& connection() const;

private:
    std::string name_;
    std::vector<std::string> params_;
    std::unique_ptr<Connection> connection_;
    std::vector<TransactionEnd> transactionEnd_;

    void endTransaction(bool committed, const std::string& reason);
};

// Starts a transaction on `database` unless one is open, and rolls back the
// one it started when it goes away without commit() or rollback().
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Whether this object started the transaction (false: it joined one).
    bool started() const { return started_; }
    // Commit or roll back the database's transaction whoever started it.
    void commit();
    void rollback();

private:
    Database& database_;
    bool started_ = false;
    bool done_ = false;
};

} // namespace orbelan::db
