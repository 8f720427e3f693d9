/*
 * Exercises the Qt data widgets against a real PostgreSQL table, checking both directions of
 * traffic between a query and what the user sees. Rows travel from the server through the query
 * and a DataSource to a model, a grid or single-field controls; edits go back through the model's
 * setData or as pending control text that the DataSource writes into fields. The fixture gives
 * each test a new table, one connection, one query and a list of caught error messages. Tests that
 * edit through the query switch on cached updates before opening it. Row numbers count from 0 in
 * the query as in the models, so the two can be compared directly.
 */
#include "platform/db/Database.h"
#include "platform/db/Errors.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ErrorGuard.h"
#include "tests/platform/ui/QtPrinters.h"
#include "tests/support/TestDatabase.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

using namespace orbelan;
using namespace orbelan::ui;

namespace {

// A products table of four rows on the test's own database.
class DatasetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The gaps are used by later tests: Costela has no price, Bacon and Costela have no date,
        // and obs is NULL throughout. Changing a value here shifts expected texts, sort orders and
        // filter choices further down.
        server.exec("CREATE TABLE t_ui (codigo numeric(5), nome varchar(40), preco numeric(10,2), data timestamp(0),"
                    " obs text, ativo varchar(1));"
                    "INSERT INTO t_ui VALUES (1, 'Presunto', 12.5, '2020-12-31', NULL, 'N'), (2, 'Bacon', 30, NULL, NULL, 'N'),"
                    " (3, 'Lombo', 25.9, '2021-01-02', NULL, 'N'), (4, 'Costela', NULL, NULL, NULL, 'N');");
        connection = server.connect();
        database.attach(connection);
        // The handler captures this fixture and keeps a copy of the message, since the exception
        // is only borrowed for the call. Tests count the entries to prove that a refused value was
        // reported instead of thrown at them.
        previous_ = setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
    }
    void TearDown() override
    {
        // The handler goes back first because the installed one points into this object. Then the
        // order is query, database, connection: the fixture got the raw connection from the server
        // and finishes it itself, once nothing above it is still open.
        setErrorHandler(previous_);
        query.close();
        database.close();
        PQfinish(connection);
    }

    // The default select fixes the column numbers used below: 0 codigo, 1 nome, 2 preco, 3 data.
    // It leaves out obs and ativo, so tests on those fields pass their own SQL.
    void open(const char* sql = "SELECT codigo, nome, preco, data FROM t_ui ORDER BY codigo")
    {
        query.sql().setText(sql);
        query.open();
    }

    // Shows `controls`, one under the other, in `window`, made the active one.
    static void show(QWidget& window, std::initializer_list<QWidget*> controls)
    {
        // The window owns the layout, and adding a control makes it a child of the window, so
        // callers may create controls with new and never delete them. Callers declare the window
        // after the DataSource, so the bound controls are destroyed before their source.
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control : controls)
            layout->addWidget(control);
        window.show();
        // Keyboard focus is given only inside the active window; without this the focus changes
        // that trigger writes would not happen.
        QApplication::setActiveWindow(&window);
    }

    // Declaration order matters: members are destroyed in reverse, so the query goes before the
    // database it was built on, and the server goes last.
    orbelan::testing::TestDatabase server;
    PGconn* connection = nullptr;
    db::Database database{"Data_Base"};
    db::Query query{database};
    std::vector<std::string> handled;

private:
    ErrorHandler previous_;
};

TEST_F(DatasetTest, ModelReadsRowsAsTheViewAsksForThem)
{
    server.exec("CREATE TABLE t_big AS SELECT n AS codigo FROM generate_series(1, 3000) n");
    open("SELECT codigo FROM t_big ORDER BY codigo");
    DataSource source(query);
    DatasetModel model(source);
    // With 3000 rows and steps of 500, reading the list takes several calls, so a model that
    // loaded it whole would fail the first check. The loop tests an upper bound per step, as a
    // step may bring fewer rows.
    model.setFetchSize(500);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_LT(model.rowCount(), 3000);
    ASSERT_TRUE(model.canFetchMore({}));
    while (model.canFetchMore({})) {
        const int before = model.rowCount();
        model.fetchMore({});
        EXPECT_LE(model.rowCount() - before, 500);
    }
    EXPECT_EQ(model.rowCount(), 3000);
    // Row 2999 is the last one, counting from 0. The model hands out display text, which is why a
    // number column is compared with a string.
    EXPECT_EQ(model.index(2999, 0).data(), QVariant(QStringLiteral("3000")));
}

