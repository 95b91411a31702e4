// Renders a demo window with every drawn widget and the theme painters, once per theme, to
// "widgets-<theme>.png" in the folder given, so that their looks can be checked by eye. It
// opens a real GTK window (run it on a display, e.g. under xvfb-run) and paints it through the
// window's own drawing into an image. Widgets are placed by hand here.

#include "core/files/ResourceFiles.h"
#include "support/TestApp.h"
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/Theme.h"
#include "ui/widgets/Bars.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui/widgets/ImageWidgets.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/Lines.h"
#include "ui/windows/Window.h"
#include "ui_platform/GtkHandles.h"
#include "ui_platform/GtkPlatform.h"

#include <cairo.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window's client area and the image share this size, so the drawing fills the picture. The
// hand-placed rectangles must stay inside it: the furthest right ends at 712 + 32 = 744 and the
// lowest at 340 + 90 = 430.
constexpr int kWidth = 760;
constexpr int kHeight = 520;

// The widgets placed by hand, outside any layout, in the order they were made; deleted before
// their window. Those a group makes for itself go with the group.
std::vector<std::unique_ptr<ui::Widget>> g_placed;

// The widget belongs to g_placed from here on, so the pointer returned is only borrowed and dies
// when the list is emptied. The rectangle comes first and the rest goes to the constructor as it
// is, the window included, because the widgets take it at different positions.
template <typename W, typename... Args>
W* Place(ui::Rect r, Args&&... args) {
    W* w = new W(std::forward<Args>(args)...);
    g_placed.emplace_back(w);
    w->setRect(r);
    return w;
}

// The theme painters that no widget here uses, side by side.
void DrawPainters(const ui::ColorSettings& cs, ui::Painter& p, ui::Rect r) {
    // Everything is offset from the corner of r, and its size is not consulted. The furthest
    // offsets, 410 + 260 = 670 across and 22 + 60 = 82 down, fit the 720 by 90 area that BuildDemo
    // gives.
    const float x = r.x;
    const float y = r.y;
    // The panel below its caption strip; its shading sits at its foot.
    cs.drawPanel(p, {x, y + 22, 150, 60}, 0, {});
    cs.drawCaption(p, {x, y, 150, 22});
    cs.drawCaptionText(p, {x + 8, y, 140, 22}, "Caption", cs.captionTextColor(), true, ui::TextLeft,
                       {});
    cs.drawMetal(p, {x + 160, y, 110, 82});
    cs.drawHeader(p, {x + 280, y, 120, 20}, std::nullopt);
    cs.fillDeleted(p, {x + 280, y + 26, 120, 20});
    cs.drawBox(p, {x + 280, y + 52, 120, 26}, false, true, true);
    // The same rectangle as the box, so the arrows must be drawn after it to lie on top.
    cs.drawArrows(p, {x + 280, y + 52, 120, 26}, false, false, true, false);
    cs.drawTabBackground(p, {x + 410, y, 260, 28}, true);
    const Color border = cs.tabBorderColor(false);
    // The three tabs adjoin: 414 + 80 = 494 and 494 + 80 = 574. The last ends at 654, inside the
    // strip, which ends at 670.
    cs.drawTabItem(p, {x + 414, y, 80, 28}, false, border, true, true, false, std::nullopt);
    cs.drawTabItem(p, {x + 494, y, 80, 28}, false, border, true, false, false, std::nullopt);
    cs.drawTabItem(p, {x + 574, y, 80, 28}, true, border, true, true, false, std::nullopt);
    const ui::Rect below{x + 410, y + 40, 260, 28};
    cs.drawTabBackground(p, below, false);
    // Keeps the second row of tabs within its own strip. The painter is the caller's, so the clip
    // is cancelled before returning.
    p.clip(below);
    cs.drawTabItem(p, {x + 414, y + 40, 90, 28}, false, border, false, true, false, std::nullopt);
    cs.drawTabItem(p, {x + 510, y + 40, 90, 28}, false, border, false, false, false, std::nullopt);
    p.cancelClip();
}

