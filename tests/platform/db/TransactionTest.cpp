/*
 * Checks what is undone, what is kept and who ends a transaction, on connections the library
 * opened, on one lent by a host and on two side by side. Database starts and ends transactions and
 * runs statements, Query runs SELECTs, and runBlock sends several steps as one unit. Inside a
 * transaction a failed statement or SELECT is undone alone, while a failed block is undone whole.
 * The tests compare what Database reports with libpq's own status, and use items() to see what has
 * been committed.
 */
#include "platform/db/Connection.h"
#include "platform/db/Errors.h"
#include "tests/platform/db/DbFixture.h"

namespace orbelan::db::testing {
namespace {

// Builds a step by hand, so a block can be tested without translating Oracle text first.
TranslatedStep statement(const char* sql)
{
    return {TranslatedStep::Kind::Statement, sql, {}};
}

// Goes straight to the connection's run, below Database::execute. The callback returns an empty
// Binding for whatever step it is given, so the steps passed here must not need parameter values.
long runBlock(Database& database, std::vector<TranslatedStep> steps)
{
    Translation block{std::move(steps), true};
    return database.connection().run(
        block, [](const TranslatedStep&) { return Binding(); }, "BEGIN ... END;");
}

// libpq tells an open transaction (INTRANS) from a failed one (INERROR), which the yes or no of
// inTransaction cannot. It reads the state libpq already holds and sends nothing.
PGTransactionStatusType status(PGconn* conn)
{
    return PQtransactionStatus(conn);
}

// A host's connection in a transaction that inserted item 7.
PGconn* hostWithPendingRow(const orbelan::testing::TestDatabase& server)
{
    // The caller owns this connection and must end it with PQfinish; closing an attached Database
    // leaves it open.
    PGconn* host = server.connect();
    PQclear(PQexec(host, "BEGIN"));
    PQclear(PQexec(host, "INSERT INTO item (id, name) VALUES (7, 'host')"));
    return host;
}

TEST_F(DbTest, FailedStatementInsideTransactionUndoesOnlyItself)
{
    database.startTransaction();
    database.execute("INSERT INTO item (id, name) VALUES (4, 'four')");
    // After an error PostgreSQL refuses further statements until a rollback, so the insert of 5
    // below works only because this one was rolled back to a savepoint.
    EXPECT_THROW(database.execute("INSERT INTO item (id, name) VALUES (1, 'dup')"), UniqueViolation);
    database.execute("INSERT INTO item (id, name) VALUES (5, 'five')");
    EXPECT_TRUE(database.inTransaction());
    // Read from outside the transaction, so row 4 is not visible until the commit.
    EXPECT_EQ(items(), "1=one,2=two,3=three") << "nothing committed yet";
    database.commit();
    EXPECT_EQ(items(), "1=one,2=two,3=three,4=four,5=five");
}

// A SELECT goes with its savepoint and release in one pipeline: refused by
// the planner or failing as it runs, it still undoes only itself.
TEST_F(DbTest, FailedSelectInsideTransactionUndoesOnlyItself)
{
    database.startTransaction();
    database.execute("INSERT INTO item (id, name) VALUES (4, 'four')");
    // The first SELECT fails before it runs, as its table does not exist. The second fails while
    // running: the highest id comes first, and 4 - 4 makes the divisor zero.
    for (const char* sql : {"SELECT id FROM no_such_table", "SELECT 1 / (id - 4) FROM item ORDER BY id DESC"}) {
        Query query(database);
        query.sql().setText(sql);
        EXPECT_THROW(query.open(), SqlError) << sql;
        // INTRANS and not INERROR: the failure was rolled back to the savepoint before open threw.
        EXPECT_EQ(status(database.connection().handle()), PQTRANS_INTRANS) << sql;
    }
    // This count runs inside the transaction, so it includes the uncommitted row 4.
    EXPECT_EQ(value("SELECT count(*) FROM item"), "4");
    database.commit();
    EXPECT_EQ(items(), "1=one,2=two,3=three,4=four");
}

// The same SELECT run again and again on the connection, inside a
// transaction and outside one, while its result changes shape, its table
// goes away and comes back, and one run fails: every run gives the rows of
// the moment, and the transaction goes on.
class RepeatedSelect : public DbTest, public ::testing::WithParamInterface<bool> {
protected:
    // Gives the first value and the number of columns, such as "two/6", so a change of shape shows
    // even when the value is the same. Closing first lets it be called again after a run that
    // threw.
    std::string run(Query& query, int id)
    {
        query.close();
        query.paramByName("id").setInteger(id);
        query.open();
        std::string text = query.isEmpty() ? "none" : query.field(0).asString();
        text += "/" + std::to_string(query.fieldCount());
        query.close();
        return text;
    }

