/*
 * Checks the behaviour that windows inherit from the framework's base forms: where Enter and Esc
 * lead, which modal result a button gives, how wide tool buttons become and how a title click
 * rewrites a query. The Form template puts the same controls on whichever base is tested, and the
 * case tables hold factories so that different bases share one test body. The marker sort is
 * tested first on plain lines of text and then through a grid on a PostgreSQL test database.
 */
#include "framework/C_Consult_Form5.h"
#include "framework/C_Filter.h"
#include "framework/C_Filter5.h"
#include "framework/MarkerSort.h"
#include "framework/ToolBar.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ExitCheck.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace orbelan;
using namespace orbelan::framework;

namespace {

// A base window with a memo, an edit and a three-column grid, in this tab order.
template <class Base>
class Form : public Base {
public:
    // Shows and activates the window at once, because keyboard focus works only in an active
    // window.
    Form()
    {
        // Qt's default tab order follows the order of creation, so the edit comes next after the
        // memo. That is the "next control" of the Enter cases.
        memo = new QPlainTextEdit(this);
        edit = new QLineEdit(this);
        grid = new QTableView(this);
        model.setRowCount(2);
        model.setColumnCount(3);
        grid->setModel(&model);
        // The this-> is required: Base is a template parameter, so body() would not be looked up
        // in it otherwise.
        for (QWidget* w : std::initializer_list<QWidget*>{memo, edit, grid})
            this->body()->addWidget(w);
        this->show();
        QApplication::setActiveWindow(this);
    }
    QPlainTextEdit* memo;
    QLineEdit* edit;
    QTableView* grid;
    // Owned by the form, since setModel leaves ownership with the caller.
    QStandardItemModel model;
};

struct EnterCase {
    const char* name;
    // Returns a QDialog so that forms over different bases fit in one table; check casts back to
    // the real type.
    std::function<std::unique_ptr<QDialog>()> make;
    const char* start; // "memo", "grid" (last column) or "" (no control)
    const char* expect; // "line break", "next control", "first column", "nothing"
};

// Gives a factory and not a dialog, so no window is created until a test calls it.
template <class Base>
std::function<std::unique_ptr<QDialog>()> maker()
{
    return [] { return std::make_unique<Form<Base>>(); };
}

class EnterCases : public ::testing::TestWithParam<EnterCase> {};

// Sets the starting focus, presses Enter once and compares the outcome. The dialog must be a Form
// over this same Base, because the static_cast is not verified at run time.
template <class Base>
void check(QDialog& dialog, const EnterCase& c)
{
    auto& form = static_cast<Form<Base>&>(dialog);
    const std::string start = c.start;
    const std::string expect = c.expect;
    if (start == "memo")
        form.memo->setFocus();
    else if (start == "grid") {
        form.grid->setFocus();
        // Column 2 is the last of three, so Enter has no cell to its right to move to.
        form.grid->setCurrentIndex(form.model.index(0, 2));
    } else if (QWidget* focused = QApplication::focusWidget())
        focused->clearFocus();
    // With the focus cleared there is no focus widget, and the key goes to the form itself.
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;

    QTest::keyClick(target, Qt::Key_Return);

    if (expect == "line break") {
        // The line break and the focus are checked together, since Enter must not also move on.
        EXPECT_EQ(form.memo->toPlainText(), "\n");
        EXPECT_TRUE(form.memo->hasFocus());
    } else if (expect == "next control") {
        EXPECT_TRUE(form.edit->hasFocus());
        // The memo must stay empty: moving on may not leave a line break behind.
        EXPECT_EQ(form.memo->toPlainText(), "");
    } else if (expect == "first column") {
        EXPECT_TRUE(form.grid->hasFocus());
        EXPECT_EQ(form.grid->currentIndex().column(), 0);
    } else {
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
        EXPECT_TRUE(form.isVisible()) << "Enter neither closes the dialog";
    }
}

TEST_P(EnterCases, EnterFollowsTheBasesRule)
{
    const EnterCase& c = GetParam();
    const std::unique_ptr<QDialog> dialog = c.make();
    // TFilter5 is asked for before TFilter, so a dialog matching both is checked as TFilter5.
    // Whatever matches neither is taken for TF_Single_Form5, so a new base in the table needs a
    // branch of its own here.
    if (dynamic_cast<TFilter5*>(dialog.get()))
        check<TFilter5>(*dialog, c);
    else if (dynamic_cast<TFilter*>(dialog.get()))
        check<TFilter>(*dialog, c);
    else
        check<TF_Single_Form5>(*dialog, c);
}

// The bases differ in the memo: TFilter5 moves to the next control where the other two break the
// line. In the grid's last column the two bases tested both return to the first.
INSTANTIATE_TEST_SUITE_P(
    Bases, EnterCases,
    ::testing::Values(EnterCase{"SingleMemo", maker<TF_Single_Form5>(), "memo", "line break"},
                      EnterCase{"SingleGridLastColumn", maker<TF_Single_Form5>(), "grid", "first column"},
                      EnterCase{"FilterMemo", maker<TFilter>(), "memo", "line break"},
                      EnterCase{"Filter5Memo", maker<TFilter5>(), "memo", "next control"},
                      EnterCase{"Filter5GridLastColumn", maker<TFilter5>(), "grid", "first column"},
                      EnterCase{"Filter5NoActiveControl", maker<TFilter5>(), "", "nothing"}),
                         [](const auto& info) { return info.param.name; });

struct ButtonCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>()> make;
    // The button's object name, by which findChild looks it up; the test clicks the result
    // directly, so the name must exist in that form.
    const char* button;
    ui::ModalResult result;
};

