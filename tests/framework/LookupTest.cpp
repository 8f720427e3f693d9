/*
 * Runs the lookup dialogs against a real PostgreSQL table without a user. Each test queues a
 * function on the modal script and then calls Open, which runs it while the window is up and
 * returns the chosen value, or null on cancel. Findings are therefore stored in locals inside the
 * function and checked after Open. Errors caught by the installed handler do not fail a test by
 * themselves; they collect in a list that tests compare with an empty one.
 */
#include "framework/PesquisaGlobal.h"
#include "framework/PesquisaGlobal2.h"
#include "framework/PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/support/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

using namespace orbelan;
using namespace orbelan::framework;
using Codes = std::vector<std::string>;

namespace {

// A numeric code, a text and a date column.
class LookupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The rows tell the searches apart: Abacaxi and abacate differ in the case of the first
        // letter, 12 is contained in 112, one date has a time of day, and the null date must not
        // match any date search.
        server.exec("CREATE TABLE t_lk (codigo numeric(5), nome varchar(40), data timestamp(0));"
                    "INSERT INTO t_lk VALUES (12, 'Abacaxi', '2020-12-31'), (112, 'abacate', '2021-01-15'),"
                    " (3, 'Banana', '2021-02-01 10:30:00'), (45, 'CAJU', NULL);");
        connection = server.connect();
        database.attach(connection);
        // The lambda holds this, so the earlier handler is kept and put back before the fixture is
        // gone.
        previous_ = ui::setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
    }
    void TearDown() override
    {
        // The handler goes back first. The database is closed before PQfinish, because it works on
        // the connection that PQfinish frees.
        ui::setErrorHandler(previous_);
        database.close();
        PQfinish(connection);
    }

    // The values of `field` in the rows the query holds, in their order.
    static Codes column(db::Query& query, const char* field = "CODIGO")
    {
        // Without this, fetchedCount would cover just the rows read so far.
        query.fetchAll();
        Codes codes;
        const int index = query.fieldByName(field).index();
        for (int row = 0; row < query.fetchedCount(); ++row)
            codes.push_back(query.valueAt(row, index).toString());
        return codes;
    }

    // Finds a control by name and type; one of another class counts as missing. Throwing names the
    // control, where a null pointer would crash the run.
    template <class T>
    static T& child(QDialog& window, const char* name)
    {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        if (!found)
            throw std::logic_error(std::string("no control ") + name);
        return *found;
    }

    // Chooses field, operator and letter case, types `text` and searches.
    static void search(QDialog& window, const char* field, const char* op, const char* letterCase, const QString& text)
    {
        // In a combo box that is not editable, setCurrentText ignores a text that is not in the
        // list and keeps the previous choice, so a misspelt field or operator shows up only as
        // wrong results.
        child<QComboBox>(window, "ComboBox1").setCurrentText(QString::fromLatin1(field));
        child<QComboBox>(window, "ComboBox2").setCurrentText(QString::fromUtf8(op));
        child<QRadioButton>(window, letterCase).setChecked(true);
        child<QLineEdit>(window, "Word_Search").setText(text);
        // The dialogs name their search button differently: B_Pesquisa is tried first, then
        // B_Localiza, and child throws if there is neither.
        QToolButton* button = window.findChild<QToolButton*>(QStringLiteral("B_Pesquisa"));
        (button ? *button : child<QToolButton>(window, "B_Localiza")).click();
    }

    // Declared first and so destroyed last, after TearDown has closed the connection to it.
    orbelan::testing::TestDatabase server;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
    ui::DialogScript dialogs;
    ui::ModalScript modal;
    // Messages of the exceptions that reached the error handler, in order.
    std::vector<std::string> handled;

private:
    ui::ErrorHandler previous_;
};

// Open takes field positions counted from 1: here 1 is the code, 2 the name and 3 the date.
constexpr const char* kSql = "SELECT codigo, nome, data FROM t_lk";

struct SearchCase {
    const char* name;
    const char* field;
    const char* op;
    const char* letterCase;
    const char* typed;
    Codes found; // sorted
};

class LookupSearch : public LookupTest, public ::testing::WithParamInterface<SearchCase> {};

