// GoogleTest main for tests of where windows open: the offscreen platform
// with two screens side by side (TwoScreens.json), a small one at the left
// and a wide one at the right, unless the environment names another
// platform.
#include "platform/ui/ErrorGuard.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORBELAN_TWO_SCREENS_CONFIG);
    orbelan::ui::GuardedApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
