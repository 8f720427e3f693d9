/*
 * Opens a print preview on a small report and works it as a user would: page numbers, navigation
 * keys, the zoom list and printing. The checks run in a step queued before Execute, while the
 * preview is open, since Execute returns after it has closed. Keys are sent to the page number
 * box, and their effect is read from the viewer's page number and vertical scroll bar. The window
 * must be active, because the report is generated when that box gets the focus.
 */
#include "framework/Preview.h"

#include "framework/NumEdit.h"
#include "LazyModel.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/ScriptedModalRunner.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace orbelan;
using framework::TF_Preview;
using report::PreviewWidget;

namespace {

// Three pages, one record each.
class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        model.setHorizontalHeaderLabels({"N"});
        for (int i = 1; i <= 3; ++i)
            model.appendRow(new QStandardItem(QString::number(i)));
        report.body.data = &model;
        // Two bands of this height do not fit on one page, so the three records give three pages.
        report.body.detail.height = 270;
        report.body.detail.elements = {report::Element::dataField("n", {0, 0, 20, 5}, "N")};
        preview.resize(900, 700);
    }

    // Shows the preview and runs `steps` while it is open.
    void run(const std::function<void()>& steps)
    {
        modal->then([&](QDialog& window) {
            QApplication::setActiveWindow(&window);
            // Inside a lambda the ASSERT returns from the lambda alone: the steps are skipped and
            // the test is marked as failed.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
            steps();
        });
        preview.Execute(report);
        // Shows that the window did open and take the step; otherwise a preview that never
        // appeared would pass with its checks unrun.
        EXPECT_EQ(modal->unused(), 0u);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Goes to the page box even for scrolling keys, because the box keeps the focus while the
        // user moves through the pages.
        QTest::keyClick(preview.NumEdit1, key, modifiers);
    }
    int page() const { return preview.ppViewer1->pageNumber(); }
    QScrollBar* bar() const { return preview.ppViewer1->verticalScrollBar(); }

    QStandardItemModel model;
    // Holds a pointer to the model. The members are destroyed in reverse order, so the preview
    // goes before the report and the report before the model.
    report::Report report;
    ui::ModalScript modal;
    TF_Preview preview;
};

TEST_F(Preview, GeneratedWhenThePageBoxGetsTheFocus)
{
    run([&] {
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        EXPECT_TRUE(preview.executed());
        EXPECT_EQ(preview.ppViewer1->pageCount(), 3);
        EXPECT_EQ(preview.AdrockComboBox1->count(), 9);
        EXPECT_EQ(preview.AdrockComboBox1->currentText(), "Largura da Página");
        preview.ppViewer1->nextPage();
        EXPECT_EQ(preview.L_Status->text(), "Página 2 de 3");
        EXPECT_EQ(preview.NumEdit1->Value(), 2) << "a page change writes the box";
    });
    // Read after the preview has closed; the window keeps its state flag.
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
}

TEST_F(Preview, EveryRowOfAListReadOnDemand)
{
    framework::testing::LazyModel list(1200, 97);
    report.body.data = &list;
    report.body.detail.height = 5.7; // 48 records on a page of 277 mm
    // A4 is 297 mm high, and two margins of 10 leave 277; 277 / 5.7 is 48.6, so 48 whole records
    // fit.
    report.page = report::PageSetup::a4(10);
    // 1200 / 48 gives 25 full pages, so a report that stopped 48 or more rows early would show
    // fewer.
    run([&] { EXPECT_EQ(preview.ppViewer1->pageCount(), 25); });
}

TEST_F(Preview, TypedPageNumbers)
{
    run([&] {
        // Run in this order on one preview: 9 is above the last page and gives 3, and 0 is below
        // the first and gives 1. The box is rewritten with the page reached, not left with the
        // number typed.
        const std::vector<std::pair<QString, int>> typed = {{"3", 3}, {"9", 3}, {"1", 1}, {"0", 1}};
        for (const auto& [text, shown] : typed) {
            preview.NumEdit1->selectAll();
            QTest::keyClicks(preview.NumEdit1, text);
            key(Qt::Key_Return);
            EXPECT_EQ(page(), shown) << text.toStdString();
            EXPECT_EQ(preview.NumEdit1->text(), QString::number(shown)) << "the box shows the page";
        }
    });
}

