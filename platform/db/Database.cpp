/*
 * Manages named PostgreSQL connections: a process-wide list finds a database by name, parameter
 * lines supply what is needed to connect, and statements and transaction calls are passed on to
 * one Connection object. That object exists only between a successful attach or open and the next
 * close, and most calls throw DatasetError without it. Ending a transaction here also notifies the
 * registered observers. The scope guard at the end builds on the same calls, so it rolls back only
 * a transaction that it started itself.
 */
#include "platform/db/Database.h"

#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "platform/db/Field.h"
#include "platform/db/Params.h"

#include <algorithm>
#include <utility>

namespace orbelan::db {

namespace {

std::vector<Database*>& registry()
{
    // Created on first use, so a Database with static storage in another source file can register
    // during start-up, and the list outlives it.
    static std::vector<Database*> databases;
    return databases;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

} // namespace

Database::Database(std::string name) : name_(std::move(name))
{
    registry().push_back(this);
}

Database::~Database()
{
    auto& all = registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // An exception leaving a destructor would end the program, so a failure while draining the
    // stream is dropped; the connection_ member is still destroyed afterwards.
    try {
        close();
    } catch (...) {
    }
}

void Database::setName(std::string name)
{
    name_ = std::move(name);
}

Database* Database::find(std::string_view name)
{
    auto& all = registry();
    // Searched from the back so that the newest of several equal names is found; once that one is
    // destroyed, the older one is found again.
    auto it = std::find_if(all.rbegin(), all.rend(), [&](Database* d) { return sameName(d->name(), name); });
    return it == all.rend() ? nullptr : *it;
}

Database& Database::named(std::string_view name)
{
    if (Database* database = find(name))
        return *database;
    throw Error("Database '" + std::string(name) + "' not found");
}

// Replaces the whole list. Blank lines are dropped and a CR before the line feed is removed:
// "A=1\r\n\nB=2" gives "A=1" and "B=2".
void Database::setParamsText(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (!line.empty())
            lines.emplace_back(line);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    params_ = std::move(lines);
}

std::string Database::paramValue(std::string_view name) const
{
    for (const std::string& line : params_) {
        std::size_t eq = line.find('=');
        // Only the names are trimmed. The value is everything after the first '=', unchanged: "X =
        // a=b" yields " a=b" for X.
        if (eq != std::string::npos && sameName(trimmed(std::string_view(line).substr(0, eq)), trimmed(name)))
            return line.substr(eq + 1);
    }
    return {};
}

void Database::setParamValue(std::string_view name, std::string_view value)
{
    // Built before params_ changes, so `value` may be a view into one of its lines.
    std::string line = std::string(name) + "=" + std::string(value);
    for (std::string& existing : params_) {
        std::size_t eq = existing.find('=');
        if (eq != std::string::npos && sameName(trimmed(std::string_view(existing).substr(0, eq)), trimmed(name))) {
            existing = std::move(line);
            return;
        }
    }
    params_.push_back(std::move(line));
}

void Database::attach(PGconn* host)
{
    close();
    if (host)
        connection_ = std::make_unique<Connection>(host, false);
}

void Database::open()
{
    close();
    const std::string server = paramValue("SERVER NAME");
    const std::string user = paramValue("USER NAME");
    const std::string password = paramValue("PASSWORD");
    std::vector<const char*> keys;
    std::vector<const char*> values;
    // Stores bare pointers, so each string passed must be a named local that lives until the
    // connect call. Empty values are left out and libpq's own defaults apply.
    auto add = [&](const char* key, const std::string& value) {
        if (!value.empty()) {
            keys.push_back(key);
            values.push_back(value.c_str());
        }
    };
    add("dbname", server);
    add("user", user);
    add("password", password);
    const std::string encoding = "UTF8", application = "orbelan";
    add("client_encoding", encoding);
    add("fallback_application_name", application);
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // The last argument lets dbname hold a whole connection string. libpq uses the last value of a
    // repeated keyword, so the entries added after dbname override the same settings inside that
    // string.
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        SqlError::Details details;
        details.sqlState = "08001";
        // libpq returns null only when it can't allocate the connection object. The text belongs
        // to the connection, so it is copied before PQfinish frees it.
        details.message = conn ? PQerrorMessage(conn) : "out of memory";
        while (!details.message.empty() && (details.message.back() == '\n' || details.message.back() == ' '))
            details.message.pop_back();
        PQfinish(conn);
        throw ConnectionError::cannotOpen(std::move(details));
    }
    connection_ = std::make_unique<Connection>(conn, true);
    // Runs with connection_ already set, so the hook can execute statements on this database.
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            connection_.reset();
            throw;
        }
    }
}

