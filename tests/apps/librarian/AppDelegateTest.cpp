#include "apps/librarian/AppDelegate.h"
#include "VorelLibFixture.h"
#include "core/graphics/Color.h"
#include "library/views/DependencyOptions.h"
#include "ui/app/Application.h"

#include <gtest/gtest.h>

namespace {

using AppDelegateSettingsTest = VorelLibTest;

TEST_F(AppDelegateSettingsTest, FirstStartTakesTheDefaultsAndShutdownWritesThem) {
    ASSERT_TRUE(delegate->appInit());
    EXPECT_EQ(delegate->startOption(), 1);
    const DependencyOptions& options = *delegate->dependencyOptions();
    EXPECT_TRUE(options.colorize);
    EXPECT_EQ(options.color1.value(), Color::fromRgb(0, 0, 255).value());
    EXPECT_EQ(options.color2.value(), Color::fromRgb(255, 0, 0).value());
    EXPECT_EQ(options.color3.value(), Color::fromRgb(255, 0, 255).value());

    delegate->appShutdown();
    Application& app = testApp.app();
    EXPECT_EQ(app.readProfileInt("", "StartOption", -1), 1);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Colorize", -1), 1);
    // The program's one colour form in the settings file keeps red in the low byte.
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color1", -1), 16711680);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color2", -1), 255);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color3", -1), 16711935);
}

TEST_F(AppDelegateSettingsTest, StoredValuesAreTakenAndWrittenBackAsTheyStand) {
    Application& app = testApp.app();
    app.writeProfileInt("", "StartOption", 7);
    app.writeProfileInt("Dependencies", "Colorize", 0);
    app.writeProfileInt("Dependencies", "Color1", 65280);
    // A stored alpha byte is not part of the colour.
    app.writeProfileInt("Dependencies", "Color2", int(0x7F123456));
    ASSERT_TRUE(delegate->appInit());

    EXPECT_EQ(delegate->startOption(), 7);
    const DependencyOptions& options = *delegate->dependencyOptions();
    EXPECT_FALSE(options.colorize);
    EXPECT_EQ(options.color1.value(), Color::fromRgb(0, 255, 0, 255).value());
    EXPECT_EQ(options.color2.value(), Color::fromRgb(0x56, 0x34, 0x12, 255).value());

    delegate->appShutdown();
    EXPECT_EQ(app.readProfileInt("", "StartOption", -1), 7);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Colorize", -1), 0);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color1", -1), 65280);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color2", -1), 0x123456);
    EXPECT_EQ(app.readProfileInt("Dependencies", "Color3", -1), 16711935);
}

} // namespace
