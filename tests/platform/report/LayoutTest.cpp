/*
 * Checks where layout puts things: first the arithmetic for fitting pictures and growing bands,
 * then whole reports turned into pages of draw items. The whole-report tests build a model and a
 * report, run layOut with fixed text metrics and a given time, and compare item names, texts and
 * positions in millimetres from the page's edge. Page indexes count from 0, while printed page
 * numbers start at 1. Reports point to their models without owning them, so a model has to live
 * until layOut returns.
 */
#include "platform/report/Layout.h"
#include "platform/report/LayoutMath.h"
#include "tests/platform/report/ReportFixtures.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace orbelan::report;
using orbelan::report::testing::FixedMetrics;
using orbelan::report::testing::table;

namespace {

// ---- pure arithmetic ------------------------------------------------------

struct FitCase {
    const char* name;
    QSizeF picture;
    QRectF frame;
    QRectF expected;
};

class FitKeepingAspect : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitKeepingAspect, StretchesAndCentres)
{
    const FitCase& c = GetParam();
    EXPECT_EQ(fitKeepingAspect(c.picture, c.frame), c.expected);
}

// The smaller of the two ratios sets the scale, and the spare room is split evenly. For 2 x 1 into
// 100 x 20 the ratios are 50 and 20, so the picture becomes 40 x 20 with (100 - 40) / 2 = 30 on
// its left. An empty picture has no ratio and gives an empty rectangle.
INSTANTIATE_TEST_SUITE_P(Pictures, FitKeepingAspect,
    ::testing::Values(
        FitCase{"WideIntoSquare", {200, 100}, {0, 0, 40, 40}, {0, 10, 40, 20}},
        FitCase{"TallIntoSquare", {100, 200}, {10, 10, 40, 40}, {20, 10, 20, 40}},
        FitCase{"SmallIsEnlarged", {2, 1}, {0, 0, 100, 20}, {30, 0, 40, 20}},
        FitCase{"EmptyPicture", {0, 0}, {0, 0, 40, 40}, {}}),
    [](const auto& info) { return info.param.name; });

struct GrowCase {
    const char* name;
    std::vector<double> needed; // memo at index 0, text below it at 1, text beside it at 2
    double height;
    double textBelowTop;
    double memoHeight;
};

class GrowBand : public ::testing::TestWithParam<GrowCase> {};

// The growth is what the memo needs beyond its frame, and never negative. For 12 mm in a 4 mm
// frame it is 8: the text below moves from 8 to 16 and the band from 20 to 28, although the grown
// memo would end at 14, inside the old band. The space under the memo is thus kept.
TEST_P(GrowBand, MemoPushesWhatIsBelowAndTheBand)
{
    Band band;
    band.height = 20;
    band.elements = {Element::memo("memo", {0, 2, 50, 4}, "m"), Element::label("below", {0, 8, 50, 5}, "x"),
                     Element::label("beside", {60, 2, 50, 5}, "y")};
    const GrowCase& c = GetParam();
    // The needed heights are matched to the elements by index, so both lists must keep the same
    // order.
    const BandGeometry g = growBand(band, c.needed);
    EXPECT_DOUBLE_EQ(g.height, c.height);
    EXPECT_DOUBLE_EQ(g.rects[0].height(), c.memoHeight);
    EXPECT_DOUBLE_EQ(g.rects[1].top(), c.textBelowTop);
    EXPECT_DOUBLE_EQ(g.rects[2].top(), 2) << "elements beside the memo stay";
}

INSTANTIATE_TEST_SUITE_P(Memos, GrowBand,
    ::testing::Values(
        GrowCase{"FitsItsFrame", {4, 0, 0}, 20, 8, 4},
        GrowCase{"NeedsLessThanItsFrame", {0, 0, 0}, 20, 8, 4},
        GrowCase{"ThreeLines", {12, 0, 0}, 28, 16, 12}),
    [](const auto& info) { return info.param.name; });

// ---- whole reports on the display list -------------------------------------

// A4, 10 mm margins: body from 20 mm (below a 10 mm page header) to 277 mm
// (above a 10 mm page footer). Group header 7 mm, detail 10 mm (a memo of
// ten characters a line at 1 mm), group footer 3 mm.
Report groupedReport(const QAbstractItemModel* data, bool newPage)
{
    Report report;
    report.page = PageSetup::a4(10);
    report.pageHeader.height = 10;
    report.pageHeader.elements = {Element::label("title", {0, 0, 100, 5}, "Listing"),
                                  Element::systemData("page", {150, 0, 20, 5}, SystemVariable::PageNumber),
                                  Element::systemData("pages", {170, 0, 20, 5}, SystemVariable::PageCount)};
    report.pageFooter.height = 10;
    report.pageFooter.elements = {
        Element::systemData("gpage", {0, 0, 20, 5}, SystemVariable::GroupPageNumber),
        Element::systemData("gpages", {20, 0, 20, 5}, SystemVariable::GroupPageCount)};
    Group group;
    group.field = "GRP";
    group.newPage = newPage;
    group.header.height = 7;
    group.header.elements = {Element::dataField("grp", {0, 0, 50, 5}, "GRP")};
    group.footer.height = 3;
    group.footer.elements = {Element::label("end", {0, 0, 50, 3}, "end")};
    report.body.data = data;
    report.body.groups = {group};
    report.body.detail.height = 10;
    report.body.detail.elements = {Element::dataField("name", {0, 0, 50, 5}, "NAME"),
                                   Element::memo("memo", {60, 1, 20, 4}, "MEMO")};
    return report;
}