TEST_F(DatasetTest, ModelFollowsEditsInsertsDeletesAndReopens)
{
    query.setCachedUpdates(true);
    open();
    DataSource source(query);
    DatasetModel model(source);
    // The tester stays attached to the model for the whole test and aborts on inconsistent row or
    // column signals, so each step below also checks the notifications and not just the resulting
    // counts.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.fetchMore({});
    ASSERT_EQ(model.rowCount(), 4);
    // Field names come out in upper case although the select spells them in lower case; numbers
    // use a decimal comma and dates put the day first.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("NOME")));
    EXPECT_EQ(model.index(0, 2).data(), QVariant(QStringLiteral("12,5")));
    EXPECT_EQ(model.index(0, 3).data(), QVariant(QStringLiteral("31/12/2020")));
    // The role's value can carry a vertical flag as well, so only the right-align bit is compared.
    EXPECT_EQ(model.index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight, Qt::AlignRight);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // The query still stands on row 0 here. Writing to a cell of row 1 first moves the query there
    // and then puts it in Edit state, which the next two checks confirm.
    ASSERT_TRUE(model.setData(model.index(1, 1), QStringLiteral("Bacon defumado")));
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_EQ(query.state(), db::DatasetState::Edit);
    EXPECT_FALSE(changed.isEmpty());
    // A text that is no number makes setData return false and sends the error to the handler. The
    // name typed before it survives the refusal and is what post() keeps.
    EXPECT_FALSE(model.setData(model.index(1, 2), QStringLiteral("caro")));
    EXPECT_EQ(handled.size(), 1u) << "the refused value reached the error handler";
    query.post();

    query.insert(); // before row 1
    // The blank row takes position 1 and pushes Bacon to 2; cancel() takes it out again and Bacon
    // returns to 1. The blank cell gives an empty string, not an invalid QVariant.
    EXPECT_EQ(model.rowCount(), 5);
    EXPECT_EQ(model.index(1, 1).data(), QVariant(QString()));
    EXPECT_EQ(model.index(2, 1).data(), QVariant(QStringLiteral("Bacon defumado")));
    query.cancel();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.index(1, 1).data(), QVariant(QStringLiteral("Bacon defumado")));

    // The query is back on Bacon after the cancel, so that row goes and Lombo moves up into
    // position 1.
    query.deleteRecord();
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 1).data(), QVariant(QStringLiteral("Lombo")));

    query.close();
    // Closing takes the columns away along with the rows, and the same model picks up both when
    // the query opens again.
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
    open();
    EXPECT_EQ(model.columnCount(), 4);
}

// Shows the grid over every row of `source`.
void showRows(DataGrid& grid, DataSource& source)
{
    grid.setDataSource(&source);
    grid.resize(500, 300);
    grid.show();
    // Rows load on demand, so they are fetched here before a test addresses them by number. The
    // grid is sized and shown first because title clicks and width checks need real geometry.
    // Tests with their own columns call setColumns before this.
    grid.datasetModel()->fetchMore({});
}

TEST_F(DatasetTest, GridKeepsItsCurrentRowInStepWithTheQuery)
{
    open();
    // A hidden field keeps its place in the model: the grid hides column 3 instead of renumbering
    // the others.
    query.fieldByName("DATA").setVisible(false);
    DataSource source(query);
    DataGrid grid;
    showRows(grid, source);

    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.horizontalHeader()->font().bold(), true);

    // Both directions are checked: choosing a cell in row 2 moves the query, and moving the query
    // to its first row moves the grid. The column survives the second move, so selectedIndex()
    // still gives 1.
    grid.setCurrentIndex(grid.model()->index(2, 1));
    EXPECT_EQ(query.recNo(), 2);
    query.first();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(grid.selectedIndex(), 1);

    QSignalSpy titles(&grid, &DataGrid::titleClicked);
    QHeaderView* header = grid.horizontalHeader();
    // The section's position is turned into a viewport point, five pixels in from its left edge,
    // because a press right on the edge can be taken as the start of a column resize.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(1) + 5, 5));
    ASSERT_EQ(titles.size(), 1);
    EXPECT_EQ(titles[0][0].toInt(), 1);
}

