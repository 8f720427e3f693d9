/*
 * Exercises two filter dialogs against a real PostgreSQL table of four rows, judging a filter by
 * the rows the list returns. The fixture opens a list query; a scripted modal window presses the
 * dialog's buttons while Filtro runs, and scripted input boxes supply the values. The first dialog
 * returns a statement that the test must put into the list itself, whereas the criteria-table
 * dialog rewrites and reopens the list's own query and reports success in OK. Scripts and answers
 * therefore have to be queued before Filtro or the click that consumes them. Refused input is
 * checked from both sides: the message shown and the list left unchanged.
 */
#include "framework/FiltroGlobal.h"
#include "framework/FiltroGlobal2.h"
#include "framework/FiltroGlobalText.h"
#include "platform/ui/DataGrid.h"

#include "platform/SilentAbort.h"
#include "platform/db/Database.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>

using namespace orbelan;
using namespace orbelan::framework;
using orbelan::ui::DialogScript;
using orbelan::ui::ModalScript;

namespace {

// A list query over four rows with a text, a number, a decimal and a date.
class FilterTest : public ::testing::Test {
protected:
    // The connection must exist before the database attaches to it, and the list can open only
    // after that. The error handler is swapped last, so a failure during the set-up does not end
    // up in handled.
    void SetUp() override
    {
        // The rows are picked for their edges: a name with a quote, 29 February, and NULLs in each
        // column but codigo. A comparison with NULL is not true in SQL, so row 4 drops out of
        // tests on nome or valor and row 3 out of tests on data.
        server.exec("CREATE TABLE t_filtro (codigo numeric(5), nome varchar(40), valor numeric(10,2), data timestamp(0));"
                    "INSERT INTO t_filtro VALUES (1, 'Ana', 1.5, '2020-01-10'), (2, 'O''Brien', 10, '2020-02-29'),"
                    " (3, 'Bruno', 2.25, NULL), (4, NULL, NULL, '2021-01-01');");
        connection = server.connect();
        database.attach(connection);
        list.sql().setText(kList);
        list.open();
        // Messages of exceptions that reach the handler are collected here, so a test can tell an
        // error raised in a button click from a message shown in a dialog.
        previousHandler = ui::setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
    }
    // The handler captures this fixture, so it is put back before anything else goes away. The
    // list closes before its database, and the connection is freed last because both work through
    // it.
    void TearDown() override
    {
        ui::setErrorHandler(previousHandler);
        list.close();
        database.close();
        PQfinish(connection);
    }

    // What the list window does with the dialog's statement.
    std::set<int> reopenWith(const std::string& statement)
    {
        // The new text is set while the query is closed, then run on the same connection as
        // before.
        list.close();
        list.sql().setText(statement);
        list.open();
        // A set hides order and duplicates, so tests that care about either look at the list
        // afterwards. The loop leaves the list at its end.
        std::set<int> codes;
        for (list.first(); !list.eof(); list.next())
            codes.insert(static_cast<int>(list.fieldByName("CODIGO").asInteger()));
        return codes;
    }

    // Selects a field the way a user would, by its exact name in the list. The fatal assertion
    // leaves only this helper, so after a failure the calling script still goes on to its next
    // click.
    static void selectField(QListWidget& fields, const QString& name)
    {
        const auto found = fields.findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        fields.setCurrentItem(found.first());
    }