class ButtonCases : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonCases, ModalResultOfTheButtons)
{
    const std::unique_ptr<QDialog> dialog = GetParam().make();
    ui::ModalScript modal;
    // Queued before showModal, which does not return until the dialog is closed.
    modal->then([&](QDialog& shown) { shown.findChild<QToolButton*>(GetParam().button)->click(); });
    EXPECT_EQ(ui::showModal(*dialog), GetParam().result);
    // Zero unused steps proves that the click took place, so the result came from the button.
    EXPECT_EQ(modal->unused(), 0u);
}

// B_OK of TFilter ends with Cancel just as B_Cancela does, so the result does not tell the two
// apart. In TFilter5 the two buttons give different results.
INSTANTIATE_TEST_SUITE_P(
    Bases, ButtonCases,
    ::testing::Values(ButtonCase{"FilterOkIsLikeCancela", maker<TFilter>(), "B_OK", ui::ModalResult::Cancel},
                      ButtonCase{"FilterCancela", maker<TFilter>(), "B_Cancela", ui::ModalResult::Cancel},
                      ButtonCase{"Filter5Ok", maker<TFilter5>(), "SpeedButton2", ui::ModalResult::Ok},
                      ButtonCase{"Filter5Cancela", maker<TFilter5>(), "SpeedButton1", ui::ModalResult::Cancel},
                      ButtonCase{"SingleSair", maker<TF_Single_Form5>(), "B_Sair", ui::ModalResult::Cancel}),
    [](const auto& info) { return info.param.name; });

TEST(Bases, EscClicksSair)
{
    Form<TF_Single_Form5> form;
    bool closed = false;
    // Listening to the button's own signal shows that Esc goes through B_Sair, so code attached to
    // its click runs too, and not merely that the window closes.
    QObject::connect(form.B_Sair, &QToolButton::clicked, [&] { closed = true; });
    form.edit->setFocus();
    QTest::keyClick(form.edit, Qt::Key_Escape);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(form.isVisible());
}

TEST(Bases, LocalizaRunsThePendingExitCheckFirst)
{
    Form<TF_Consult_Form5> form;
    int checks = 0;
    ui::setExitCheck(*form.edit, [&] { ++checks; });
    form.edit->setFocus();
    // A click made in code does not move the focus, so the edit is never left. The form has to run
    // the waiting check itself, and exactly once.
    form.B_Localiza->click();
    EXPECT_EQ(checks, 1);
    EXPECT_FALSE(form.b_grafico->isVisibleTo(&form));
}

// A caption shows whole however long it is, also one given after the button
// was laid out; a short one keeps the designed 70 by 26.
TEST(Bases, ToolBarButtonsFitTheirCaptions)
{
    Form<TF_Single_Form5> form;
    auto* longer = form.ToolBar1->addButton(QStringLiteral("b_bloquear"), QStringLiteral("&Bloquear"));
    // The layout is activated and events are processed first so that the width read is the final
    // one. The ampersand only marks the shortcut letter and is not drawn, so "&Desbloquear" is
    // measured as "Desbloquear", plus 4 pixels.
    auto shown = [&](QToolButton* button) {
        form.layout()->activate();
        QApplication::processEvents();
        const QString text = QString(button->text()).remove(QLatin1Char('&'));
        return button->width() >= button->fontMetrics().horizontalAdvance(text) + 4;
    };
    for (const char* caption : {"&Desbloquear", "S&olicitar Aprovação"}) {
        // Changes the caption of a button already in the bar, so the width must follow later texts
        // too.
        longer->setText(QString::fromUtf8(caption));
        EXPECT_TRUE(shown(longer)) << caption << ": " << longer->width() << " pixels";
    }
    EXPECT_EQ(form.B_Sair->size(), QSize(70, 26));
}

