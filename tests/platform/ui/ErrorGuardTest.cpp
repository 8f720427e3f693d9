/*
 * Checks that exceptions thrown in slots, guarded calls and event handlers end in the error
 * handler instead of escaping into Qt. The fixture swaps in a handler that stores the messages and
 * puts the earlier one back afterwards, and some tests replace it again to try a handler that
 * throws or the default one.
 */
#include "platform/SilentAbort.h"
#include "platform/ui/ErrorGuard.h"
#include "platform/ui/ScriptedDialogs.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace orbelan;
using namespace orbelan::ui;

namespace {

// Records what reaches the error handler while the test runs.
class ErrorGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The text is copied into a string, as what() is valid only while the exception lives.
        previous_ = setErrorHandler([this](const std::exception& e) { handled.push_back(e.what()); });
    }
    // Restores the handler found at set-up even when a test has installed another, and before the
    // list it captured is destroyed.
    void TearDown() override { setErrorHandler(previous_); }

    std::vector<std::string> handled;

private:
    ErrorHandler previous_;
};

struct ThrowCase {
    const char* name;
    // Run as the slot of a button's click.
    std::function<void()> raise;
    std::vector<std::string> expected;
};

TEST_F(ErrorGuardTest, WhatReachesTheHandler)
{
    const ThrowCase cases[] = {
        {"error", [] { throw std::runtime_error("ORA-00001"); }, {"ORA-00001"}},
        {"silent abort", [] { throw SilentAbort(); }, {}},
        {"not a std::exception", [] { throw 42; }, {"unknown error"}},
        {"nothing thrown", [] {}, {}},
    };
    for (const ThrowCase& c : cases) {
        // The cases share one fixture, so the messages of the previous one are dropped first.
        handled.clear();
        QPushButton button;
        guardedConnect(&button, &QPushButton::clicked, &button, c.raise);
        // click() emits at once in this thread, so the handler has already run when the list is
        // compared.
        button.click();
        EXPECT_EQ(handled, c.expected) << c.name;
    }
}

class Receiver : public QObject {
public:
    // Stores -1 to tell this call from one that received a value.
    void noArguments() { calls.push_back(-1); }
    void oneArgument(int value)
    {
        // Recorded before the throw, so the test can see that the slot ran although it failed.
        calls.push_back(value);
        throw std::runtime_error("failed on " + std::to_string(value));
    }
    std::vector<int> calls;
};

TEST_F(ErrorGuardTest, MemberSlotsTakeTheLeadingSignalArguments)
{
    QSpinBox spin;
    Receiver receiver;
    guardedConnect(&spin, &QSpinBox::valueChanged, &receiver, &Receiver::noArguments);
    guardedConnect(&spin, &QSpinBox::valueChanged, &receiver, &Receiver::oneArgument);
    // The box starts at 0, so setting 7 emits the signal once. The slots run in the order they
    // were connected, giving -1 and then 7, and only the second one throws.
    spin.setValue(7);
    EXPECT_EQ(receiver.calls, (std::vector<int>{-1, 7}));
    EXPECT_EQ(handled, (std::vector<std::string>{"failed on 7"}));
}

TEST_F(ErrorGuardTest, AnErrorInsideTheHandlerNeverEscapes)
{
    for (bool silent : {false, true}) {
        // Fails in turn with an ordinary error and with a silent abort; guard must hold back both,
        // since nothing above it would handle them.
        setErrorHandler([silent](const std::exception&) {
            if (silent)
                throw SilentAbort();
            throw std::runtime_error("the translation query failed");
        });
        EXPECT_NO_THROW(guard([] { throw std::runtime_error("first"); })) << silent;
    }
}

TEST_F(ErrorGuardTest, TheDefaultHandlerShowsAnErrorBox)
{
    // An empty handler brings back the default one, which shows the error through the current
    // dialogs, here the script.
    setErrorHandler({});
    DialogScript script;
    guard([] { throw std::runtime_error("Tabela inexistente"); });
    ASSERT_EQ(script->shown().size(), 1u);
    EXPECT_EQ(script->shown()[0].text, QStringLiteral("Tabela inexistente"));
    EXPECT_EQ(script->shown()[0].icon, BoxIcon::Error);
}

// An event handler that throws, delivered through the application object.
class ThrowingWidget : public QWidget {
protected:
    // Throws for the User event alone; other events keep the widget's normal handling.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("from an event handler");
        return QWidget::event(e);
    }
};

TEST_F(ErrorGuardTest, TheApplicationCatchesErrorsOfEventHandlers)
{
    ThrowingWidget widget;
    QEvent event(QEvent::User);
    // No guard is involved here: sendEvent goes through the application's notify, where the error
    // is caught, and the event is reported as not handled.
    EXPECT_FALSE(QCoreApplication::sendEvent(&widget, &event));
    EXPECT_EQ(handled, (std::vector<std::string>{"from an event handler"}));
}

} // namespace