    void expectTransactionGoesOn(const char* when)
    {
        // The parameter says whether the test began a transaction. Both views must agree with it:
        // one left failed, ended early or begun unasked shows here.
        EXPECT_EQ(database.inTransaction(), GetParam()) << when;
        EXPECT_EQ(status(database.connection().handle()), GetParam() ? PQTRANS_INTRANS : PQTRANS_IDLE) << when;
    }
};

TEST_P(RepeatedSelect, RunsAsTheTablesAreWhateverFails)
{
    if (GetParam())
        database.startTransaction();
    database.execute("INSERT INTO item (id, name) VALUES (4, 'four')");
    Query byKey(database);
    // name plus the five columns of item makes six; the star is what lets the result change shape
    // later.
    byKey.sql().setText("SELECT name, item.* FROM item WHERE id = :id");
    // Id 9 has no row, and an empty result must still report its six columns.
    for (int id : {1, 2, 3, 4, 9})
        EXPECT_EQ(run(byKey, id), id == 9 ? "none/6" : value("SELECT name FROM item WHERE id = " + std::to_string(id)) + "/6");
    // Its result changes shape.
    database.connection().command("ALTER TABLE item ADD COLUMN extra numeric");
    // PostgreSQL refuses to run a prepared statement whose result columns have changed, so this
    // run must not depend on anything prepared before the ALTER. The seventh column has to appear
    // at once.
    EXPECT_EQ(run(byKey, 2), "two/7");
    expectTransactionGoesOn("after the result changed shape");
    for (int id : {1, 4, 3})
        EXPECT_EQ(run(byKey, id), value("SELECT name FROM item WHERE id = " + std::to_string(id)) + "/7");

    // Its table goes away, and comes back.
    database.connection().command("CREATE TABLE gone (id numeric)");
    database.execute("INSERT INTO gone VALUES (5)");
    Query fromGone(database);
    fromGone.sql().setText("SELECT id FROM gone WHERE id = :id");
    EXPECT_EQ(run(fromGone, 5), "5/1");
    database.connection().command("DROP TABLE gone");
    // The text is the same as in the run that succeeded, so the error must come from the tables as
    // they are now.
    EXPECT_THROW(run(fromGone, 5), UndefinedObject);
    expectTransactionGoesOn("after its table went away");
    database.connection().command("CREATE TABLE gone (id numeric)");
    // The new table has the old name but is another object to the server, so nothing remembered
    // about the dropped one may be used. The row must be inserted again.
    database.execute("INSERT INTO gone VALUES (5)");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(run(fromGone, 5), "5/1");

    // A run that fails among runs that succeed.
    Query divides(database);
    divides.sql().setText("SELECT 10 / (id - 4) FROM item WHERE id = :id");
    // 10 / (2 - 4) is -5 and 10 / (3 - 4) is -10, while id 4 divides by zero. The last run repeats
    // id 2 to show that the failure did not spoil the statement.
    EXPECT_EQ(run(divides, 2), "-5/1");
    EXPECT_EQ(run(divides, 3), "-10/1");
    EXPECT_THROW(run(divides, 4), DataException);
    expectTransactionGoesOn("after a run failed");
    EXPECT_EQ(run(divides, 2), "-5/1");

    if (GetParam())
        database.commit();
    EXPECT_EQ(items(), "1=one,2=two,3=three,4=four");
    // One row and not two: the row in the first table went with the DROP.
    EXPECT_EQ(committed("SELECT count(*) FROM gone"), "1");
}

INSTANTIATE_TEST_SUITE_P(Cases, RepeatedSelect, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InTransaction" : "OutsideTransaction"; });

TEST_F(DbTest, StatementsOutsideTransactionCommitByThemselves)
{
    // No transaction was started, so the change is committed when execute returns.
    database.execute("UPDATE item SET name = 'ONE' WHERE id = 1");
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(items(), "1=ONE,2=two,3=three");
}

TEST_F(DbTest, TransactionMisuseIsAClearError)
{
    EXPECT_THROW(database.commit(), DatasetError);
    database.startTransaction();
    // The second start is refused without ending the first transaction, which is why the rollback
    // below still has one to end.
    EXPECT_THROW(database.startTransaction(), DatasetError);
    database.rollback();
    EXPECT_FALSE(database.inTransaction());
}

TEST_F(DbTest, FailingBlockUndoesAllItsStatements)
{
    // Run once without and once with a caller's transaction; the block must undo its own work in
    // both.
    for (bool inTransaction : {false, true}) {
        if (inTransaction)
            database.startTransaction();
        // The third step collides with id 1 after two names have been changed, so both changes
        // must be undone with it.
        EXPECT_THROW(runBlock(database, {statement("UPDATE item SET name = 'A' WHERE id = 1"),
                                         statement("UPDATE item SET name = 'B' WHERE id = 2"),
                                         statement("UPDATE item SET id = 1 WHERE id = 3")}),
                     UniqueViolation);
        EXPECT_EQ(database.inTransaction(), inTransaction) << "the caller's transaction stays open";
        // Committing makes the check stricter: had 'A' or 'B' survived in the open transaction,
        // items() would now show it.
        if (inTransaction)
            database.commit();
        EXPECT_EQ(items(), "1=one,2=two,3=three");
    }
}

TEST_F(DbTest, CommitInsideBlockCommitsPendingWork)
{
    database.startTransaction();
    database.execute("INSERT INTO item (id, name) VALUES (4, 'pending')");
    // The commit step ends the caller's transaction, not just the block's part, so row 4, inserted
    // before the block, becomes permanent as well.
    runBlock(database, {statement("UPDATE item SET name = 'marked' WHERE id = 1"),
                        {TranslatedStep::Kind::Commit, "", {}}});
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(items(), "1=marked,2=two,3=three,4=pending");
}

TEST_F(DbTest, TransactionGuardRollsBackWhatItStarted)
{
    {
        // No commit is called before the closing brace, so the guard's destructor rolls the DELETE
        // back. The same happens when an exception leaves the scope.
        Transaction guard(database);
        EXPECT_TRUE(guard.started());
        database.execute("DELETE FROM item");
    }
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(items(), "1=one,2=two,3=three");
}

// The host opened the connection and a transaction; the library works in it
// and never ends it unless told to.
TEST_F(DbTest, AttachedToHostConnectionSharesItsTransaction)
{
    PGconn* host = hostWithPendingRow(server);
    {
        Database attached("Host_Base");
        attached.attach(host);
        EXPECT_FALSE(attached.ownsConnection());
        // True although startTransaction was not called on this object: the host's transaction
        // counts.
        EXPECT_TRUE(attached.inTransaction());
        Query query(attached);
        query.sql().setText("SELECT name FROM item WHERE id = 7");
        query.open();
        EXPECT_EQ(query.field(0).asString(), "host") << "sees the host's uncommitted row";
        // Collides with the host's own uncommitted row. Undoing more than this statement would
        // destroy the host's work, which the library must not touch.
        EXPECT_THROW(attached.execute("INSERT INTO item (id, name) VALUES (7, 'dup')"), UniqueViolation);
        attached.execute("INSERT INTO item (id, name) VALUES (8, 'library')");
        query.close();
        attached.close();
    }
    ASSERT_EQ(PQstatus(host), CONNECTION_OK) << "the host's connection is still open";
    EXPECT_EQ(status(host), PQTRANS_INTRANS) << "and its transaction too";
    // Neither row 7 nor row 8 is visible outside; both still depend on how the host ends its
    // transaction.
    EXPECT_EQ(items(), "1=one,2=two,3=three");
    PQclear(PQexec(host, "ROLLBACK"));
    EXPECT_EQ(items(), "1=one,2=two,3=three");
    PQfinish(host);
}

// A host's session attached again (the library loaded once more): each
// transaction begun in it runs its statements under savepoints, so a failed
// one undoes only itself.
TEST_F(DbTest, HostSessionAttachedAgainStillUndoesOnlyTheFailedStatement)
{
    PGconn* host = server.connect();
    // Two rounds on one server session, each with a new Database object. Whatever the first object
    // left in the session is still there when the second begins, and must not disturb its
    // savepoints.
    for (const char* id : {"4", "5"}) {
        Database attached("Host_Base");
        attached.attach(host);
        attached.startTransaction();
        attached.execute(std::string("INSERT INTO item (id, name) VALUES (") + id + ", 'library')");
        EXPECT_THROW(attached.execute("INSERT INTO item (id, name) VALUES (1, 'dup')"), UniqueViolation) << id;
        Query failing(attached);
        // Ordered by id, the first row gives 1 - 1 and the division fails while the SELECT runs.
        failing.sql().setText("SELECT 1 / (id - 1) FROM item ORDER BY id");
        EXPECT_THROW(failing.open(), DataException) << id;
        EXPECT_EQ(status(host), PQTRANS_INTRANS) << id;
        attached.commit();
        attached.close();
    }
    EXPECT_EQ(items(), "1=one,2=two,3=three,4=library,5=library");
    PQfinish(host);
}

// The host's transaction already failed: the library's statements say so
// (their savepoint cannot be set) and leave the connection usable, so the
// host's ROLLBACK and the library's next statements run.
TEST_F(DbTest, HostTransactionAlreadyFailedLeavesTheConnectionUsable)
{
    PGconn* host = hostWithPendingRow(server);
    PQclear(PQexec(host, "SELECT 1 / 0"));
    // In this state PostgreSQL accepts little but a rollback, and even SAVEPOINT is refused.
    ASSERT_EQ(status(host), PQTRANS_INERROR);
    Database attached("Host_Base");
    attached.attach(host);
    Query query(attached);
    query.sql().setText("SELECT name FROM item WHERE id = 1");
    // Covers both ways of reading rows, through a cursor and as a stream, since each has its own
    // steps to clean up after a failure.
    for (bool cursor : {false, true}) {
        query.setPlanForFirstRows(cursor);
        EXPECT_THROW(query.open(), SqlError) << (cursor ? "cursor" : "stream");
        EXPECT_THROW(attached.execute("UPDATE item SET name = name WHERE id = 1"), SqlError);
        // libpq does not allow PQexec in pipeline mode, so a pipeline left on would make the
        // host's own ROLLBACK fail.
        EXPECT_EQ(PQpipelineStatus(host), PQ_PIPELINE_OFF);
        EXPECT_EQ(status(host), PQTRANS_INERROR);
    }
    // Ends the host's failed transaction, and its pending row 7 goes too. The same query object
    // must then work in both modes.
    attached.rollback();
    for (bool cursor : {false, true}) {
        query.setPlanForFirstRows(cursor);
        query.open();
        EXPECT_EQ(query.field(0).asString(), "one");
        query.close();
    }
    attached.close();
    PQfinish(host);
}

TEST_F(DbTest, AttachedCommitEndsTheHostsTransaction)
{
    PGconn* host = hostWithPendingRow(server);
    Database attached("Host_Base");
    attached.attach(host);
    // Works without a startTransaction because the host's transaction is open; with none open,
    // commit throws a DatasetError.
    attached.commit();
    EXPECT_EQ(status(host), PQTRANS_IDLE);
    EXPECT_EQ(items(), "1=one,2=two,3=three,7=host");
    attached.close();
    PQfinish(host);
}

TEST_F(DbTest, SecondConnectionCommitsOnItsOwn)
{
    Database log("Log_Base");
    log.setParams({"SERVER NAME=" + server.conninfo()});
    log.open();
    database.startTransaction();
    database.execute("INSERT INTO item (id, name) VALUES (4, 'save')");
    log.execute("INSERT INTO item (id, name) VALUES (5, 'log')");
    // Takes back row 4 alone. Row 5 was committed by the other connection as its statement ended,
    // so a log entry survives the rollback of the work it describes.
    database.rollback();
    EXPECT_EQ(items(), "1=one,2=two,3=three,5=log");
}

TEST_F(DbTest, OwnConnectionRunsAfterConnectAndLooksUpByName)
{
    Database own("Own_Base");
    // Parameters given as one text, a line for each. Only the first "=" splits name from value,
    // because the connection string has "=" signs of its own.
    own.setParamsText("SERVER NAME=" + server.conninfo() + "\nDEFAULT COMPANY=7\n");
    EXPECT_EQ(own.paramValue("default company"), "7");
    // Must be set before open, which runs it on the new session; the 7 read back at the end proves
    // that it ran there.
    own.afterConnect = [](Database& d) { d.execute("SELECT zorpa.pkg_zorpa__set_empresa(7) FROM dual"); };
    own.open();
    // Databases are found by name without regard to case, and a Query can be built from such a
    // name in place of a Database.
    EXPECT_EQ(&Database::named("own_base"), &own);
    EXPECT_EQ(&Database::named("DATA_BASE"), &database);
    Query query("OWN_BASE");
    query.sql().add("SELECT zorpa.pkg_zorpa__get_empresa() FROM dual");
    query.open();
    EXPECT_EQ(query.field(0).asInteger(), 7);
}

TEST_F(DbTest, FailingAfterConnectClosesTheConnection)
{
    Database own("Own_Base");
    own.setParams({"SERVER NAME=" + server.conninfo()});
    own.afterConnect = [](Database& d) { d.execute("SELECT no_such_function() FROM dual"); };
    // The hook's error reaches the caller of open, and the connection is closed so that no one
    // works on a session that is only half set up.
    EXPECT_THROW(own.open(), UndefinedObject);
    EXPECT_FALSE(own.connected());
}

TEST_F(DbTest, PasswordsNeverInErrors)
{
    Database own("Own_Base");
    // The user does not exist, so the login fails and the error text can be searched for the
    // password.
    own.setParams({"SERVER NAME=dbname=" + server.name(), "USER NAME=no_such_user", "PASSWORD=hunter2"});
    try {
        own.open();
        FAIL() << "connected";
    } catch (const ConnectionError& error) {
        EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos) << error.what();
    }
    // Masked to the end of the clause, whatever the password holds.
    for (const std::string password : {"hunter2", "\"hunter2 com espaco\"", "\"hunter2;x\"", "\"a \"\"hunter2\"\"\""}) {
        // The forms cover a plain word, a space, a semicolon and doubled quotes. Masking that
        // stopped at the first of these would leave part of the password readable.
        try {
            database.execute("SET ROLE no_such_role IDENTIFIED BY " + password);
            // ADD_FAILURE lets the loop go on to the next password, where FAIL would leave the
            // test.
            ADD_FAILURE() << "role set";
        } catch (const SqlError& error) {
            // The statement as given, the statement as sent and the message are separate texts,
            // and each could show the password.
            EXPECT_EQ(error.statement().find("hunter2"), std::string::npos) << error.statement();
            EXPECT_EQ(error.serverStatement().find("hunter2"), std::string::npos) << error.serverStatement();
            EXPECT_EQ(std::string(error.what()).find("hunter2"), std::string::npos) << error.what();
        }
    }
}

// Independent lookups opened in one round trip each get their own rows, and
// inside a transaction see its uncommitted work.
TEST_F(DbTest, QueriesOpenedTogetherReadTheirOwnRows)
{
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
        if (inTransaction) {
            database.startTransaction();
            database.execute("INSERT INTO item (id, name) VALUES (4, 'four')");
        }
        // A SELECT streamed before leaves libpq's single-row mode set.
        EXPECT_EQ(value("SELECT name FROM item WHERE id = 3"), "three");
        Query name(database), count(database), none(database);
        name.sql().setText("SELECT name FROM item WHERE id = :id");
        name.paramByName("id").setInteger(2);
        count.sql().setText("SELECT count(*) FROM item");
        none.sql().setText("SELECT name FROM item WHERE id = 99");
        // Takes pointers, so the queries must stay alive through the call. Texts and parameter
        // values have to be set before it.
        Query::openTogether({&name, &count, &none});

        EXPECT_EQ(name.field(0).asString(), "two");
        // Four inside the transaction, where the uncommitted row counts, and three outside.
        EXPECT_EQ(count.field(0).asInteger(), inTransaction ? 4 : 3);
        // A lookup without rows is still open; being empty is not being closed.
        EXPECT_TRUE(none.active());
        EXPECT_TRUE(none.isEmpty());
        EXPECT_EQ(database.inTransaction(), inTransaction);
    }
    // Ends the transaction begun in the second round.
    database.rollback();
}

// One failing lookup opens none of them and leaves the transaction going.
TEST_F(DbTest, QueriesOpenedTogetherFailTogether)
{
    database.startTransaction();
    database.execute("INSERT INTO item (id, name) VALUES (4, 'four')");
    Query name(database), failing(database);
    name.sql().setText("SELECT name FROM item WHERE id = 1");
    failing.sql().setText("SELECT 1 FROM missing_table");
    EXPECT_THROW(Query::openTogether({&name, &failing}), SqlError);
    // This lookup is valid by itself, but stays closed so that the caller does not have to work
    // out which of them opened.
    EXPECT_FALSE(name.active());
    EXPECT_FALSE(failing.active());

    // The server would refuse this insert if the failed lookup had left the transaction in error.
    database.execute("INSERT INTO item (id, name) VALUES (5, 'five')");
    database.commit();
    EXPECT_EQ(items(), "1=one,2=two,3=three,4=four,5=five");
}

} // namespace
} // namespace orbelan::db::testing
