/*
 * Tests exit checks, functions tied to a control that run when focus leaves it for another control
 * of the same window and that hold the focus by throwing. The fixture shows a spin box and a line
 * edit, counts the runs and collects what reaches the error handler. When focus simply moves, a
 * thrown error ends in that handler; when takeFocusAway moves it, the error goes to the caller
 * instead. A SilentAbort holds the focus but is not reported.
 */
#include "platform/SilentAbort.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ExitCheck.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orbelan;
using namespace orbelan::ui;

namespace {

enum class Outcome { Passes, Fails, AbortsSilently };

void finish(Outcome outcome)
{
    if (outcome == Outcome::Fails)
        throw std::runtime_error("Código inexistente");
    if (outcome == Outcome::AbortsSilently)
        throw SilentAbort();
}

class ExitCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
        auto* layout = new QVBoxLayout(&window);
        code = new QSpinBox;
        next = new QLineEdit;
        layout->addWidget(code);
        layout->addWidget(next);
        window.show();
        QApplication::setActiveWindow(&window);
        code->setFocus();
    }
    // The handler set in SetUp captures this fixture, so the former one has to return before the
    // fixture is destroyed.
    void TearDown() override { setErrorHandler(previous_); }

    void check(Outcome outcome)
    {
        // Setting a check again replaces the earlier one: the table test does so three times on
        // one control and still counts one run per exit.
        setExitCheck(*code, [this, outcome] {
            ++runs;
            finish(outcome);
        });
    }

    QWidget window;
    QSpinBox* code;
    QLineEdit* next;
    int runs = 0;
    std::vector<std::string> handled;

private:
    ErrorHandler previous_;
};

TEST_F(ExitCheckTest, LeavingTheControlRunsItsCheck)
{
    struct Case {
        const char* name;
        Outcome outcome;
        bool focusStays;
        std::vector<std::string> handled;
    };
    const Case cases[] = {
        {"passes", Outcome::Passes, false, {}},
        {"fails", Outcome::Fails, true, {"Código inexistente"}},
        {"aborts silently", Outcome::AbortsSilently, true, {}},
    };
    for (const Case& c : cases) {
        // Focus has to be back on code before each case, since only leaving it runs the check.
        code->setFocus();
        runs = 0;
        handled.clear();
        check(c.outcome);
        next->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(runs, 1) << c.name;
        EXPECT_EQ(QApplication::focusWidget() == next, !c.focusStays) << c.name;
        EXPECT_EQ(handled, c.handled) << c.name;
    }
}

TEST_F(ExitCheckTest, TakeFocusAwayRunsTheCheckAndPassesItsErrorOn)
{
    check(Outcome::Passes);
    takeFocusAway(window);
    EXPECT_EQ(runs, 1);
    // With no other control to go to, the focus rests on the window itself.
    EXPECT_EQ(QApplication::focusWidget(), &window);

    code->setFocus();
    check(Outcome::Fails);
    EXPECT_THROW(takeFocusAway(window), std::runtime_error);
    // The count runs on from the passing check above, so one more run makes two.
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(code->hasFocus());
    EXPECT_TRUE(handled.empty());
}

TEST_F(ExitCheckTest, ADetachedCheckDoesNotRunAndComesBackWhole)
{
    check(Outcome::Fails);
    ExitCheck detached = takeExitCheck(*code);
    EXPECT_FALSE(hasExitCheck(*code));
    next->setFocus();
    EXPECT_EQ(runs, 0);
    setExitCheck(*code, detached);
    // The focus went to next while the check was detached, so code must regain it before it can be
    // left again.
    code->setFocus();
    next->setFocus();
    EXPECT_EQ(runs, 1);
}

TEST_F(ExitCheckTest, FocusLeavingTheWindowRunsNothing)
{
    check(Outcome::Fails);
    QWidget other;
    auto* otherEdit = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    otherEdit->setFocus();
    EXPECT_EQ(runs, 0);
}

} // namespace
