/*
 * Drives a record editor built on TF_DetailGrid2 against a PostgreSQL test database and checks
 * what saving, deleting, closing and read-only opening leave behind. The editor's controls write
 * through a data source into a query with cached updates, and a save or delete sends those updates
 * to the server over one connection. A second connection reads the table, so it shows committed
 * work alone. Window interaction is scripted: a test queues callbacks and dialog answers first,
 * then calls NovoRegistro, AlteraRegistro or a sibling, which runs them. Errors raised inside a
 * click are collected in a list, while direct calls throw into the test.
 */
#include "framework/C_DetailGrid2.h"
#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Language.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/platform/ui/QtPrinters.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orbelan;
using namespace orbelan::framework;
using ui::ModalResult;

namespace {

// A record editor over the test's query: a name edit, a notes memo, a child
// grid, a page taller than its room and a button of its own.
class Editor : public TF_DetailGrid2 {
public:
    // The source is built in the initializer list because the controls created in the body bind to
    // it.
    explicit Editor(db::Query& query) : source(query)
    {
        edtNome = new ui::DataEdit(this);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        edtNome->bind(source.link("NOME"));
        body()->addWidget(edtNome);
        mmoObs = new ui::DataMemo(this);
        mmoObs->bind(source.link("OBS"));
        body()->addWidget(mmoObs);
        DBGrid1 = new ui::DataGrid(this);
        DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
        DBGrid1->setDataSource(&source);
        body()->addWidget(DBGrid1);
        pagina = new QScrollArea(this);
        auto* conteudo = new QWidget;
        // 2000 pixels of content in a page fixed at 100 give the scroll bar a range to move in;
        // OpensScrolledToItsTop depends on it.
        conteudo->setMinimumHeight(2000);
        pagina->setWidget(conteudo);
        pagina->setFixedHeight(100);
        body()->addWidget(pagina);
        B_Extra = ToolBar1->addButton(QStringLiteral("B_Extra"), QStringLiteral("E&xtra"));
        FirstTabField = edtNome;
    }

