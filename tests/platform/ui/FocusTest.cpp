/*
 * Tests that focusControl opens the tab pages around a control before focusing it, and that a
 * WaitCursor lasts exactly as long as its scope.
 */
#include "platform/ui/Focus.h"
#include "tests/platform/ui/QtPrinters.h"

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orbelan::ui;

namespace {

TEST(FocusControl, BringsEveryEnclosingTabPageToTheFront)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outer = new QTabWidget;
    layout->addWidget(outer);
    outer->addTab(new QLineEdit, QStringLiteral("Geral"));
    auto* outerPage = new QWidget;
    outer->addTab(outerPage, QStringLiteral("Ficha Técnica"));
    auto* inner = new QTabWidget(outerPage);
    inner->addTab(new QLineEdit, QStringLiteral("Itens"));
    auto* innerPage = new QWidget;
    inner->addTab(innerPage, QStringLiteral("Processos"));
    // The target lies on the second page of both tab widgets, so it starts hidden, and Qt gives no
    // keyboard focus to a hidden widget. Both pages have to come forward first.
    auto* target = new QLineEdit(innerPage);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_EQ(outer->currentIndex(), 0);

    focusControl(*target);

    EXPECT_EQ(outer->currentWidget(), outerPage);
    EXPECT_EQ(inner->currentWidget(), innerPage);
    EXPECT_EQ(QApplication::focusWidget(), target);
}

TEST(WaitCursor, IsRestoredWhenLeavingTheScope)
{
    {
        WaitCursor wait;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // The destructor takes the cursor off Qt's override stack; a null pointer means that nothing
    // is left on it.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
