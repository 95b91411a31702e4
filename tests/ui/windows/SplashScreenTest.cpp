/*
 * Builds splash windows without a picture file, feeds them fake pictures afterwards, and checks
 * size, place and painting. The fake painting records each drawing call, which paintAll() reduces
 * to pictures and texts, so a test compares short lines instead of pixels. Because the picture
 * comes after construction, a test must load it, then update the client size, and only then centre
 * the window, as the place depends on the size. The last test goes through ShowSplashScreen and
 * the application instead.
 */
#include "ui/windows/SplashScreen.h"

#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/app/AppOperations.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What the fake image decoder reads as a picture of the size.
Buffer FakePicture(int w, int h) {
    // For 600 and 400 the text is "image 600x400".
    const std::string text = "image " + std::to_string(w) + "x" + std::to_string(h);
    return Buffer(ByteSpan(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

class SplashScreenTest : public testing::Test {
protected:
    SplashScreenTest() {
        // A screen with a 24-point panel at the top.
        testApp.services().screenList = {{{0, 0, 1280, 1024}, {0, 24, 1280, 1000}}};
    }

    // The calls of painting the window's whole client area.
    std::vector<std::string> paintAll(ui::Window& window) {
        // Drops calls recorded by earlier paints, so the answer covers this one alone.
        painting.platform().calls().clear();
        const ui::Size size = window.clientSize();
        window.paint({0, 0, size.width, size.height});
        std::vector<std::string> out;
        // Other recorded operations are skipped, so expectations do not depend on them.
        for (const kvtest::PaintCall& call : painting.platform().calls())
            if (call.op == "raster" || call.op == "text")
                out.push_back(call.describe());
        return out;
    }

    // Built before testApp and destroyed after it, so the fake painting is in place for the
    // application's whole life.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
};

TEST_F(SplashScreenTest, AMissingPictureLeavesAShownSplashWindowOfNoSizeThatDrawsNothing) {
    // A picture that cannot be loaded is no error: the window exists and is visible with an empty
    // client area. It is also kept out of the main windows.
    ui::SplashScreen splash("no_such_splash.png");
    EXPECT_EQ(splash.windowType(), ui::SplashWindow);
    EXPECT_TRUE(splash.isWindowVisible());
    EXPECT_EQ(splash.clientSize(), (ui::Size{0, 0}));
    EXPECT_TRUE(paintAll(splash).empty());
    const std::vector<ui::Window*> mains = AppMainWindows();
    EXPECT_TRUE(std::find(mains.begin(), mains.end(), &splash) == mains.end());
}

TEST_F(SplashScreenTest, ThePictureSizesTheWindowWhichSitsJustAboveTheMiddleOfTheWorkArea) {
    ui::SplashScreen splash("no_such_splash.png");
    ASSERT_TRUE(splash.image.loadBuffer(FakePicture(600, 400)));
    splash.updateClientSize();
    splash.centerToParent();
    EXPECT_EQ(splash.clientSize(), (ui::Size{600, 400}));
    const ui::Rect frame = splash.windowRect();
    // Across, (1280 - 600) / 2 = 340. Down, the work area starts at 24, half of the height left
    // free is added, and the window then sits 31 points higher than the exact middle.
    EXPECT_EQ(frame.x, 340);
    // The fake frame has a title bar above the client area.
    EXPECT_EQ(frame.y, 24 + (1000 - frame.height) / 2 - 31);
    EXPECT_EQ(paintAll(splash), (std::vector<std::string>{"raster 0 0 600 400 1"}));
}

TEST_F(SplashScreenTest, LabelsAreDrawnOverThePictureInTheOrderAdded) {
    ui::SplashScreen splash("no_such_splash.png");
    ASSERT_TRUE(splash.image.loadBuffer(FakePicture(300, 200)));
    splash.updateClientSize();
    splash.addLabel("Version 1", {10, 20}, ui::Font("Fake Sans", 12, 400),
                    Color::fromRgb(255, 255, 255));
    splash.addLabel("Loading", {10, 40}, ui::Font("Fake Sans", 10, 400),
                    Color::fromRgb(200, 200, 200));
    ASSERT_EQ(splash.labels.size(), 2u);
    EXPECT_EQ(splash.labels[1].color, Color::fromRgb(200, 200, 200));
    const std::vector<std::string> calls = paintAll(splash);
    // Stops before the indexing below if a call is missing. The picture comes first, so the labels
    // end up on top of it.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "raster 0 0 300 200 1");
    EXPECT_NE(calls[1].find("Version 1"), std::string::npos);
    EXPECT_NE(calls[2].find("Loading"), std::string::npos);
}

TEST_F(SplashScreenTest, ShowingTheSplashHandsItToTheApplication) {
    ui::ShowSplashScreen("KV");
    // The cast yields null both when the application has no splash and when it holds another kind
    // of window, so the check below covers both.
    auto* splash = dynamic_cast<ui::SplashScreen*>(testApp.app().splash());
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isWindowVisible());
    testApp.app().closeSplash();
    EXPECT_EQ(testApp.app().splash(), nullptr);
}

} // namespace