struct CurrentRowCase {
    const char* name;
    // Decides which mark is expected: the whole row when true, the current cell alone when false.
    bool readOnly;
    bool givenColumns; // else the first field is hidden
};

class GridShowsTheCurrentRow : public DatasetTest, public ::testing::WithParamInterface<CurrentRowCase> {};

// The query moved to a row far below the first screen, the first column not
// shown: the grid reads up to that row (not the whole list), scrolls to it
// and marks it, the whole row in a list, the current cell where cells are
// typed into.
TEST_P(GridShowsTheCurrentRow, ScrolledToAndMarked)
{
    const CurrentRowCase& c = GetParam();
    server.exec("CREATE TABLE t_long AS SELECT n AS id, n * 10 AS codigo, 'Produto ' || n AS nome "
                "FROM generate_series(1, 5000) n");
    open("SELECT id, codigo, nome FROM t_long ORDER BY id");
    // Both set-ups leave ID, model column 0, out of view, either by hiding the field or by not
    // naming it among the given columns. Two columns stay visible, and the current cell must not
    // land on the hidden one.
    if (!c.givenColumns)
        query.fieldByName("ID").setVisible(false);
    DataSource source(query);
    DataGrid grid;
    if (c.givenColumns)
        grid.setColumns({{"CODIGO", QStringLiteral("Código"), 0}, {"NOME", QStringLiteral("Nome"), 0}});
    grid.setReadOnly(c.readOnly);
    grid.setDataSource(&source);
    grid.resize(400, 300);
    grid.show();

    // codigo is ten times n, so 12000 belongs to n = 1200, which is row 1199 counting from 0. That
    // is far below a 300-pixel grid yet well short of the 5000 rows, so both the scrolling and the
    // partial read can be seen.
    ASSERT_TRUE(query.locate("CODIGO", db::Value(12000)));
    const QModelIndex current = grid.currentIndex();
    ASSERT_EQ(current.row(), 1199);
    EXPECT_LT(query.fetchedCount(), 5000) << "read up to the row, not the whole list";
    EXPECT_FALSE(grid.isColumnHidden(current.column()));
    // The position is relative to the viewport: negative means the row lies above it, and a bottom
    // edge past the viewport's height means it is cut off below.
    const int top = grid.rowViewportPosition(1199);
    EXPECT_TRUE(top >= 0 && top + grid.rowHeight(1199) <= grid.viewport()->height()) << "scrolled to it: " << top;
    QModelIndexList marked = grid.selectionModel()->selectedIndexes();
    // A selected row can include cells of hidden columns. They are dropped so that the count below
    // covers what the user sees: CODIGO and NOME, two cells.
    marked.erase(std::remove_if(marked.begin(), marked.end(),
                                [&](const QModelIndex& cell) { return grid.isColumnHidden(cell.column()); }),
                 marked.end());
    if (c.readOnly) {
        EXPECT_EQ(marked.size(), 2) << "every shown cell of the row";
        for (const QModelIndex& cell : marked)
            EXPECT_EQ(cell.row(), 1199);
    } else {
        EXPECT_EQ(marked, QModelIndexList{current});
    }
}

