#include "platform/textprint/PreviewWindow.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/platform/ui/TwoScreens.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>

#include <gtest/gtest.h>

using namespace orbelan::textprint;

namespace {

// A producer form's page: 137 columns at 17 characters per inch, its number
// and dates ending in the last columns.
TextDocument producerPage()
{
    TextDocument document{{68, 137, LinesPerInch::Oito, Pitch::S17cpp}, {}};
    document.pages.resize(1);
    document.pages[0].placements = {{3, 130, "004712", style::None},
                                    {12, 22, "COMPRA PARA COMERCIALIZAÇÃO 1102", style::None},
                                    {14, 128, "04/06/2024", style::None}};
    return document;
}

struct Shown {
    QRect window;
    QRect screen;
    bool scrolls = false;    // the page's lines are wider than the text area
    bool lastColumn = false; // the end of the widest line can be brought into view
};

// What the preview looked like, opened over a window on `screen`.
Shown preview(QScreen* screen)
{
    const auto entryNotes = orbelan::ui::testing::activeWindowOn(*screen);
    Shown shown;
    orbelan::ui::ModalScript modal;
    modal->then([&](QDialog& window) {
        auto* text = window.findChild<QPlainTextEdit*>("Pagina");
        QScrollBar* across = text->horizontalScrollBar();
        shown.window = window.frameGeometry();
        shown.screen = screen->availableGeometry();
        shown.scrolls = across->maximum() > 0;
        across->setValue(across->maximum());
        QTextCursor endOfDate(text->document()->findBlockByNumber(13));
        endOfDate.movePosition(QTextCursor::EndOfBlock);
        shown.lastColumn = text->viewport()->rect().contains(text->cursorRect(endOfDate).topLeft());
    });
    QtPreviewPresenter().show(producerPage(), [] {});
    return shown;
}

// The preview opens within the screen the user works on; where that screen
// is wide enough a whole line of the form shows, elsewhere the scroll bar
// reaches its last column.
TEST(PreviewPlacement, WithinTheScreenAndEveryColumnWithinReach)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "needs two screens";
    const struct {
        const char* name;
        QScreen* screen;
        bool scrolls;
    } cases[] = {
        {"Wide", screens[1], false},
        {"Small", screens[0], true},
    };
    for (const auto& c : cases) {
        const Shown shown = preview(c.screen);
        EXPECT_TRUE(shown.screen.contains(shown.window)) << c.name;
        EXPECT_EQ(shown.scrolls, c.scrolls) << c.name;
        EXPECT_TRUE(shown.lastColumn) << c.name;
    }
}

} // namespace
