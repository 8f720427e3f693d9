/*
 * Checks printed listings from the placing of columns to the saved PDF. Column placement is tested
 * alone on plain GridColumn lists. The other tests pass a real grid to CriaRelatorio, lay out
 * report() into a Document and look up its items by name, or open the preview under a modal
 * script. CriaRelatorio comes before report() and Preview(), and a script has to be queued before
 * the call that opens its window.
 */
#include "framework/Listing.h"

#include "framework/ListingPreview.h"
#include "LazyModel.h"
#include "platform/report/Layout.h"
#include "platform/report/PreviewWidget.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

using namespace orbelan::framework;
using orbelan::db::FieldType;
using orbelan::report::Document;
using orbelan::report::Orientation;
using orbelan::report::pixelsToMm;

namespace {

struct ColumnsCase {
    const char* name;
    // On-screen widths in pixels, in grid order, including the columns that will be left out.
    std::vector<int> widths;
    bool landscape;
    std::vector<int> lefts; // of the columns kept, in pixels
    std::vector<int> printedWidths;
};

// Written ::testing because LazyModel.h declares orbelan::framework::testing, which the using
// directive also makes visible; plain testing would be ambiguous.
class ListingColumns : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(ListingColumns, PortraitLandscapeAndOmitted)
{
    const ColumnsCase& c = GetParam();
    std::vector<GridColumn> grid;
    // Title, field and width are enough here; the members not given keep their defaults.
    for (size_t i = 0; i < c.widths.size(); ++i)
        grid.push_back({QString::number(i + 1), "F" + QString::number(i + 1), c.widths[i]});
    const ListingLayout layout = layOutColumns(grid, ListingKind::Listagem, GridKind::DataGrid);
    // One column beyond the portrait edge turns the page even if it is then left out: {1200, 50}
    // is landscape although the only column kept, 50 wide from 2, would fit upright.
    EXPECT_EQ(layout.landscape, c.landscape);
    // A column left out takes no room. In {400, 900, 100} the first ends at 402, so the next start
    // is 412; 412 + 900 = 1312 is beyond 1047, and the 100 takes the same 412.
    std::vector<int> lefts;
    std::vector<int> widths;
    for (const PlacedColumn& column : layout.columns) {
        lefts.push_back(column.left);
        widths.push_back(column.width);
    }
    EXPECT_EQ(lefts, c.lefts);
    EXPECT_EQ(widths, c.printedWidths);
}

// Columns start at 2 pixels, 10 apart, as wide as on screen; the band is 718
// pixels wide in portrait and 1047 in landscape, and a column fits when its
// right edge is not beyond it. {300, 300, 300, 200, 150, 30}: the third ends
// at 922 and turns the page; the fourth would end at 1132 and the fifth at
// 1082, so both are left out, and the sixth is placed at 932, ending at 962.
INSTANTIATE_TEST_SUITE_P(Widths, ListingColumns,
    ::testing::Values(
        ColumnsCase{"EndsAtThePortraitEdge", {300, 200, 196}, false, {2, 312, 522}, {300, 200, 196}},
        ColumnsCase{"SecondTurnsThePage", {400, 400}, true, {2, 412}, {400, 400}},
        ColumnsCase{"EndsAtTheLandscapeEdge", {300, 300, 300, 115}, true, {2, 312, 622, 932}, {300, 300, 300, 115}},
        ColumnsCase{"TooWideEvenLandscapeIsOmitted", {400, 900, 100}, true, {2, 412}, {400, 100}},
        ColumnsCase{"LastOnesOmittedALaterNarrowerPlaced", {300, 300, 300, 200, 150, 30}, true, {2, 312, 622, 932},
                    {300, 300, 300, 30}},
        ColumnsCase{"FirstTooWide", {1200, 50}, true, {2}, {50}}),
    [](const auto& info) { return info.param.name; });

struct VariantCase {
    const char* name;
    ListingKind listing;
    GridKind kind;
    std::vector<QString> fields; // printed
    std::vector<Qt::Alignment> alignments;
};

class ListingVariants : public ::testing::TestWithParam<VariantCase> {};

// Columns: a hidden integer key, a text, a date-time, a date.
TEST_P(ListingVariants, WhichColumnsAndHowAligned)
{
    const VariantCase& c = GetParam();
    // Alterado's two alignments differ, centre then left, and the data grid cases expect left, so
    // the first one must not reach the print. The key is centred in both, yet it is expected on
    // the right because it is an integer.
    const std::vector<GridColumn> grid = {
        {"Id", "ID", 40, true, FieldType::Integer, Qt::AlignCenter, Qt::AlignCenter},
        {"Nome", "NOME", 100, false, FieldType::String, Qt::AlignLeft, Qt::AlignLeft},
        {"Alterado", "ALTERADO", 100, false, FieldType::DateTime, Qt::AlignCenter, Qt::AlignLeft},
        {"Dia", "DIA", 60, false, FieldType::Date, Qt::AlignLeft, Qt::AlignLeft}};
    const ListingLayout layout = layOutColumns(grid, c.listing, c.kind);
    std::vector<QString> fields;
    std::vector<Qt::Alignment> alignments;
    for (const PlacedColumn& column : layout.columns) {
        fields.push_back(column.field);
        alignments.push_back(column.alignment);
    }
    EXPECT_EQ(fields, c.fields);
    EXPECT_EQ(alignments, c.alignments);
}

constexpr Qt::Alignment L = Qt::AlignLeft;
constexpr Qt::Alignment R = Qt::AlignRight;

// The hidden key is dropped by Listagem and, in Listagem5, by the banded view; Listagem5 prints it
// for the data grid and the table view. In those two views text and date-time go to the right
// while a plain date keeps its left alignment.
INSTANTIATE_TEST_SUITE_P(Table, ListingVariants,
    ::testing::Values(
        VariantCase{"ListagemDataGrid", ListingKind::Listagem, GridKind::DataGrid, {"NOME", "ALTERADO", "DIA"}, {L, L, L}},
        VariantCase{"Listagem5DataGrid", ListingKind::Listagem5, GridKind::DataGrid, {"ID", "NOME", "ALTERADO", "DIA"},
                    {R, L, L, L}},
        VariantCase{"Listagem5TableView", ListingKind::Listagem5, GridKind::TableView, {"ID", "NOME", "ALTERADO", "DIA"},
                    {R, R, R, L}},
        VariantCase{"Listagem5BandedView", ListingKind::Listagem5, GridKind::BandedView, {"NOME", "ALTERADO", "DIA"},
                    {R, R, L}}),
    [](const auto& info) { return info.param.name; });

// A listing built from a real grid, checked on the display list.
class GridListing : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({"Código", "Descrição"});
        // The field name, kept apart from the visible header, forms the names of the printed
        // items, such as TituloCODIGO and CampoCODIGO. The header itself becomes the title's text.
        model.setHeaderData(0, Qt::Horizontal, "CODIGO", orbelan::report::kFieldNameRole);
        model.setHeaderData(1, Qt::Horizontal, "DESCRICAO", orbelan::report::kFieldNameRole);
        for (int i = 1; i <= 3; ++i)
            model.appendRow({new QStandardItem(QString::number(i)), new QStandardItem("Produto " + QString::number(i))});
        grid.setModel(&model);
        // Widths can be set only after the model has given the grid its columns. With 80 and 300
        // the second column runs from 92 to 392, which fits in portrait.
        grid.setColumnWidth(0, 80);
        grid.setColumnWidth(1, 300);
    }
    // Declared before the grid, so it is destroyed after it; setModel does not take ownership.
    QStandardItemModel model;
    QTableView grid;
};