struct SortCase {
    const char* name;
    // One entry for each line, compared line by line after the last click.
    std::vector<std::string> sql;
    std::vector<std::string> fields; // clicked in order
    std::vector<std::string> expected;
};

class MarkerSortCases : public ::testing::TestWithParam<SortCase> {};

// markerSort changes the lines in place, so each click works on what the previous one left.
TEST_P(MarkerSortCases, RewritesOnlyTheOrderPart)
{
    db::SqlLines sql;
    sql.assign(GetParam().sql);
    for (const std::string& field : GetParam().fields)
        markerSort(sql, field);
    EXPECT_EQ(sql.lines(), GetParam().expected);
}

// Without an ORDER BY marker both markers are appended, even when a WHERE marker is already there,
// which is why the second case ends up with two. Its second click finds the ORDER BY marker and
// replaces only what follows. A marker on the first line is passed over, so that text gets new
// ones. No direction is written.
INSTANTIATE_TEST_SUITE_P(
    Bases, MarkerSortCases,
    ::testing::Values(
        SortCase{"FirstClickAddsBothMarkers",
                 {"SELECT * FROM T"},
                 {"NOME"},
                 {"SELECT * FROM T", "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}},
        SortCase{"SecondClickReplacesTheOrderOnly",
                 {"SELECT * FROM T", "/* Clausula WHERE */", "WHERE A = 1"},
                 {"NOME", "CODIGO"},
                 {"SELECT * FROM T", "/* Clausula WHERE */", "WHERE A = 1", "/* Clausula WHERE */",
                  "/* Clausula ORDER BY */", "ORDER BY \"CODIGO\""}},
        SortCase{"MarkerOnTheFirstLineDoesNotCount",
                 {"/* Clausula ORDER BY */ SELECT * FROM T"},
                 {"A"},
                 {"/* Clausula ORDER BY */ SELECT * FROM T", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                  "ORDER BY \"A\""}},
        SortCase{"QuoteInTheNameIsDoubled",
                 {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY 1"},
                 {"A\"B"},
                 {"SELECT * FROM T", "/* Clausula ORDER BY */", "ORDER BY \"A\"\"B\""}}),
    [](const auto& info) { return info.param.name; });

// The marker sort against the server: the quoted capital name finds the column.
class ConsultForm : public TF_Consult_Form5 {
public:
    explicit ConsultForm(db::Database& database) : query(database), source(query)
    {
        grid = new ui::DataGrid(this);
        grid->setDataSource(&source);
        body()->addWidget(grid);
        // Connects the grid's title clicks to the sort of its query; the test below relies on this
        // by emitting titleClicked.
        bindTitleSort(*grid);
    }
    // The grid is deleted while source and query still exist. Left to the base class it would go
    // after them, as members are destroyed before the base destructor deletes the child widgets.
    ~ConsultForm() override { delete grid; }
    // Declared before the source, which is built from it.
    db::Query query;
    ui::DataSource source;
    ui::DataGrid* grid;
};

TEST(Bases, TitleClickSortsTheQueryOnTheServer)
{
    orbelan::testing::TestDatabase server;
    // The names are stored out of alphabetical order, so "aves" comes first only if the sort took
    // effect.
    server.exec("CREATE TABLE public.t_sort (codigo numeric(5), nome varchar(10));"
                "INSERT INTO public.t_sort VALUES (1, 'carne'), (2, 'aves'), (3, 'bovinos')");
    PGconn* connection = server.connect();
    {
        // The inner block destroys the form, its query and the database before PQfinish ends the
        // connection they use.
        db::Database database("Data_Base");
        database.attach(connection);
        ConsultForm form(database);
        form.query.sql().setText("SELECT CODIGO, NOME FROM T_SORT");
        form.query.open();

        // Columns count from 0, so 1 is NOME.
        emit form.grid->titleClicked(1);

        // The click has to leave the query open again with its new text; the field read below
        // needs an open query.
        ASSERT_TRUE(form.query.active());
        EXPECT_EQ(form.query.fieldByName("NOME").asString(), "aves");
        EXPECT_EQ(form.query.sql().lines().back(), "ORDER BY \"NOME\"");
    }
    PQfinish(connection);
}

} // namespace
