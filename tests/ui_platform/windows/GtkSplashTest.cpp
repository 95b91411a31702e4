/*
 * Opens the splash screen inside a running application and checks it through GTK and the window's
 * X properties. The fixture's run() installs a delegate that passes the main window to the
 * scenario and then closes that window, which lets exec() return. The scenario waits until the
 * splash is mapped before it reads anything, because WmStates needs a realized GDK window.
 */
#include "ui/app/Application.h"
#include "ui/windows/SplashScreen.h"
#include "ui_platform/GtkHandles.h"

#include "support/gtk/GtkTestApp.h"
#include "support/gtk/ScenarioDelegate.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// The names in the window's _NET_WM_STATE property: the states it asked the window manager for.
std::vector<std::string> WmStates(GtkWindow* window) {
    GdkAtom type = GDK_NONE;
    int format = 0, length = 0;
    guchar* data = nullptr;
    std::vector<std::string> names;
    // A failed read, as when the window lacks the property, gives an empty list, so a search for a
    // state then finds nothing.
    if (!gdk_property_get(gtk_widget_get_window(GTK_WIDGET(window)),
                          gdk_atom_intern_static_string("_NET_WM_STATE"),
                          gdk_atom_intern_static_string("ATOM"), 0, 1024, FALSE, &type, &format,
                          &length, &data))
        return names;
    // Atoms come back as GdkAtoms.
    const auto* atoms = reinterpret_cast<const GdkAtom*>(data);
    // The length counts bytes: with GdkAtoms of 8 bytes, a length of 16 gives two names.
    for (std::size_t i = 0; i < std::size_t(length) / sizeof(GdkAtom); ++i) {
        gchar* name = gdk_atom_name(atoms[i]);
        names.emplace_back(name);
        g_free(name);
    }
    g_free(data);
    return names;
}

class GtkSplashTest : public testing::Test {
protected:
    void run(const std::function<void(ui::Window&)>& scenario) {
        app.setDelegate(std::make_unique<kvtest::ScenarioDelegate>([&](ui::Window& main) {
            scenario(main);
            main.closeWindow();
        }));
        app.exec();
        EXPECT_FALSE(testApp.timedOut());
    }

    kvtest::GtkTestApp testApp;
    Application& app = testApp.app();
};

// The expected corner follows from the sizes: x = (1280 - 600) / 2 = 340 and y = (1024 - 400) / 2
// - 31 = 281.
TEST_F(GtkSplashTest, TheSplashIsAnUndecoratedTranslucentWindowAboveTheOthersAtThePictureSize) {
    run([&](ui::Window&) {
        ui::SplashScreen splash("splash_KV.png");
        EXPECT_TRUE(testApp.runNestedUntil(
            [&] { return gtk_widget_get_mapped(GTK_WIDGET(ui::ToGtkWindow(splash.windowId()))); }));
        GtkWindow* window = ui::ToGtkWindow(splash.windowId());
        EXPECT_FALSE(gtk_window_get_decorated(window));
        EXPECT_EQ(gtk_window_get_type_hint(window), GDK_WINDOW_TYPE_HINT_SPLASHSCREEN);
        // GTK keeps the opacity in steps of 1/255, so 0.98 reads back as 250/255, about 0.9804,
        // and an exact comparison would fail.
        EXPECT_NEAR(gtk_widget_get_opacity(GTK_WIDGET(window)), 0.98, 0.005);
        const std::vector<std::string> states = WmStates(window);
        EXPECT_NE(std::find(states.begin(), states.end(), "_NET_WM_STATE_ABOVE"), states.end());
        // The shipped picture is 600 by 400 pixels.
        EXPECT_EQ(splash.clientSize(), (ui::Size{600, 400}));
        // Centred on the 1280 by 1024 screen, 31 points above the middle.
        EXPECT_EQ(splash.windowRect(), (ui::Rect{340, 281, 600, 400}));
        EXPECT_TRUE(splash.isWindowVisible());
    });
}

} // namespace
