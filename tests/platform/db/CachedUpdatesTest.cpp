/*
 * Takes queries through edit, append and delete, and compares the cached changes, the old and new
 * field values and the rows in the database. With cached updates on, post keeps a change in the
 * query, applyUpdates sends it through the statements of the UpdateSql object, and commitUpdates
 * makes the applied values the new starting point. The table of cases runs both inside a
 * transaction the test opens and without one. Later tests cover cancelling, values parsed on
 * demand, queries without a cache and the event handlers.
 */
#include "platform/db/Decimal.h"
#include "platform/db/Errors.h"
#include "platform/db/UpdateSql.h"
#include "tests/platform/db/DbFixture.h"
#include "tests/support/DecimalLiteral.h"

#include <functional>

namespace orbelan::db::testing {
namespace {

// One change to the cached query and its expected outcome. When fails is set, applyUpdates must
// raise an SqlError and itemsAfter is the unchanged table.
struct CachedCase {
    const char* name;
    std::function<void(Query&)> change;
    const char* itemsAfter; // committed rows after apply, commit and commit of the cache
    bool fails;
};

// Rows count from zero in the order of id, so row 1 is the item with id 2. The change is posted to
// the cache but not yet applied.
void rename(Query& q, int row, const char* name)
{
    q.setRecNo(row);
    q.edit();
    q.fieldByName("name").setString(name);
    q.post();
}

// The field names are written in another case than in the SELECT, which also checks that the
// lookup ignores case.
void add(Query& q, int id, const char* name)
{
    q.append();
    q.fieldByName("ID").setInteger(id);
    q.fieldByName("Name").setString(name);
    q.post();
}

const CachedCase cachedCases[] = {
    {"InsertApplied", [](Query& q) { add(q, 4, "four"); }, "1=one,2=two,3=three,4=four", false},
    {"EditApplied", [](Query& q) { rename(q, 1, "TWO"); }, "1=one,2=TWO,3=three", false},
    {"DeleteApplied", [](Query& q) { q.setRecNo(0); q.deleteRecord(); }, "2=two,3=three", false},
    {"KeyChangeUsesOldValue",
     [](Query& q) {
         // The UPDATE must look for the id as read, 3, while it writes 30; a WHERE using the new
         // id would match no row.
         q.setRecNo(2);
         q.edit();
         q.fieldByName("id").setInteger(30);
         q.post();
     },
     "1=one,2=two,30=three", false},
    {"ChangesAppliedInOrder",
     [](Query& q) {
         // The new row reuses the id of the deleted one. Sent in the other order, the INSERT would
         // meet the old row 1 and break the unique key.
         q.setRecNo(0);
         q.deleteRecord();
         add(q, 1, "again");
     },
     "1=again,2=two,3=three", false},
    {"DuplicateKeyUndoesEarlierChanges",
     [](Query& q) {
         // The UPDATE of row 2 succeeds before the INSERT of a second id 3 fails, so the expected
         // 2=two proves that the first change was undone.
         rename(q, 1, "TWO");
         add(q, 3, "dup");
     },
     "1=one,2=two,3=three", true},
    {"NotNullViolation",
     [](Query& q) {
         q.setRecNo(0);
         q.edit();
         // A cleared field is null. The cache accepts it at post, and the server refuses it when
         // the change is applied.
         q.fieldByName("name").clear();
         q.post();
     },
     "1=one,2=two,3=three", true},
};

class CachedUpdates : public DbTest, public ::testing::WithParamInterface<CachedCase> {
protected:
    // The base SetUp runs first, since the query needs the test database. Each test starts with
    // the query open and nothing pending.
    void SetUp() override
    {
        DbTest::SetUp();
        // A plain parameter such as :id takes the field's new value, and one with the old_ prefix,
        // in either case, the value as read.
        update.modifySql().setText("UPDATE item SET id = :id, name = :name\nWHERE id = :OLD_ID");
        update.insertSql().setText("INSERT INTO item (id, name) VALUES (:id, :name)");
        update.deleteSql().setText("DELETE FROM item WHERE id = :old_id");
        query.setCachedUpdates(true);
        query.setUpdateObject(&update);
        query.sql().setText("SELECT id, name FROM item ORDER BY id");
        query.open();
    }