// The dialog is opened afresh for each case. The rows are read inside the script, straight after
// the search, and sorted as text because the query gives no order; that is why 112 stands before
// 12 in the expected lists.
TEST_P(LookupSearch, FindsTheRowsOracleWould)
{
    const SearchCase& c = GetParam();
    TF_PesquisaGlobal2 lookup;
    Codes found;
    modal->then([&](QDialog& window) {
        search(window, c.field, c.op, c.letterCase, QString::fromUtf8(c.typed));
        found = column(lookup.Query);
    });
    lookup.Open(kSql, 1, 2, 1, pgWordSearch);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, c.found);
    // A failing search would end up here instead of failing the test on its own.
    EXPECT_EQ(handled, std::vector<std::string>{});
}

// RadioIdentico compares numbers and dates by value, but upper case turns them into text: >= 3
// then finds 3 and 45, not 12 or 112. Dates as text start with the day, so 31/12/2020 is greater
// than 15/01/2021, and the row of 15/01/2021 itself is found because its text goes on with the
// time. Names compare by byte, so abacate lies after C. Typed text is trimmed, as "ju " shows, and
// an empty Contendo matches each name that is not null.
INSTANTIATE_TEST_SUITE_P(
    Columns, LookupSearch,
    ::testing::Values(
        SearchCase{"TextContendoUpper", "NOME", "Contendo", "RadioMaiuscula", "aba", {"112", "12"}},
        SearchCase{"TextContendoIdentical", "NOME", "Contendo", "RadioIdentico", "aba", {"112"}},
        SearchCase{"TextIniciadoLower", "NOME", "Iniciado", "RadioMinuscula", "BA", {"3"}},
        SearchCase{"TextFinalizadoUpper", "NOME", "Finalizado", "RadioMaiuscula", "ju ", {"45"}},
        SearchCase{"TextEmptyContendoListsNonNull", "NOME", "Contendo", "RadioMaiuscula", "", {"112", "12", "3", "45"}},
        SearchCase{"TextGreaterIdentical", "NOME", ">", "RadioIdentico", "C", {"112", "45"}},
        SearchCase{"NumberContendoUpper", "CODIGO", "Contendo", "RadioMaiuscula", "12", {"112", "12"}},
        SearchCase{"NumberIniciadoIdentical", "CODIGO", "Iniciado", "RadioIdentico", "1", {"112", "12"}},
        SearchCase{"NumberFinalizadoLower", "CODIGO", "Finalizado", "RadioMinuscula", "5", {"45"}},
        SearchCase{"NumberEqual", "CODIGO", "=", "RadioIdentico", "12", {"12"}},
        SearchCase{"NumberNotEqual", "CODIGO", "<>", "RadioIdentico", "12", {"112", "3", "45"}},
        SearchCase{"NumberLessOrEqual", "CODIGO", "<=", "RadioIdentico", "12", {"12", "3"}},
        SearchCase{"NumberUpperComparesAsText", "CODIGO", ">=", "RadioMaiuscula", "3", {"3", "45"}},
        SearchCase{"DateEqual", "DATA", "=", "RadioIdentico", "31/12/2020", {"12"}},
        SearchCase{"DateLess", "DATA", "<", "RadioIdentico", "01/01/2021", {"12"}},
        SearchCase{"DateGreater", "DATA", ">", "RadioIdentico", "15/01/2021", {"3"}},
        SearchCase{"DateUpperComparesAsText", "DATA", ">", "RadioMaiuscula", "15/01/2021", {"112", "12"}},
        SearchCase{"DateContendoUpper", "DATA", "Contendo", "RadioMaiuscula", "/01/2021", {"112"}},
        SearchCase{"DateIniciadoIdentical", "DATA", "Iniciado", "RadioIdentico", "01/02/2021 10:30", {"3"}}),
    [](const auto& info) { return info.param.name; });

