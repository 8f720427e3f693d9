#include "platform/ui/PopupEscape.h"
#include "platform/ui/DataControls.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QShortcut>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace orbelan::ui;

namespace {

// How a window leaves on Esc: a menu item with the key (the bases' Sair1) or
// a shortcut of the window (the host's Fechar).
enum class WindowEscape { MenuItem, Shortcut };

// A window whose Esc leaves it, with a combo, a lookup combo, a date and a
// menu that a user can open over it.
class Window : public QDialog {
public:
    explicit Window(WindowEscape escape)
    {
        auto* layout = new QVBoxLayout(this);
        combo = new QComboBox(this);
        combo->addItems({QStringLiteral("Congelado"), QStringLiteral("Resfriado")});
        lookup = new DataLookupCombo(this);
        lookup->setListSource(new QStringListModel({QStringLiteral("Manual"), QStringLiteral("Automático")}, lookup),
                              0, 0);
        date = new DateEdit(this);
        menu = new QMenu(this);
        menu->addAction(QStringLiteral("&Sair"));
        layout->addWidget(combo);
        layout->addWidget(lookup);
        layout->addWidget(date);
        if (escape == WindowEscape::MenuItem) {
            auto* sair = new QAction(QStringLiteral("&Sair"), this);
            sair->setShortcut(Qt::Key_Escape);
            addAction(sair);
            connect(sair, &QAction::triggered, this, [this] { ++escapes; });
        } else {
            connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
                    [this] { ++escapes; });
        }
        show();
        QApplication::setActiveWindow(this);
        EXPECT_TRUE(QTest::qWaitForWindowActive(this));
    }

    QComboBox* combo;
    DataLookupCombo* lookup;
    DateEdit* date;
    QMenu* menu;
    int escapes = 0;
};

void openWithAltDown(QWidget& control)
{
    control.setFocus();
    QTest::keyClick(&control, Qt::Key_Down, Qt::AltModifier);
}

struct PopupCase {
    const char* name;
    WindowEscape escape;
    std::function<void(Window&)> open;
};

void PrintTo(const PopupCase& c, std::ostream* os)
{
    *os << c.name;
}

class PopupEscapeTest : public ::testing::TestWithParam<PopupCase> {};

// Esc on the open pop-up closes it; the window and its Esc are left alone.
TEST_P(PopupEscapeTest, EscClosesThePopupAndNothingElse)
{
    giveEscapeToPopups();
    Window window(GetParam().escape);
    GetParam().open(window);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr) << "the pop-up did not open";
    // The keyboard's keys go to the open pop-up.
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the pop-up is still open";
    EXPECT_EQ(window.escapes, 0) << "the window's Esc ran too";
    EXPECT_TRUE(window.isVisible());

    // With the pop-up closed, Esc is the window's again.
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_EQ(window.escapes, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, PopupEscapeTest,
    ::testing::Values(
        PopupCase{"ComboOpenedByMouse", WindowEscape::MenuItem,
                  [](Window& w) { QTest::mouseClick(w.combo, Qt::LeftButton); }},
        PopupCase{"ComboOpenedByAltDown", WindowEscape::MenuItem, [](Window& w) { openWithAltDown(*w.combo); }},
        PopupCase{"ComboUnderAWindowShortcut", WindowEscape::Shortcut, [](Window& w) { openWithAltDown(*w.combo); }},
        PopupCase{"LookupCombo", WindowEscape::MenuItem, [](Window& w) { openWithAltDown(*w.lookup); }},
        PopupCase{"DateCalendar", WindowEscape::MenuItem, [](Window& w) { openWithAltDown(*w.date); }},
        PopupCase{"Menu", WindowEscape::MenuItem,
                  [](Window& w) { w.menu->popup(w.mapToGlobal(w.rect().center())); }}),
    [](const ::testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.name); });

} // namespace
