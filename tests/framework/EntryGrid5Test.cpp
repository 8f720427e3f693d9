/*
 * A list window derived from TF_EntryGrid5 is driven over a three-row PostgreSQL table. The tests
 * follow its buttons through rights and row count, its filter through several openings, its
 * captions through three languages, and its SQL through title sorts. Filter dialogs are modal, so
 * filter() queues the work on the dialog before it clicks the button that opens it. Results are
 * read back either as the order of codes in MainTable or as the last lines of its SQL.
 */
#include "framework/C_EntryGrid5.h"
#include "framework/FiltroGlobal2.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/Language.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QHeaderView>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orbelan;
using namespace orbelan::framework;

namespace {

// A list over the test's table with a data grid.
class Lista : public TF_EntryGrid5 {
public:
    Lista()
    {
        setWindowTitle("Fichas");
        // The statement is given as separate lines because the markers and the order clause are
        // dealt with line by line. A title sort replaces the last line and leaves the two markers
        // before it in place.
        MainTable.sql().assign({"SELECT codigo, nome FROM t_lista", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                "ORDER BY codigo"});
        UPD_MainTable.insertSql().setText("INSERT INTO t_lista (codigo, nome) VALUES (:CODIGO, :NOME)");
        auto* grid = new ui::DataGrid(this);
        // The sort test finds the grid by this name.
        grid->setObjectName("DBGrid1");
        grid->setDataSource(&DS_MainTable);
        body()->addWidget(grid);
        Grid = grid;
    }
};

class EntryGrid5Test : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.exec("CREATE TABLE t_lista (codigo numeric(5) PRIMARY KEY, nome varchar(40));"
                    "INSERT INTO t_lista VALUES (1, 'Presunto'), (2, 'Bacon'), (3, 'Lombo');");
        connection = server.connect();
        database.attach(connection);
        // The lambda holds the fixture's address, so it may stay installed no longer than the
        // fixture lives.
        previous_ = ui::setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
    }
    void TearDown() override
    {
        ui::setErrorHandler(previous_);
        ui::languageDispatcher().setActiveLanguage(ui::Language::Portuguese);
        // The list owns the query on this database, so it is destroyed before the database closes
        // and the connection is finished.
        list.reset();
        database.close();
        PQfinish(connection);
    }

    // Replaces the whole table of rights by one row for the session user, stored in upper case.
    // The columns not named take their defaults.
    void denyDelete() const
    {
        server.exec("DELETE FROM zorpa.direito_usuario;"
                    "INSERT INTO zorpa.direito_usuario (usuario, no_delete) VALUES (upper(session_user), 1)");
    }
    // Walks the query from first to last, so the result shows both which rows are left and their
    // order. Afterwards the query stands at its end, not on the row it was on before.
    std::vector<int> codes()
    {
        std::vector<int> found;
        for (list->MainTable.first(); !list->MainTable.eof(); list->MainTable.next())
            found.push_back(static_cast<int>(list->MainTable.fieldByName("CODIGO").asInteger()));
        return found;
    }
    // Opens the filter, lets `script` work on the dialog, and presses OK.
    void filter(const std::function<void(TF_FiltroGlobal2&)>& script)
    {
        // The script object must exist until the click has returned, because the dialog opens and
        // closes within that click.
        ui::ModalScript windows;
        windows->then([&](QDialog& shown) {
            // The cast is unchecked: it relies on B_Filtro opening a TF_FiltroGlobal2 and nothing
            // else.
            auto& dialog = static_cast<TF_FiltroGlobal2&>(shown);
            script(dialog);
            dialog.B_OK->click();
        });
        list->B_Filtro->click();
    }
    // Static, so that the scripts can call it without capturing the fixture. The row counts as a
    // criterion once it is posted, which has to happen before OK.
    static void addRow(TF_FiltroGlobal2& dialog, const char* campo, const char* operador, const char* valor)
    {
        dialog.Q_Criterio.append();
        dialog.Q_Criterio.fieldByName("CAMPO").setString(campo);
        dialog.Q_Criterio.fieldByName("OPERADOR").setString(operador);
        dialog.Q_Criterio.fieldByName("VALOR1").setString(valor);
        dialog.Q_Criterio.post();
    }

    orbelan::testing::TestDatabase server;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
    // The list is built with the fixture, before SetUp creates the table and attaches the
    // connection. Its constructor may therefore set up the SQL but not open the query.
    std::unique_ptr<Lista> list = std::make_unique<Lista>();
    std::vector<std::string> handled;

private:
    ui::ErrorHandler previous_;
};

TEST_F(EntryGrid5Test, ButtonsFollowTheRightsAndTheRows)
{
    // Two reasons disable the delete button here, the missing right and the empty table. The post
    // below removes the second, which shows that the right alone keeps it disabled.
    denyDelete();
    server.exec("DELETE FROM t_lista");
    list->show();
    EXPECT_TRUE(list->B_Novo->isEnabled());
    EXPECT_FALSE(list->B_Altera->isEnabled());
    EXPECT_FALSE(list->B_Exclui->isEnabled());
    EXPECT_FALSE(list->B_Print->isEnabled());
    EXPECT_FALSE(list->Imprime1->isEnabled());

    // The row is appended through the query and not through the window, so the buttons have to
    // follow the data itself.
    list->MainTable.append();
    list->MainTable.fieldByName("CODIGO").setInteger(9);
    list->MainTable.fieldByName("NOME").setString("Costela");
    list->MainTable.post();
    EXPECT_TRUE(list->B_Altera->isEnabled()) << "after the first post";
    EXPECT_TRUE(list->B_Print->isEnabled());
    EXPECT_FALSE(list->B_Exclui->isEnabled()) << "no delete right, with rows";
    EXPECT_FALSE(list->Exclui1->isEnabled());
    EXPECT_TRUE(handled.empty()) << handled.front();
}

