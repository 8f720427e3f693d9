/*
 * A list window derived from TF_EntryGrid2 is tested over a query that belongs to the fixture and
 * reads a PostgreSQL table. Most tests go through show(), which queues a script, opens the list
 * modally and returns when the window is done. Inside it the scripts click, sort, filter, print or
 * refresh a row, and the fixture then inspects the SQL, the fetched names and the pending changes.
 * A filter or preview window opened from such a script needs its own step queued first. Errors
 * caught by the window code end up in `handled`.
 */
#include "framework/C_EntryGrid2.h"
#include "framework/FiltroGlobal.h"
#include "framework/Listing.h"
#include "framework/ListingPreview.h"
#include "platform/report/PreviewWidget.h"
#include "platform/db/Database.h"
#include "platform/db/UpdateSql.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "platform/ui/ModalRunner.h"
#include "tests/support/TestDatabase.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orbelan;
using namespace orbelan::framework;
using Names = std::vector<std::string>;

namespace {

// A list over the test's query with a grid.
class List : public TF_EntryGrid2 {
public:
    // The list holds just a pointer and a data source to the caller's query, so it has to be
    // destroyed before that query.
    explicit List(db::Query& query) : source(query)
    {
        MainTable = &query;
        Grid = new ui::DataGrid(this);
        Grid->setObjectName(QStringLiteral("DBGrid1"));
        Grid->setDataSource(&source);
        body()->addWidget(Grid);
    }
    ui::DataSource source;
    int alters = 0;

protected:
    // Counts the call instead of opening an editor. The button and the menu item both arrive here,
    // so one counter covers them.
    void B_AlteraClick() override { ++alters; }
};

class EntryGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.exec("CREATE TABLE t_li (codigo numeric(5) PRIMARY KEY, nome varchar(40));"
                    "INSERT INTO t_li VALUES (1, 'Bacon'), (2, 'Costela'), (3, 'Alcatra'), (4, 'Lombo');");
        connection = server.connect();
        database.attach(connection);
        // Two tests compare this text afterwards, because AtualizaValueFields must leave the
        // statement as it was.
        update.modifySql().setText("UPDATE t_li SET nome = :NOME WHERE codigo = :OLD_CODIGO");
        query.setCachedUpdates(true);
        query.setUpdateObject(&update);
        // The statement has a parameter and a WHERE of its own and no ORDER BY. With minimo 2 it
        // leaves out Bacon and keeps Costela, Alcatra and Lombo, so any order seen later comes
        // from a sort or filter.
        query.sql().setText("SELECT codigo, nome FROM t_li WHERE codigo >= :minimo");
        query.paramByName("minimo").setInteger(2);
        previous_ = ui::setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
    }
    void TearDown() override
    {
        ui::setErrorHandler(previous_);
        // The list refers to the query and the query to the database, so they are taken down in
        // that order, and the raw connection last.
        list.reset();
        query.close();
        database.close();
        PQfinish(connection);
    }

    // The session user's row of rights; null values are allowed here.
    void setRights(const char* noInsert, const char* noUpdate, const char* noDelete)
    {
        server.exec(std::string("ALTER TABLE zorpa.direito_usuario ALTER no_insert DROP NOT NULL;"
                                "INSERT INTO zorpa.direito_usuario VALUES (upper(session_user), ")
                    + noInsert + ", " + noUpdate + ", " + noDelete + ")");
    }
    Names column(const char* field = "NOME")
    {
        Names names;
        // fetchedCount covers just the rows read so far, so the rest is fetched before the loop.
        // The rows are then read by number, without stepping the query through them.
        query.fetchAll();
        const int index = query.fieldByName(field).index();
        for (int row = 0; row < query.fetchedCount(); ++row)
            names.push_back(query.valueAt(row, index).toString());
        return names;
    }
    // Shows the list; `script` runs while it is shown.
    void show(std::function<void()> script)
    {
        modal->then([script](QDialog&) { script(); });
        ui::showModal(*list);
    }

    orbelan::testing::TestDatabase server;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
    db::UpdateSql update;
    // Declared after the database it uses and before the list that uses it; construction and
    // destruction both depend on this order.
    db::Query query{database};
    std::unique_ptr<List> list = std::make_unique<List>(query);
    ui::DialogScript dialogs;
    ui::ModalScript modal;
    std::vector<std::string> handled;

private:
    ui::ErrorHandler previous_;
};

// The three SQL values are denials: 1 takes a right away, while 0, 2 and NULL leave it. The last
// three members are the resulting button states and the caption of B_Altera.
struct RightsCase {
    const char* name;
    const char* noInsert; // SQL values
    const char* noUpdate;
    const char* noDelete;
    bool novo;
    const char* altera;
    bool exclui;
};

// EntryGridTest is already a Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class ListRights : public EntryGridTest, public ::testing::WithParamInterface<RightsCase> {};

