#include "support/gtk/GtkTestApp.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui_dialogs/about/AboutDlg.h"

#include <gtest/gtest.h>

namespace {

// The About box's picture is the program's own icon, decoded from its icon file at a size that
// fills the picture's square (32 units) without being scaled up.
TEST(GtkAboutBox, ShowsTheProgramsIcon) {
    for (const char* program : {"KV Librarian", "KV Editor"}) {
        SCOPED_TRACE(program);
        kvtest::GtkTestApp testApp(30000, program);
        AboutDlg dialog;
        ui::Icon* icon = nullptr;
        dialog.windowLayout()->visitWidgets([&icon](ui::AnyWidget w) {
            if (icon == nullptr)
                icon = dynamic_cast<ui::Icon*>(w.widget());
        });
        ASSERT_NE(icon, nullptr);
        const ui::Size picture = icon->image.imageSize();
        EXPECT_GE(picture.width, 32 * dialog.scaleUIX());
        EXPECT_EQ(picture.width, picture.height);
    }
}

} // namespace
