#pragma once

#include "platform/db/Database.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <string>

namespace orbelan::db::testing {

// A fresh database with the table item(id, name, price, photo) holding three
// rows, and Data_Base connected to it by its own connection.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.exec("CREATE TABLE item (id numeric(9) PRIMARY KEY, name varchar(30) NOT NULL, "
                    "price numeric(10,2), photo bytea, created timestamp(0))");
        server.exec("INSERT INTO item (id, name, price) VALUES (1, 'one', 1.5), (2, 'two', 2.5), (3, 'three', 3.5)");
        database.setParams({"SERVER NAME=" + server.conninfo()});
        database.open();
    }

    // One value read past the layer, on a connection of its own (so only
    // committed data shows): NULL reads as "(null)".
    std::string committed(const std::string& sql) const
    {
        PGconn* conn = server.connect();
        PGresult* result = PQexec(conn, sql.c_str());
        std::string value = PQresultStatus(result) != PGRES_TUPLES_OK ? "error: " + std::string(PQresultErrorMessage(result))
                            : PQgetisnull(result, 0, 0)                ? "(null)"
                                                                       : PQgetvalue(result, 0, 0);
        PQclear(result);
        PQfinish(conn);
        return value;
    }

    std::string items() const { return committed("SELECT string_agg(id || '=' || name, ',' ORDER BY id) FROM item"); }

    // The first value of a statement run through the layer.
    std::string value(const std::string& sql)
    {
        Query query(database);
        query.sql().setText(sql);
        query.open();
        return query.field(0).isNull() ? "(null)" : query.field(0).asString();
    }

    orbelan::testing::TestDatabase server;
    Database database{"Data_Base"};
};

} // namespace orbelan::db::testing
