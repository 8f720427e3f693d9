/*
 * Gives the database layer malformed statements, NUL bytes, unknown names, unconvertible values
 * and a connection cut in mid-transaction, and checks which exception type each one raises.
 * Several tests go on to use the same query or connection, because an error must also leave it in
 * a known state: the query closed, the edit still open, the rows of item unchanged.
 */
#include "platform/db/Errors.h"
#include "platform/db/UpdateSql.h"
#include "tests/platform/db/DbFixture.h"

namespace orbelan::db::testing {
namespace {

// Refused by the translator or by the server: an error of the layer that
// names the statement, and the query stays closed.
TEST_F(DbTest, MalformedSqlIsAnErrorCarryingTheStatement)
{
    // The texts break in different places: a misspelt keyword, a missing condition, a stray comma,
    // an open quote and an open parenthesis. The line break in the first must come back unchanged
    // in the error's statement.
    for (const char* sql : {"SELEC id\nFROM item", "SELECT id FROM item WHERE", "SELECT id, FROM item",
                            "SELECT 'open FROM item", "SELECT id FROM item WHERE id = (1"}) {
        Query query(database);
        query.sql().setText(sql);
        try {
            query.open();
            // ADD_FAILURE does not leave the loop, so the remaining texts are still tried.
            ADD_FAILURE() << "opened: " << sql;
        } catch (const Error& error) {
            EXPECT_EQ(error.statement(), sql);
            EXPECT_NE(std::string(error.what()), "");
        }
        EXPECT_FALSE(query.active());
    }
    EXPECT_EQ(value("SELECT count(*) FROM item"), "3") << "the connection is still usable";
}

// libpq ends a text at a NUL byte: the rest of a statement, or of a value,
// would silently go. Neither reaches the server.
TEST_F(DbTest, NulByteInAStatementOrATextValueIsRefusedBeforeTheServer)
{
    // The explicit length, 11 characters, the NUL and 13 more, keeps the WHERE in the string; cut
    // at the NUL, the text would delete every item.
    EXPECT_THROW(database.execute(std::string("DELETE item\0 WHERE id = 2", 25)), TranslationFailed);
    Query query(database);
    query.sql().setText("UPDATE item SET name = :name WHERE id = 2");
    query.paramByName("name").setText(std::string("tw\0o", 4));
    EXPECT_THROW(query.execute(), ParameterError);
    UpdateSql update;
    update.modifySql().setText("UPDATE item SET name = :name WHERE id = :old_id");
    Query cached(database);
    cached.setCachedUpdates(true);
    cached.setUpdateObject(&update);
    cached.sql().setText("SELECT id, name FROM item WHERE id = 3");
    cached.open();
    cached.edit();
    // The cached edit takes the value and post accepts it; the refusal comes in applyUpdates, when
    // the value becomes the parameter :name.
    cached.fieldByName("name").setString(std::string("th\0ree", 6));
    cached.post();
    EXPECT_THROW(cached.applyUpdates(), ParameterError);
    EXPECT_EQ(items(), "1=one,2=two,3=three");
}

TEST_F(DbTest, UnknownParameterAndFieldNameThemselves)
{
    Query query(database);
    query.sql().setText("SELECT id FROM item WHERE id = :id");
    try {
        // The name must occur in the SQL text: codigo does not, and the message has to say which
        // name was asked for.
        query.paramByName("codigo");
        FAIL();
    } catch (const ParameterError& error) {
        EXPECT_NE(std::string(error.what()).find("codigo"), std::string::npos);
    }
    query.paramByName("id").setInteger(1);
    query.open();
    EXPECT_THROW(query.fieldByName("nome"), DatasetError);
    // The field exists, but a value can be set only after edit, insert or append.
    EXPECT_THROW(query.fieldByName("id").setInteger(2), DatasetError) << "not editing";
}

TEST_F(DbTest, UnknownTableIsUndefinedObject)
{
    EXPECT_THROW(database.execute("DELETE FROM no_such_table"), UndefinedObject);
}

TEST_F(DbTest, ValueThatDoesNotConvertIsRefused)
{
    Query query(database);
    query.setCachedUpdates(true);
    query.sql().setText("SELECT id, price FROM item WHERE id = 1");
    query.open();
    query.edit();
    // A refused value does not end the edit: the next assignment works without another call to
    // edit. Its decimal comma is accepted, so 2,75 reads as 2.75.
    EXPECT_THROW(query.fieldByName("price").setString("abc"), ConversionError);
    query.fieldByName("price").setString("2,75");
    EXPECT_DOUBLE_EQ(query.fieldByName("price").asFloat(), 2.75);
}

// The server goes away in the middle of a transaction: clear errors, no
// crash, and nothing of the transaction written.
TEST_F(DbTest, LostConnectionIsAConnectionErrorAndWritesNothing)
{
    database.startTransaction();
    database.execute("INSERT INTO item (id, name) VALUES (4, 'four')");
    // The backend's number has to come from the connection under test, while the termination is
    // sent through the separate server object.
    const std::string pid = value("SELECT pg_backend_pid() FROM dual");
    server.exec("SELECT pg_terminate_backend(" + pid + ")");
    try {
        database.execute("INSERT INTO item (id, name) VALUES (5, 'five')");
        ADD_FAILURE() << "ran";
    } catch (const ConnectionError& error) {
        EXPECT_EQ(error.statement(), "INSERT INTO item (id, name) VALUES (5, 'five')") << "the user's statement";
    }
    // Commit is tried first and rollback after it, so the first error must not make the layer
    // forget that the transaction was lost.
    for (auto end : {&Database::commit, &Database::rollback}) {
        try {
            (database.*end)();
            ADD_FAILURE() << "ended";
        } catch (const ConnectionError& error) {
            EXPECT_EQ(error.serverMessage(), "connection lost; the transaction was rolled back");
            EXPECT_EQ(error.detail(), error.serverMessage()) << "the technical text";
        }
    }
    Query query(database);
    query.sql().setText("SELECT id FROM item");
    EXPECT_THROW(query.open(), ConnectionError);
    EXPECT_FALSE(query.active());
    // Row 4 was inserted before the cut but not committed, so the server discarded it; row 5 did
    // not get that far.
    EXPECT_EQ(items(), "1=one,2=two,3=three");
}

} // namespace
} // namespace orbelan::db::testing