TEST_F(GridListing, LandscapeMovesTheFooter)
{
    // The second column now ends at 92 + 700 = 792, beyond the 718 of portrait, and the page
    // turns.
    grid.setColumnWidth(1, 700);
    TF_Listagem5 listing;
    listing.CriaRelatorio(grid, GridKind::TableView);
    listing.setTitle("Listagem de Produtos");
    const Document document = orbelan::report::layOut(listing.report());
    ASSERT_EQ(document.pageCount(), 1);
    EXPECT_EQ(document.setup.orientation, Orientation::Landscape);
    const auto& page = document.pages[0];
    EXPECT_EQ(page.find("QRLabel1")->text, "Listagem de Produtos");
    EXPECT_EQ(page.find("TituloDESCRICAO")->text, "Descrição");
    // One item of this name per printed row, in row order.
    EXPECT_EQ(page.findAll("CampoDESCRICAO").size(), 3u);
    EXPECT_EQ(page.findAll("CampoDESCRICAO")[2]->text, "Produto 3");
    // Mixed units: 10 and 92 are millimetres, and only the 328 is converted from pixels. This 92
    // has nothing to do with the pixel at which the second column starts.
    EXPECT_NEAR(page.find("QRLabel5")->rect.left(), 10 + 92 + pixelsToMm(328), 1e-9);
    EXPECT_EQ(page.find("QRLabel4")->rect.left(), 10) << "the issuer stays";
    EXPECT_EQ(page.find("ShapeRodape"), nullptr) << "the frame's lines are off";
    EXPECT_NEAR(page.find("LinhaRodape")->rect.width(), pixelsToMm(1047), 1e-9);
    // the title ends at the right margin of the landscape page (297 - 10 mm)
    EXPECT_NEAR(page.find("QRLabel1")->rect.right(), 287, 1e-9);

    // A new listing on the narrower grid shows the upright position: the title again ends at the
    // right margin, 210 - 10 = 200 mm.
    TF_Listagem portrait;
    grid.setColumnWidth(1, 300);
    portrait.CriaRelatorio(grid);
    const Document upright = orbelan::report::layOut(portrait.report());
    EXPECT_EQ(upright.setup.orientation, Orientation::Portrait);
    EXPECT_NEAR(upright.pages[0].find("QRLabel1")->rect.right(), 200, 1e-9);
}

