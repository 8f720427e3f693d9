/*
 * Drives a preview widget through a small laid-out document and checks page navigation, scrolling
 * at the page edges and zoom. Rows go through the layout code with fixed text metrics, so the page
 * count does not depend on installed fonts. The fixture loads and shows the document before each
 * test, and the tests read back the page number, scroll bar and dpi.
 */
#include "platform/report/Layout.h"
#include "platform/report/PreviewWidget.h"
#include "tests/platform/report/ReportFixtures.h"

#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace orbelan::report;
using orbelan::report::testing::FixedMetrics;

namespace {

// Three pages, one band each.
Document threePages()
{
    Report report;
    report.page = PageSetup::a4(10);
    const auto model = orbelan::report::testing::table({"N"}, {{1}, {2}, {3}});
    report.body.data = model.get();
    // A4 is 297 mm high, so two bands of 270 cannot share a sheet and the three rows give three
    // pages.
    report.body.detail.height = 270;
    report.body.detail.elements = {Element::dataField("n", {0, 0, 20, 5}, "N")};
    // The report was given a bare pointer to the local model, so layout has to run before this
    // function returns and frees it.
    return layOut(report, FixedMetrics(), QDateTime());
}

class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        preview.resize(800, 600);
        preview.setDocument(threePages());
        preview.show();
    }
    PreviewWidget preview;
};

TEST_F(Preview, PageNumbersAreClamped)
{
    QSignalSpy changed(&preview, &PreviewWidget::pageChanged);
    ASSERT_EQ(preview.pageCount(), 3);
    EXPECT_EQ(preview.pageNumber(), 1);
    // From page 1 the moves show 3, 3, 1, 1 and 2. Asking for 9 and -4 lands on the page already
    // shown, which leaves three real changes.
    const std::vector<std::pair<int, int>> moves = {{3, 3}, {9, 3}, {0, 1}, {-4, 1}, {2, 2}};
    for (const auto& [asked, shown] : moves) {
        preview.gotoPage(asked);
        EXPECT_EQ(preview.pageNumber(), shown) << "asked " << asked;
    }
    EXPECT_EQ(changed.count(), 3) << "only real changes are signalled";
    EXPECT_EQ(changed.last().at(0).toInt(), 2);
    EXPECT_EQ(preview.status(), "Página 2 de 3");
}

TEST_F(Preview, PageDownAndUpCrossPagesAtTheEdges)
{
    QScrollBar* bar = preview.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "page width zoom scrolls";

    preview.lastPage();
    bar->setValue(bar->maximum());
    preview.scrollDownOrNextPage(10);
    EXPECT_EQ(preview.pageNumber(), 3) << "bottom of the last page stays";

    preview.gotoPage(2);
    bar->setValue(bar->minimum());
    preview.scrollUpOrPriorPage(10);
    EXPECT_EQ(preview.pageNumber(), 1);
    EXPECT_TRUE(preview.atBottom()) << "prior page shown from its bottom";

    // The view is at the bottom of page 1, so there is still room above and this call scrolls ten
    // single steps instead of changing page.
    preview.scrollUpOrPriorPage(10);
    EXPECT_EQ(preview.pageNumber(), 1);
    EXPECT_EQ(bar->value(), bar->maximum() - 10 * bar->singleStep());

    bar->setValue(bar->maximum());
    preview.scrollDownOrNextPage(10);
    EXPECT_EQ(preview.pageNumber(), 2);
    EXPECT_TRUE(preview.atTop());
}

TEST_F(Preview, WholePageFitsTheViewport)
{
    preview.setZoom(PreviewWidget::Zoom::WholePage);
    EXPECT_EQ(preview.verticalScrollBar()->maximum(), 0);
    preview.setZoom(PreviewWidget::Zoom::Percent, 50);
    EXPECT_DOUBLE_EQ(preview.dpi(), preview.logicalDpiX() / 2.0);
}

} // namespace
