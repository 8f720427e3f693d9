#pragma once

#include "frame/Library.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace orbelan::frame::testing {

// The library loaded (BlocoPrincipal) over a fresh database, freed again by
// LibExit. attach() runs DBSync with the test's connection.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = server.connect();
        BlocoPrincipal();
    }
    void TearDown() override
    {
        if (Loaded())
            LibExit();
        PQfinish(connection);
    }
    void attach() { DBSync(connection); }
    void sessionRow(const std::string& name, const std::string& value, int order)
    {
        server.exec("INSERT INTO zorpa.zorpa_session (name, c_value, n_value) VALUES ('" + name + "', '" + value
                    + "', " + std::to_string(order) + ")");
    }
    // The single value of a query run on the test's own connection.
    std::string scalar(const std::string& sql) const
    {
        PGresult* result = PQexec(connection, sql.c_str());
        const std::string value = PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) > 0
            ? PQgetvalue(result, 0, 0)
            : std::string("<error: ") + PQerrorMessage(connection) + ">";
        PQclear(result);
        return value;
    }

    orbelan::testing::TestDatabase server;
    PGconn* connection = nullptr;
};

} // namespace orbelan::frame::testing
