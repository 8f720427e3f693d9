/*
 * Drives a numeric edit in a real window with synthetic keys, mouse events and focus changes, then
 * checks its text, painted text, value, beeps and signals. A shared fixture builds the window and
 * diverts the beep into a counter, and two parameterised suites run tables of key scripts and
 * mouse clicks through it. Decimals and value are set before the edit gets the focus, because
 * entering selects the whole text and the first typed character then replaces it. The expected
 * commas and dots depend on the Brazilian default locale that the fixture installs.
 */
#include "framework/NumEdit.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using orbelan::framework::TNumEdit;

namespace {

// A window with the numeric edit and a plain edit to leave it for.
class NumEditWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The default locale is process-wide and is set before the edit is built: the tables
        // expect a decimal comma and a thousands dot.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Created without a parent; addWidget on the window's layout reparents both edits, so the
        // window deletes them and the raw pointers are valid just as long as it lives.
        edit = new TNumEdit;
        other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->setBeep([this] { ++beeps; });
        window->show();
        QApplication::setActiveWindow(window.get());
        // Focus changes need an active window. A fatal failure here in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Enters as the Tab key would, which leaves the whole text selected. The ASSERT ends this
    // helper but not the calling test.
    void enter()
    {
        edit->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(edit->hasFocus());
    }
    // Has no check of its own, because the edit may refuse to lose the focus, as it does with a
    // value out of range.
    void leave() { other->setFocus(Qt::TabFocusReason); }

    // Types a script: plain characters, and {End} {Home} {Left} {Back} {Enter} {Esc} {CtrlA}.
    void type(const QString& script)
    {
        // Keys are the names between the braces. An unknown name makes at() throw, so a misspelt
        // script fails its test instead of typing nothing.
        static const std::map<QString, Qt::Key> named = {{"End", Qt::Key_End},     {"Home", Qt::Key_Home},
                                                        {"Left", Qt::Key_Left},   {"Right", Qt::Key_Right}, {"Back", Qt::Key_Backspace},
                                                        {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape}};
        for (int i = 0; i < script.size(); ++i) {
            // Tested before the general brace branch, since CtrlA is not in the map. The token has
            // 7 characters: 6 are skipped below and the loop's ++i takes the last.
            if (script.mid(i).startsWith(u"{CtrlA}")) {
                // as a keyboard sends it: the control character, not the letter
                QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
                QApplication::sendEvent(edit, &press);
                i += 6;
            } else if (script[i] == u'{') {
                const int close = script.indexOf(u'}', i);
                // For "{End}" at i = 0 the closing brace is at 4, so mid(1, 3) gives "End"; i then
                // stops on the brace and ++i moves past it.
                QTest::keyClick(edit, named.at(script.mid(i + 1, close - i - 1)));
                i = close;
            } else {
                QTest::keyClicks(edit, script.mid(i, 1));
            }
        }
    }

    std::unique_ptr<QWidget> window;
    TNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    // Beeps since the test began; gtest builds a new fixture for each test, so nothing resets it.
    int beeps = 0;
};

// One row of the key table. The expected text is read while the edit still has the focus, so it is
// the raw text and not the painted form.
struct KeyCase {
    const char* name;
    int decimals;
    double start;
    QString keys; // typed after entering, when the whole text is selected
    QString text;
    int beeps;
};

class NumEditKeys : public NumEditWindow, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(NumEditKeys, TypingGives)
{
    const KeyCase& c = GetParam();
    edit->setDecimals(c.decimals);
    // Comes after setDecimals, so 12.5 with two decimals stands as "12,50" when the script starts.
    edit->setValue(c.start);
    enter();
    type(c.keys);
    EXPECT_EQ(edit->text(), c.text);
    EXPECT_EQ(beeps, c.beeps);
}

// Some rows traced: in "1,25" with the caret before the 5, typing 7 gives "1,27", the 5 being
// dropped. In "12,50" a comma typed at the front moves the caret behind the existing one, and the
// 9 pushes the 0 out, giving "12,95". In "12345" a comma after the 1 keeps two of the four digits
// behind it: "1,23". The Ctrl+A row beeps twice, once for the key and once for the 9 that finds
// both decimals taken at the end.
INSTANTIATE_TEST_SUITE_P(Table, NumEditKeys,
    ::testing::Values(
        KeyCase{"PointBecomesComma", 2, 0, "1234.5", "1234,5", 0},
        KeyCase{"MinusNegates", 2, 12.5, "{End}-", "-12,50", 0},
        KeyCase{"MinusTwiceRestores", 2, 12.5, "{End}--", "12,50", 0},
        KeyCase{"MinusOnZeroNothing", 2, 0, "{End}-", "0,00", 0},
        KeyCase{"MinusOverAllSelectedReplaces", 2, 12.5, "-", "-", 0},
        KeyCase{"SeparatorWithoutDecimalsBeeps", 0, 12, "{End},", "12", 1},
        KeyCase{"ThirdDecimalAtTheEndBeeps", 2, 1.25, "{End}7", "1,25", 1},
        KeyCase{"ThirdDecimalInsideReplacesTheLast", 2, 1.25, "{End}{Left}7", "1,27", 0},
        KeyCase{"SeparatorJumpsBehindTheExisting", 2, 12.5, "{Home},9", "12,95", 0},
        KeyCase{"SeparatorCutsTooManyDecimals", 2, 0, "12345{Home}{Right},", "1,23", 0},
        KeyCase{"OnlyMinusBeforeTheSign", 2, -5, "{Home}3", "-5,00", 1},
        KeyCase{"BackspaceInsideDecimals", 2, 1.25, "{End}{Left}{Back}", "1,5", 0},
        KeyCase{"LettersBeep", 2, 0, "{End}a", "0,00", 1},
        KeyCase{"EnterAndEscBeep", 2, 0, "{Enter}{Esc}", "0,00", 2},
        KeyCase{"CtrlABeepsAndSelectsNothing", 2, 12.5, "{End}{CtrlA}9", "12,50", 2}),
    [](const auto& info) { return info.param.name; });

