/*
 * Checks where the focus goes when Enter is pressed in a dialog whose navigator follows a given
 * rule. The test window lays out named controls of several kinds, and each case focuses one,
 * presses Return and compares the name of the control then focused, the grid column, the memo text
 * and whether the default button was pressed. Two further tests cover handleEnter without a
 * focused control, and Enter keys that must not move anything.
 */
#include "platform/ui/EnterNavigation.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orbelan::ui;

namespace {

// A dialog with one control of each kind, in this tab order, and a default
// button that Enter must never press.
class Window : public QDialog {
public:
    // The navigator is built before the controls exist, so it has to serve controls added to the
    // window later. Qt's tab order follows creation order, which makes the order of the add calls
    // part of what the cases expect.
    explicit Window(EnterRule rule) : navigator(*this, rule)
    {
        auto* layout = new QVBoxLayout(this);
        add<QLineEdit>(layout, "edit");
        add<QSpinBox>(layout, "spin");
        add<QComboBox>(layout, "combo")->setEditable(true);
        add<QDateEdit>(layout, "date");
        add<QPlainTextEdit>(layout, "memo");
        auto* grid = add<QTableView>(layout, "grid");
        model.setRowCount(2);
        model.setColumnCount(3);
        grid->setModel(&model);
        // Hidden after the model is set, because the view has no columns before that. Columns 0
        // and 2 stay visible.
        grid->setColumnHidden(1, true);
        add<QCheckBox>(layout, "check");
        auto* ok = add<QPushButton>(layout, "ok");
        // A dialog presses its default button on an Enter that nobody handled, so okPressed
        // reveals a key that slipped past the navigator.
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, [this] { okPressed = true; });
        show();
        QApplication::setActiveWindow(this);
    }

    // The window owns the control as its parent; the object name is what the cases and focusName()
    // find it by.
    template <class W>
    W* add(QVBoxLayout* layout, const char* name)
    {
        auto* w = new W(this);
        w->setObjectName(QString::fromLatin1(name));
        layout->addWidget(w);
        return w;
    }

    QTableView* grid() { return findChild<QTableView*>(QStringLiteral("grid")); }

    QStandardItemModel model;
    EnterNavigator navigator;
    bool okPressed = false;
};

// Walks up from the focused widget to the first one with a name. Gives an empty text when nothing
// has the focus or no ancestor is named.
QString focusName()
{
    QWidget* focus = QApplication::focusWidget();
    // The editable parts of compound controls stand for their control.
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

// The defaults of EnterRule. As the cases below show, they move to the next column in a grid and
// break the line in a memo.
const EnterRule kSingleForm{};
const EnterRule kFilter5{EnterRule::InGrid::NextColumn, EnterRule::InMemo::NextControl, false};
const EnterRule kEntryGrid2{EnterRule::InGrid::NextControl, EnterRule::InMemo::NextControl, true};

// A rule, a starting control and the state after one Return.
struct EnterCase {
    const char* name;
    EnterRule rule;
    const char* from;
    int fromColumn; // grid only
    const char* expectedFocus;
    int expectedColumn; // grid only, else -1
    bool lineBreak;
};

class EnterKey : public ::testing::TestWithParam<EnterCase> {};

TEST_P(EnterKey, MovesAsTheRuleSays)
{
    const EnterCase& c = GetParam();
    Window window(c.rule);
    QWidget* from = window.findChild<QWidget*>(QString::fromLatin1(c.from));
    // The grid needs a current cell to move from; the cases start in the first row.
    if (from == window.grid())
        window.grid()->setCurrentIndex(window.model.index(0, c.fromColumn));
    from->setFocus();
    ASSERT_EQ(focusName(), QString::fromLatin1(c.from));

    // Sent to the widget that really holds the focus, as a key press would be, which need not be
    // the named control itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    EXPECT_EQ(focusName(), QString::fromLatin1(c.expectedFocus));
    if (c.expectedColumn >= 0) {
        EXPECT_EQ(window.grid()->currentIndex().column(), c.expectedColumn);
    }
    auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("memo"));
    // The memo starts empty, so its whole text is one line break if Enter was left to it and
    // nothing otherwise.
    EXPECT_EQ(memo->toPlainText(), c.lineBreak ? QStringLiteral("\n") : QString());
    EXPECT_FALSE(window.okPressed);
}

// With column 1 hidden, Enter goes from column 0 to 2, and from 2 back to 0. The memo stands just
// before the grid and the grid just before the check box, which gives the targets of the rules
// that move on to the next control.
INSTANTIATE_TEST_SUITE_P(
    Rules, EnterKey,
    ::testing::Values(EnterCase{"EditToSpin", kSingleForm, "edit", 0, "spin", -1, false},
                      EnterCase{"SpinToCombo", kSingleForm, "spin", 0, "combo", -1, false},
                      EnterCase{"ComboToDate", kSingleForm, "combo", 0, "date", -1, false},
                      EnterCase{"DateToMemo", kSingleForm, "date", 0, "memo", -1, false},
                      EnterCase{"SingleMemoBreaksTheLine", kSingleForm, "memo", 0, "memo", -1, true},
                      EnterCase{"GridSkipsHiddenColumn", kSingleForm, "grid", 0, "grid", 2, false},
                      EnterCase{"GridLastColumnWraps", kSingleForm, "grid", 2, "grid", 0, false},
                      EnterCase{"CheckToButton", kSingleForm, "check", 0, "ok", -1, false},
                      EnterCase{"Filter5MemoMovesOn", kFilter5, "memo", 0, "grid", -1, false},
                      EnterCase{"Filter5GridNextColumn", kFilter5, "grid", 0, "grid", 2, false},
                      EnterCase{"EntryGrid2GridMovesOn", kEntryGrid2, "grid", 0, "check", -1, false},
                      EnterCase{"EntryGrid2MemoMovesOn", kEntryGrid2, "memo", 0, "grid", -1, false}),
    [](const auto& info) { return info.param.name; });

TEST(EnterKey, WithoutAFocusedControl)
{
    for (const auto& [rule, expected] : {std::pair{kSingleForm, "edit"}, std::pair{kFilter5, ""}}) {
        Window window(rule);
        // The null control is passed whatever widget has the focus. If handleEnter returns false,
        // the result counts as no focus, which is what kFilter5 expects, while kSingleForm goes to
        // the first control.
        QWidget* focused = handleEnter(window, nullptr, rule) ? QApplication::focusWidget() : nullptr;
        EXPECT_EQ(focused ? focused->objectName() : QString(), QString::fromLatin1(expected));
    }
}

TEST(EnterKey, OtherWindowsAndModifiedEntersAreLeftAlone)
{
    Window window(kSingleForm);
    window.findChild<QWidget*>(QStringLiteral("edit"))->setFocus();
    QKeyEvent altEnter(QEvent::KeyPress, Qt::Key_Return, Qt::AltModifier);
    // The keypad's Enter carries a modifier of its own and still counts as Enter, unlike
    // Alt+Enter.
    QKeyEvent keypadEnter(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_FALSE(isEnterKey(altEnter));
    EXPECT_TRUE(isEnterKey(keypadEnter));

    QDialog other;
    auto* otherEdit = new QLineEdit(&other);
    // A real Enter, but for a control of another dialog, so this window's navigator must ignore
    // it. The single focus check at the end covers this event and the Alt+Enter.
    QCoreApplication::sendEvent(otherEdit, &keypadEnter);
    QCoreApplication::sendEvent(window.findChild<QWidget*>(QStringLiteral("edit")), &altEnter);
    EXPECT_EQ(focusName(), QStringLiteral("edit"));
}

} // namespace
