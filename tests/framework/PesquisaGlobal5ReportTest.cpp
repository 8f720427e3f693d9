/*
 * Runs a search dialog against a three-row table in a test database and checks what Open returns:
 * the accepted values as a list of strings, or no value after a cancel. A test fills
 * parametrosPesquisa, queues a step that runs while the dialog is open, and then calls Open. Steps
 * that look at rows call settle first, because the first search waits for the event loop. Open
 * resets the parameters, so they are filled again before the next opening.
 */
#include "framework/PesquisaGlobal5Report.h"

#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/support/TestDatabase.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orbelan;
using namespace orbelan::framework;
using orbelan::ui::DialogScript;
using orbelan::ui::ModalScript;

namespace {

class PesquisaGlobal5ReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ana and Caio are active and Bia is not. The column inativo_x has "ativo" inside its
        // name, which the last test uses.
        server.exec("CREATE TABLE t_sel (codigo int, nome varchar(20), ativo int, inativo_x int);"
                    "INSERT INTO t_sel VALUES (1, 'Ana', 1, 0), (2, 'Bia', 0, 1), (3, 'Caio', 1, 0);");
        connection = server.connect();
        database.attach(connection);
        // Collects errors that reach the UI handler. The lambda captures the fixture, so TearDown
        // must put the previous handler back before the fixture goes away.
        previousHandler = ui::setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
    }
    void TearDown() override
    {
        ui::setErrorHandler(previousHandler);
        // The fixture owns the connection. The Database is closed first, so that it does not hold
        // a connection PQfinish has freed.
        database.close();
        PQfinish(connection);
    }

    // Lets the window's first search run, as it does once the window shows.
    static void settle() { QCoreApplication::processEvents(); }

    // Clicks a cell by model row and column. visualRect is in viewport coordinates, so the
    // viewport gets the click; the grid must exist under this object name, as the found pointer is
    // dereferenced.
    static void click(TF_PesquisaGlobal5Report& dialog, int row, int column)
    {
        QAbstractItemView& grid = *dialog.findChild<ui::DataGrid*>("cxGrid1DBTableView1");
        const QRect cell = grid.visualRect(grid.model()->index(row, column));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    }

    orbelan::testing::TestDatabase server;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
    std::vector<std::string> handled;
    ui::ErrorHandler previousHandler;
    // Declared last, so it is built after the database object and destroyed before it.
    TF_PesquisaGlobal5Report dialog;
};

TEST_F(PesquisaGlobal5ReportTest, TickedRowsGiveTheirResultFieldInDatasetOrder)
{
    ModalScript windows;
    dialog.parametrosPesquisa.Sql = "SELECT 0 sel, codigo, nome FROM t_sel ORDER BY codigo";
    dialog.parametrosPesquisa.utilizaMultiplasSelecao = true;
    // Fields count from zero: sel is 0, codigo 1 and nome 2, so the result holds names.
    dialog.parametrosPesquisa.ResultField = 2;
    windows->then([&](QDialog&) {
        settle();
        EXPECT_TRUE(dialog.pnlMultiplasSelecao->isVisible());
        EXPECT_FALSE(dialog.pnlAtivo->isVisible());
        EXPECT_EQ(dialog.selColumn(), 0);
        // Three rows are ticked, the click unticks Bia, the first inversion leaves Bia alone and
        // the second brings back Ana and Caio.
        dialog.b_SelecionarTodos->click();
        click(dialog, 1, 0); // untick Bia
        dialog.b_InverterSelecao->click();
        dialog.b_InverterSelecao->click();
        dialog.findChild<QToolButton*>("B_OK")->click();
    });
    const auto list = dialog.Open();
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(*list, (QStringList{"Ana", "Caio"}));
    // The streamed text is evaluated just on failure, so front() is not reached while the list is
    // empty.
    EXPECT_TRUE(handled.empty()) << handled.front();
    EXPECT_EQ(dialog.parametrosPesquisa.Sql, "") << "parameters reset";
}