struct Placed {
    int page;
    QString name;
    QString text;
    double top;
    friend std::ostream& operator<<(std::ostream& os, const Placed& p)
    {
        return os << "page " << p.page << ' ' << p.name.toStdString() << " \"" << p.text.toStdString() << "\" at "
                  << p.top;
    }
    // Compares the tops exactly, which works here because the expected positions are whole
    // millimetres.
    bool operator==(const Placed&) const = default;
};

struct GroupRows {
    QString group;
    int count;
    QString memo = {};
};

struct LayoutCase {
    const char* name;
    std::vector<GroupRows> rows;
    bool newPage;
    int pages;
    std::vector<Placed> expected; // a sample of the items, compared by page, name and text
};

// Names are the group in lower case plus a counter from 1, so {"A", 2} gives a1 and a2. An empty
// list still yields a model with its columns, but no rows.
std::unique_ptr<QStandardItemModel> rowsOf(const std::vector<GroupRows>& groups)
{
    std::vector<std::vector<QVariant>> rows;
    for (const GroupRows& g : groups) {
        for (int i = 1; i <= g.count; ++i)
            rows.push_back({g.group, g.group.toLower() + QString::number(i), g.memo});
    }
    return table({"GRP", "NAME", "MEMO"}, rows);
}

// Returns the first item on the page with that name and text. Where a page repeats one, such as
// two "end" footers, a case can only state the position of the first.
std::optional<Placed> findPlaced(const Document& document, const Placed& wanted)
{
    if (wanted.page >= document.pageCount())
        return std::nullopt;
    for (const DrawItem* item : document.pages[wanted.page].findAll(wanted.name)) {
        if (item->text == wanted.text)
            return Placed{wanted.page, item->name, item->text, item->rect.top()};
    }
    return std::nullopt;
}

class ReportLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ReportLayout, PlacesBandsOnPages)
{
    const LayoutCase& c = GetParam();
    const auto model = rowsOf(c.rows);
    // The report prints no date or time, so an unset QDateTime will do.
    const Document document = layOut(groupedReport(model.get(), c.newPage), FixedMetrics(), QDateTime());
    ASSERT_EQ(document.pageCount(), c.pages);
    for (const Placed& wanted : c.expected) {
        const auto found = findPlaced(document, wanted);
        ASSERT_TRUE(found.has_value()) << "missing: " << wanted;
        // The lookup has already matched page, name and text, so what can still differ is the top.
        EXPECT_EQ(*found, wanted);
    }
}

// Positions add up from the body's top at 20: in OnePage the header takes 7, a1 starts at 27, a2
// at 37 and the footer at 47. A band moves on only when it would pass 277, so a26 opens the second
// page. In PagesPerGroup the group's page number restarts with B, and A's first page already shows
// its total of 2. In MemoGrowsTheDetail 25 characters wrap to three lines needing 12 mm; the 4 mm
// frame grows by 8, so each detail is 18 high and a2 starts at 45.
INSTANTIATE_TEST_SUITE_P(Cases, ReportLayout,
    ::testing::Values(
        LayoutCase{"OnePage", {{"A", 2}}, false, 1,
            {{0, "title", "Listing", 10}, {0, "grp", "A", 20}, {0, "name", "a1", 27}, {0, "name", "a2", 37},
             {0, "end", "end", 47}, {0, "page", "1", 10}, {0, "pages", "1", 10}, {0, "gpage", "1", 277}}},
        // 25 details fill the body to 277 exactly; the group footer moves on
        LayoutCase{"BodyFullToTheMillimetre", {{"A", 25}}, false, 2,
            {{0, "name", "a25", 267}, {1, "end", "end", 20}, {1, "title", "Listing", 10}, {1, "page", "2", 10},
             {1, "pages", "2", 10}}},
        LayoutCase{"DetailBreaksThePage", {{"A", 26}}, false, 2,
            {{0, "name", "a25", 267}, {1, "name", "a26", 20}, {1, "end", "end", 30}}},
        LayoutCase{"GroupsShareAPage", {{"A", 2}, {"B", 1}}, false, 1,
            {{0, "end", "end", 47}, {0, "grp", "B", 50}, {0, "name", "b1", 57}}},
        LayoutCase{"GroupOnANewPage", {{"A", 2}, {"B", 1}}, true, 2,
            {{0, "end", "end", 47}, {1, "grp", "B", 20}, {1, "name", "b1", 27}, {1, "end", "end", 37}}},
        LayoutCase{"PagesPerGroup", {{"A", 26}, {"B", 1}}, true, 3,
            {{0, "gpage", "1", 277}, {0, "gpages", "2", 277}, {1, "gpage", "2", 277}, {1, "gpages", "2", 277},
             {2, "gpage", "1", 277}, {2, "gpages", "1", 277}, {2, "pages", "3", 10}, {2, "page", "3", 10}}},
        LayoutCase{"MemoGrowsTheDetail", {{"A", 2, QString(25, u'x')}}, false, 1,
            {{0, "memo", QString(10, u'x') + "\n" + QString(10, u'x') + "\n" + QString(5, u'x'), 28},
             {0, "name", "a2", 45}, {0, "end", "end", 63}}},
        LayoutCase{"NoRowsNoPages", {}, false, 0, {}}),
    [](const auto& info) { return info.param.name; });

