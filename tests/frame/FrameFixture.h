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
    // A host's session row, written on the connection it hands over (the rows
    // are private to that session).
    void sessionRow(const std::string& name, const std::string& value, int order)
    {
        const std::string position = std::to_string(order);
        const char* values[] = {name.c_str(), value.c_str(), position.c_str()};
        PGresult* result = PQexecParams(connection, "INSERT INTO zorpa.zorpa_session (name, c_value, n_value) VALUES ($1, $2, $3)",
                                        3, nullptr, values, nullptr, nullptr, 0);
        const bool written = PQresultStatus(result) == PGRES_COMMAND_OK;
        PQclear(result);
        ASSERT_TRUE(written) << PQerrorMessage(connection);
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