// The quote in the first text has to pass as part of a bound value. The second search must leave a
// single WHERE, not a condition added to the first.
TEST_F(LookupTest, SearchBindsTheValueAndASecondSearchReplacesTheCondition)
{
    TF_PesquisaGlobal2 lookup;
    std::string text;
    std::string bound;
    Codes found;
    modal->then([&](QDialog& window) {
        search(window, "NOME", "Contendo", "RadioMaiuscula", QStringLiteral("ab'c"));
        search(window, "NOME", "Contendo", "RadioMaiuscula", QStringLiteral("aba"));
        text = lookup.Query.sql().text();
        bound = lookup.Query.paramByName("ValorPesquisa").value().toString();
        found = column(lookup.Query);
    });
    lookup.Open(kSql, 1, 2, 1, pgWordSearch);
    EXPECT_EQ(text, "SELECT * FROM (\nSELECT codigo, nome, data FROM t_lk\n)\n/* Clausula WHERE */\n"
                    "WHERE Upper(\"NOME\") LIKE :ValorPesquisa\n/* Clausula ORDER BY */");
    // Upper-casing and percent signs are applied to the value; the statement holds just the
    // parameter's name.
    EXPECT_EQ(bound, "%ABA%");
    EXPECT_EQ(found.size(), 2u);
}

TEST_F(LookupTest, DefaultOperatorCountsInEachDialogsOwnList)
{
    QString second;
    QString fifth;
    // Queued functions are used up in order: this one serves the opening of lookup2, the next that
    // of lookup5.
    modal->then([&](QDialog& window) { second = child<QComboBox>(window, "ComboBox2").currentText(); });
    modal->then([&](QDialog& window) { fifth = child<QComboBox>(window, "ComboBox2").currentText(); });
    TF_PesquisaGlobal2 lookup2;
    TF_PesquisaGlobal5 lookup5;
    // Both calls pass the same operator position, 1, yet open on different words, because each
    // dialog orders its list in its own way. A position cannot be carried over from one dialog to
    // the other.
    lookup2.Open(kSql, 1, 2, 1, pgWordSearch);
    lookup5.Open(kSql, 1, 2, 1, pgWordSearch, "");
    EXPECT_EQ(second, QStringLiteral("Contendo"));
    EXPECT_EQ(fifth, QStringLiteral("Iniciado"));
}

// Only Banana contains nan. The script clicks nothing after the search, so the dialog itself
// accepts the row; position 2 returns the name, and the query is closed afterwards.
TEST_F(LookupTest, Pesquisa5AcceptsASearchFindingExactlyOneRow)
{
    TF_PesquisaGlobal5 lookup;
    modal->then([&](QDialog& window) { search(window, "NOME", "Contendo", "RadioMaiuscula", QStringLiteral("nan")); });
    const db::Value result = lookup.Open(kSql, 2, 2, 3, pgWordSearch, "");
    EXPECT_EQ(result.toString(), "Banana");
    EXPECT_FALSE(lookup.Query.active());
}

// Two names contain aba, so nothing is accepted for the user: the window stays visible with the
// cursor on the first record, which recNo counts as 0.
TEST_F(LookupTest, Pesquisa5StaysOpenOnTheFirstOfSeveralRows)
{
    TF_PesquisaGlobal5 lookup;
    bool open = false;
    int current = -1;
    modal->then([&](QDialog& window) {
        search(window, "NOME", "Contendo", "RadioMaiuscula", QStringLiteral("aba"));
        open = window.isVisible();
        current = lookup.Query.recNo();
    });
    const db::Value result = lookup.Open(kSql, 1, 2, 3, pgWordSearch, "CODIGO");
    EXPECT_TRUE(open);
    EXPECT_EQ(current, 0);
    EXPECT_TRUE(result.isNull()); // closed unanswered: cancel
    EXPECT_EQ(handled, std::vector<std::string>{}); // the silent abort is not an error
}

// CODIGO > 3 leaves three rows, and Banana, code 3, must stay out after the sort. titleClicked
// counts columns from 0, so 1 is the name. The second click gives the same order, unlike the
// toggling of TF_PesquisaGlobal, and capitals come before small letters.
TEST_F(LookupTest, TitleClickKeepsTheSearchAndAlwaysAscends)
{
    TF_PesquisaGlobal5 lookup;
    Codes first;
    Codes second;
    modal->then([&](QDialog& window) {
        search(window, "CODIGO", ">", "RadioIdentico", QStringLiteral("3"));
        auto& grid = child<ui::DataGrid>(window, "DBGrid1");
        emit grid.titleClicked(1);
        first = column(lookup.Query, "NOME");
        emit grid.titleClicked(1);
        second = column(lookup.Query, "NOME");
    });
    lookup.Open(kSql, 1, 2, 3, pgWordSearch, "CODIGO");
    EXPECT_EQ(first, (Codes{"Abacaxi", "CAJU", "abacate"}));
    EXPECT_EQ(second, first);
}