TEST_F(Preview, PageKeys)
{
    run([&] {
        // The page must be taller than the view, otherwise its top and bottom could not be told
        // apart.
        ASSERT_GT(bar()->maximum(), 0);
        key(Qt::Key_End, Qt::ControlModifier);
        EXPECT_EQ(page(), 3);
        // Without Ctrl the key stays on the page and moves to its bottom; with Ctrl alone it goes
        // to the last page.
        key(Qt::Key_End);
        EXPECT_TRUE(preview.ppViewer1->atBottom());
        key(Qt::Key_PageDown);
        EXPECT_EQ(page(), 3) << "bottom of the last page stays";

        preview.ppViewer1->gotoPage(2);
        // Page Up changes the page just from the top, so Home comes first.
        key(Qt::Key_Home);
        key(Qt::Key_PageUp);
        EXPECT_EQ(page(), 1);
        EXPECT_TRUE(preview.ppViewer1->atBottom()) << "the prior page from its bottom";

        key(Qt::Key_Home);
        key(Qt::Key_Down);
        EXPECT_EQ(bar()->value(), bar()->singleStep());
        key(Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(page(), 1) << "Ctrl with another modifier acts as End";
        EXPECT_TRUE(preview.ppViewer1->atBottom());
        key(Qt::Key_End, Qt::ControlModifier);
        key(Qt::Key_Home, Qt::ControlModifier);
        EXPECT_EQ(page(), 1);
        key(Qt::Key_Home);
        key(Qt::Key_PageDown);
        // Page Down scrolls ten line steps while there is room below, and leaves the page number
        // alone.
        EXPECT_EQ(bar()->value(), 10 * bar()->singleStep());
        EXPECT_EQ(page(), 1);
    });
}

TEST_F(Preview, ZoomListAndMenuKeys)
{
    run([&] {
        // Emits the signal a user's choice would send; the list's current entry does not change.
        // Entry 1 is the whole page and entry 5 is 50 percent, so a screen of 96 dpi would be
        // drawn at 48.
        emit preview.AdrockComboBox1->activated(1);
        EXPECT_EQ(preview.ppViewer1->zoomMode(), PreviewWidget::Zoom::WholePage);
        EXPECT_TRUE(preview.NumEdit1->hasFocus()) << "focus back to the page box";
        emit preview.AdrockComboBox1->activated(5);
        EXPECT_EQ(preview.ppViewer1->zoomMode(), PreviewWidget::Zoom::Percent);
        EXPECT_DOUBLE_EQ(preview.ppViewer1->dpi(), preview.ppViewer1->logicalDpiX() * 0.5);

        QTest::keyClick(preview.NumEdit1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(preview.AdrockComboBox1->hasFocus());
        QTest::keyClick(preview.AdrockComboBox1, Qt::Key_G, Qt::ControlModifier);
        EXPECT_TRUE(preview.NumEdit1->hasFocus());
        QTest::keyClick(preview.NumEdit1, Qt::Key_Escape);
        EXPECT_FALSE(preview.isVisible()) << "Esc leaves";
    });
}

TEST_F(Preview, PrintsThroughThePrintDialog)
{
    QTemporaryDir dir;
    ui::DialogScript dialogs;
    // A file name ending in .pdf makes QPrinter write a PDF, so no real printer is needed.
    preview.printer().setOutputFileName(dir.filePath("printed.pdf"));
    run([&] {
        // The answer is queued before the key, since the print dialog opens and is answered within
        // the key click. A cancel must leave no file.
        dialogs->answer(ui::ModalResult::Cancel);
        QTest::keyClick(preview.NumEdit1, Qt::Key_P, Qt::ControlModifier);
        EXPECT_FALSE(QFile::exists(dir.filePath("printed.pdf")));
        dialogs->answer(ui::ModalResult::Ok);
        preview.B_Imprime->click();
    });
    // Needs the pdfinfo program; if it cannot start, waitForFinished returns false and the ASSERT
    // ends the test.
    QProcess info;
    info.start("pdfinfo", {dir.filePath("printed.pdf")});
    ASSERT_TRUE(info.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+3\\n")));
}

} // namespace