    // Declared before the query, and therefore destroyed after it, because the query is given its
    // address.
    UpdateSql update;
    Query query{database};
};

// The save of a record editor: post, apply in a transaction, commit, then
// commit the cache; on failure roll back and put the row back in edit.
TEST_P(CachedUpdates, SaveAppliesOrLeavesCachePending)
{
    const CachedCase& c = GetParam();
    c.change(query);
    ASSERT_TRUE(query.updatesPending());
    // Taken before the apply, to show afterwards that a failure moves neither the current row nor
    // what was typed.
    const int row = query.recNo();
    const std::string typed = query.fieldByName("name").asString();
    database.startTransaction();
    try {
        query.applyUpdates();
        database.commit();
        // The cache is committed last: until the database has committed, the changes must stay
        // pending so that the save can be tried again.
        query.commitUpdates();
        EXPECT_FALSE(c.fails) << "apply succeeded";
        EXPECT_FALSE(query.updatesPending());
    } catch (const SqlError& error) {
        EXPECT_TRUE(c.fails) << error.what();
        // The failed statement leaves the server's transaction aborted, so it must be rolled back
        // before any further statement can run.
        database.rollback();
        query.edit();
        EXPECT_EQ(query.state(), DatasetState::Edit);
        EXPECT_EQ(query.recNo(), row);
        EXPECT_EQ(query.fieldByName("name").asString(), typed) << "typed value kept";
        EXPECT_TRUE(query.updatesPending());
        query.cancel();
    }
    EXPECT_EQ(items(), c.itemsAfter);
}

// Outside a transaction the apply is a transaction of its own (a single row
// sends BEGIN, its statement and COMMIT together): committed when it
// succeeds; nothing written, no transaction left open and the connection
// usable when it fails.
TEST_P(CachedUpdates, ApplyOutsideTransactionEndsItsOwn)
{
    const CachedCase& c = GetParam();
    c.change(query);
    if (c.fails)
        EXPECT_THROW(query.applyUpdates(), SqlError);
    else
        query.applyUpdates();
    EXPECT_FALSE(database.inTransaction());
    EXPECT_EQ(items(), c.itemsAfter);
    // Item 2 exists after every case, so one affected row is expected whether the apply succeeded
    // or failed.
    EXPECT_EQ(database.execute("UPDATE item SET name = name WHERE id = 2"), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, CachedUpdates, ::testing::ValuesIn(cachedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture takes parameters, but a TEST_F has none, so tests of this kind must not call
// GetParam.
TEST_F(CachedUpdates, CancelUpdatesRestoresRowsAsRead)
{
    rename(query, 0, "ONE");
    add(query, 9, "nine");
    // Row 1 is id 2, as the appended row stands at the end. An edit, an addition and a deletion
    // are now pending together, and one call has to undo them all.
    query.setRecNo(1);
    query.deleteRecord();
    query.cancelUpdates();
    EXPECT_FALSE(query.updatesPending());
    std::string rows;
    for (query.first(); !query.eof(); query.next())
        rows += query.fieldByName("id").asString() + "=" + query.fieldByName("name").asString() + ",";
    EXPECT_EQ(rows, "1=one,2=two,3=three,");
}

TEST_F(CachedUpdates, OldAndNewValuesUntilCacheCommitted)
{
    rename(query, 1, "TWO");
    // The same Field is read before and after the apply and the cache commit, so it must follow
    // the state of the row rather than keep a copy.
    Field& name = query.fieldByName("NAME");
    EXPECT_EQ(name.oldValue().toString(), "two");
    EXPECT_EQ(name.newValue().toString(), "TWO");
    query.applyUpdates();
    EXPECT_EQ(name.oldValue().toString(), "two") << "apply alone keeps the cache";
    query.commitUpdates();
    EXPECT_EQ(name.oldValue().toString(), "TWO");
}

// Values are parsed when first asked for: whether a value is read before or
// after it changes, in the row or in its edit copy, the old and new values
// are the same as those of a row parsed at once.
TEST_F(CachedUpdates, ValuesParsedWhenAskedForKeepOldAndNew)
{
    // Replaces the query opened by SetUp to add price; the fields are looked up after the new
    // open.
    query.sql().setText("SELECT id, name, price FROM item ORDER BY id");
    query.open();
    Field& name = query.fieldByName("name");
    Field& price = query.fieldByName("price");
    query.setRecNo(1); // price changed before it was ever read
    query.edit();
    price.setFloat(9.75);
    query.post();
    // The old price has to come from the row as received, 2.5, although 9.75 was already set when
    // it is first asked for.
    EXPECT_EQ(price.oldValue(), Value(2.5_dec));
    EXPECT_EQ(price.newValue(), Value(9.75_dec));
    EXPECT_EQ(name.oldValue(), Value("two"));
    EXPECT_EQ(name.value(), Value("two"));
    query.setRecNo(0); // read first, then changed
    EXPECT_EQ(price.asDecimal().toString(), "1.5");
    query.edit();
    EXPECT_EQ(name.asString(), "one") << "read from the edit copy";
    name.setString("ONE");
    query.cancel();
    EXPECT_EQ(name.asString(), "one") << "cancelled edit";
    query.edit();
    name.setString("ONE");
    query.post();
    EXPECT_EQ(name.oldValue(), Value("one"));
    // The price of this row was not changed, so its old value is still the 1.5 read earlier.
    EXPECT_EQ(price.oldValue(), Value(1.5_dec));
    // Drops the posted edits of both rows, 0 and 1, together.
    query.cancelUpdates();
    std::string rows;
    for (query.first(); !query.eof(); query.next())
        rows += name.asString() + "=" + price.asDecimal().toString() + ",";
    EXPECT_EQ(rows, "one=1.5,two=2.5,three=3.5,");
    query.setRecNo(2); // applied with the old key never read
    query.edit();
    query.fieldByName("id").setInteger(30);
    // The modify statement writes id and name, so the null price stays in the cache and does not
    // reach the table.
    price.clear();
    query.post();
    query.applyUpdates();
    query.commitUpdates();
    // After the cache commit the applied values count as the old ones: 30 replaces 3, and the null
    // replaces 3.5.
    EXPECT_EQ(query.fieldByName("id").oldValue(), Value(30));
    EXPECT_TRUE(price.oldValue().isNull());
    EXPECT_EQ(committed("SELECT id FROM item WHERE name = 'three'"), "30");
}

TEST_F(CachedUpdates, ApplyWithoutTransactionIsOneUnit)
{
    // The rename alone would succeed; the added row repeats id 2 and fails, and the rename must go
    // with it.
    rename(query, 0, "ONE");
    add(query, 2, "dup");
    EXPECT_THROW(query.applyUpdates(), UniqueViolation);
    EXPECT_EQ(items(), "1=one,2=two,3=three");
    EXPECT_FALSE(database.inTransaction());
}

TEST_F(CachedUpdates, RowThatNoLongerExistsFailsTheApply)
{
    // The row vanishes after the query has read it, so the UPDATE runs without a server error but
    // changes no row. That is reported as a DatasetError, and the change stays pending.
    server.exec("DELETE FROM item WHERE id = 2");
    rename(query, 1, "TWO");
    EXPECT_THROW(query.applyUpdates(), DatasetError);
    EXPECT_TRUE(query.updatesPending());
    EXPECT_FALSE(database.inTransaction());
}

// Without cached updates, post itself runs the modify statement, so neither applyUpdates nor
// commitUpdates is called.
TEST_F(DbTest, PostWithoutCacheWritesAtOnce)
{
    UpdateSql update;
    update.modifySql().add("UPDATE item SET name = :name WHERE id = :old_id");
    Query query(database);
    query.setUpdateObject(&update);
    query.sql().add("SELECT id, name FROM item WHERE id = 3");
    query.open();
    query.edit();
    query.fieldByName("name").setString("THREE");
    query.post();
    EXPECT_EQ(items(), "1=one,2=two,3=THREE");
    EXPECT_FALSE(query.updatesPending());
}

// With nowhere to write a change, the query refuses at edit, before a value could be typed.
TEST_F(DbTest, QueryWithoutUpdateObjectOrCacheIsReadOnly)
{
    Query query(database);
    query.sql().add("SELECT id FROM item");
    query.open();
    EXPECT_THROW(query.edit(), DatasetError);
}

// Row 1 of item in a cached query whose changes `modify` writes.
class CachedRow : public DbTest {
protected:
    // Leaves the query closed, so that a test can set its event handlers before opening it.
    void prepare(const char* modify, const char* select)
    {
        update.modifySql().add(modify);
        query.setCachedUpdates(true);
        query.setUpdateObject(&update);
        query.sql().add(select);
    }
    UpdateSql update;
    Query query{database};
};

TEST_F(CachedRow, RecordChangeFlagsFollowStates)
{
    prepare("UPDATE item SET photo = :photo WHERE id = :old_id", "SELECT id, name, photo FROM item WHERE id = 1");
    query.events().onNewRecord = [](Query& q) { q.fieldByName("name").setString("default"); };
    query.open();
    Field& photo = query.fieldByName("photo");
    EXPECT_FALSE(photo.modified());
    query.edit();
    // The four bytes are 89 50 4e 47 in hexadecimal, the text expected from the server below; a
    // byte above 7f has to survive the trip.
    photo.setBlob({0x89, 'P', 'N', 'G'});
    EXPECT_TRUE(photo.modified());
    EXPECT_FALSE(query.fieldByName("name").modified());
    query.post();
    query.applyUpdates();
    query.commitUpdates();
    EXPECT_EQ(committed("SELECT encode(photo, 'hex') FROM item WHERE id = 1"), "89504e47");
    query.insert();
    EXPECT_EQ(query.fieldByName("name").asString(), "default") << "new-record step ran";
    EXPECT_TRUE(query.fieldByName("id").isNull());
    // A new record has no earlier value, so its old name is null although the handler has already
    // filled in the current one.
    EXPECT_TRUE(query.fieldByName("name").oldValue().isNull());
    query.cancel();
    // Cancelling an insert takes the new row away again, leaving the one that was read.
    EXPECT_EQ(query.fetchedCount(), 1);
}

TEST_F(CachedRow, BeforePostRefusalKeepsEditState)
{
    prepare("UPDATE item SET name = :name WHERE id = :old_id", "SELECT id, name FROM item WHERE id = 1");
    // The handler runs before the change enters the cache. Its exception reaches the caller of
    // post with its own type, and the record stays open for correction.
    query.events().beforePost = [](Query&) { throw std::runtime_error("refused"); };
    query.open();
    query.edit();
    query.fieldByName("name").setString("x");
    EXPECT_THROW(query.post(), std::runtime_error);
    EXPECT_EQ(query.state(), DatasetState::Edit);
    EXPECT_FALSE(query.updatesPending());
}

} // namespace
} // namespace orbelan::db::testing
