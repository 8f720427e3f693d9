/*
 * The same record-editor scenarios run against two base classes, TF_DetailGrid2 and
 * TF_DetailGrid5, and record where their behaviour differs. The fixture opens a query with cached
 * updates over a two-row PostgreSQL table and builds an Editor on the base that the parameter
 * selects. What happens inside a shown editor is written as a script and queued in `modal` before
 * the call that opens the window; answers to questions are queued in `dialogs` before the step
 * that asks. Exceptions that reach the error handler are collected in `handled`.
 */
#include "framework/C_DetailGrid2.h"
#include "framework/C_DetailGrid5.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/Language.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace orbelan;
using namespace orbelan::framework;
using ui::ModalResult;

namespace {

// A record editor of either family with a name edit whose exit check can fail.
template <class Base>
class Editor : public Base {
public:
    // The editor refers to the caller's query through its data source, so the query must outlive
    // it.
    explicit Editor(db::Query& query) : source(query)
    {
        edtNome = new ui::DataEdit(this);
        edtNome->setObjectName(QStringLiteral("edtNome"));
        edtNome->bind(source.link("NOME"));
        // Base is a template parameter, so its inherited members are found only through `this->`.
        this->body()->addWidget(edtNome);
        this->FirstTabField = edtNome;
        // The check counts its runs before it can throw, so a failed run is counted too. The text
        // "?" is the one that fails.
        ui::setExitCheck(*edtNome, [this] {
            ++checks;
            if (edtNome->text() == QLatin1String("?"))
                throw std::runtime_error("Nome inválido");
        });
    }

    ui::DataSource source;
    ui::DataEdit* edtNome;
    int checks = 0;
};

enum class Family { DetailGrid2, DetailGrid5 };

class DetailGridFamilies : public ::testing::TestWithParam<Family> {
protected:
    void SetUp() override
    {
        server.exec("CREATE TABLE t_ed5 (codigo numeric(5) PRIMARY KEY, nome varchar(40));"
                    "INSERT INTO t_ed5 VALUES (1, 'Um'), (2, 'Dois');");
        connection = server.connect();
        database.attach(connection);
        update.modifySql().setText("UPDATE t_ed5 SET nome = :NOME WHERE codigo = :OLD_CODIGO");
        update.insertSql().setText("INSERT INTO t_ed5 (codigo, nome) VALUES (:CODIGO, :NOME)");
        update.deleteSql().setText("DELETE FROM t_ed5 WHERE codigo = :OLD_CODIGO");
        query.setCachedUpdates(true);
        query.setUpdateObject(&update);
        query.sql().setText("SELECT codigo, nome FROM t_ed5 ORDER BY codigo");
        query.open();
        if (GetParam() == Family::DetailGrid5) {
            auto* five = new Editor<TF_DetailGrid5>(query);
            // The two Editor instances are unrelated types, and `editor` sees them just as a
            // RecordEditor. The typed pointer is therefore used here to copy out the addresses of
            // the edit and the counter, which stay valid until `editor` is reset.
            editor.reset(five);
            edit = five->edtNome;
            checks = &five->checks;
        } else {
            auto* two = new Editor<TF_DetailGrid2>(query);
            editor.reset(two);
            edit = two->edtNome;
            checks = &two->checks;
        }
        // The handler captures the fixture, so TearDown has to put the previous one back before
        // the fixture is gone.
        previous_ = ui::setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
    }
    void TearDown() override
    {
        ui::setErrorHandler(previous_);
        // The active language is shared by the whole process; left in English, it would change the
        // texts in later tests.
        ui::languageDispatcher().setActiveLanguage(ui::Language::Portuguese);
        // The editor goes first because its data source refers to the query, then the query, then
        // the database. The raw connection was obtained from the server by the fixture and is
        // finished last, when nothing uses it.
        editor.reset();
        query.close();
        database.close();
        PQfinish(connection);
    }

    bool five() const { return GetParam() == Family::DetailGrid5; }
    // Closing and reopening runs the SELECT again, so the count reflects what reached the table
    // and not a change still held in the cache.
    int rows()
    {
        query.close();
        query.open();
        return query.recordCount();
    }
    // Types `text` into the name edit of the shown editor.
    void type(const QString& text)
    {
        // Qt gives a widget the focus only in the active window, and an exit check depends on
        // there being a focus to leave.
        QApplication::setActiveWindow(editor.get());
        edit->setFocus();
        edit->setText(text);
        // A Qt line edit clears its modified flag in setText, so the flag is set afterwards to
        // make the text count as typed.
        edit->setModified(true);
    }

