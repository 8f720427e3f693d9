#pragma once

#include <libpq-fe.h>

#include <string>

namespace orbelan::testing {

// A fresh database cloned from the loaded template, dropped when the object
// goes away. Tests that touch the database each get their own, so they run
// in parallel and never see each other's rows.
class TestDatabase {
public:
    TestDatabase();
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const std::string& name() const { return name_; }
    // libpq connection string for this database (socket and port from the environment).
    std::string conninfo(const std::string& user = {}) const;
    // A new connection the caller owns (PQfinish).
    PGconn* connect(const std::string& user = {}) const;
    // Runs SQL on an administrative connection to this database; throws on error.
    void exec(const std::string& sql) const;
    // The first value of the statement's first row, read on a connection of
    // its own; `none` when there is no row. Throws on an SQL error.
    std::string firstValue(const std::string& sql, const std::string& none = "<none>") const;

private:
    std::string name_;
};

} // namespace orbelan::testing
