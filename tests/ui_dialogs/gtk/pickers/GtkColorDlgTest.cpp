/*
 * Walks one colour from prompt to result inside the dialog's own modal loop. PromptColor blocks
 * until the dialog ends, so the steps are posted to the application's queue first and run while it
 * is open. They fill locals of the test, which are compared after the application's loop has
 * returned.
 */
#include "ui_dialogs/pickers/ColorDlg.h"

#include "ui/app/AppOperations.h"
#include "ui/app/Application.h"
#include "ui/widgets/Button.h"

#include "support/gtk/Canvas.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"
#include "support/x11/XWindows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace {

// The colour dialog on the real platform: the spectrum's cache is a cairo bitmap that paints
// the hue and saturation cells, a real press on the field picks the colour under the pointer,
// and OK hands that colour back from PromptColor.
TEST(GtkColorDlgTest, TheRealSpectrumPaintsItsCellsAndARealPressPicksTheColourReturnedOnOk) {
    ASSERT_TRUE(kvtest::HasXTest());
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    std::optional<Color> picked;
    std::optional<HSL> shown;
    kvtest::Pixel topLeft{}, middleTop{};
    Color middleExpected;
    float expectedHue = -1;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        window.showWindow(true);
        app.post([&] {
            auto* dlg = dynamic_cast<ColorDlg*>(ui::getWindow(app.activeDialogId()));
            // Without the dialog nothing is recorded, and the empty shown fails the test at the
            // end.
            if (dlg == nullptr)
                return;
            testApp.runNestedUntil([&] { return dlg->isWindowActivated(); });
            kvtest::GtkTestApp::settleDisplay();
            SpectrumCtrl& spectrum = dlg->spectrum();
            const ui::Rect r = spectrum.rect();
            // Cells begin every 4 units across; one in the middle has hue i / width.
            const int stepX = int(4 * spectrum.scaleUIX());
            // Rounds the middle down to the start of a cell: at width 250 and scale 1, 125 / 4 * 4
            // gives 124, whose hue is 124 / 250 = 0.496.
            const int i = int(r.width / 2) / stepX * stepX;
            middleExpected = Color::fromHSL(float(i) / r.width, 1, 0.5f);
            kvtest::Canvas canvas(int(r.width), int(r.height));
            spectrum.draw(canvas.painter(), spectrum.localRect());
            topLeft = canvas.at(1, 1);
            // One pixel right of the cell's start, so that the sample lies inside the cell and not
            // on its edge.
            middleTop = canvas.at(i + 1, 1);

            // The hue is worked out from the whole pixel pressed: at width 250, x is 62 and the
            // hue 62 / 250 = 0.248. The press is on the top row, where the saturation is 1.
            const int x = int(r.width / 4);
            expectedHue = float(x) / r.width;
            const ui::Point at = spectrum.toScreen(ui::Point{float(x), 0});
            kvtest::FakePointerMove(int(at.x), int(at.y));
            kvtest::GtkTestApp::settleDisplay();
            kvtest::FakeButton(1, true);
            kvtest::FakeButton(1, false);
            // The prompt starts from a grey, whose saturation is 0, so a value above 0.5 shows
            // that the press has arrived; the end of dragging shows the same for the release.
            testApp.runNestedUntil(
                [&] { return !spectrum.dragging() && std::get<1>(dlg->hsl()) > 0.5f; });
            shown = dlg->hsl();
            dlg->getButton(ui::ModalOk)->clickSignal();
        });
        picked = PromptColor("Colour", Color::fromRgb(128, 128, 128), window.windowId());
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    EXPECT_TRUE(kvtest::IsOpaque(topLeft, Color::fromRgb(255, 0, 0)));
    EXPECT_TRUE(kvtest::IsOpaque(middleTop, middleExpected));
    ASSERT_TRUE(shown.has_value());
    EXPECT_FLOAT_EQ(std::get<0>(*shown), expectedHue);
    EXPECT_FLOAT_EQ(std::get<1>(*shown), 1.0f);
    ASSERT_TRUE(picked.has_value());
    // Hue and lightness come from what the dialog showed before OK, so this compares the returned
    // colour with the dialog's own state.
    EXPECT_EQ(*picked, Color::fromHSL(std::get<0>(*shown), 1, std::get<2>(*shown)));
}

} // namespace