    // Members are destroyed in reverse order, so the server outlives the database, and the
    // database outlives the query built on it.
    orbelan::testing::TestDatabase server;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
    db::UpdateSql update;
    db::Query query{database};
    std::unique_ptr<RecordEditor> editor;
    ui::DataEdit* edit = nullptr;
    int* checks = nullptr;
    ui::DialogScript dialogs;
    ui::ModalScript modal;
    std::vector<std::string> handled;

private:
    ui::ErrorHandler previous_;
};

TEST_P(DetailGridFamilies, DeleteWithoutAQuestionTakesTheGivenAnswer)
{
    // With the question switched off by the second argument, the third one stands for the answer.
    // No leaves both rows, Yes leaves one, and no dialog appears in either case.
    editor->ExcluiRegistro(query, false, ModalResult::No);
    EXPECT_EQ(rows(), 2) << "any answer but Yes does nothing";
    editor->ExcluiRegistro(query, false, ModalResult::Yes);
    EXPECT_EQ(rows(), 1);
    EXPECT_TRUE(dialogs->shown().empty());
}

TEST_P(DetailGridFamilies, QuestionsFollowTheLanguageInTheTranslatedFamily)
{
    ui::languageDispatcher().setActiveLanguage(ui::Language::English);
    dialogs->answer(ModalResult::No);
    editor->ExcluiRegistro(query, true, ModalResult::No);
    modal->then([&](QDialog& window) {
        query.edit();
        query.fieldByName("NOME").setString("Changed");
        // The answer must be waiting before close(), because closing the edited row is what asks
        // the question.
        dialogs->answer(ModalResult::No);
        window.close();
    });
    editor->AlteraRegistro(query);
    EXPECT_EQ(dialogs->shownTexts(),
              five() ? QStringList({"Do you delete record?", "Do you save record?"})
                     : QStringList({"Deseja excluir registro?", "Dados alterados. Deseja gravar o registro?"}));
    // The menu item is translated in both families; the captions of the questions and of B_Sair
    // are what tell them apart.
    EXPECT_EQ(editor->findChild<QAction*>("Novo1")->text(), "&New");
    EXPECT_EQ(editor->B_Sair->text(), five() ? "E&xit" : "&Sair");
}

TEST_P(DetailGridFamilies, ConsultaGivesBackOrEnablesTheSaveButtons)
{
    editor->B_Grava->setEnabled(false);
    editor->ConsultaRegistro(query);
    // Compared after the call has returned: DetailGrid5 gives the button back disabled, as it
    // found it, while DetailGrid2 leaves it enabled.
    EXPECT_EQ(editor->B_Grava->isEnabled(), !five()) << "a save the subclass had disabled";
    EXPECT_TRUE(editor->B_Novo->isEnabled());
}

TEST_P(DetailGridFamilies, ClosingAnEditedRowRunsTheExitCheckOnlyInTheTranslatedFamily)
{
    bool stayedOpen = false;
    modal->then([&](QDialog& window) {
        query.fieldByName("NOME").setString("Changed");
        type("?");
        // Only DetailGrid2 gets as far as the save question, where Cancel keeps the window open.
        // In DetailGrid5 the failed check stops the close earlier, so no answer is queued.
        if (!five())
            dialogs->answer(ModalResult::Cancel);
        window.close();
        // Read inside the script, since the window is gone once AlteraRegistro returns.
        stayedOpen = window.isVisible();
        edit->setText("Um"); // let the window go
        edit->setModified(false);
        query.cancel();
    });
    editor->AlteraRegistro(query);
    EXPECT_TRUE(stayedOpen);
    if (five()) {
        EXPECT_EQ(handled, std::vector<std::string>{"Nome inválido"});
        EXPECT_TRUE(dialogs->shown().empty()) << "no question after a failed check";
    } else {
        EXPECT_EQ(dialogs->shownTexts(), QStringList{"Dados alterados. Deseja gravar o registro?"});
    }
}

TEST_P(DetailGridFamilies, GravaRunsTheExitCheckOnlyInTheFirstFamily)
{
    modal->then([&](QDialog&) {
        type("Novo nome");
        // Showing the window and typing may already have run the check, so the runs are counted
        // from here.
        const int before = *checks;
        editor->Grava();
        // Called directly, Grava runs the check in DetailGrid2 but not in DetailGrid5. The click
        // below adds one run in both, which makes the totals 2 and 1.
        EXPECT_EQ(*checks - before, five() ? 0 : 1);
        type("Outro");
        editor->B_Grava->click();
        EXPECT_EQ(*checks - before, five() ? 1 : 2) << "the button always runs it";
    });
    editor->AlteraRegistro(query);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(handled.empty()) << handled.front();
}

INSTANTIATE_TEST_SUITE_P(Bases, DetailGridFamilies, ::testing::Values(Family::DetailGrid2, Family::DetailGrid5),
                         [](const auto& info) {
                             return info.param == Family::DetailGrid5 ? std::string("DetailGrid5")
                                                                      : std::string("DetailGrid2");
                         });

} // namespace
