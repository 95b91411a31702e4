/*
 * Opens image windows on fake painting and a fake application, and checks their title, their
 * frame, the scaling of the picture and the frame handed on to the next window. A test writes a
 * short text file that the fake decoder reads as a picture, calls ShowImageDlg, looks up the
 * resulting dialog among the application's windows and compares the raster calls recorded while
 * its client area is painted. It then closes the window and pumps the queue until no open dialog
 * is found, because the lookup simply takes the first one it meets.
 */
#include "ui_dialogs/images/ShowImageDlg.h"

#include "core/app/CoreApp.h"
#include "support/QueuePump.h"
#include "support/ScratchFolder.h"
#include "support/ui/FakePainting.h"
#include "support/ui/UiTestApp.h"
#include "ui/TestWindows.h"
#include "ui/app/AppOperations.h"
#include "ui/dialogs/Dialog.h"
#include "ui/widgets/ImageWidgets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

class ShowImageDlgTest : public testing::Test {
protected:
    ShowImageDlgTest() {
        // A font that measures nothing keeps the windows' UI unit at 1, whatever unit the
        // fake text engine measured for the default font at start-up.
        testApp.app().setFont(ui::Font("Fake Sans", 0, 400));
        // Both rectangles of the single screen are the same, and the frames used below fit inside
        // them.
        testApp.services().screenList = {{{0, 0, 1920, 1200}, {0, 0, 1920, 1200}}};
        main.setWindowRect({100, 100, 1000, 800});
        main.showWindow(true);
    }

    // Nothing a failed expectation left open outlives the test.
    ~ShowImageDlgTest() override {
        // A dismissed dialog is not found again, so each pass moves on to the next open one.
        while (ui::Dialog* open = openImageWindow())
            closeAndWait(*open);
    }

    // A picture of the size as the fake image decoder reads it.
    std::string picture(const std::string& name, int w, int h) {
        const std::string path = scratch / name;
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // path is handed out.
        std::ofstream(path) << "image " << w << "x" << h;
        return path;
    }
    // The one image window open, else null.
    static ui::Dialog* openImageWindow() {
        // A dialog can still be listed after its dismissal, so the dismissed ones are passed over.
        for (ui::Window* window : AppWindows())
            if (auto* dialog = dynamic_cast<ui::Dialog*>(window); dialog != nullptr)
                if (!dialog->isDismissed())
                    return dialog;
        return nullptr;
    }
    static ui::ImageViewer* viewerOf(ui::Window& window) {
        const auto widgets = window.widgets();
        return widgets.empty() ? nullptr : dynamic_cast<ui::ImageViewer*>(*widgets.begin());
    }
    // The rasters drawn when the window's whole client area is painted.
    std::vector<std::string> paintRasters(ui::Window& window) {
        // Drops the calls of earlier paints, so that only this paint is counted.
        painting.platform().calls().clear();
        const ui::Size size = window.clientSize();
        window.paint({0, 0, size.width, size.height});
        std::vector<std::string> out;
        for (const kvtest::PaintCall& call : painting.platform().calls())
            if (call.op == "raster")
                out.push_back(call.describe());
        return out;
    }
    // ASSERT_TRUE needs a function that returns void; a failed wait leaves only this helper, and
    // the calling test goes on.
    void closeAndWait(ui::Window& window) {
        window.closeWindow();
        ASSERT_TRUE(kvtest::PumpUntil([] { return openImageWindow() == nullptr; }));
    }

    // Members are destroyed in reverse order: the main window goes before the application, and the
    // fake painting outlives both.
    kvtest::ScopedFakePainting painting;
    kvtest::UiTestApp testApp;
    kvtest::UnitWindow main;
    ScratchFolder scratch;
};

TEST_F(ShowImageDlgTest,
       OpensAFloatingWindowWithTheTitleAndTheImageCentredAtEightHundredBySixHundred) {
    // The picture scales by 580/300, which makes it 193.333 wide; half of the remaining 606.667
    // puts its left edge at 303.
    ShowImageDlg(picture("tall.png", 100, 300), "Diagram");
    ui::Dialog* dialog = openImageWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isWindowVisible());
    EXPECT_FALSE(dialog->isModal());
    EXPECT_EQ(dialog->windowTitle(), "Diagram");
    EXPECT_EQ(dialog->persistKey(), "image");
    // The fake window's title bar takes 20 points of the 800 by 600 frame.
    EXPECT_EQ(dialog->windowRect().width, 800);
    EXPECT_EQ(dialog->windowRect().height, 600);
    ASSERT_EQ(dialog->clientSize(), (ui::Size{800, 580}));
    ui::ImageViewer* viewer = viewerOf(*dialog);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->centred);
    EXPECT_EQ(viewer->rect(), (ui::Rect{0, 0, 800, 580}));
    // A tall picture takes the full height and is centred across.
    EXPECT_EQ(paintRasters(*dialog), (std::vector<std::string>{"raster 303 0 193.333 580 1"}));
    closeAndWait(*dialog);
}

TEST_F(ShowImageDlgTest, ResizingRescalesTheImageAtOnceKeepingItsProportions) {
    ShowImageDlg(picture("wide.png", 400, 100), "Wide");
    ui::Dialog* dialog = openImageWindow();
    ASSERT_NE(dialog, nullptr);
    // Here the width is the limit: 400 by 100 doubles to 800 by 200, and (580 - 200) / 2 gives the
    // top of 190.
    EXPECT_EQ(paintRasters(*dialog), (std::vector<std::string>{"raster 0 190 800 200 1"}));
    // The title bar leaves 400 of the 420 points, so the picture halves to 200 by 50 with its top
    // at (400 - 50) / 2 = 175.
    dialog->setWindowSize({200, 420});
    ASSERT_EQ(dialog->clientSize(), (ui::Size{200, 400}));
    EXPECT_EQ(paintRasters(*dialog), (std::vector<std::string>{"raster 0 175 200 50 1"}));
    closeAndWait(*dialog);
}

TEST_F(ShowImageDlgTest, AnUnreadableFileShowsAnEmptyWindowWithTheTitle) {
    ShowImageDlg(scratch / "missing.png", "Nothing");
    ui::Dialog* dialog = openImageWindow();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Nothing");
    EXPECT_TRUE(paintRasters(*dialog).empty());
    closeAndWait(*dialog);
}

TEST_F(ShowImageDlgTest, TheNextImageWindowOpensWhereAndAsLargeAsTheLastOneClosed) {
    ShowImageDlg(picture("a.png", 10, 10), "First");
    ui::Dialog* first = openImageWindow();
    ASSERT_NE(first, nullptr);
    first->setWindowRect({150, 120, 500, 400});
    // Read back instead of repeating the numbers, so the comparison is with the frame the window
    // really took.
    const ui::Rect moved = first->windowRect();
    // The first window has to be gone before the second opens, or the lookup could return the
    // first again.
    closeAndWait(*first);
    ShowImageDlg(picture("b.png", 10, 10), "Second");
    ui::Dialog* second = openImageWindow();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->windowRect(), moved);
    closeAndWait(*second);
}

} // namespace