// Fills the window with one widget for each look. States that would otherwise need a user, such as
// pressed, checked, focused and hovered, are set directly.
void BuildDemo(ui::Window& w, int theme) {
    const ui::ColorSettings& cs = w.colorSettings();
    // The capture refers to the settings object itself and not to the local name, so the function
    // still works after BuildDemo has returned, as long as those settings live.
    w.setWindowColor([&cs] { return cs.dialogColor(); });
    Place<ui::Label>({16, 8, 400, 24}, ui::ThemeName(ui::Theme(theme)), 1.3f, 300, w);

    Place<ui::Button>({16, 40, 90, 24}, "&OK", w);
    auto* focused = Place<ui::Button>({112, 40, 90, 24}, "Focused", w);
    auto* pressed = Place<ui::Button>({208, 40, 90, 24}, "Pressed", w);
    pressed->setPressed(true);
    Place<ui::Button>({304, 40, 90, 24}, "Disabled", w)->setEnabled(false);
    Place<ui::Button>({400, 40, 90, 24}, "Bold", w)->setBold(true);
    Place<ui::Button>({496, 40, 110, 24}, "With icon", w)->setIcon("symbol:arrow-down");
    Place<ui::Button>({612, 40, 32, 24}, "", w)->setIcon("symbol:x");

    auto* flat = Place<ui::Button>({16, 72, 90, 24}, "Flat", w);
    flat->setFlat(true);
    // Looks like any flat button until it is made the window's hover widget at the end.
    auto* hovered = Place<ui::Button>({112, 72, 90, 24}, "Hovered", w);
    hovered->setFlat(true);
    auto* checked = Place<ui::Button>({208, 72, 90, 24}, "Checked", w);
    checked->setFlat(true);
    checked->setCheckable(true);
    checked->setChecked(true);
    auto* tool = Place<ui::Button>({304, 72, 28, 24}, "", w);
    tool->setFlat(true);
    tool->setIcon("symbol:menu-lines");

    Place<ui::CheckBox>({16, 104, 140, 24}, "Check box", w)->setChecked(true);
    Place<ui::CheckBox>({160, 104, 140, 24}, "Option", w);
    auto* off = Place<ui::CheckBox>({304, 104, 160, 24}, "Disabled check", w);
    off->setChecked(true);
    off->setEnabled(false);

    Place<ui::Label>({16, 136, 200, 20}, "A plain label", w);
    Place<ui::Label>({220, 136, 200, 20}, "Bold and larger", 1.2f, 300, w);
    auto* wrap = Place<ui::Label>({430, 130, 200, 40},
                                  "A label that wraps its words at the width it is given.", w);
    wrap->wordWrap = true;

    auto* progress = Place<ui::ProgressBar>({16, 178, 200, 7}, w);
    progress->maximum = 100;
    progress->value = 60;
    auto* slider = Place<ui::Slider>({230, 170, 200, 24}, w);
    slider->setRange(0, 100);
    slider->setValue(30);
    Place<ui::HorLine>({450, 178, 160, 7}, w, 7, 1.0);
    Place<ui::VerLine>({620, 164, 7, 34}, w, 7, 1.0);
    Place<ui::Icon>({640, 164, 32, 32}, "symbol:play", 32, w);
    auto* click = Place<ui::ClickWidget>({680, 168, 24, 24}, "symbol:cross", w);
    auto* viewer = Place<ui::ImageViewer>({712, 164, 32, 32}, w);
    viewer->loadFile(GetAssetPath("metal2.png"));

    // A group box placed by hand: the caption label, then the box with one row inside.
    auto* group = Place<ui::GroupWidget>({16, 210, 330, 110}, "Group", "", 0, w);
    ui::BoxLayout* own = group->widgetLayout();
    // The group's parts are picked by their index in its layout. The caption ends at 210 + 18 =
    // 228, and after a gap of 4 the box runs from 232 to 320, the foot of the group's own
    // rectangle.
    own->child(0)->widget()->setRect({16, 210, 330, 18});
    own->child(2)->widget()->setRect({16, 232, 330, 88});
    // The row is placed in window coordinates over the box and is not added to the group's layout.
    // Label and button share the middle line y = 255.
    Place<ui::Label>({32, 245, 120, 20}, "A row inside", w);
    Place<ui::Button>({160, 243, 90, 24}, "Row button", w);
    auto* box = Place<ui::BoxWidget>({360, 232, 200, 28}, w);
    Place<ui::Label>({366, 236, 180, 20}, "In a box widget", w);
    (void)box;

    // The painters run only when this control is painted, which is also how they get into the
    // image.
    auto* painters = Place<ui::DrawableCtrl<ui::Widget>>({16, 340, 720, 90}, w, "");
    painters->drawFunction = [&cs](ui::Painter& p, ui::Rect r) { DrawPainters(cs, p, r); };

    w.setFocusWidget(focused);
    w.setHoverWidget(hovered);
    (void)click;
}

// Draws the window as it is laid out at this moment, so it has to be sized, shown and settled
// first. Returns false when the image could not be made or written, since cairo carries an earlier
// surface error through to the write.
bool WritePng(ui::Window& w, const std::string& path) {
    GtkWidget* window = GTK_WIDGET(ui::ToGtkWindow(w.windowId()));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    gtk_widget_draw(window, cr);
    // The context drops only its own reference; the surface stays valid for the write.
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return ok;
}

// Handles what is already queued without blocking, and stops early once nothing is pending. The
// limit of 50 turns keeps a window that goes on producing events from holding the program here.
void Settle() {
    for (int i = 0; i < 50 && gtk_events_pending(); ++i)
        gtk_main_iteration_do(FALSE);
}

} // namespace

// Exits with 2 for wrong usage, 1 if at least one image failed and 0 if all were written.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: kv-widget-demo <output folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    // The result is not checked: a folder that could not be made shows up as a failed write below.
    g_mkdir_with_parents(folder.c_str(), 0755);
    // Declared before the application, so it is destroyed after it.
    kvtest::ScopedUserFolders folders;
    res::load_resources();
    Application app("KV Librarian", ui::CreateGtkPlatform({"org.kvtest.WidgetDemo", false}));
    int failures = 0;
    // Indexed by the theme number, so the order and the loop's bound of 4 must match the themes.
    const char* names[] = {"flat", "3d", "glass", "rounded"};
    for (int theme = 0; theme < 4; ++theme) {
        // Set before the window exists, so that BuildDemo reads this theme's colours.
        app.setTheme(theme);
        ui::Window window;
        BuildDemo(window, theme);
        window.setClientSize(ui::Size{float(kWidth), float(kHeight)});
        window.showWindow(true);
        Settle();
        const std::string path = folder + "/widgets-" + names[theme] + ".png";
        // A failed image is counted, and the other themes are still drawn.
        if (!WritePng(window, path)) {
            std::fprintf(stderr, "kv-widget-demo: cannot write %s\n", path.c_str());
            ++failures;
        }
        // The widgets were placed by hand, outside any layout: they go before the window.
        window.invalidateWidgets();
        // The hovered button is about to be deleted, so the window must let go of it first.
        window.setHoverWidget(nullptr);
        // Popping from the back deletes the newest widget first, an order that clearing the vector
        // would not promise.
        while (!g_placed.empty())
            g_placed.pop_back();
        window.showWindow(false);
        Settle();
    }
    return failures == 0 ? 0 : 1;
}