// The name given to each case becomes part of the test's name, so it may hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Grids, GridShowsTheCurrentRow,
                         ::testing::Values(CurrentRowCase{"ListWithHiddenField", true, false},
                                           CurrentRowCase{"ListWithGivenColumns", true, true},
                                           CurrentRowCase{"EditableWithHiddenField", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The texts a column shows, in the grid's row order.
QStringList columnTexts(const DataGrid& grid, int column)
{
    QStringList texts;
    // Reads through the grid's own model, which differs from the dataset model while column
    // filtering is on, so the result follows sorting and filtering.
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        texts << grid.model()->index(row, column).data().toString();
    return texts;
}

void clickTitle(DataGrid& grid, int column)
{
    QHeaderView* header = grid.horizontalHeader();
    // A real mouse click is sent, so the grid itself decides whether it sorts or reports the click
    // through titleClicked.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(column) + 5, 5));
}

void chooseFilter(DataGrid& grid, int column, const QString& value)
{
    // The menu is built for each call, so its choices match the rows at that moment. The pointer
    // owns it and deletes it on return, even though the grid is its parent.
    std::unique_ptr<QMenu> menu(grid.columnFilterMenu(column, &grid));
    for (QAction* action : menu->actions()) {
        if (action->text() == value) {
            action->trigger();
            // Stops at the first match, as the filter has just changed the rows. A missing choice
            // is a non-fatal failure, so the calling test goes on.
            return;
        }
    }
    ADD_FAILURE() << "no filter choice " << value.toStdString();
}

TEST_F(DatasetTest, GridSortsAndFiltersItsRowsWhileColumnFilteringIsOn)
{
    query.setCachedUpdates(true);
    open();
    query.fieldByName("DATA").setVisible(false);
    DataSource source(query);
    DataGrid grid;
    showRows(grid, source);
    // An odd width set before the switch shows later whether turning filtering on and off carries
    // the column widths over.
    grid.setColumnWidth(1, 123);
    QSignalSpy titles(&grid, &DataGrid::titleClicked);

    grid.setColumnFiltering(true);
    // Turning filtering on gives the grid a different model, so the tester is attached after the
    // switch and to grid.model(), not to the dataset model.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.columnWidth(1), 123);
    EXPECT_EQ(columnTexts(grid, 1), QStringList({"Presunto", "Bacon", "Lombo", "Costela"})) << "unsorted at first";

    // The first click on a title sorts ascending and the second on the same title reverses it. A
    // click on another title starts ascending again, with the row that has no price at the end.
    clickTitle(grid, 1);
    EXPECT_EQ(columnTexts(grid, 1), QStringList({"Bacon", "Costela", "Lombo", "Presunto"}));
    clickTitle(grid, 1);
    EXPECT_EQ(columnTexts(grid, 1), QStringList({"Presunto", "Lombo", "Costela", "Bacon"}));
    clickTitle(grid, 2);
    EXPECT_EQ(columnTexts(grid, 2), QStringList({"12,5", "25,9", "30", ""})) << "numbers sort by value";
    EXPECT_TRUE(titles.isEmpty()) << "title clicks sort the grid instead of reaching the window";

    // The query follows the selected row, and an edit there changes that row.
    grid.setCurrentIndex(grid.model()->index(2, 1));
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Bacon");
    // Sorted by price the grid shows 12,5, then 25,9, then 30, so its row 2 is Bacon, which is row
    // 1 in the query. The write has to go through that mapping, hence recNo() of 1.
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(2, 1), QStringLiteral("Bacon defumado")));
    EXPECT_EQ(query.recNo(), 1);
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Bacon defumado");
    query.post();
    query.first();
    // Presunto is first in the query and also has the lowest price, so grid row and query row are
    // both 0 here. queryRow() translates a grid index back to the query's numbering.
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(DataGrid::queryRow(grid.currentIndex()), 0);

    chooseFilter(grid, 1, "Lombo");
    EXPECT_EQ(columnTexts(grid, 1), QStringList({"Lombo"}));
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Lombo") << "the query moved to the row left in view";
    std::unique_ptr<QMenu> prices(grid.columnFilterMenu(2, &grid));
    ASSERT_EQ(prices->actions().size(), 2) << "values of the rows the other filters let in";
    EXPECT_EQ(prices->actions()[1]->text(), QStringLiteral("25,9"));
    chooseFilter(grid, 1, "(Todos)");
    EXPECT_EQ(grid.model()->rowCount(), 4);
    chooseFilter(grid, 1, "Costela");

    // Filtering goes off while a sort and the Costela filter are still active. The rows return in
    // query order, the current row stays on Costela, now row 3 in both, and title clicks reach the
    // signal again without sorting.
    grid.setColumnFiltering(false);
    EXPECT_EQ(grid.model(), grid.datasetModel());
    EXPECT_EQ(columnTexts(grid, 1), QStringList({"Presunto", "Bacon defumado", "Lombo", "Costela"}));
    EXPECT_EQ(grid.currentIndex().row(), 3);
    EXPECT_EQ(query.recNo(), 3);
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.columnWidth(1), 123);
    EXPECT_FALSE(grid.horizontalHeader()->isSortIndicatorShown());
    clickTitle(grid, 1);
    EXPECT_EQ(titles.size(), 1);
    EXPECT_EQ(columnTexts(grid, 1)[0], QStringLiteral("Presunto"));
}