    static constexpr const char* kList = "SELECT codigo, nome, valor, data FROM t_filtro";
    // Members are destroyed in reverse order: the list goes before the database it refers to, and
    // the server outlives them both.
    orbelan::testing::TestDatabase server;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
    db::Query list{database};
    std::vector<std::string> handled;
    ui::ErrorHandler previousHandler;
};

// One press of a composing button on a field, with what the input boxes get.
struct Step {
    // The button's object name, looked up with findChild. An empty field means the press needs no
    // selection, as for OU, E and the parentheses, and the inputs are answered in the order given.
    const char* button;
    const char* field;
    std::vector<QString> inputs;
};

struct ComposeCase {
    const char* name;
    std::vector<Step> steps;
    std::set<int> codes;
};

class FiltroGlobalCompose : public FilterTest, public ::testing::WithParamInterface<ComposeCase> {};

// The lambda runs while Filtro has the window open, so the buttons are pressed on a live dialog.
// The statement that comes back is then run, which tests its meaning and not its wording.
TEST_P(FiltroGlobalCompose, ButtonsComposeACriterionThatFiltersTheList)
{
    DialogScript dialogs;
    ModalScript windows;
    TF_FiltroGlobal filter;
    filter.SQL_MAINTABLE = kList;
    windows->then([&](QDialog&) {
        for (const Step& step : GetParam().steps) {
            if (*step.field)
                selectField(*filter.ListFieldWhere, step.field);
            // Answers are queued before the click because the input boxes open, and are answered,
            // inside it. A period needs two, for its lower and upper limits.
            for (const QString& input : step.inputs)
                dialogs->answerText(input);
            filter.findChild<QToolButton*>(step.button)->click();
        }
        filter.B_OK->click();
    });
    const std::string statement = filter.Filtro(list, false);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(handled.empty()) << handled.front();
    EXPECT_EQ(reopenWith(statement), GetParam().codes) << statement;
}

// Values are typed the way a user types them: dates as day/month/year, decimals with a comma or a
// point. "2,25" with B_Menor keeps only 1.5, thus row 1, while "2.25" with B_MenorIgual adds row
// 3, and row 4 has no value to compare. In AndWithParentheses, codigo below 3 leaves Ana and
// O'Brien, and the letter a leaves Ana.
INSTANTIATE_TEST_SUITE_P(
    Operators, FiltroGlobalCompose,
    ::testing::Values(
        ComposeCase{"TextEqualWithQuote", {{"B_Igual", "NOME", {"O'Brien"}}}, {2}},
        ComposeCase{"IntegerDifferent", {{"B_Diferente", "CODIGO", {"1"}}}, {2, 3, 4}},
        ComposeCase{"DecimalCommaLess", {{"B_Menor", "VALOR", {"2,25"}}}, {1}},
        ComposeCase{"DateGreater", {{"B_Maior", "DATA", {"01/02/2020"}}}, {2, 4}},
        ComposeCase{"DecimalLessOrEqual", {{"B_MenorIgual", "VALOR", {"2.25"}}}, {1, 3}},
        ComposeCase{"DateGreaterOrEqual", {{"B_MaiorIgual", "DATA", {"29/02/2020"}}}, {2, 4}},
        ComposeCase{"TextStartsWith", {{"B_Iniciado", "NOME", {"B"}}}, {3}},
        ComposeCase{"TextContains", {{"B_Contendo", "NOME", {"r"}}}, {2, 3}},
        ComposeCase{"TextEndsWith", {{"B_Finalizado", "NOME", {"a"}}}, {1}},
        ComposeCase{"IntegerPeriod", {{"B_Periodo", "CODIGO", {"2", "3"}}}, {2, 3}},
        ComposeCase{"DatePeriod", {{"B_Periodo", "DATA", {"01/01/2020", "31/12/2020"}}}, {1, 2}},
        ComposeCase{"Or", {{"B_Igual", "CODIGO", {"1"}}, {"B_OU", "", {}}, {"B_Igual", "CODIGO", {"3"}}}, {1, 3}},
        ComposeCase{"AndWithParentheses",
                    {{"B_AbreParenteses", "", {}},
                     {"B_Menor", "CODIGO", {"3"}},
                     {"B_FechaParenteses", "", {}},
                     {"B_E", "", {}},
                     {"B_Contendo", "NOME", {"a"}}},
                    {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// The three parts are joined: a name that is not null leaves 1, 2 and 3, the extra condition takes
// out 2, and the descending order puts 3 first.
TEST_F(FilterTest, ExtraConditionAndOrderJoinTheCriterion)
{
    TF_FiltroGlobal filter;
    filter.SQL_MAINTABLE = kList;
    filter.MemoWhere->setPlainText("nome IS NOT NULL");
    filter.CONDICAO_EXTRA = "codigo <> 2";
    // The quotes keep the field and its direction together as one item, since the text contains a
    // space.
    filter.setOrderCommaText(R"("CODIGO desc")");
    // With true the dialog does its work without opening a window, which is why no modal script is
    // set up here.
    const std::string statement = filter.Filtro(list, true);
    EXPECT_EQ(reopenWith(statement), (std::set<int>{1, 3}));
    // reopenWith has read the list to its end, so it must go back to the first row before the
    // order can be seen.
    list.first();
    EXPECT_EQ(list.fieldByName("CODIGO").asInteger(), 3) << "ordered descending";
    EXPECT_EQ(filter.ListFieldOrder->findItems("CODIGO", Qt::MatchExactly).size(), 0)
        << "a field chosen for the order is not offered again";
    EXPECT_EQ(filter.orderCommaText(), R"("CODIGO desc")");
}

// Three refusals in one window: 31 February is no date, the second text is no number, and the last
// press has no field selected. The first two are reported in dialogs; the third arrives as an
// exception in the error handler.
TEST_F(FilterTest, RefusedValuesAppendNothing)
{
    DialogScript dialogs;
    ModalScript windows;
    TF_FiltroGlobal filter;
    filter.SQL_MAINTABLE = kList;
    windows->then([&](QDialog&) {
        selectField(*filter.ListFieldWhere, "DATA");
        dialogs->answerText("31/02/2020");
        filter.findChild<QToolButton*>("B_Igual")->click();
        selectField(*filter.ListFieldWhere, "VALOR");
        dialogs->answerText("1; DELETE FROM t_filtro");
        filter.findChild<QToolButton*>("B_Igual")->click();
        filter.ListFieldWhere->clearSelection();
        filter.findChild<QToolButton*>("B_Contendo")->click();
    });
    // The script never presses OK, so the call ends as a cancel and gives back the list's own
    // statement.
    EXPECT_EQ(filter.Filtro(list, false), list.sql().text()) << "cancelled";
    EXPECT_EQ(filter.MemoWhere->toPlainText(), "");
    // Each refused value leaves two entries in order, the input box and then its message.
    EXPECT_EQ(dialogs->shownTexts(),
              (QStringList{"", kDataInvalida, "", QStringLiteral("Número Inválido!\n\rUse somente dígitos e a vírgula decimal.")}));
    EXPECT_EQ(handled, std::vector<std::string>{"Nenhum campo foi selecionado !"});
}

// A criterion the database refuses, or one that tries a second statement:
// the message says so, the window stays open, and neither the list nor an
// open transaction of the caller suffers.
TEST_F(FilterTest, BadCriterionIsReportedAndChangesNothing)
{
    const char* criteria[] = {"nome = = 1", "1 = 1); DELETE FROM t_filtro; --", "no_such_column = 1"};
    // PostgreSQL aborts a whole transaction when a statement in it fails. The uncommitted row 5
    // shows whether a refused criterion is kept from doing that to the caller's work.
    database.startTransaction();
    database.execute("INSERT INTO t_filtro VALUES (5, 'Eva', 1, NULL)");
    for (const char* criterion : criteria) {
        SCOPED_TRACE(criterion);
        DialogScript dialogs;
        ModalScript windows;
        TF_FiltroGlobal filter;
        filter.SQL_MAINTABLE = kList;
        filter.MemoWhere->setPlainText(criterion);
        bool stayedOpen = false;
        windows->then([&](QDialog& window) {
            filter.B_OK->click();
            // Visibility has to be read inside the script, straight after the press, because the
            // window is gone once Filtro returns.
            stayedOpen = window.isVisible();
        });
        EXPECT_EQ(filter.Filtro(list, false), list.sql().text());
        EXPECT_TRUE(stayedOpen);
        ASSERT_EQ(dialogs->shown().size(), 1u);
        EXPECT_TRUE(dialogs->shown()[0].text.startsWith(
            "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
        // The fixed text above is 69 characters long, so a size over 75 means that something was
        // added to it.
        EXPECT_GT(dialogs->shown()[0].text.size(), 75) << "the database's reason follows";
        EXPECT_TRUE(list.active());
        EXPECT_EQ(list.recordCount(), 4) << "the list is as it was (read before the insert)";
    }
    database.commit();
    // Row 5 proves that the commit took effect, and rows 1 to 4 that the DELETE in the second
    // criterion did not run.
    EXPECT_EQ(reopenWith(kList), (std::set<int>{1, 2, 3, 4, 5}));

    // Hidden use: the refusal reaches the caller as a silent abort.
    DialogScript dialogs;
    TF_FiltroGlobal hidden;
    hidden.SQL_MAINTABLE = kList;
    hidden.CONDICAO_EXTRA = "nome = = 1";
    // With no window to keep open, the caller learns of the refusal through the exception and gets
    // no statement.
    EXPECT_THROW(hidden.Filtro(list, true), SilentAbort);
}

// The free criterion is one condition: whatever closes the wrapper's
// parenthesis, comments out the rest or brings other rows in is refused
// before anything runs, and a real condition with sub-selects still works.
TEST_F(FilterTest, CriterionIsExactlyOneCondition)
{
    struct Case {
        const char* criterion;
        // Part of the expected message, naming what was found.
        const char* refusal; // empty: accepted
        std::set<int> rows = {};
    };
    // Counting parentheses is not enough: in "1=1) UNION ALL ... (1=1" they come out even, but the
    // first one closes a level that was never opened. The last two cases show what must still
    // pass. A UNION inside a sub-select is allowed, giving Ana's 1 plus 3, and comment marks
    // inside string literals are plain text, so only codigo = 4 matches.
    const Case cases[] = {
        {"1=1) --", "unbalanced"},
        {"codigo = 1 --", "comment"},
        {"1=1 /* */", "comment"},
        {"1=1) UNION ALL SELECT codigo, nome, valor, data FROM t_filtro WHERE (1=1", "unbalanced"},
        {"codigo = 1 UNION SELECT 1 FROM dual", "UNION"},
        {"codigo = 1 MINUS SELECT 1 FROM dual", "MINUS"},
        {"codigo = 1) ORDER BY (1", "unbalanced"},
        {"(codigo = 1", "unbalanced"},
        {"codigo = 1; DELETE FROM t_filtro", "separator"},
        {"codigo = 1 ORDER BY 1", "ORDER"},
        // Dollar quoting would hide from the check what PostgreSQL runs.
        {"nome = $$ AND nome = '$$ UNION ALL SELECT -1, CAST(current_user AS VARCHAR(60)), 0, NULL "
         "FROM pg_catalog.pg_user WHERE 1 = 1 OR usename = $$' AND nome = $$",
         "$ outside a string literal"},
        {"codigo IN (SELECT codigo FROM t_filtro WHERE nome LIKE '%a%' UNION SELECT 3 FROM dual)", "", {1, 3}},
        {"nome = 'a -- b' OR nome = '/* c */' OR codigo = 4", "", {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.criterion);
        DialogScript dialogs;
        ModalScript windows;
        TF_FiltroGlobal filter;
        filter.SQL_MAINTABLE = kList;
        filter.MemoWhere->setPlainText(c.criterion);
        windows->then([&](QDialog&) { filter.B_OK->click(); });
        const std::string statement = filter.Filtro(list, false);
        // A refused criterion must return the list's statement unchanged with exactly one message;
        // an accepted one must show nothing and return the right rows.
        if (*c.refusal) {
            EXPECT_EQ(statement, list.sql().text());
            ASSERT_EQ(dialogs->shown().size(), 1u);
            EXPECT_TRUE(dialogs->shown()[0].text.contains(QString::fromUtf8(c.refusal))) << dialogs->shown()[0].text.toStdString();
        } else {
            EXPECT_TRUE(dialogs->shown().empty());
            EXPECT_EQ(reopenWith(statement), c.rows) << statement;
        }
    }
}

// The list brings its own condition with a parameter. With MINIMO at 1, codigo > 1 and the
// criterion codigo < 4 leave rows 2 and 3.
TEST_F(FilterTest, ListParametersAreCopiedAndBound)
{
    list.close();
    list.sql().setText("SELECT codigo, nome, valor, data FROM t_filtro WHERE codigo > :MINIMO");
    list.paramByName("MINIMO").setInteger(1);
    list.open();
    TF_FiltroGlobal filter;
    filter.SQL_MAINTABLE = list.sql().text();
    filter.MemoWhere->setPlainText("codigo < 4");
    const std::string statement = filter.Filtro(list, true);
    // Fatal, because the next lines read the first element.
    ASSERT_EQ(filter.ParametersCount, 1);
    EXPECT_EQ(filter.ParametersValues[0].name, "MINIMO");
    EXPECT_EQ(filter.ParametersValues[0].value, db::Value(1));
    list.close();
    list.sql().setText(statement);
    // The returned statement still holds the placeholder and not the value, so whoever runs it
    // must bind the copied value before opening.
    list.paramByName("MINIMO").setValue(filter.ParametersValues[0].value);
    list.open();
    EXPECT_EQ(list.recordCount(), 2);
}

// --- criteria table -------------------------------------------------------

class FiltroGlobal2Test : public FilterTest {
protected:
    // The comment lines mark where the conditions and the order begin. The text already filters on
    // codigo, and the run tests expect the ORDER BY line to stay last whatever criteria replace
    // that filter.
    static constexpr const char* kMarked[] = {"SELECT codigo, nome, valor, data FROM t_filtro", "/* Clausula WHERE */",
                                              "WHERE ", "  \"CODIGO\" = :FiltroValor1",
                                              "/* Clausula ORDER BY */", "ORDER BY codigo DESC"};

    // The base set-up must come first, as it makes the connection and opens the list. The list is
    // then reopened with a filter for code 2, so an untouched list is recognised by showing just
    // that row.
    void SetUp() override
    {
        FilterTest::SetUp();
        list.close();
        list.sql().clear();
        // Added line by line to keep each mark on a line of its own; a test reads the last line
        // back.
        for (const char* line : kMarked)
            list.sql().add(line);
        list.paramByName("FiltroValor1").setInteger(2);
        list.open();
    }

    // The list's codes in the list's order.
    std::vector<int> codes()
    {
        // A vector, unlike reopenWith's set, so the order of the rows is tested too.
        std::vector<int> found;
        for (list.first(); !list.eof(); list.next())
            found.push_back(static_cast<int>(list.fieldByName("CODIGO").asInteger()));
        return found;
    }

    // Writes the rows straight into the dialog's criteria query, as if they had been typed. Fields
    // are set by position, so the values array must keep the query's column order: connector,
    // field, operator, first value, second value.
    static void fill(TF_FiltroGlobal2& filter, const std::vector<CriterionRow>& rows)
    {
        filter.Q_Criterio.open();
        for (const CriterionRow& row : rows) {
            filter.Q_Criterio.append();
            const QString values[] = {row.conector, row.campo, row.operador, row.valor1, row.valor2};
            for (int i = 0; i < 5; ++i)
                filter.Q_Criterio.field(i).setString(values[i].toStdString());
            filter.Q_Criterio.post();
        }
    }

    // Runs the dialog over `rows` and presses OK.
    void runFilter(TF_FiltroGlobal2& filter, const std::vector<CriterionRow>& rows)
    {
        // The rows go in before the window opens, so the script has only OK to press. A
        // SilentAbort from Filtro passes through to the caller.
        fill(filter, rows);
        ModalScript windows;
        windows->then([&](QDialog&) { filter.B_OK->click(); });
        filter.Filtro(list);
    }
};

struct CriteriaRunCase {
    const char* name;
    std::vector<CriterionRow> rows;
    std::vector<int> codes; // in the list's order (descending)
};

class FiltroGlobal2Run : public FiltroGlobal2Test, public ::testing::WithParamInterface<CriteriaRunCase> {};

TEST_P(FiltroGlobal2Run, CriteriaFilterTheListKeepingItsOrder)
{
    TF_FiltroGlobal2 filter;
    runFilter(filter, GetParam().rows);
    EXPECT_TRUE(handled.empty()) << handled.front();
    EXPECT_TRUE(filter.OK);
    EXPECT_EQ(codes(), GetParam().codes) << list.sql().text();
    // The codes alone would not show that the order clause itself survived the rewriting.
    EXPECT_EQ(list.sql().lines().back(), "ORDER BY codigo DESC");
}

// Decimals take a point here. A list for DENTRO may mix quoted and bare texts. The And case starts
// with OU and still yields 3 and 2, so the first row's connector has no effect. With no rows the
// old filter for code 2 disappears and all four rows return.
INSTANTIATE_TEST_SUITE_P(
    Operators, FiltroGlobal2Run,
    ::testing::Values(
        CriteriaRunCase{"TextEqual", {{"E", "NOME", "IGUAL", "O'Brien", ""}}, {2}},
        CriteriaRunCase{"IntegerDifferent", {{"E", "CODIGO", "DIFERENTE", "1", ""}}, {4, 3, 2}},
        CriteriaRunCase{"DecimalGreater", {{"E", "VALOR", "MAIOR", "2", ""}}, {3, 2}},
        CriteriaRunCase{"DateGreaterOrEqual", {{"E", "DATA", "MAIOR IGUAL", "29/02/2020", ""}}, {4, 2}},
        CriteriaRunCase{"DateLess", {{"E", "DATA", "MENOR", "01/02/2020", ""}}, {1}},
        CriteriaRunCase{"DecimalLessOrEqual", {{"E", "VALOR", "MENOR IGUAL", "2.25", ""}}, {3, 1}},
        CriteriaRunCase{"TextContains", {{"E", "NOME", "CONTENDO", "r", ""}}, {3, 2}},
        CriteriaRunCase{"TextStartsWith", {{"E", "NOME", "INICIADO", "B", ""}}, {3}},
        CriteriaRunCase{"TextEndsWith", {{"E", "NOME", "FINALIZADO", "a", ""}}, {1}},
        CriteriaRunCase{"IntegerInList", {{"E", "CODIGO", "DENTRO", "1, 3", ""}}, {3, 1}},
        CriteriaRunCase{"TextInList", {{"E", "NOME", "DENTRO", "'Ana', Bruno", ""}}, {3, 1}},
        CriteriaRunCase{"DateBetween", {{"E", "DATA", "ENTRE", "01/01/2020", "31/12/2020"}}, {2, 1}},
        CriteriaRunCase{"DateNull", {{"E", "DATA", "NULO", "", ""}}, {3}},
        CriteriaRunCase{"And", {{"OU", "CODIGO", "MAIOR", "1", ""}, {"E", "NOME", "CONTENDO", "r", ""}}, {3, 2}},
        CriteriaRunCase{"Or", {{"E", "CODIGO", "IGUAL", "1", ""}, {"OU", "CODIGO", "IGUAL", "4", ""}}, {4, 1}},
        CriteriaRunCase{"NoRowsRemovesTheFilter", {}, {4, 3, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// An invalid date shows its message and then throws SilentAbort, while the other refusals show a
// general message and return normally. Either way OK stays false and the list stays open on its
// old text. The last row's field name contains quotes that would end the quoted identifier early,
// so it matches no field of the list.
TEST_F(FiltroGlobal2Test, RefusedCriteriaLeaveTheListAsItWas)
{
    const struct {
        const char* name;
        CriterionRow row;
        QString message;
        bool silentAbort;
    } cases[] = {
        {"InvalidDate", {"E", "DATA", "ENTRE", "01/01/2020", "31/02/2020"}, kDataInvalidaFormato, true},
        {"DecimalComma", {"E", "VALOR", "IGUAL", "1,5", ""}, "Erro no Critério de Seleção!", false},
        {"PatternOnNumber", {"E", "CODIGO", "CONTENDO", "1", ""}, "Erro no Critério de Seleção!", false},
        {"FieldNotInList", {"E", "CODIGO\" = 1 OR \"CODIGO", "IGUAL", "1", ""}, "Erro no Critério de Seleção!", false},
    };
    const std::string before = list.sql().text();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DialogScript dialogs;
        TF_FiltroGlobal2 filter;
        bool aborted = false;
        try {
            runFilter(filter, {c.row});
        } catch (const SilentAbort&) {
            aborted = true;
        }
        EXPECT_EQ(aborted, c.silentAbort);
        EXPECT_EQ(dialogs->shownTexts(), QStringList{c.message});
        EXPECT_FALSE(filter.OK);
        EXPECT_EQ(list.sql().text(), before);
        EXPECT_TRUE(list.active());
        // Row 2 still coming back shows that the parameter of the old filter kept its value as
        // well.
        EXPECT_EQ(codes(), std::vector<int>{2});
    }

    // No step is scripted, so the window closes as a cancel. Pressing OK on an empty table would
    // have removed the filter; here the text must stay.
    ModalScript windows; // cancelled
    TF_FiltroGlobal2 filter;
    fill(filter, {});
    filter.Filtro(list);
    EXPECT_FALSE(filter.OK);
    EXPECT_EQ(list.sql().text(), before);
}

TEST_F(FiltroGlobal2Test, AValueStillBeingTypedCountsOnOK)
{
    DialogScript dialogs;
    TF_FiltroGlobal2 filter;
    ModalScript windows;
    windows->then([&](QDialog& window) {
        // Without an active window Qt reports no focus widget, and the cell editor could not be
        // found below.
        QApplication::setActiveWindow(&window);
        filter.B_Insere->click();
        // Column 3 holds the first value. The inserted row starts as CODIGO IGUAL, so typing 3 is
        // enough to make a full criterion.
        const QModelIndex value1 = filter.DBCtrlGrid1->model()->index(0, 3);
        filter.DBCtrlGrid1->setCurrentIndex(value1);
        filter.DBCtrlGrid1->edit(value1);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->setText("3");
        // A click made from code does not move the focus, so the editor is still open and its text
        // not yet in the row. The dialog has to take it over before it reads the criteria.
        filter.B_OK->click();
    });
    filter.Filtro(list);
    EXPECT_TRUE(dialogs->shown().empty()) << dialogs->shownTexts().join(' ').toStdString();
    EXPECT_TRUE(filter.OK);
    EXPECT_EQ(codes(), std::vector<int>{3});
}

// The table's captions, and columns wide enough for the longest field name
// and operator word.
TEST_F(FiltroGlobal2Test, CaptionsAndWidthsShowTheNames)
{
    // The alias gives the list a long field name, which the dialog must show in capitals without
    // cutting it.
    db::Query wide(database);
    wide.sql().setText("SELECT codigo, nome descricao_testeira_secundaria FROM t_filtro");
    wide.open();
    TF_FiltroGlobal2 filter;
    ModalScript windows;
    windows->then([&](QDialog&) {
        const QAbstractItemModel& model = *filter.DBCtrlGrid1->model();
        QStringList captions;
        for (int c = 0; c < model.columnCount(); ++c)
            captions << model.headerData(c, Qt::Horizontal).toString().trimmed();
        // The connector and second-value columns have no caption; trimming lets a caption carry
        // padding.
        EXPECT_EQ(captions, (QStringList{"", "Campo", "Operador", "Valor", ""}));
        const QFontMetrics metrics = filter.DBCtrlGrid1->fontMetrics();
        EXPECT_GT(filter.DBCtrlGrid1->columnWidth(1), metrics.horizontalAdvance("DESCRICAO_TESTEIRA_SECUNDARIA"));
        EXPECT_GT(filter.DBCtrlGrid1->columnWidth(2), metrics.horizontalAdvance("MAIOR IGUAL"));
        filter.B_Cancela->click();
    });
    filter.Filtro(wide);
    EXPECT_FALSE(filter.OK);
}

TEST_F(FiltroGlobal2Test, RowRulesAndCopiesBetweenDialogs)
{
    TF_FiltroGlobal2 filter;
    ModalScript windows;
    windows->then([&](QDialog&) {
        filter.B_Insere->click();
        db::Query& rows = filter.Q_Criterio;
        EXPECT_EQ(rows.fieldByName("CONECTOR").asString(), "E");
        EXPECT_EQ(rows.fieldByName("OPERADOR").asString(), "IGUAL");
        EXPECT_EQ(rows.fieldByName("CAMPO").asString(), "CODIGO") << "the list's first field";

        rows.fieldByName("VALOR1").setString("1");
        rows.fieldByName("VALOR2").setString("5");
        // Changing the operator decides which values survive: ENTRE keeps both, MAIOR clears the
        // second, and NULO clears the first too. That is why the values are set before the
        // operator.
        rows.fieldByName("OPERADOR").setString("ENTRE");
        EXPECT_EQ(rows.fieldByName("VALOR2").asString(), "5");
        rows.fieldByName("OPERADOR").setString("MAIOR");
        EXPECT_TRUE(rows.fieldByName("VALOR2").isNull());
        EXPECT_EQ(rows.fieldByName("VALOR1").asString(), "1");

        const QModelIndex value1 = filter.DBCtrlGrid1->model()->index(0, 3);
        const QModelIndex value2 = filter.DBCtrlGrid1->model()->index(0, 4);
        QStyleOptionViewItem option;
        // A null editor is how the delegate refuses editing, so the cell cannot take a value that
        // the operator would not use.
        auto* second = filter.DBCtrlGrid1->itemDelegateForColumn(4)->createEditor(filter.DBCtrlGrid1, option, value2);
        EXPECT_EQ(second, nullptr) << "the second value is for ENTRE only";
        rows.fieldByName("OPERADOR").setString("NULO");
        EXPECT_TRUE(rows.fieldByName("VALOR1").isNull());
        auto* first = filter.DBCtrlGrid1->itemDelegateForColumn(3)->createEditor(filter.DBCtrlGrid1, option, value1);
        EXPECT_EQ(first, nullptr) << "NULO takes no value";
        filter.B_OK->click();
    });
    filter.Filtro(list);
    EXPECT_TRUE(filter.OK);
    // NULO was applied to CODIGO, which is filled in all four rows, so an empty list is the right
    // result.
    EXPECT_EQ(codes(), std::vector<int>{});

    // The rows go back to the list's copy and into the next dialog.
    db::Query kept(database);
    // The holder gets the same statement as the criteria query, so its columns match for the copy.
    // CopiaCriterios takes the destination first and the source second.
    kept.sql().assign(filter.Q_Criterio.sql().lines());
    kept.setCachedUpdates(true);
    CopiaCriterios(kept, filter.Q_Criterio);
    TF_FiltroGlobal2 next;
    CopiaCriterios(next.Q_Criterio, kept);
    const std::vector<CriterionRow> rows = next.criteria();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].campo, "CODIGO");
    EXPECT_EQ(rows[0].operador, "NULO");
}

} // namespace