// ROWID still counts as a position, so 2 preselects CODIGO. It is left out of the field list and
// hidden in the grid, but remains a field of the query.
TEST_F(LookupTest, Pesquisa5HidesARowidField)
{
    TF_PesquisaGlobal5 lookup;
    QStringList fields;
    QString preselected;
    bool hidden = false;
    modal->then([&](QDialog& window) {
        auto& list = child<QComboBox>(window, "ComboBox1");
        for (int i = 0; i < list.count(); ++i)
            fields << list.itemText(i);
        preselected = list.currentText();
        auto& grid = child<ui::DataGrid>(window, "DBGrid1");
        hidden = grid.isColumnHidden(lookup.Query.fieldByName("ROWID").index());
    });
    lookup.Open("SELECT ROWID, codigo, nome FROM t_lk", 2, 2, 3, pgWordSearch, "");
    EXPECT_EQ(fields, (QStringList{"CODIGO", "NOME"}));
    EXPECT_EQ(preselected, QStringLiteral("CODIGO"));
    EXPECT_TRUE(hidden);
}

// Each opening shows its names whole, also when an earlier opening with the
// same columns had shorter ones, and the tool bar's captions whole.
TEST_F(LookupTest, NamesAndButtonsShowWhole)
{
    server.exec("CREATE TABLE t_familia (codigo numeric(3), nome varchar(60));"
                "INSERT INTO t_familia VALUES (1, 'BOVINOS - CORTES DIANTEIRO'), (2, 'BOVINOS - CORTES TRASEIRO');"
                "CREATE TABLE t_motivo (codigo numeric(3), nome varchar(60));"
                "INSERT INTO t_motivo VALUES (1, 'AVARIA OU PROBLEMA DE QUALIDADE NA EMBALAGEM')");
    TF_PesquisaGlobal5 lookup;
    std::vector<int> missing; // pixels the names or a caption lack, per opening
    // Records the largest shortfall found in the window; zero or less means that everything fits.
    auto check = [&](QDialog& window) {
        auto& grid = child<ui::DataGrid>(window, "DBGrid1");
        // sizeHintForColumn is public in QAbstractItemView but protected in QTableView, hence the
        // call through the base class.
        const QAbstractItemView& view = grid; // the width Qt fits a column's contents to
        int lacking = view.sizeHintForColumn(1) - grid.columnWidth(1);
        // Hidden buttons are skipped, as the layout need not have given them their size.
        for (QToolButton* button : window.findChildren<QToolButton*>())
            if (button->isVisible())
                lacking = std::max(lacking, button->sizeHint().width() - button->width());
        missing.push_back(lacking);
    };
    modal->then(check);
    modal->then(check);
    // The same two column titles as in the next call, but shorter names: a width kept from this
    // opening would cut the long one in t_motivo.
    lookup.Open("SELECT codigo \"Código\", nome \"Nome\" FROM t_familia", 1, 2, 3, pgWordSearch, "");
    lookup.Open("SELECT codigo \"Código\", nome \"Nome\" FROM t_motivo", 1, 2, 3, pgWordSearch, "");
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_LE(missing[0], 0);
    EXPECT_LE(missing[1], 0);
}

// The script ends without choosing, which counts as cancel. panel starts as true, so the test also
// fails if the script never ran.
TEST_F(LookupTest, CancelGivesNullAndSingleStyleHidesThePanel)
{
    TF_PesquisaGlobal2 lookup;
    bool panel = true;
    modal->then([&](QDialog& window) { panel = child<QWidget>(window, "Panel1").isVisible(); });
    EXPECT_TRUE(lookup.Open(kSql, 1, 2, 1, pgSingle).isNull());
    EXPECT_FALSE(panel);
}

