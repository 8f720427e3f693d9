#include "frame/U_Erro.h"
#include "platform/messages/UserError.h"
#include "platform/ui/ScriptedModalRunner.h"
#include "tests/platform/ui/TwoScreens.h"

#include <QDialog>
#include <QScreen>

#include <gtest/gtest.h>

#include <utility>

namespace orbelan::frame::testing {
namespace {

// The error window opens in the middle of the screen the user works on,
// each time it is shown, also after it showed on another screen: screens
// of 800x600 at the left and 1600x1000 at its right; the window is 479x208.
TEST(ErrorWindowPlacement, CentredOnTheScreenOfTheActiveWindowEachTime)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        GTEST_SKIP() << "needs two screens";
    const struct {
        const char* name;
        int screen;
        std::pair<int, int> expected; // top left corner
    } cases[] = {
        {"Wide", 1, {800 + (1600 - 479) / 2, (1000 - 208) / 2}},
        {"Small", 0, {(800 - 479) / 2, (600 - 208) / 2}},
        {"WideAgain", 1, {800 + (1600 - 479) / 2, (1000 - 208) / 2}},
    };
    TF_Erro erro;
    ui::ModalScript modal;
    for (const auto& c : cases) {
        const auto editor = ui::testing::activeWindowOn(*screens[c.screen]);
        std::pair<int, int> shownAt;
        modal->then([&](QDialog& window) { shownAt = {window.x(), window.y()}; });
        erro.Translate(UserError("\"7x,5\" não é um número válido."));
        EXPECT_EQ(shownAt, c.expected) << c.name;
    }
}

} // namespace
} // namespace orbelan::frame::testing