// Printed as wide as on screen, a table view's text right-justified; a column
// too wide even for landscape is left out and the others still print.
TEST_F(GridListing, ScreenWidthsAlignmentAndAColumnLeftOut)
{
    grid.setColumnWidth(1, 700);
    TF_Listagem5 listing;
    // The third argument gives the field type by column; String is what sends the text to the
    // right in a table view.
    listing.CriaRelatorio(grid, GridKind::TableView, [](int) { return FieldType::String; });
    const Document shown = orbelan::report::layOut(listing.report());
    // Refers into the Document, which therefore has to stay in a named variable while the page is
    // used.
    const auto& page = shown.pages.at(0);
    const auto* description = page.find("CampoDESCRICAO");
    ASSERT_NE(description, nullptr);
    EXPECT_NEAR(description->rect.width(), pixelsToMm(700), 1e-9);
    EXPECT_NEAR(page.find("TituloDESCRICAO")->rect.left(), 10 + pixelsToMm(2 + 80 + 10), 1e-9);
    EXPECT_EQ(description->alignment, Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(description->text, "Produto 1") << "one line, not wrapped";

    grid.setColumnWidth(1, 1000); // 92 + 1000 > 1047
    TF_Listagem5 tooWide;
    tooWide.CriaRelatorio(grid, GridKind::TableView);
    const Document document = orbelan::report::layOut(tooWide.report());
    EXPECT_EQ(document.setup.orientation, Orientation::Landscape);
    // Even the heading is gone, while the narrower column keeps its three rows on a page that
    // stays landscape.
    EXPECT_EQ(document.pages.at(0).find("TituloDESCRICAO"), nullptr);
    EXPECT_EQ(document.pages.at(0).findAll("CampoCODIGO").size(), 3u);
}

// Both listings are built on the same grid with its first column hidden: Listagem skips it, and
// Listagem5 prints it for a data grid.
TEST_F(GridListing, HiddenColumnsAndEmptyData)
{
    grid.setColumnHidden(0, true);
    TF_Listagem plain;
    plain.CriaRelatorio(grid);
    TF_Listagem5 five;
    five.CriaRelatorio(grid, GridKind::DataGrid);
    EXPECT_EQ(orbelan::report::layOut(plain.report()).pages[0].find("CampoCODIGO"), nullptr);
    EXPECT_NE(orbelan::report::layOut(five.report()).pages[0].find("CampoCODIGO"), nullptr);

    // The rows go after both listings were built; report() reads the model again, so the same
    // objects now print an empty list.
    model.removeRows(0, model.rowCount());
    EXPECT_EQ(orbelan::report::layOut(plain.report()).pageCount(), 0) << "nothing for empty data";
    const Document frame = orbelan::report::layOut(five.report());
    ASSERT_EQ(frame.pageCount(), 1) << "the frame anyway";
    EXPECT_NE(frame.pages[0].find("QRLabel6"), nullptr);
    EXPECT_EQ(frame.pages[0].find("CampoDESCRICAO"), nullptr);
}

// report() runs twice while the source is called once, so the loaded image is kept between
// reports.
TEST_F(GridListing, LogoLoadedOnceAndFailureKeepsTheDesign)
{
    int loads = 0;
    TF_Listagem listing;
    listing.setLogoSource([&] {
        ++loads;
        QImage logo(20, 10, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        return logo;
    });
    listing.CriaRelatorio(grid);
    listing.report();
    const Document document = orbelan::report::layOut(listing.report());
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(document.pages[0].find("QRImage1")->image.size(), QSize(20, 10));

    // An exception from the source must not leave CriaRelatorio or report(): the listing still
    // prints, just without the image item.
    TF_Listagem failing;
    failing.setLogoSource([]() -> QImage { throw std::runtime_error("no logo"); });
    failing.CriaRelatorio(grid);
    EXPECT_EQ(orbelan::report::layOut(failing.report()).pages[0].find("QRImage1"), nullptr);
}

TEST_F(GridListing, PreviewShowsTheWholePageAndSavesAsPdf)
{
    QTemporaryDir dir;
    orbelan::ui::ModalScript modal;
    orbelan::ui::DialogScript dialogs;
    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    listing.setTitle("Produtos");
    // Queued before Preview(), which runs it while the window is open. The cast relies on that
    // window being a ListingPreview.
    modal->then([&](QDialog& window) {
        auto& preview = static_cast<ListingPreview&>(window);
        EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
        EXPECT_EQ(preview.viewer->zoomMode(), orbelan::report::PreviewWidget::Zoom::WholePage);
        EXPECT_EQ(preview.viewer->pageCount(), 1);
        // The answer must be waiting before the click, because the file name is asked for during
        // it.
        dialogs->answerText(dir.filePath("produtos.pdf"));
        preview.B_Salvar->click();
    });
    listing.Preview();
    // One dialog, the file name; a second one would mean that saving reported something.
    ASSERT_EQ(dialogs->shown().size(), 1u);
    QProcess text;
    // Needs pdftotext on the path; the dash sends its text to standard output. If the program
    // cannot start, waitForFinished returns false and the test fails.
    text.start("pdftotext", {dir.filePath("produtos.pdf"), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QString pdf = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(pdf.contains("Produtos")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Produto 3"));
}

// A list of 300 rows whose grid has read the first 100: the listing and its
// preview are of all 300.
TEST(LazyListing, EveryRowOfTheQuery)
{
    // This model gives its headers for the display role only, so the CampoDESCRICAO looked up
    // below is named after the header text.
    orbelan::framework::testing::LazyModel model(300, 100);
    QTableView grid;
    grid.setModel(&model);
    TF_Listagem listing;
    listing.CriaRelatorio(grid);
    orbelan::ui::ModalScript modal;
    int pages = 0;
    // Read inside the script, while the preview and its viewer are sure to exist.
    modal->then([&](QDialog& window) { pages = static_cast<ListingPreview&>(window).viewer->pageCount(); });
    listing.Preview();
    const Document document = orbelan::report::layOut(listing.report());
    ASSERT_EQ(document.pageCount(), pages);
    // Summed over the pages, since a page holds only part of the 300 rows; stopping at the first
    // chunk would give 100.
    int printed = 0;
    for (const auto& page : document.pages)
        printed += static_cast<int>(page.findAll("CampoDESCRICAO").size());
    EXPECT_EQ(printed, 300);
    EXPECT_EQ(document.pages.back().findAll("CampoDESCRICAO").back()->text, "Produto 300");
}

} // namespace