// Return means two things: in the edit it starts the search, in the grid it accepts the current
// row. Small letters find CAJU with the letter case the dialog opens with, and its code, 45, is
// returned.
TEST_F(LookupTest, EnterSearchesInThePanelAndAcceptsInTheGrid)
{
    TF_PesquisaGlobal2 lookup;
    modal->then([&](QDialog& window) {
        child<QComboBox>(window, "ComboBox1").setCurrentText(QStringLiteral("NOME"));
        auto& edit = child<QLineEdit>(window, "Word_Search");
        edit.setText(QStringLiteral("caju"));
        QTest::keyClick(&edit, Qt::Key_Return);
        QTest::keyClick(&child<ui::DataGrid>(window, "DBGrid1"), Qt::Key_Return);
    });
    EXPECT_EQ(lookup.Open(kSql, 1, 2, 1, pgWordSearch).toString(), "45");
}

// The statement is opened before the window, so the exception comes out of Open to the caller and
// the script records no window.
TEST_F(LookupTest, InvalidStatementFailsBeforeShowing)
{
    TF_PesquisaGlobal2 lookup;
    EXPECT_THROW(lookup.Open("SELECT nada FROM t_lk", 1, 1, 1, pgWordSearch), std::exception);
    EXPECT_EQ(modal->shown(), QStringList{});
}

// The caller-prepared lookup with its word search.
TEST_F(LookupTest, PesquisaGlobalWordSearchTitleTogglesAndResults)
{
    TF_PesquisaGlobal lookup;
    // Here the caller sets the statement, with its :wordsearch parameter, as well as the result
    // field and the word search, all before Open.
    lookup.Query.sql().setText("SELECT codigo, nome FROM t_lk\r\nWHERE Upper(nome) like :wordsearch\r\n");
    lookup.ResultField = 2;
    lookup.WordSearch = true;
    std::vector<Codes> orders;
    modal->then([&](QDialog& window) {
        child<QRadioButton>(window, "RadioButton2").setChecked(true);
        // The blanks around the word must be trimmed, or neither name would match.
        child<QLineEdit>(window, "Word_Search").setText(QStringLiteral(" aba "));
        child<QToolButton>(window, "B_Pesquisa").click();
        auto& grid = child<ui::DataGrid>(window, "DBGrid1");
        // Each click on the same title turns the order round: ascending, descending, ascending.
        for (int click = 0; click < 3; ++click) {
            emit grid.titleClicked(0);
            orders.push_back(column(lookup.Query));
        }
        // column has just read the rows, so the cursor is put back on the first one, code 12,
        // before OK takes its result from the current row.
        lookup.Query.first();
        child<QToolButton>(window, "B_OK").click();
    });
    EXPECT_EQ(lookup.Open().toString(), "Abacaxi");
    EXPECT_EQ(orders, (std::vector<Codes>{{"12", "112"}, {"112", "12"}, {"12", "112"}}));
    // Other fields of the accepted row stay available by position, counted from 1, after the
    // window has closed.
    EXPECT_EQ(lookup.GetResults(1).toString(), "12");
    EXPECT_EQ(lookup.GetResults(2).toString(), "Abacaxi");
    EXPECT_EQ(handled, std::vector<std::string>{});

    // A cancelled opening leaves the previous results.
    EXPECT_TRUE(lookup.Open().isNull());
    EXPECT_EQ(lookup.GetResults(1).toString(), "12");
}

// The statement has no WHERE clause, only an alias with those letters inside it. When the sort
// fails, the user gets one message, the text returns to what it was and the query is open again;
// nothing reaches the error handler.
TEST_F(LookupTest, OrdenaPelaColunaRestoresTheTextWhenTheSortFails)
{
    TF_PesquisaGlobal lookup;
    const std::string sql = "SELECT codigo, nome AS somewhere FROM t_lk";
    lookup.Query.sql().setText(sql);
    std::string after;
    bool active = false;
    modal->then([&](QDialog& window) {
        emit child<ui::DataGrid>(window, "DBGrid1").titleClicked(0);
        // Read in the script, so it shows the state straight after the failed click and not what
        // closing the window leaves.
        after = lookup.Query.sql().text();
        active = lookup.Query.active();
    });
    lookup.Open();
    EXPECT_EQ(dialogs->shownTexts(), QStringList{QStringLiteral("Erro no filtro!")});
    EXPECT_EQ(after, sql);
    EXPECT_TRUE(active);
    EXPECT_EQ(handled, std::vector<std::string>{});
}

} // namespace