// With one row found the dialog accepts by itself, without a click on OK. No ResultField is set,
// so the list holds the fields of the row in column order, including the 0 of the sel column in
// the first case.
TEST_F(PesquisaGlobal5ReportTest, ASingleRowIsAcceptedAtOnceWithEveryField)
{
    const struct {
        const char* name;
        bool multiSelect;
        const char* sql;
        bool onlyInactive;
        QStringList expected;
    } cases[] = {
        {"MultiSelectOneRow", true, "SELECT 0 sel, codigo, nome FROM t_sel WHERE codigo = 2", false, {"0", "2", "Bia"}},
        {"OnlyInactive", false, "SELECT codigo, nome, ativo FROM t_sel", true, {"2", "Bia", "0"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModalScript windows;
        dialog.parametrosPesquisa.Sql = c.sql;
        dialog.parametrosPesquisa.utilizaMultiplasSelecao = c.multiSelect;
        windows->then([&](QDialog& window) {
            settle();
            if (c.onlyInactive) {
                EXPECT_TRUE(window.isVisible()) << "two active rows";
                // The order matters: ticking the inactive box first shows three rows, and
                // unticking the active one then leaves just Bia, which is accepted. The other way
                // round both boxes would be empty for a moment, which brings up a message.
                dialog.chkInativos->click();
                dialog.chkAtivos->click();
            }
            EXPECT_FALSE(window.isVisible()) << "accepted by the search";
        });
        const auto list = dialog.Open();
        ASSERT_TRUE(list.has_value());
        EXPECT_EQ(*list, c.expected);
    }
    EXPECT_TRUE(handled.empty()) << handled.front();
}

TEST_F(PesquisaGlobal5ReportTest, StatusBoxesFilterAndColourTheRows)
{
    DialogScript dialogs;
    ModalScript windows;
    dialog.parametrosPesquisa.Sql = "SELECT codigo, nome, ativo FROM t_sel ORDER BY codigo";
    windows->then([&](QDialog&) {
        settle();
        EXPECT_TRUE(dialog.pnlAtivo->isVisible()) << "ATIVO in the statement";
        EXPECT_EQ(dialog.Query.recordCount(), 2) << "active rows only";
        dialog.chkInativos->click(); // both: every row
        EXPECT_EQ(dialog.Query.recordCount(), 3);
        // Row 0 is the selected row, whose colours win over those for its status.
        EXPECT_EQ(dialog.rowColors(0).background, TF_PesquisaGlobal5Report::selectedRowColor());
        EXPECT_EQ(dialog.rowColors(0).text, QColor(Qt::white));
        EXPECT_EQ(dialog.rowColors(1).text, QColor(Qt::red)) << "inactive";
        EXPECT_EQ(dialog.rowColors(2).text, QColor(Qt::black));

        dialog.chkInativos->click();
        // With both boxes empty the dialog shows the message and does not search, so the two
        // active rows of the previous search remain.
        dialog.chkAtivos->click(); // neither
        EXPECT_EQ(dialogs->shownTexts(), QStringList{"Informe uma das situações, \"Ativo\" ou \"Inativo\" !"});
        EXPECT_EQ(dialog.Query.recordCount(), 2) << "rows as they were";
    });
    EXPECT_FALSE(dialog.Open().has_value()) << "cancelled";
    EXPECT_TRUE(handled.empty()) << handled.front();
}

TEST_F(PesquisaGlobal5ReportTest, CancelResetsAndTheNextOpenFailsQuietly)
{
    ModalScript windows;
    dialog.parametrosPesquisa.Sql = "SELECT codigo, nome FROM t_sel";
    // No settle in this step, so the window closes with its first search still pending. The settle
    // after Open lets leftover events run, and they must not report an error.
    windows->then([&](QDialog&) {}); // closed before its first search
    EXPECT_FALSE(dialog.Open().has_value());
    settle();
    EXPECT_FALSE(dialog.Open().has_value()) << "no statement any more";
    EXPECT_EQ(windows->shown().size(), 1) << "the second opening shows nothing";
    EXPECT_TRUE(handled.empty());
}

// The status filter is switched on by the text "ativo" anywhere in the statement, and inativo_x
// contains it. The search then filters on a column the statement does not return; the error goes
// to the handler, and Open itself does not throw.
TEST_F(PesquisaGlobal5ReportTest, AtivoInsideAnotherNameSwitchesTheStatusFilterOn)
{
    ModalScript windows;
    dialog.parametrosPesquisa.Sql = "SELECT codigo, inativo_x FROM t_sel";
    windows->then([&](QDialog&) {
        settle();
        EXPECT_TRUE(dialog.pnlAtivo->isVisible());
    });
    EXPECT_FALSE(dialog.Open().has_value());
    // Fatal on failure, because the next line reads the first element.
    ASSERT_EQ(handled.size(), 1u) << "the search fails on the missing ATIVO column";
    EXPECT_NE(handled[0].find("ativo"), std::string::npos) << handled[0];
}

} // namespace