TEST(ReportLayout, GroupHeaderReprintedOnFurtherPages)
{
    const auto model = rowsOf({{"A", 26}, {"B", 1}});
    Report report = groupedReport(model.get(), true);
    report.body.groups[0].reprintHeader = true;
    const Document document = layOut(report, FixedMetrics(), QDateTime());
    ASSERT_EQ(document.pageCount(), 3);
    // Collecting the headers page by page also catches one printed twice, which a search for the
    // first match would miss.
    std::vector<std::vector<Placed>> headers(3);
    for (int p = 0; p < 3; ++p) {
        for (const DrawItem* item : document.pages[p].findAll("grp"))
            headers[p].push_back({p, item->name, item->text, item->rect.top()});
    }
    EXPECT_EQ(headers, (std::vector<std::vector<Placed>>{{{0, "grp", "A", 20}}, {{1, "grp", "A", 20}}, {{2, "grp", "B", 20}}}));
    // Without the reprint, a26 would start at 20, as in DetailBreaksThePage; the 7 mm header
    // pushes it down.
    EXPECT_EQ(document.pages[1].find("name")->rect.top(), 27) << "details continue below the reprinted header";
    EXPECT_EQ(document.pages[1].find("name")->text, "a26");
}

TEST(ReportLayout, EmptyDataPrintsTheFrameWhenAsked)
{
    const auto model = rowsOf({});
    Report report = groupedReport(model.get(), false);
    report.printWhenEmpty = true;
    const Document document = layOut(report, FixedMetrics(), QDateTime());
    ASSERT_EQ(document.pageCount(), 1);
    // The texts are the title, page and page count from the page header, then the two group page
    // numbers from the footer. No group header or footer appears, since no row opened a group.
    EXPECT_EQ(document.pages[0].texts(), QStringList({"Listing", "1", "1", "1", "1"}));
}

TEST(ReportLayout, TitleOnFirstPageColumnHeaderOnEveryPage)
{
    const auto model = rowsOf({{"A", 30}});
    Report report = groupedReport(model.get(), false);
    report.title.height = 5;
    report.title.elements = {Element::label("first", {0, 0, 50, 5}, "First page only")};
    report.columnHeader.height = 6;
    report.columnHeader.fill = Qt::lightGray;
    report.columnHeader.elements = {Element::label("heading", {0, 0, 50, 5}, "Name")};
    // On the first page the title takes 20 to 25, the column header 25 to 31 and the group header
    // 31 to 38, which leaves room for 23 of the 30 details. The other 7 follow on the second page,
    // where the column header moves up to 20.
    const Document document = layOut(report, FixedMetrics(), QDateTime());
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_NE(document.pages[0].find("first"), nullptr);
    EXPECT_EQ(document.pages[1].find("first"), nullptr);
    EXPECT_EQ(document.pages[0].find("heading")->rect.top(), 25);
    EXPECT_EQ(document.pages[1].find("heading")->rect.top(), 20);
    EXPECT_EQ(document.pages[1].find("grp"), nullptr) << "group header not repeated";
    // The page header draws three items first, so index 3 is the column header's background.
    // Another element in groupedReport's page header would shift that index.
    ASSERT_GT(document.pages[1].items.size(), 3u);
    EXPECT_EQ(document.pages[1].items[3].fill, QColor(Qt::lightGray)) << "band background drawn before its elements";
}