// The width a grid needs to show `text` in one of its cells.
int cellWidth(const DataGrid& grid, const QString& text)
{
    // Measures the text alone, without the cell's margins, so tests use it as a lower bound for a
    // column's width and not as an exact value.
    return grid.fontMetrics().horizontalAdvance(text);
}

TEST_F(DatasetTest, GridColumnsFitTheirTitleAndTextsUpToALimit)
{
    const QString longName = QStringLiteral("Presunto cozido defumado em cubos");
    // Written on the server before the query opens, so the long name is already in the rows that
    // the grid first fits.
    server.exec("UPDATE t_ui SET nome = '" + longName.toStdString() + "' WHERE codigo = 3");
    query.setCachedUpdates(true);
    open("SELECT codigo, nome, preco FROM t_ui ORDER BY codigo");
    DataSource source(query);
    DataGrid grid;
    showRows(grid, source);

    // QTableView makes sizeHintForColumn protected while QAbstractItemView has it public, so the
    // call goes through the base type.
    const QAbstractItemView& view = grid; // the width Qt fits a column's contents to
    EXPECT_GE(grid.columnWidth(1), view.sizeHintForColumn(1)) << "the longest name shows whole";
    EXPECT_GE(grid.columnWidth(1), cellWidth(grid, longName));
    EXPECT_LT(grid.columnWidth(0), grid.horizontalHeader()->defaultSectionSize()) << "short codes, a narrow column";
    EXPECT_GE(grid.columnWidth(0), grid.horizontalHeader()->sectionSizeHint(0)) << "never narrower than the title";

    // A row added gets its values once inserted.
    const QString longer = QStringLiteral("Presunto cozido defumado em cubos grandes");
    query.insert();
    query.fieldByName("NOME").setString(longer.toStdString());
    EXPECT_GE(grid.columnWidth(1), cellWidth(grid, longer)) << "the added name shows whole";
    query.cancel();

    query.close();
    // Twenty repeats of the 33-letter name make 660 characters, far wider than the limit, so the
    // width must equal the limit exactly.
    open("SELECT codigo, repeat(nome, 20) nome FROM t_ui ORDER BY codigo");
    EXPECT_EQ(grid.columnWidth(1), DataGrid::kFittedWidthLimit) << "a very long text stops at the limit";
}

// A column as wide as its title keeps its width whatever the grid does:
// sorting on (its title then shows the sort arrow) and off, rows changed and
// the query reopened in either state.
TEST_F(DatasetTest, GridColumnFittedToItsTitleKeepsItsWidth)
{
    query.setCachedUpdates(true);
    open("SELECT codigo, nome FROM t_ui ORDER BY codigo");
    DataSource source(query);
    DataGrid grid;
    grid.setColumns({{"CODIGO", QStringLiteral("Código do produto"), 0}, {"NOME", QStringLiteral("Nome"), 0}});
    showRows(grid, source);
    const int width = grid.columnWidth(0);
    // Guards the test's premise: the codes are single digits, so the width comes from the title.
    // If content set the width, the steps below would prove nothing about titles.
    ASSERT_GT(width, cellWidth(grid, QStringLiteral("4"))) << "the title is what the column fits";

    // The steps run in this order on the same grid, each from the state the previous one left: the
    // row change and the first reopening happen while sorted, the second reopening after sorting
    // is off.
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"sorting on", [&] { grid.setColumnFiltering(true); }},
        {"sorted by it", [&] { grid.sortByColumn(0, Qt::DescendingOrder); }},
        {"a row changed", [&] { query.edit(); query.fieldByName("NOME").setString("Bacon"); query.post(); }},
        {"reopened", [&] { query.close(); open("SELECT codigo, nome FROM t_ui ORDER BY codigo"); }},
        {"sorting off", [&] { grid.setColumnFiltering(false); }},
        {"reopened again", [&] { query.close(); open("SELECT codigo, nome FROM t_ui ORDER BY codigo"); }},
    };
    for (const auto& [step, run] : steps) {
        run();
        EXPECT_EQ(grid.columnWidth(0), width) << step;
    }
}

