/*
 * Clones a PostgreSQL template under a new name for each object and drops the clone in the
 * destructor. Both statements run on a short connection to the postgres database, since a database
 * cannot be dropped from within. exec() and firstValue() open and close a connection per call, so
 * session settings do not carry over to the next call.
 */
#include "tests/support/TestDatabase.h"

#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace orbelan::testing {

namespace {

std::string env(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as unset.
    return value && *value ? value : fallback;
}

void run(PGconn* conn, const std::string& sql)
{
    PGresult* result = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    std::string error = ok ? std::string() : PQresultErrorMessage(result);
    PQclear(result);
    if (!ok)
        throw std::runtime_error(sql + ": " + error);
}

PGconn* open(const std::string& conninfo)
{
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // Copied first, because PQfinish frees the message; a failed connection has to be finished
        // too.
        std::string error = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot connect (" + conninfo + "): " + error);
    }
    return conn;
}

void onAdminConnection(const std::string& sql)
{
    PGconn* conn = open("dbname=postgres user=postgres");
    try {
        run(conn, sql);
    } catch (...) {
        PQfinish(conn);
        throw;
    }
    PQfinish(conn);
}

} // namespace

TestDatabase::TestDatabase()
{
    static std::atomic<int> counter{0};
    std::random_device random;
    // For example t_4711_0_58213: the process id separates test programs, the counter the objects
    // of one program. Lower case, digits and underscores need no quoting in SQL.
    name_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(random() % 100000);
    onAdminConnection("CREATE DATABASE " + name_ + " TEMPLATE " + env("ORBELAN_TEMPLATE_DB", "orbelan_template"));
}

TestDatabase::~TestDatabase()
{
    try {
        // FORCE ends connections a test left open, which would otherwise make the drop fail.
        onAdminConnection("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
    } catch (...) {
    }
}

std::string TestDatabase::conninfo(const std::string& user) const
{
    return "dbname=" + name_ + " user=" + (user.empty() ? std::string("postgres") : "'" + user + "'");
}

PGconn* TestDatabase::connect(const std::string& user) const
{
    return open(conninfo(user));
}

void TestDatabase::exec(const std::string& sql) const
{
    PGconn* conn = connect();
    try {
        run(conn, sql);
    } catch (...) {
        PQfinish(conn);
        throw;
    }
    PQfinish(conn);
}

std::string TestDatabase::firstValue(const std::string& sql, const std::string& none) const
{
    PGconn* conn = connect();
    PGresult* result = PQexec(conn, sql.c_str());
    const bool ok = PQresultStatus(result) == PGRES_TUPLES_OK;
    // Holds the error text when the statement failed. A NULL value reads as an empty string;
    // `none` stands only for a result without rows.
    const std::string value = !ok ? PQerrorMessage(conn) : PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : none;
    PQclear(result);
    PQfinish(conn);
    if (!ok)
        throw std::runtime_error(sql + ": " + value);
    return value;
}

} // namespace orbelan::testing
