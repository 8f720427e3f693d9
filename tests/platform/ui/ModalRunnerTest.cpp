/*
 * Tests showModal, which shows a dialog and returns the result it closed with, both with a real
 * modal loop and with scripts in its place. In the first case a timer closes the window from
 * inside the loop. In the others a ModalScript takes over while it is in scope and hands each
 * shown window to the next queued script.
 */
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orbelan::ui;

namespace {

TEST(ExecRunner, ReturnsTheResultTheWindowClosedWith)
{
    struct Case {
        const char* name;
        std::function<void(QDialog&)> close;
        ModalResult expected;
    };
    const Case cases[] = {
        {"closeModal Yes", [](QDialog& d) { closeModal(d, ModalResult::Yes); }, ModalResult::Yes},
        {"accept", [](QDialog& d) { d.accept(); }, ModalResult::Ok},
        {"reject", [](QDialog& d) { d.reject(); }, ModalResult::Cancel},
        {"close", [](QDialog& d) { d.close(); }, ModalResult::Cancel},
    };
    for (const Case& c : cases) {
        QDialog window;
        // showModal blocks until the window closes, so the closing step is queued beforehand; a
        // zero timer fires once the modal loop handles events.
        QTimer::singleShot(0, &window, [&] {
            ASSERT_EQ(QApplication::activeModalWidget(), &window) << c.name;
            c.close(window);
        });
        EXPECT_EQ(showModal(window), c.expected) << c.name;
    }
}

TEST(ScriptedModalRunner, ScriptsDriveTheWindowsInOrder)
{
    ModalScript script;
    bool visibleInScript = false;
    script->then([&](QDialog& d) {
        visibleInScript = d.isVisible();
        closeModal(d, ModalResult::Ok);
    });
    script->then([](QDialog&) {}); // leaves the window open

    QDialog first;
    first.setObjectName(QStringLiteral("F_Primeira"));
    QDialog second;
    second.setObjectName(QStringLiteral("F_Segunda"));
    QDialog third;
    third.setObjectName(QStringLiteral("F_Terceira"));

    EXPECT_EQ(showModal(first), ModalResult::Ok);
    EXPECT_TRUE(visibleInScript);
    // A script that returns without closing its window does not hang the test: the window is
    // hidden and counts as cancelled.
    EXPECT_EQ(showModal(second), ModalResult::Cancel);
    EXPECT_FALSE(second.isVisible());
    EXPECT_EQ(showModal(third), ModalResult::Cancel); // no script left
    // The third window had no script but is still recorded, under its object name.
    EXPECT_EQ(script->shown(), (QStringList{"F_Primeira", "F_Segunda", "F_Terceira"}));
}

TEST(ScriptedModalRunner, AWindowShownAgainStartsWithoutResult)
{
    ModalScript script;
    QDialog window;
    script->then([](QDialog& d) { closeModal(d, ModalResult::Yes); });
    ASSERT_EQ(showModal(window), ModalResult::Yes);
    // With the only script used up, this gives Cancel; a Yes here would be the result left from
    // the first showing.
    EXPECT_EQ(showModal(window), ModalResult::Cancel);
}

} // namespace