TEST_F(DatasetTest, GridShowsItsGivenColumnsInOrderUnderTheirCaptions)
{
    open();
    DataSource source(query);
    DataGrid grid;
    // Names match without regard to case, and a name the query lacks is passed over. A width of 0
    // leaves the column to be fitted, while 150 is used here because it exceeds what the content
    // needs.
    grid.setColumns({{"NOME", QStringLiteral("Descrição"), 0}, {"codigo", QStringLiteral("Código"), 150},
                     {"SEM_ESSE_CAMPO", QStringLiteral("Nada"), 0}});
    showRows(grid, source);

    const QHeaderView& titles = *grid.horizontalHeader();
    // logicalIndex() takes a place on screen and gives the model column there: NOME, column 1, is
    // shown first. The model's own numbering stays that of the select.
    EXPECT_EQ(titles.logicalIndex(0), 1);
    EXPECT_EQ(titles.logicalIndex(1), 0);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Descrição"));
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Código"));
    // The caption replaces the displayed title only; the field's name stays available under
    // UserRole.
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal, Qt::UserRole).toString(), QStringLiteral("CODIGO"));
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.columnWidth(0), 150) << "the designed width when wider than the content";
    EXPECT_GE(grid.columnWidth(1), cellWidth(grid, QStringLiteral("Presunto")));
}

TEST_F(DatasetTest, ReopenedQueryKeepsTheColumnLayout)
{
    open();
    DataSource source(query);
    DataGrid grid;
    grid.setColumns({{"CODIGO", QStringLiteral("Código"), 0}, {"NOME", QStringLiteral("Nome"), 0},
                     {"PRECO", QStringLiteral("Preço"), 0}});
    showRows(grid, source);
    QHeaderView& titles = *grid.horizontalHeader();
    // moveSection() works with places on screen, so the column number is converted first.
    titles.moveSection(titles.visualIndex(1), 0); // the user drags "Nome" first
    grid.setColumnWidth(2, 170);
    grid.setColumnHidden(0, true);

    server.exec("UPDATE t_ui SET nome = 'Costela bovina resfriada em tiras' WHERE codigo = 4");
    query.close();
    // Same fields in the same order but other rows, so the user's order, width and hidden column
    // must last. The longer name is read only now, by the reopening, and still widens its column.
    open("SELECT codigo, nome, preco, data FROM t_ui WHERE codigo > 1 ORDER BY codigo");
    EXPECT_EQ(titles.logicalIndex(0), 1) << "the order stays";
    EXPECT_EQ(grid.columnWidth(2), 170);
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_GE(grid.columnWidth(1), cellWidth(grid, QStringLiteral("Costela bovina resfriada em tiras")))
        << "a column widens for a longer text";

    query.close();
    open("SELECT nome, codigo FROM t_ui ORDER BY codigo");
    // The expected number is the same as before but means another field: here column 1 is codigo,
    // first in the given list. The user's drag and hiding of that column are both dropped.
    EXPECT_EQ(titles.logicalIndex(0), 1) << "other fields: the given order again";
    EXPECT_FALSE(grid.isColumnHidden(1));
}

TEST_F(DatasetTest, DataControlsEditTheCurrentRow)
{
    query.setCachedUpdates(true);
    open();
    DataSource source(query);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* name = new DataEdit;
    auto* price = new DataEdit;
    // A plain edit with no field behind it, there to take the focus away from the bound controls.
    auto* other = new QLineEdit;
    layout->addWidget(name);
    layout->addWidget(price);
    layout->addWidget(other);
    name->bind(source.link("NOME"));
    price->bind(source.link("preco"));
    window.show();
    QApplication::setActiveWindow(&window);
    EXPECT_EQ(name->text(), QStringLiteral("Presunto"));
    EXPECT_EQ(price->text(), QStringLiteral("12,5"));

    query.next();
    EXPECT_EQ(name->text(), QStringLiteral("Bacon"));

    name->setFocus();
    QTest::keyClicks(name, QStringLiteral(" fatiado"));
    // Typing alone changes only the control. This call moves the text into the field and puts the
    // query in Edit state.
    source.writePendingFields();
    EXPECT_EQ(query.state(), db::DatasetState::Edit);
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Bacon fatiado");

    price->setFocus();
    QTest::keyClicks(price, QStringLiteral("x"));
    // Leaving the control tries to write "30x", which is no number: the error is reported once and
    // the focus returns to the price, so the user can correct it.
    other->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(handled.size(), 1u);
    EXPECT_TRUE(price->hasFocus());

    query.cancel();
    EXPECT_EQ(name->text(), QStringLiteral("Bacon"));
    query.close();
    EXPECT_EQ(name->text(), QString());
}

