/*
 * Changes the start option, a colour, the search filter, the window size and the splitter position
 * in one run of the application, then restarts it over the same user folders and expects to find
 * them again in a second run. The values to compare are kept in the test body, outside both
 * scenarios, since the first window is gone by then. The splitter is moved with real pointer
 * events, and FindSizer looks it up afresh in each window's layout.
 */
#include "LibrarianE2e.h"

#include "apps/librarian/AppDelegate.h"
#include "core/graphics/Color.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "support/x11/XWindows.h"
#include "ui/app/Application.h"
#include "ui/layout/LayoutItem.h"
#include "ui/layout/Sizer.h"
#include "ui_dialogs/edits/EditBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The splitter between the folder tree and the patch list, found in the window's layout.
ui::Sizer* FindSizer(const ui::LayoutItem* item) {
    if (item == nullptr)
        return nullptr;
    // Depth first: the item's own widget, then the layout inside that widget, then the item's
    // children. The first splitter met wins, and null means that this branch has none.
    if (ui::Widget* widget = item->widget()) {
        if (auto* sizer = dynamic_cast<ui::Sizer*>(widget))
            return sizer;
        if (ui::Sizer* inner = FindSizer(widget->widgetLayout()))
            return inner;
    }
    for (size_t i = 0; i < item->childCount(); ++i)
        if (ui::Sizer* sizer = FindSizer(item->child(i)))
            return sizer;
    return nullptr;
}

class RestartE2e : public kvtest::LibrarianE2e {
protected:
    static AppDelegate& delegate() {
        return *static_cast<AppDelegate*>(Application::instance()->delegate());
    }

    // Drags the splitter by dx pixels through the X server, as a hand does.
    void dragSizer(VorelLib& window, ui::Sizer& sizer, int dx) {
        readyForInput(window);
        const ui::Rect rect =
            sizer.toScreen(ui::Rect{0, 0, float(sizer.width()), float(sizer.height())});
        // The drag starts from the splitter's centre in screen coordinates, which is what the
        // faked pointer moves take.
        const int x = int(rect.x + rect.width / 2);
        const int y = int(rect.y + rect.height / 2);
        // Onto the splitter in small steps, so that it is the widget under the pointer when
        // the button goes down.
        for (int i = 3; i >= 0; --i) {
            // With i going from 3 to 0 the pointer visits x - 3, x - 2, x - 1 and finally x
            // itself.
            kvtest::FakePointerMove(x - i, y);
            kvtest::GtkTestApp::settleDisplay();
            testApp.drainQueue();
        }
        kvtest::FakeButton(1, true);
        kvtest::GtkTestApp::settleDisplay();
        const int steps = 6;
        for (int i = 1; i <= steps; ++i) {
            // Multiplying before dividing makes the last step land exactly on x + dx: for dx = 60
            // the offsets are 10, 20 and so on up to 60.
            kvtest::FakePointerMove(x + dx * i / steps, y);
            kvtest::GtkTestApp::settleDisplay();
            testApp.drainQueue();
        }
        kvtest::FakeButton(1, false);
        kvtest::GtkTestApp::settleDisplay();
        testApp.drainQueue();
    }
};

TEST_F(RestartE2e, TheStartOptionColoursSearchFilterWindowAndSplitterSurviveARestart) {
    const Color violet = Color::fromRgb(0x80, 0x20, 0xC0);
    ui::Size size;
    int split = 0;
    run([&](VorelLib& window) {
        EXPECT_EQ(window.documentKind(), VorelLib::LiveSetLibrary) << "the first start's option";
        // Option 2 makes the next start open a Sound Library, unlike the live-set library of this
        // first one.
        delegate().setStartOption(2);
        delegate().dependencyOptions()->color2 = violet;

        whenUp<ParamSearchDlg>([](ParamSearchDlg& dlg) {
            dlg.filterEdit()->setText("gr");
            dlg.endDialog(ui::ModalOk);
        });
        window.onCommand(25);

        window.setWindowSize({720, 540});
        ASSERT_TRUE(until([&] { return window.windowRect().width == 720; }));
        // The wait above looks at the width alone, so the size to compare later is the one the
        // window really has, not the one asked for.
        size = {window.windowRect().width, window.windowRect().height};
        ui::Sizer* sizer = FindSizer(window.rootLayout());
        ASSERT_NE(sizer, nullptr);
        const int before = sizer->sizerPosition();
        dragSizer(window, *sizer, 60);
        // Any move will do: the second run compares with the position reached, not with the 60
        // pixels dragged.
        ASSERT_TRUE(until([&] { return sizer->sizerPosition() != before; }));
        split = sizer->sizerPosition();
    });
    // A failed ASSERT in the scenario leaves only the lambda, so the test has to stop here itself
    // before it compares values that were never set.
    ASSERT_FALSE(HasFailure());

    restart();
    run([&](VorelLib& window) {
        EXPECT_EQ(delegate().startOption(), 2);
        EXPECT_EQ(window.documentKind(), VorelLib::SoundLibrary) << "the stored start option";
        EXPECT_EQ(delegate().dependencyOptions()->color2, violet);

        std::string filter;
        whenUp<ParamSearchDlg>([&](ParamSearchDlg& dlg) {
            filter = dlg.filterEdit()->text();
            // Cancel closes the dialog once its filter text has been copied out, as the dialog is
            // only read here.
            dlg.endDialog(ui::ModalCancel);
        });
        window.onCommand(25);
        EXPECT_EQ(filter, "gr");

        EXPECT_TRUE(until([&] {
            return window.windowRect().width == size.width &&
                   window.windowRect().height == size.height;
        })) << window.windowRect().width
            << "x" << window.windowRect().height;
        ui::Sizer* sizer = FindSizer(window.rootLayout());
        ASSERT_NE(sizer, nullptr);
        EXPECT_EQ(sizer->sizerPosition(), split);
    });
}

} // namespace