TEST_P(ListRights, ButtonsFollowTheServersRights)
{
    const RightsCase& c = GetParam();
    setRights(c.noInsert, c.noUpdate, c.noDelete);
    show([&] {
        EXPECT_EQ(list->B_Novo->isEnabled(), c.novo);
        EXPECT_EQ(list->Novo1->isEnabled(), c.novo);
        EXPECT_EQ(list->B_Altera->text(), QString::fromUtf8(c.altera));
        // A denied update does not disable the button. It stays usable and just changes its
        // caption to "&Visualiza".
        EXPECT_TRUE(list->B_Altera->isEnabled());
        EXPECT_TRUE(list->Altera1->isEnabled());
        EXPECT_EQ(list->B_Exclui->isEnabled(), c.exclui);
        EXPECT_EQ(list->Exclui1->isEnabled(), c.exclui);
        EXPECT_TRUE(query.active());
    });
    EXPECT_EQ(handled, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rights, ListRights,
                         ::testing::Values(RightsCase{"AllGranted", "0", "0", "0", true, "&Altera", true},
                                           RightsCase{"AllDenied", "1", "1", "1", false, "&Visualiza", false},
                                           RightsCase{"NullAndTwoGrant", "NULL", "2", "2", true, "&Altera", true}),
                         [](const auto& info) { return info.param.name; });

// Altera, by its button or its menu item, opens nothing on an empty list.
TEST_F(EntryGridTest, AlteraNeedsARow)
{
    // No code reaches 99, so that list is empty and nothing is opened. With 2 there are three
    // rows, and the button and the menu item count one call each.
    for (const int minimo : {99, 2}) {
        // The query is closed so that showing the list opens it again with the new parameter
        // value.
        query.close();
        query.paramByName("minimo").setInteger(minimo);
        list->alters = 0;
        show([&] {
            list->B_Altera->click();
            list->Altera1->trigger();
        });
        EXPECT_EQ(list->alters, minimo == 99 ? 0 : 2) << "minimo " << minimo;
        // Also checked for the empty list, where the refused click must not leave the query
        // inserting or editing.
        EXPECT_EQ(query.state(), db::DatasetState::Browse);
    }
}

TEST_F(EntryGridTest, FailingRightsQueryLeavesTheListClosed)
{
    // One of the rights lookups now fails on the server. The error is reported once and the query
    // stays closed, so no rows appear under rights that could not be read.
    server.exec("DROP FUNCTION zorpa.pkg_zorpa__get_no_delete()");
    show([] {});
    EXPECT_EQ(handled.size(), 1u);
    EXPECT_FALSE(query.active());
}

TEST_F(EntryGridTest, TitleClicksToggleAndSetTheFiltersOrder)
{
    std::vector<Names> orders;
    show([&] {
        // Three clicks on the same column give ascending, descending and ascending again.
        for (int click = 0; click < 3; ++click) {
            list->OnCliqueTitulo(*list->Grid, 1);
            orders.push_back(column());
        }
    });
    EXPECT_EQ(orders, (std::vector<Names>{{"Alcatra", "Costela", "Lombo"},
                                          {"Lombo", "Costela", "Alcatra"},
                                          {"Alcatra", "Costela", "Lombo"}}));
    EXPECT_EQ(list->ULTIMO_ORDER_BY_Filtro, "\"NOME\"");
    // The statement is wrapped in one outer SELECT, and three clicks do not nest it further. The
    // parameter stays inside the inner statement.
    EXPECT_EQ(query.sql()[0], "SELECT * FROM (SELECT codigo, nome FROM t_li WHERE codigo >= :minimo) X");
}

// The listing of the list's grid: the logo of the installed source (the
// frame installs the company's) at the top of the page, the title ending at
// the landscape margin.
TEST_F(EntryGridTest, ListingCarriesTheInstalledLogo)
{
    // The logo source is shared by the process, so the previous one is kept and put back after the
    // printing.
    const LogoSource previous = setListingLogoSource([] {
        QImage picture(40, 16, QImage::Format_RGB32);
        picture.fill(Qt::darkRed);
        return picture;
    });
    list->setWindowTitle("Cortes");
    list->B_Print->setEnabled(true); // as the subclasses do

    report::Document listed;
    show([&] {
        list->Grid->setColumnWidth(1, 800); // wider than a portrait page
        // Queued from within the running script, this step is for the preview that the next click
        // opens. The document is copied out because the viewer goes away with its window.
        modal->then([&](QDialog& window) { listed = static_cast<ListingPreview&>(window).viewer->document(); });
        list->B_Print->click();
    });
    // Put back before the assertions, since a fatal one would leave the test and keep this logo
    // for those that follow.
    setListingLogoSource(previous);
    EXPECT_TRUE(handled.empty()) << handled.front();
    ASSERT_EQ(listed.pageCount(), 1);
    EXPECT_EQ(listed.setup.orientation, report::Orientation::Landscape);
    const report::Page& page = listed.pages[0];
    // Fatal, because the pointer is used on the next line.
    ASSERT_NE(page.find("QRImage1"), nullptr) << "the logo is printed";
    EXPECT_EQ(page.find("QRImage1")->image.pixelColor(0, 0), QColor(Qt::darkRed));
    EXPECT_EQ(page.find("QRLabel1")->text, "Listagem Cortes");
    EXPECT_NEAR(page.find("QRLabel1")->rect.right(), 287, 1e-9);
}

TEST_F(EntryGridTest, OrdenaColunaAlwaysAscends)
{
    // The list is not shown in this test, so the query is opened by hand.
    query.open();
    OrdenaColuna(*list->Grid, 1);
    // A second call on the same column keeps the order ascending, whereas a second OnCliqueTitulo
    // would turn it round.
    OrdenaColuna(*list->Grid, 1);
    EXPECT_EQ(column(), (Names{"Alcatra", "Costela", "Lombo"}));
}

TEST_F(EntryGridTest, AtualizaValueFieldsRefreshesTheRowWithoutPendingChanges)
{
    show([&] {
        query.first(); // codigo 2
        // The row changes in the table behind the query's back, so the fetched copy still says
        // Costela until it is refreshed.
        server.exec("UPDATE t_li SET nome = 'Costelinha' WHERE codigo = 2");
        list->AtualizaValueFields("CODIGO");
    });
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Costelinha");
    // The query caches updates, so a refreshed value recorded as an edit would later be written
    // back to the table.
    EXPECT_FALSE(query.updatesPending());
    EXPECT_EQ(update.modifySql().text(), "UPDATE t_li SET nome = :NOME WHERE codigo = :OLD_CODIGO");
}

TEST_F(EntryGridTest, AtualizaValueFieldsOfAVanishedKeyChangesNothing)
{
    show([&] {
        query.first();
        // The refresh now finds no row for the current key. The old values stay, and the query
        // must not be left in an editing state.
        server.exec("DELETE FROM t_li WHERE codigo = 2");
        list->AtualizaValueFields("CODIGO");
    });
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Costela");
    EXPECT_EQ(query.state(), db::DatasetState::Browse);
    EXPECT_FALSE(query.updatesPending());
    EXPECT_EQ(update.modifySql().text(), "UPDATE t_li SET nome = :NOME WHERE codigo = :OLD_CODIGO");
}

TEST_F(EntryGridTest, FilterReloadsOnlyANewStatementAndKeepsItsValues)
{
    auto criterion = [this](const char* text, bool ok) {
        // Queued before the click that opens the dialog. `text` and `ok` are captured by value
        // because this lambda has returned by the time the step runs.
        modal->then([text, ok](QDialog& dialog) {
            auto& filter = static_cast<TF_FiltroGlobal&>(dialog);
            filter.MemoWhere->setPlainText(QString::fromUtf8(text));
            (ok ? filter.B_OK : filter.B_Cancela)->click();
        });
    };
    std::vector<Names> shown;
    std::string afterCancel;
    show([&] {
        // The sort comes first, so the statements that follow carry an order, and Cancel can be
        // checked against a statement already rewritten.
        list->OnCliqueTitulo(*list->Grid, 1);
        const std::string sorted = query.sql().text();
        criterion("nome <> 'Bacon'", false);
        list->B_Filtro->click();
        // On a mismatch the SQL itself is stored, so that the failure message shows what Cancel
        // changed.
        afterCancel = query.sql().text() == sorted ? "untouched" : query.sql().text();
        // A statement that differs only in letter case is the same filter:
        // nothing is stored or reloaded.
        criterion("nome <> 'LOMBO'", true);
        list->B_Filtro->click();
        shown.push_back(column());
        // Run against the table, this condition would drop Lombo, which 'LOMBO' does not match.
        // The second list still contains it, which shows that nothing was reloaded.
        criterion("nome <> 'Lombo'", true);
        list->B_Filtro->click();
        shown.push_back(column());
        // Together with minimo 2 this leaves just code 2, Costela. The extra condition is stored
        // apart from the dialog's criterion, which is why GetCriterioFiltro still returns the
        // earlier one.
        list->AplicaFiltro("codigo < 3");
        shown.push_back(column());
    });
    EXPECT_EQ(afterCancel, "untouched");
    EXPECT_EQ(handled, std::vector<std::string>{});
    // The title click made the order of the filter: by name.
    EXPECT_EQ(shown, (std::vector<Names>{{"Alcatra", "Costela", "Lombo"}, {"Alcatra", "Costela", "Lombo"}, {"Costela"}}));
    EXPECT_EQ(list->GetCriterioFiltro(), "nome <> 'LOMBO'");
    EXPECT_EQ(list->ULTIMA_CONDICAO_EXTRA, "codigo < 3");
    // The value given in SetUp must survive each rewriting of the SQL, or the query would run
    // without its limit.
    EXPECT_EQ(query.paramByName("minimo").value().toString(), "2");
}

} // namespace
