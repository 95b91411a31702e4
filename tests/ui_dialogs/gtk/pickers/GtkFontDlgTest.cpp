#include "ui_dialogs/pickers/FontDlg.h"

#include "core/text/NaturalSorter.h"
#include "ui/app/Application.h"
#include "ui/services/SystemServices.h"
#include "ui/widgets/Button.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The font dialog on the real platform: the families come from pango, sorted behind
// "(Default)", the system face starts selected as "(Default)", and a real selection of a
// size in the native list reaches the sample and the font returned on OK.
TEST(GtkFontDlgTest, ListsThePangoFamiliesSortedAndReturnsTheRealSelectionOnOk) {
    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
    std::vector<std::string> families;
    std::vector<std::string> listed;
    int familyRow = -2;
    std::optional<ui::Font> sampleFont;
    std::optional<ui::Font> picked;
    app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& window) {
        window.showWindow(true);
        app.post([&] {
            auto* dlg = dynamic_cast<FontDlg*>(ui::getWindow(app.activeDialogId()));
            if (dlg == nullptr)
                return;
            testApp.runNestedUntil([&] { return dlg->isWindowActivated(); });
            listed = dlg->familyList().items;
            familyRow = dlg->familyList().curSel();
            dlg->sizeList().setCurSel(12, {12});
            // The native list reports the change; the sample follows once it is told.
            testApp.runNestedUntil([&] { return dlg->sample().ownFont()->size == 24; });
            sampleFont = dlg->sample().ownFont();
            dlg->getButton(ui::ModalOk)->clickSignal();
        });
        families = GetSystemFonts();
        picked = PromptFont("Font", ui::Font(DefaultFontFace(), 13, 400), window.windowId());
        window.closeWindow();
    }));
    app.exec();
    EXPECT_FALSE(testApp.timedOut());
    ASSERT_FALSE(families.empty());
    std::sort(families.begin(), families.end(), qv::detail::nat_sorter());
    families.insert(families.begin(), "(Default)");
    EXPECT_EQ(listed, families);
    EXPECT_EQ(familyRow, 0);
    EXPECT_EQ(sampleFont, ui::Font(DefaultFontFace(), 24, 400));
    EXPECT_EQ(picked, ui::Font(DefaultFontFace(), 24, 400));
}

} // namespace