TEST_F(NumEditWindow, LeavingShowsSeparatorsAndEnteringTheRawValue)
{
    enter();
    type("1234.5");
    EXPECT_DOUBLE_EQ(edit->Value(), 1234.5);
    leave();
    // Leaving does not touch the raw text; grouping and the second decimal exist just in the
    // painted form. After the next entry the raw text has both decimals as well.
    EXPECT_EQ(edit->text(), "1234,5");
    EXPECT_EQ(edit->paintedText(), "1.234,50");
    edit->setShowSeparator(false);
    EXPECT_EQ(edit->paintedText(), "1234,50");
    enter();
    EXPECT_EQ(edit->text(), "1234,50");
    EXPECT_EQ(edit->selectedText(), "1234,50");
}

TEST_F(NumEditWindow, ValueRounding)
{
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1,00; the expected 1,01 needs rounding on the decimal digits.
    edit->setValue(1.005);
    EXPECT_EQ(edit->text(), "1,01");
    edit->setDecimals(0);
    EXPECT_EQ(edit->text(), "1");
    edit->setText("-0");
    // Negative zero compares equal to 0, so this accepts either sign of zero.
    EXPECT_EQ(edit->Value(), 0);
    edit->setObjectName("NumEdit1");
    edit->setText("NumEdit1");
    EXPECT_EQ(edit->Value(), 0) << "its own name reads as zero";
}

TEST_F(NumEditWindow, OutOfRangeKeepsTheFocus)
{
    edit->setMinValue(1);
    edit->setMaxValue(10);
    QSignalSpy exits(edit, &TNumEdit::OnExit);
    enter();
    type("11");
    leave();
    EXPECT_TRUE(edit->hasFocus());
    EXPECT_EQ(beeps, 1) << "no handler: the beep";
    EXPECT_EQ(exits.count(), 0);

    // Connecting the spy is what gives the signal a handler, so it is created after the refusal
    // that must beep.
    QSignalSpy outOfRange(edit, &TNumEdit::OnOutOfRange);
    leave();
    EXPECT_EQ(outOfRange.count(), 1);
    EXPECT_EQ(beeps, 1) << "a handler replaces the beep";
    EXPECT_TRUE(edit->hasFocus());

    // The refused exit kept the focus, so the old "11" is selected here to be replaced and not
    // extended. The 1 that follows equals the minimum, which shows that the lower limit itself is
    // accepted.
    edit->selectAll();
    type("1");
    leave();
    EXPECT_FALSE(edit->hasFocus());
    EXPECT_EQ(exits.count(), 1);
    EXPECT_DOUBLE_EQ(edit->Value(), 1);
}

// A left click into the control while it has no focus selects the whole
// text, however the hand moves between press and release, so that typing
// replaces it; a click while it has the focus places the caret as in any edit.
struct ClickCase {
    const char* name;
    bool focusedBefore;
    int jitter; // pixels the mouse moves with the button down
    bool selectsAll;
};

// gtest finds this overload by argument type and prints the case name in its messages instead of
// the raw bytes.
void PrintTo(const ClickCase& c, std::ostream* os)
{
    *os << c.name;
}

class NumEditClicks : public NumEditWindow, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(NumEditClicks, OnlyTheClickThatEntersSelectsAll)
{
    const ClickCase& c = GetParam();
    edit->setDecimals(0);
    edit->setValue(1000011);
    if (c.focusedBefore) {
        enter();
        // Entering selected the whole text; the selection is dropped so that one found after the
        // click must come from the click.
        edit->deselect();
    } else {
        // Puts the focus on the other edit, whichever widget got it when the window was shown.
        leave();
    }
    const QPoint press = edit->rect().center();
    QTest::mousePress(edit, Qt::LeftButton, Qt::NoModifier, press);
    if (c.jitter)
        QTest::mouseMove(edit, press - QPoint(c.jitter, 0));
    // Released where the move ended. A drag of this kind normally selects just the characters
    // passed over, which is what the moving case guards against.
    QTest::mouseRelease(edit, Qt::LeftButton, Qt::NoModifier, press - QPoint(c.jitter, 0));
    ASSERT_TRUE(edit->hasFocus());
    EXPECT_EQ(edit->selectedText(), c.selectsAll ? QStringLiteral("1000011") : QString());
    type("5");
    // Compares two booleans so that one line serves both outcomes: a full selection leaves "5",
    // while a placed caret adds the 5 to the seven digits.
    EXPECT_EQ(edit->text() == QStringLiteral("5"), c.selectsAll) << edit->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, NumEditClicks,
    ::testing::Values(ClickCase{"ClickEnters", false, 0, true},
                      ClickCase{"ClickEntersWithTheHandMoving", false, 3, true},
                      ClickCase{"ClickWhileFocusedPlacesTheCaret", true, 0, false}),
    [](const auto& info) { return info.param.name; });

} // namespace