    ui::DataSource source;
    ui::DataEdit* edtNome;
    ui::DataMemo* mmoObs;
    ui::DataGrid* DBGrid1;
    QScrollArea* pagina;
    QToolButton* B_Extra;
};

// Fixture with two stored rows, the query over them and an editor that is not yet shown. The
// editor is created with the fixture, before SetUp opens the query, so its controls bind to a
// query that is still closed.
class RecordEditorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The insert names no obs, so that column starts as null in both rows.
        server.exec("CREATE TABLE t_ed (codigo numeric(5) PRIMARY KEY, nome varchar(40), valor numeric(10,2), obs text);"
                    "INSERT INTO t_ed VALUES (1, 'Um', 10), (2, 'Dois', 20);");
        connection = server.connect();
        // A connection of its own, because a read over the first one would also see its
        // uncommitted rows.
        observer = server.connect();
        database.attach(connection);
        // The row is found by the key's old value, and codigo is not in the SET list, so an edited
        // key is not written.
        update.modifySql().setText("UPDATE t_ed SET nome = :NOME, valor = :VALOR, obs = :OBS WHERE codigo = :OLD_CODIGO");
        update.insertSql().setText("INSERT INTO t_ed (codigo, nome, valor, obs) VALUES (:CODIGO, :NOME, :VALOR, :OBS)");
        update.deleteSql().setText("DELETE FROM t_ed WHERE codigo = :OLD_CODIGO");
        // Edits stay in the query's cache until they are applied, which is what the updatesPending
        // checks look at.
        query.setCachedUpdates(true);
        query.setUpdateObject(&update);
        query.sql().setText("SELECT codigo, nome, valor, obs FROM t_ed ORDER BY codigo");
        query.open();
        // Exceptions thrown in a button's click arrive here rather than in the test, hence the
        // checks on handled after a modal run.
        previous_ = ui::setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
    }
    // The handler goes back first because the installed one captures this fixture. The editor goes
    // before the query it shows is closed, and the database is closed before PQfinish ends the
    // connection it was attached to.
    void TearDown() override
    {
        ui::setErrorHandler(previous_);
        editor.reset();
        query.close();
        database.close();
        PQfinish(connection);
        PQfinish(observer);
    }

    // What another session sees.
    std::string seen(const std::string& sql) const
    {
        // Returns the first column of the first row. A null, an empty result and a failing
        // statement all come back as an empty string, since libpq reports no tuples for an error
        // result.
        PGresult* result = PQexec(observer, sql.c_str());
        std::string value = PQntuples(result) > 0 ? PQgetvalue(result, 0, 0) : "";
        PQclear(result);
        return value;
    }
    // string_agg skips nulls, so coalesce turns a missing name into '-' to keep its row in the
    // list.
    std::string names() const { return seen("SELECT string_agg(coalesce(nome, '-'), ',' ORDER BY codigo) FROM t_ed"); }
    // A transaction block that has failed but was not rolled back also counts as open, since its
    // status is not idle either.
    bool inTransaction() const { return PQtransactionStatus(connection) != PQTRANS_IDLE; }
    // Leaves exactly one rights row, for the session's own user in capitals. The value is joined
    // in as SQL text, so callers pass a literal such as "1".
    void setNoUpdate(const char* value)
    {
        server.exec(std::string("DELETE FROM zorpa.direito_usuario;"
                                "INSERT INTO zorpa.direito_usuario (usuario, no_update) VALUES (upper(session_user), ")
                    + value + ")");
    }
    // Leaves the row in the insert state, unposted and with VALOR and OBS unset, so that Grava has
    // to do the posting.
    void newRow(int codigo, const char* nome)
    {
        query.insert();
        query.fieldByName("CODIGO").setInteger(codigo);
        query.fieldByName("NOME").setString(nome);
    }

    orbelan::testing::TestDatabase server;
    PGconn* connection = nullptr;
    PGconn* observer = nullptr;
    // Declared before the query, which is built from it, as the query is before the editor;
    // members are initialized in this order.
    db::Database database{"Data_Base"};
    db::UpdateSql update;
    db::Query query{database};
    std::unique_ptr<Editor> editor = std::make_unique<Editor>(query);
    ui::DialogScript dialogs;
    ui::ModalScript modal;
    std::vector<std::string> handled;

private:
    ui::ErrorHandler previous_;
};

TEST_F(RecordEditorTest, GravaWithoutTransactionCommitsItsOwn)
{
    // NovoRegistro and its siblings are handed the query; a test that calls Grava directly sets
    // MainTable itself.
    editor->MainTable = &query;
    newRow(3, "Tres");
    editor->Grava();
    EXPECT_EQ(names(), "Um,Dois,Tres");
    EXPECT_FALSE(inTransaction());
    EXPECT_FALSE(query.updatesPending());
}

TEST_F(RecordEditorTest, GravaCommitsTheCallersTransactionToo)
{
    // Row 9 is written but uncommitted when Grava starts. Seeing it from the observer afterwards
    // proves that Grava ended this transaction and not just one of its own.
    database.startTransaction();
    database.execute("INSERT INTO t_ed VALUES (9, 'Nove', 0)");
    editor->MainTable = &query;
    query.edit();
    query.fieldByName("NOME").setString("Uno");
    editor->Grava();
    EXPECT_EQ(names(), "Uno,Dois,Nove");
    EXPECT_FALSE(inTransaction());
}