TEST_F(EntryGrid5Test, FilterCriteriaLiveAsLongAsTheWindow)
{
    list->show();
    // Presunto, Bacon and Lombo each contain an o, so the first criterion keeps all three rows.
    // With the second one, a code above 1, rows 2 and 3 remain.
    filter([](TF_FiltroGlobal2& dialog) { addRow(dialog, "NOME", "CONTENDO", "o"); });
    EXPECT_EQ(codes(), (std::vector<int>{1, 2, 3}));
    filter([](TF_FiltroGlobal2& dialog) {
        const std::vector<CriterionRow> kept = dialog.criteria();
        // Fatal, because the next line reads the first element. An ASSERT leaves just this lambda,
        // so the dialog is still closed with OK.
        ASSERT_EQ(kept.size(), 1u) << "the previous criteria come back";
        EXPECT_EQ(kept[0].valor1, "o");
        addRow(dialog, "CODIGO", "MAIOR", "1");
    });
    EXPECT_EQ(codes(), (std::vector<int>{2, 3}));
    EXPECT_EQ(list->MainTable.sql().lines().back(), "ORDER BY codigo") << "the order tail is kept";

    // The same window object is closed and shown again, so criteria kept in it would come back if
    // closing did not drop them. OK with no criteria then brings back the full list.
    list->close();
    list->show();
    filter([](TF_FiltroGlobal2& dialog) { EXPECT_TRUE(dialog.criteria().empty()) << "forgotten on close"; });
    EXPECT_EQ(codes(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(handled.empty()) << handled.front();
}

TEST_F(EntryGrid5Test, TextsFollowTheLanguage)
{
    const struct {
        ui::Language language;
        const char* title;
        const char* altera;
    } cases[] = {{ui::Language::Portuguese, "Listagem Fichas", "&Altera"},
                 {ui::Language::Spanish, "ListadoFichas", "&Edita"},
                 {ui::Language::English, "ReportFichas", "&Edit"}};
    // The list already exists when the language changes, so these texts must be renewed in place
    // and not just set on creation. The listing title is put together from the language's prefix
    // and the window title.
    for (const auto& c : cases) {
        ui::languageDispatcher().setActiveLanguage(c.language);
        EXPECT_EQ(list->listingTitle(), c.title);
        EXPECT_EQ(list->B_Altera->text(), c.altera);
        EXPECT_EQ(list->Altera1->text(), c.altera);
    }
    list->show();
    ui::ModalScript windows;
    // Printing happens in English, the last language of the loop. No step is queued; the script
    // object just counts the windows shown.
    list->B_Print->click();
    EXPECT_EQ(windows->shown().size(), 1) << "the listing's preview";
    EXPECT_TRUE(handled.empty()) << handled.front();
}

TEST_F(EntryGrid5Test, TitleSortsKeepOneWhereMarker)
{
    list->show();
    auto& grid = *list->findChild<ui::DataGrid*>("DBGrid1");
    // Copies the last n lines of the current SQL, so n must not exceed the number of lines.
    const auto tail = [&](int n) {
        const auto& lines = list->MainTable.sql().lines();
        return std::vector<std::string>(lines.end() - n, lines.end());
    };
    // Column 1 is the name, so the order is Bacon, Lombo, Presunto: codes 2, 3, 1.
    list->CliqueTitulo(grid, 1);
    EXPECT_EQ(tail(3), (std::vector<std::string>{"/* Clausula WHERE */", "/* Clausula ORDER BY */", R"(ORDER BY "NOME")"}));
    EXPECT_EQ(codes(), (std::vector<int>{2, 3, 1}));

    QHeaderView& header = *grid.horizontalHeader();
    header.setSortIndicatorShown(true);
    header.setSortIndicator(1, Qt::AscendingOrder);
    // In both calls of this kind the SQL sorts by the column that carries the header's indicator,
    // not by the number passed, and in the direction opposite to the indicator: ascending on the
    // name gives DESC, descending on the code gives ASC.
    list->CliqueTituloCxGrid(grid, 0);
    EXPECT_EQ(tail(3), (std::vector<std::string>{"/* Clausula WHERE */", "/* Clausula ORDER BY */", R"(ORDER BY "NOME" DESC)"}));
    EXPECT_EQ(codes(), (std::vector<int>{1, 3, 2}));
    header.setSortIndicator(0, Qt::DescendingOrder);
    list->CliqueTituloCxGrid(grid, 1);
    EXPECT_EQ(tail(1), std::vector<std::string>{R"(ORDER BY "CODIGO" ASC)"});
    // After three sorts the marker still occurs once, so a sort rewrites the tail and does not
    // append another copy.
    EXPECT_EQ(std::count(list->MainTable.sql().begin(), list->MainTable.sql().end(), "/* Clausula WHERE */"), 1);
    EXPECT_TRUE(handled.empty()) << handled.front();
}

} // namespace