// Controls that hold typed text without the focus keep it while other fields
// are written, by code or by another control; a control's write first puts
// the typed texts into their fields.
TEST_F(DatasetTest, TypedTextsOutliveOtherFieldsWrites)
{
    query.setCachedUpdates(true);
    open("SELECT codigo, nome, preco, obs, ativo FROM t_ui ORDER BY codigo");
    DataSource source(query);
    QWidget window;
    auto* name = new DataEdit;
    auto* notes = new DataMemo;
    auto* active = new DataCheckBox;
    auto* other = new QLineEdit;
    name->bind(source.link("NOME"));
    notes->bind(source.link("OBS"));
    active->bind(source.link("ATIVO"));
    // The first text is stored for a checked box and the second for an unchecked one; the rows
    // start with "N", so the box starts unchecked.
    active->setStoredValues(QStringLiteral("S"), QStringLiteral("N"));
    show(window, {name, notes, active, other});
    other->setFocus();

    // Key events are sent straight to the widgets while the plain edit has the focus. No focus
    // change follows that could write the texts, so they stay pending.
    QTest::keyClicks(name, QStringLiteral(" fatiado"));
    QTest::keyClicks(notes, QStringLiteral("nota"));
    query.edit();
    query.fieldByName("PRECO").setFloat(13);
    EXPECT_EQ(name->text(), QStringLiteral("Presunto fatiado"));
    EXPECT_EQ(notes->toPlainText(), QStringLiteral("nota"));
    EXPECT_TRUE(query.fieldByName("OBS").isNull()) << "nothing written yet";

    // The click writes ATIVO, and that write first carries the pending name and note into their
    // fields, without losing the price set by code.
    active->click();
    EXPECT_EQ(query.fieldByName("NOME").asString(), "Presunto fatiado");
    EXPECT_EQ(query.fieldByName("OBS").asString(), "nota");
    EXPECT_EQ(query.fieldByName("ATIVO").asString(), "S");
    EXPECT_EQ(query.fieldByName("PRECO").asFloat(), 13);

    QTest::keyClicks(notes, QStringLiteral(" perdida"));
    query.cancel();
    EXPECT_EQ(name->text(), QStringLiteral("Presunto")) << "a cancelled row shows its values again";
    EXPECT_EQ(notes->toPlainText(), QString());
    EXPECT_FALSE(active->isChecked());
    // With the cancel having dropped the pending note, there is nothing to write; a leftover text
    // would put the query back in Edit state.
    source.writePendingFields();
    EXPECT_EQ(query.state(), db::DatasetState::Browse) << "the text typed before the cancel went with it";
}

// An empty field looks empty, and unlike a zero: a number control and a grid
// cell over NULL show nothing; a number control emptied by the user stores
// NULL, one left alone stores nothing.
TEST_F(DatasetTest, NullNumbersLookEmpty)
{
    query.setCachedUpdates(true);
    open("SELECT codigo, preco FROM t_ui ORDER BY codigo");
    DataSource source(query);
    QWidget window;
    auto* price = new DataSpinEdit;
    auto* grid = new DataGrid;
    auto* other = new QLineEdit;
    price->setDecimals(2);
    price->bind(source.link("PRECO"));
    grid->setDataSource(&source);
    show(window, {price, grid, other});
    const auto cell = [&](int row) { return grid->model()->index(row, 1).data().toString(); };

    // The last row is Costela, whose price is NULL.
    query.last();
    EXPECT_EQ(price->text(), QString());
    EXPECT_EQ(cell(3), QString());
    price->setFocus(Qt::TabFocusReason);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(query.state(), db::DatasetState::Browse) << "entering and leaving writes nothing";

    price->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(price, QStringLiteral("0"));
    source.writePendingFields();
    EXPECT_EQ(query.fieldByName("PRECO").asString(), "0");
    EXPECT_NE(price->text(), QString());
    EXPECT_EQ(cell(3), QStringLiteral("0"));

    query.first();
    EXPECT_EQ(price->value(), 12.5);
    price->selectAll();
    QTest::keyClick(price, Qt::Key_Backspace);
    // Leaving the emptied control writes the change. The first row held 12.5, so a NULL there can
    // only come from the user's deletion.
    other->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(query.fieldByName("PRECO").isNull()) << "emptied by the user";
    EXPECT_EQ(price->text(), QString());
    EXPECT_EQ(cell(0), QString());
}