void Database::close()
{
    // Drained first, so a host gets its attached connection back with no result pending. If this
    // throws, connection_ stays set.
    if (connection_)
        connection_->finishStream();
    connection_.reset();
}

bool Database::ownsConnection() const
{
    return connection_ && connection_->owned();
}

PGconn* Database::handle() const
{
    return connection_ ? connection_->handle() : nullptr;
}

Connection& Database::connection() const
{
    if (!connection_)
        throw DatasetError("Database '" + name_ + "' is not connected");
    return *connection_;
}

void Database::startTransaction()
{
    if (inTransaction())
        throw DatasetError("A transaction is already active");
    connection().begin();
}

void Database::commit()
{
    // A lost connection says so rather than that no transaction is open.
    if (!inTransaction() && !connection().lost())
        throw DatasetError("No transaction is active");
    try {
        connection().commit();
    } catch (const std::exception& error) {
        // Observers hear of the failure before the caller does, and the original exception then
        // continues.
        endTransaction(false, technicalText(error));
        throw;
    }
    endTransaction(true, {});
}

void Database::rollback()
{
    if (!inTransaction() && !connection().lost())
        throw DatasetError("No transaction is active");
    try {
        connection().rollback();
    } catch (const std::exception& error) {
        endTransaction(false, technicalText(error));
        throw;
    }
    endTransaction(false, "ROLLBACK");
}

void Database::whenTransactionEnds(TransactionEnd observer)
{
    transactionEnd_.push_back(std::move(observer));
}

void Database::endTransaction(bool committed, const std::string& reason)
{
    // The list is emptied before the calls, so each observer runs once, and one that registers
    // another leaves it for the next transaction without disturbing this loop.
    const auto observers = std::exchange(transactionEnd_, {});
    for (const auto& observer : observers) {
        try {
            observer(committed, reason);
        } catch (const std::exception&) {
            // An observer's failure must not hide how the transaction ended.
        }
    }
}

bool Database::inTransaction() const
{
    return connection().inTransaction();
}

long Database::execute(std::string_view sql)
{
    const std::shared_ptr<const Translation> translation = translateStatement(sql);
    const Params none;
    // The values are bound step by step from an empty set, so a statement that names a parameter
    // fails with ParameterError. The result is -1 when the last step reports no row count.
    return connection().run(
        *translation, [&](const TranslatedStep& step) { return bind(step, none); }, sql);
}

void Database::finishFetches()
{
    if (connection_)
        connection_->finishStream();
}

Transaction::Transaction(Database& database) : database_(database)
{
    if (!database_.inTransaction()) {
        database_.startTransaction();
        started_ = true;
    }
}

Transaction::~Transaction()
{
    if (started_ && !done_) {
        try {
            // A COMMIT run as a statement may already have ended the transaction, and rollback()
            // would then throw.
            if (database_.inTransaction())
                database_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    // Set before the call, so the destructor attempts no rollback even when the commit throws.
    done_ = true;
    database_.commit();
}

void Transaction::rollback()
{
    done_ = true;
    database_.rollback();
}

} // namespace orbelan::db