TEST_F(RecordEditorTest, FailingHookRollsBackAndASecondGravaSucceeds)
{
    editor->MainTable = &query;
    std::vector<bool> calls;
    editor->OnCommit = [&](bool excluindo) {
        calls.push_back(excluindo);
        // The call is recorded before the size is tested, so the first call throws and the second
        // passes.
        if (calls.size() == 1)
            throw std::runtime_error("notice refused");
    };
    database.startTransaction();
    database.execute("INSERT INTO t_ed VALUES (9, 'Nove', 0)");
    newRow(3, "Tres");
    EXPECT_THROW(editor->Grava(), std::runtime_error);
    EXPECT_EQ(names(), "Um,Dois"); // the caller's row went with it
    EXPECT_FALSE(inTransaction());
    // The new row survives the rollback in the cache, now in the Edit state, and so can be saved
    // again without retyping.
    EXPECT_EQ(query.state(), db::DatasetState::Edit);
    EXPECT_TRUE(query.updatesPending());

    editor->Grava();
    EXPECT_EQ(names(), "Um,Dois,Tres");
    // Both saves reach the hook with false; a deletion passes true, as
    // DeleteCommitsWithTheHookOrRestoresTheRow shows.
    EXPECT_EQ(calls, (std::vector<bool>{false, false}));
    EXPECT_FALSE(query.updatesPending());
}

TEST_F(RecordEditorTest, FailingPostKeepsTheInsertedRowAndWritesNothing)
{
    editor->MainTable = &query;
    newRow(1, "Repetido"); // the key exists: the insert statement fails
    EXPECT_THROW(editor->Grava(), db::Error);
    EXPECT_EQ(names(), "Um,Dois");
    EXPECT_FALSE(inTransaction());
    EXPECT_TRUE(query.updatesPending());
    EXPECT_EQ(query.state(), db::DatasetState::Edit);
}

TEST_F(RecordEditorTest, SilentAbortOfABeforePostCheckShowsNothingMore)
{
    // The exception is thrown before the row is posted. Neither the error handler nor a dialog may
    // report it, so the close question is the only text shown.
    query.events().beforePost = [](db::Query&) { throw SilentAbort(); };
    bool stillOpen = false;
    // The callback is only queued here and runs while NovoRegistro shows the window. What it sees
    // is stored in locals and checked after the call returns.
    modal->then([&](QDialog& window) {
        QTest::keyClicks(editor->edtNome, QStringLiteral("Tres"));
        editor->B_Grava->click();
        stillOpen = window.isVisible();
        // The hook is taken off before closing so that it plays no part in the close.
        query.events().beforePost = nullptr;
        dialogs->answer(ModalResult::No); // the close question
        editor->B_Sair->click();
    });
    editor->NovoRegistro(query);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(handled, std::vector<std::string>{});
    EXPECT_EQ(dialogs->shownTexts(), QStringList{QStringLiteral("Dados alterados. Deseja gravar o registro?")});
    EXPECT_EQ(names(), "Um,Dois");
    EXPECT_FALSE(inTransaction());
}

TEST_F(RecordEditorTest, GravaButtonWritesTheTypedValueAndCloses)
{
    modal->then([&](QDialog&) {
        query.fieldByName("CODIGO").setInteger(3);
        QTest::keyClicks(editor->edtNome, QStringLiteral("Tres"));
        editor->B_Grava->click();
    });
    editor->NovoRegistro(query);
    EXPECT_EQ(names(), "Um,Dois,Tres");
    // No answer is scripted, and the empty list shows that neither the save nor the closing asked
    // anything.
    EXPECT_EQ(dialogs->shownTexts(), QStringList{});
}

TEST_F(RecordEditorTest, RefusedExitCheckEndsTheSaveBeforeAnyTransaction)
{
    std::vector<std::string> checked;
    // Reads the field and not the edit, so the recorded text proves that typing was written to the
    // field before the check ran. The first run refuses and the second accepts the same value.
    ui::setExitCheck(*editor->edtNome, [&] {
        checked.push_back(query.fieldByName("NOME").asString());
        if (checked.size() == 1)
            throw std::runtime_error("Nome inválido");
    });
    bool focusBack = false;
    bool stillOpen = false;
    modal->then([&](QDialog& window) {
        // A widget has the keyboard focus only inside the active window, and the hasFocus check
        // below relies on that.
        QApplication::setActiveWindow(&window);
        query.fieldByName("CODIGO").setInteger(3);
        editor->edtNome->setFocus();
        QTest::keyClicks(editor->edtNome, QStringLiteral("Tres"));
        editor->B_Grava->click();
        focusBack = editor->edtNome->hasFocus();
        stillOpen = window.isVisible();
        // The second click saves without any new typing, so the refused value must still be in
        // place.
        editor->B_Grava->click();
    });
    editor->NovoRegistro(query);
    EXPECT_EQ(handled, std::vector<std::string>{"Nome inválido"});
    EXPECT_EQ(checked, (std::vector<std::string>{"Tres", "Tres"})); // the typed value reached the field first
    EXPECT_TRUE(focusBack);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(names(), "Um,Dois,Tres");
    EXPECT_TRUE(ui::hasExitCheck(*editor->edtNome));
}