// A master list with a sub-report per master row over its own data, reopened
// for each master row; check boxes and a BLOB picture on the detail.
TEST(ReportLayout, SubReportsCheckBoxesAndPictures)
{
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    {
        // The inner scope ends the buffer, which writes into png, before the bytes go into the
        // model.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
    }
    const auto masters = table({"ID", "NAME", "ACTIVE", "PHOTO"}, {{1, "Sheet one", "1", png}, {2, "Sheet two", "0", QByteArray()}});
    const auto allItems = table({"MASTER", "ITEM"}, {{1, "bolt"}, {1, "nut"}, {2, "washer"}});
    // The section keeps a pointer to this model and the callback refills it, so it is the same
    // object for both master rows.
    auto items = std::make_unique<QStandardItemModel>();

    Report report;
    report.page = PageSetup::a4(10);
    report.body.data = masters.get();
    Band& detail = report.body.detail;
    detail.height = 20;
    detail.elements = {Element::dataField("name", {0, 0, 60, 5}, "NAME"),
                       Element::checkBox("active", {70, 0, 4, 4}, "ACTIVE", "1"),
                       Element::image("photo", {100, 0, 40, 40}, "PHOTO")};
    detail.beforePrint = [](Band& band, const Row&) { band.element("photo")->imageFormat = "PNG"; };
    SubReport sub;
    sub.name = "items";
    sub.left = 5;
    sub.beforeOpen = [&](const Row& master) {
        // clear() drops the column headers as well, so they must be set again before the "ITEM"
        // field can be found by name.
        items->clear();
        items->setHorizontalHeaderLabels({"ITEM"});
        for (int r = 0; r < allItems->rowCount(); ++r) {
            // A QStandardItem belongs to one model, so a matching item is cloned before it is
            // added to the other.
            if (allItems->item(r, 0)->data(Qt::EditRole) == master.value("ID"))
                items->appendRow(allItems->item(r, 1)->clone());
        }
    };
    sub.section.data = items.get();
    sub.section.header.height = 5;
    sub.section.header.elements = {Element::label("itemsTitle", {0, 0, 50, 5}, "Items")};
    sub.section.detail.height = 5;
    sub.section.detail.elements = {Element::dataField("item", {0, 0, 50, 5}, "ITEM")};
    // This stores a copy, so sub has to be complete by now; later changes to it would not reach
    // the report.
    detail.subReports.push_back(sub);

    const Document document = layOut(report, FixedMetrics(), QDateTime());
    ASSERT_EQ(document.pageCount(), 1);
    const Page& page = document.pages[0];
    std::vector<Placed> placed;
    for (const DrawItem& item : page.items) {
        if (item.kind == DrawKind::Text)
            placed.push_back({0, item.name, item.text, item.rect.top()});
    }
    // With no page header the body starts at the 10 mm margin. The 20 mm detail ends at 30, the
    // sub-report's header and two items take 5 each, and the next master follows at 45. The
    // photo's 40 mm frame does not stretch the band.
    const std::vector<Placed> expected = {
        {0, "name", "Sheet one", 10}, {0, "itemsTitle", "Items", 30}, {0, "item", "bolt", 35}, {0, "item", "nut", 40},
        {0, "name", "Sheet two", 45}, {0, "itemsTitle", "Items", 65}, {0, "item", "washer", 70}};
    EXPECT_EQ(placed, expected);
    EXPECT_EQ(page.findAll("item")[0]->rect.left(), 15) << "sub-report shifted by its left offset";

    const auto boxes = page.findAll("active");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0]->checked);
    EXPECT_FALSE(boxes[1]->checked);

    const auto photos = page.findAll("photo");
    ASSERT_EQ(photos.size(), 1u) << "an empty BLOB draws nothing";
    // The frame starts at 110, 10 with the margin added. A 40 x 20 picture keeps its size in the
    // 40 x 40 frame, and the spare 20 mm is halved, which puts its top at 20.
    EXPECT_EQ(photos[0]->rect, QRectF(110, 20, 40, 20)) << "stretched keeping its proportions, centred";
}

TEST(ReportLayout, PrintDateAndTimeAreThoseOfTheRun)
{
    Report report;
    report.pageFooter.height = 5;
    report.pageFooter.elements = {Element::systemData("date", {0, 0, 30, 5}, SystemVariable::PrintDate),
                                  Element::systemData("time", {30, 0, 30, 5}, SystemVariable::PrintTime),
                                  Element::systemData("both", {60, 0, 60, 5}, SystemVariable::PrintDateTime)};
    // Passing the time in makes the output repeatable, and a different day and month show up any
    // swap of the two.
    const Document document = layOut(report, FixedMetrics(), QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    ASSERT_EQ(document.pageCount(), 1) << "no data source: one static page";
    EXPECT_EQ(document.pages[0].texts(), QStringList({"04/03/2026", "05:06:07", "04/03/2026 05:06:07"}));
}

} // namespace
