/*
 * Tests how a query reads a long result piece by piece while other statements use the same
 * connection. Each test runs twice, once streamed and once through a server cursor, over a table
 * of 200000 rows. The fixture prepares the list but leaves opening it to each test. Statements run
 * through value() or the database share the list's connection, while items() looks from another
 * one and so sees only committed data.
 */
#include "platform/db/Errors.h"
#include "tests/platform/db/DbFixture.h"

namespace orbelan::db::testing {
namespace {


// Parameter: the list read through a server cursor (planned for the first
// rows) instead of one streamed statement.
class Fetch : public DbTest, public ::testing::WithParamInterface<bool> {
protected:
    Query list{database};
    void SetUp() override
    {
        // The base class goes first: it creates the database and opens the connection.
        DbTest::SetUp();
        list.setPlanForFirstRows(GetParam());
        server.exec("CREATE TABLE product AS SELECT g AS id, 'product ' || g AS descricao FROM generate_series(1, 200000) g");
        list.sql().setText("SELECT id, descricao FROM product ORDER BY id");
    }
};

TEST_P(Fetch, OpenReadsOnlyTheFirstRows)
{
    list.open();
    const int first = list.fetchedCount();
    EXPECT_GE(first, 1);
    EXPECT_LE(first, 101) << "the first row and what had already arrived";
    EXPECT_FALSE(list.allFetched());
    EXPECT_EQ(list.fetchMore(49), 49);
    EXPECT_EQ(list.fetchedCount(), first + 49);
    // With as few as 50 rows read so far, these steps may run past them, so next() must fetch more
    // by itself to reach row 100.
    for (int i = 0; i < 99; ++i)
        list.next();
    EXPECT_EQ(list.fieldByName("ID").asInteger(), 100);
    EXPECT_FALSE(list.allFetched());
}

// The second query needs the same connection, so the open list must first take in all its
// remaining rows.
TEST_P(Fetch, OtherStatementsReadTheRestFirst)
{
    for (bool inTransaction : {false, true}) {
        if (inTransaction)
            database.startTransaction();
        list.open();
        EXPECT_EQ(value("SELECT count(*) FROM item"), "3");
        EXPECT_TRUE(list.allFetched());
        EXPECT_EQ(list.recordCount(), 200000);
        list.close();
        if (inTransaction)
            database.commit();
    }
}

TEST_P(Fetch, ClosingEarlyLeavesTheConnectionUsable)
{
    for (bool inTransaction : {false, true}) {
        if (inTransaction)
            database.startTransaction();
        list.open();
        list.fetchMore(10);
        list.close();
        database.execute("UPDATE item SET name = 'after' WHERE id = 1");
        EXPECT_EQ(database.inTransaction(), inTransaction);
        if (inTransaction)
            database.commit();
        EXPECT_EQ(items(), "1=after,2=two,3=three");
        // Restores the name so that the second pass starts from the same rows.
        database.execute("UPDATE item SET name = 'one' WHERE id = 1");
    }
}

TEST_P(Fetch, ErrorPartWayKeepsRowsReadAndTheTransaction)
{
    database.startTransaction();
    database.execute("INSERT INTO item (id, name) VALUES (4, 'four')");
    // The row with id 5000 divides by zero, so at most 4999 rows can come before the error.
    list.sql().setText("SELECT 10 / (5000 - id) ratio FROM product"); // in the order written
    try {
        list.open();
        list.fetchAll();
        ADD_FAILURE() << "no error";
    } catch (const DataException&) {
    }
    EXPECT_GE(list.fetchedCount(), 4000) << "rows before the failing one are kept";
    EXPECT_LE(list.fetchedCount(), 4999);
    // PostgreSQL normally rolls back a transaction in which a statement failed; row 4 in the
    // result shows that this one survived.
    database.commit();
    EXPECT_EQ(items(), "1=one,2=two,3=three,4=four");
}

TEST_P(Fetch, NoTransactionShowsWhileAListIsOpen)
{
    list.open();
    EXPECT_FALSE(database.inTransaction());
    database.execute("UPDATE item SET name = 'x' WHERE id = 1");
    EXPECT_EQ(items(), "1=x,2=two,3=three") << "committed by itself";
    list.close();
    EXPECT_EQ(PQtransactionStatus(database.handle()), PQTRANS_IDLE);
}

TEST_P(Fetch, ListenersHearOfFetchedRows)
{
    int fetched = 0;
    list.addListener([&](const DatasetChange& change) {
        if (change.kind == DatasetChange::Kind::RowsFetched)
            fetched += change.count;
    });
    list.open();
    list.fetchMore(99);
    EXPECT_EQ(fetched, list.fetchedCount());
    EXPECT_GE(fetched, 100);
}

TEST_P(Fetch, OpeningLeavesTheSessionSettingsAsTheyWere)
{
    // The third argument, 1 = 0, is false, which makes the setting last for the session instead of
    // the transaction.
    value("SELECT set_config('jit', 'on', 1 = 0) FROM DUAL");
    value("SELECT set_config('join_collapse_limit', '6', 1 = 0) FROM DUAL");
    // Differs from the session's 6, so a limit left behind by opening the list would show.
    list.setJoinCollapseLimit(1);
    for (bool inTransaction : {false, true}) {
        if (inTransaction)
            database.startTransaction();
        list.open();
        EXPECT_EQ(value("SELECT current_setting('jit')"), "on") << (inTransaction ? "in a transaction" : "alone");
        EXPECT_EQ(value("SELECT current_setting('join_collapse_limit')"), "6")
            << (inTransaction ? "in a transaction" : "alone");
        list.close();
        if (inTransaction)
            database.commit();
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Fetch, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Cursor" : "Streamed"; });

} // namespace
} // namespace orbelan::db::testing