TEST_F(RecordEditorTest, MenuCaptionsFollowTheLanguage)
{
    ui::languageDispatcher().setActiveLanguage(ui::Language::English);
    const QStringList english{editor->Sair1->text(), editor->Novo1->text(), editor->Grava1->text()};
    // Switched back before the comparisons: the last one expects the Portuguese caption, and the
    // dispatcher is reached from outside the fixture.
    ui::languageDispatcher().setActiveLanguage(ui::Language::Portuguese);
    // Grava1 reads the same under English, while the other two captions change.
    EXPECT_EQ(english, (QStringList{"E&xit", "&New", "&Grava"}));
    EXPECT_EQ(editor->Sair1->text(), QStringLiteral("&Sair"));
}

TEST_F(RecordEditorTest, DeleteAnsweredNoChangesNothing)
{
    // The answer is queued before the call because ExcluiRegistro asks while it runs.
    dialogs->answer(ModalResult::No);
    editor->ExcluiRegistro(query);
    EXPECT_EQ(dialogs->shownTexts(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_EQ(names(), "Um,Dois");
    EXPECT_FALSE(query.updatesPending());
    EXPECT_EQ(query.recordCount(), 2);
}

TEST_F(RecordEditorTest, DeleteCommitsWithTheHookOrRestoresTheRow)
{
    std::vector<bool> calls;
    editor->OnCommit = [&](bool excluindo) { calls.push_back(excluindo); };
    dialogs->answer(ModalResult::Yes);
    editor->ExcluiRegistro(query);
    EXPECT_EQ(names(), "Dois");
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_FALSE(query.updatesPending());

    // The table named here does not exist, so the server refuses the statement after the user has
    // agreed.
    update.deleteSql().setText("DELETE FROM t_nada WHERE codigo = :OLD_CODIGO");
    dialogs->answer(ModalResult::Yes);
    EXPECT_THROW(editor->ExcluiRegistro(query), db::Error);
    EXPECT_FALSE(inTransaction());
    EXPECT_EQ(names(), "Dois");
    // The row is back in the query and nothing is pending, unlike a failed save, which keeps its
    // change in the cache.
    EXPECT_EQ(query.recordCount(), 1);
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Dois");
    EXPECT_FALSE(query.updatesPending());
}

TEST_F(RecordEditorTest, ClosingAnInsertedRowOfDefaultsAsks)
{
    // Only this default fills the row and the user types nothing, yet closing must still ask.
    // Cancel keeps the window open and No drops the row, so the count returns to 2.
    query.events().onNewRecord = [](db::Query& q) { q.fieldByName("VALOR").setFloat(7); };
    bool afterCancel = false;
    modal->then([&](QDialog& window) {
        dialogs->answer(ModalResult::Cancel);
        editor->B_Sair->click();
        afterCancel = window.isVisible();
        dialogs->answer(ModalResult::No);
        editor->B_Sair->click();
    });
    editor->NovoRegistro(query);
    EXPECT_TRUE(afterCancel);
    EXPECT_EQ(dialogs->shownTexts().size(), 2);
    EXPECT_EQ(query.state(), db::DatasetState::Browse);
    EXPECT_EQ(query.recordCount(), 2);
    EXPECT_FALSE(query.updatesPending());
}

TEST_F(RecordEditorTest, EscWithAValueStillBeingTypedAsksBeforeClosing)
{
    bool afterCancel = false;
    modal->then([&](QDialog& window) {
        window.activateWindow();
        editor->edtNome->setFocus();
        QTest::keyClicks(editor->edtNome, QStringLiteral("!"));
        dialogs->answer(ModalResult::Cancel);
        // Esc goes to the edit while it still has the focus, so the typed value has not been left
        // yet. The editor has to count it as a change all the same.
        QTest::keyClick(editor->edtNome, Qt::Key_Escape);
        afterCancel = window.isVisible();
        dialogs->answer(ModalResult::Yes);
        QTest::keyClick(editor->edtNome, Qt::Key_Escape);
    });
    editor->AlteraRegistro(query);
    EXPECT_TRUE(afterCancel);
    // One question for each Esc: the first is cancelled, the second is answered with Yes and
    // saves.
    EXPECT_EQ(dialogs->shownTexts(), QStringList(2, QStringLiteral("Dados alterados. Deseja gravar o registro?")));
    EXPECT_EQ(names(), "!,Dois") << "the focus selected the name, the key replaced it";
}

TEST_F(RecordEditorTest, NovoAfterAFailedSaveStaysOnTheUnsavedRow)
{
    editor->OnCommit = [](bool) { throw std::runtime_error("notice refused"); };
    int rows = 0;
    std::string codigo;
    modal->then([&](QDialog&) {
        query.fieldByName("CODIGO").setInteger(3);
        QTest::keyClicks(editor->edtNome, QStringLiteral("Tres"));
        // B_Novo saves the current row before starting another. The hook refuses that save, so no
        // further row is added: two stored rows and the unsaved one make 3.
        editor->B_Novo->click();
        rows = query.fetchedCount();
        codigo = query.fieldByName("CODIGO").asString();
        // No click follows, so this answer waits for a question asked once the callback is over.
        dialogs->answer(ModalResult::No);
    });
    editor->NovoRegistro(query);
    EXPECT_EQ(handled, std::vector<std::string>{"notice refused"});
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(codigo, "3");
    EXPECT_EQ(names(), "Um,Dois");
}

TEST_F(RecordEditorTest, OpensScrolledToItsTop)
{
    int scrolled = 0;
    // Starts at -1 so that the test fails if the second callback does not run.
    int reopened = -1;
    modal->then([&](QDialog&) {
        QScrollBar* bar = editor->pagina->verticalScrollBar();
        bar->setValue(bar->maximum());
        scrolled = bar->value();
        editor->B_Sair->click();
    });
    modal->then([&](QDialog&) { reopened = editor->pagina->verticalScrollBar()->value(); });
    editor->AlteraRegistro(query);
    editor->AlteraRegistro(query);
    EXPECT_GT(scrolled, 0) << "the page was scrolled down before closing";
    EXPECT_EQ(reopened, 0);
}

// What starts a save while the focus stays in the memo: the tool button,
// which takes no focus, the save shortcut, the menu item.
struct SaveTrigger {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*start)(Editor&);
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in place of
// the raw bytes.
void PrintTo(const SaveTrigger& trigger, std::ostream* os)
{
    *os << trigger.name;
}

class RecordEditorSaveTest : public RecordEditorTest, public ::testing::WithParamInterface<SaveTrigger> {};

TEST_P(RecordEditorSaveTest, SavesEveryTextTypedWithoutAFocusChange)
{
    modal->then([&](QDialog& window) {
        QApplication::setActiveWindow(&window);
        editor->mmoObs->setFocus();
        QTest::keyClicks(editor->mmoObs, QStringLiteral("nota"));
        // The keys are sent straight to the edit while the focus stays in the memo. Two controls
        // then hold typed text that no focus change has delivered, and the save must collect both:
        // "Um" becomes "Um mais" and obs becomes "nota".
        QTest::keyClicks(editor->edtNome, QStringLiteral(" mais"));
        GetParam().start(*editor);
    });
    editor->AlteraRegistro(query);
    EXPECT_EQ(handled, std::vector<std::string>{});
    EXPECT_EQ(names(), "Um mais,Dois");
    EXPECT_EQ(seen("SELECT obs FROM t_ed WHERE codigo = 1"), "nota");
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Triggers, RecordEditorSaveTest,
    ::testing::Values(SaveTrigger{"GravaButton", [](Editor& e) { e.B_Grava->click(); }},
                      SaveTrigger{"CtrlS", [](Editor& e) { QTest::keyClick(e.mmoObs, Qt::Key_S, Qt::ControlModifier); }},
                      SaveTrigger{"GravaMenuItem", [](Editor& e) { e.Grava1->trigger(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Snapshot compared member by member. statesOf and the readOnly literal fill it by position, so a
// new member or another order has to be repeated in both.
struct ControlStates {
    bool novo, grava, sair, extra, novo1, grava1, sair1, adiciona1, gridReadOnly;
    bool operator==(const ControlStates&) const = default;
};

ControlStates statesOf(const Editor& e)
{
    return {e.B_Novo->isEnabled(), e.B_Grava->isEnabled(), e.B_Sair->isEnabled(), e.B_Extra->isEnabled(),
            e.Novo1->isEnabled(),  e.Grava1->isEnabled(),  e.Sair1->isEnabled(),  e.Adiciona1->isEnabled(),
            e.DBGrid1->isReadOnly()};
}

TEST_F(RecordEditorTest, ReadOnlyModeAndItsRestore)
{
    // Makes the state to restore differ from "everything enabled": a restore that simply enabled
    // every button would fail the last comparison.
    editor->B_Extra->setEnabled(false); // a subclass's own state before
    const ControlStates before = statesOf(*editor);
    // Only the two exits stay enabled, and the final true is the grid's read-only flag.
    const ControlStates readOnly{false, false, true, false, false, false, true, false, true};
    setNoUpdate("1");
    std::vector<ControlStates> shown;
    auto look = [&](QDialog&) {
        shown.push_back(statesOf(*editor));
        QTest::keyClicks(editor->edtNome, QStringLiteral("Ignorado"));
        query.fieldByName("NOME").setString("Ignorado");
        editor->B_Sair->click();
    };
    modal->then(look);
    // The second opening finds the controls already disabled and must not take that for the state
    // to restore.
    modal->then(look); // a second read-only opening before any NovoRegistro
    editor->AlteraRegistro(query);
    editor->AlteraRegistro(query);
    EXPECT_EQ(dialogs->shownTexts(), QStringList{}); // closing asked nothing
    EXPECT_EQ(query.state(), db::DatasetState::Browse);
    EXPECT_FALSE(query.updatesPending());
    EXPECT_EQ(names(), "Um,Dois");

    setNoUpdate("0");
    modal->then([&](QDialog&) {
        shown.push_back(statesOf(*editor));
        dialogs->answer(ModalResult::No);
        editor->B_Sair->click();
    });
    editor->NovoRegistro(query);
    // An assertion that ends the test, because the lines after it index three entries.
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], readOnly);
    EXPECT_EQ(shown[1], readOnly);
    EXPECT_EQ(shown[2], before);
}

TEST_F(RecordEditorTest, ConsultaDisablesSavingWhileShown)
{
    // Starts as true, true so that a callback that did not run shows up as a failure.
    std::pair<bool, bool> during{true, true};
    modal->then([&](QDialog&) { during = {editor->B_Grava->isEnabled(), editor->Novo1->isEnabled()}; });
    editor->ConsultaRegistro(query);
    EXPECT_EQ(during, (std::pair<bool, bool>{false, false}));
    EXPECT_TRUE(editor->B_Grava->isEnabled());
    EXPECT_TRUE(editor->Novo1->isEnabled());
    EXPECT_EQ(query.state(), db::DatasetState::Browse);
}

} // namespace