// A text pasted into a one-line control (an edit, a grid cell) is stored as
// the control shows it: each line break or other control character a blank.
// A memo keeps its lines.
struct PastedText {
    const char* name;
    QString pasted;
    QString stored;
    bool lines; // the memo shows more than one line
};

void PrintTo(const PastedText& c, std::ostream* os)
{
    *os << c.name;
}

class OneLineControls : public DatasetTest, public ::testing::WithParamInterface<PastedText> {};

TEST_P(OneLineControls, StoreWhatTheyShow)
{
    const PastedText& c = GetParam();
    query.setCachedUpdates(true);
    open("SELECT codigo, nome, obs FROM t_ui ORDER BY codigo");
    DataSource source(query);
    QWidget window;
    auto* name = new DataEdit;
    auto* notes = new DataMemo;
    auto* grid = new DataGrid;
    name->bind(source.link("NOME"));
    notes->bind(source.link("OBS"));
    grid->setDataSource(&source);
    show(window, {name, notes, grid});

    name->setFocus();
    name->selectAll();
    QApplication::clipboard()->setText(c.pasted);
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_V, Qt::ControlModifier);
    source.writePendingFields();
    EXPECT_EQ(name->text(), c.stored);
    EXPECT_EQ(QString::fromStdString(query.fieldByName("NOME").asString()), c.stored);
    const QString notesStored = QString::fromStdString(query.fieldByName("OBS").asString());
    // Compared with the memo's own text and not with the pasted one, because the control may turn
    // a carriage return and line feed into a single line break.
    EXPECT_EQ(notesStored, notes->toPlainText());
    EXPECT_EQ(notesStored.contains(u'\n'), c.lines) << "a memo keeps its lines";

    const QModelIndex cell = grid->model()->index(1, 1);
    // The cell is in row 1 while the query stands on row 0. The write moves the query there, so
    // the field read next is that of the row just written.
    ASSERT_TRUE(grid->model()->setData(cell, c.pasted)) << "as the cell's editor writes it";
    EXPECT_EQ(QString::fromStdString(query.fieldByName("NOME").asString()), c.stored);
}

// Blanks replace characters one for one and are not trimmed or merged: a carriage return with a
// line feed gives two, a trailing line feed leaves one at the end. U+007F and U+0085 become blanks
// too but start no new line in the memo, and the no-break space U+00A0 is kept since it is no
// control character.
INSTANTIATE_TEST_SUITE_P(
    Pasted, OneLineControls,
    ::testing::Values(PastedText{"LineFeed", QStringLiteral("LOMBO\nDEFUMADO"), QStringLiteral("LOMBO DEFUMADO"), true},
                      PastedText{"CarriageReturnAndLineFeed", QStringLiteral("LOMBO\r\nDEFUMADO"),
                                 QStringLiteral("LOMBO  DEFUMADO"), true},
                      PastedText{"TabAndTrailingLineFeed", QStringLiteral("LOMBO\tDEFUMADO\n"),
                                 QStringLiteral("LOMBO DEFUMADO "), true},
                      PastedText{"ParagraphAndLineSeparators", QStringLiteral("LOMBO\u2029DEFUMADO\u2028"),
                                 QStringLiteral("LOMBO DEFUMADO "), true},
                      PastedText{"DeleteAndC1Control", QStringLiteral("LOMBO\u007fDEFUMADO\u0085"),
                                 QStringLiteral("LOMBO DEFUMADO "), false},
                      PastedText{"PrintableTextUnchanged", QStringLiteral("PALETA SUÍNA ½ \u00a0CX"),
                                 QStringLiteral("PALETA SUÍNA ½ \u00a0CX"), false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
