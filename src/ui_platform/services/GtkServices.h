#pragma once

#include "ui/platform/PlatformServices.h"

#include <gtk/gtk.h>

namespace ui {

// Where the toolkit's screen origin (the primary monitor's top-left corner) lies in GDK's root
// space; add it to toolkit screen coordinates to get root coordinates.
GdkPoint ScreenOriginInRoot();
// A new style context of a top-level window on the default screen, for the theme's colours;
// the caller unrefs it.
GtkStyleContext* NewWindowStyleContext();

// The platform services on GTK: colours and fonts from the GTK settings and theme, screens from
// the GDK monitors (primary first; coordinates from the primary's top-left corner), the
// pointer of the default seat, cursors by their standard names, the CLIPBOARD selection.
class GtkServices final : public PlatformServices {
public:
    GtkServices() = default;
    ~GtkServices() override;
    GtkServices(const GtkServices&) = delete;
    GtkServices& operator=(const GtkServices&) = delete;

    Color accentColor() override;
    std::vector<std::string> systemFonts() override;
    int scrollerWidth() override;

    std::vector<Screen> screens() override;
    int windowScreen(WindowId__* window) override;
    Rect windowFrame(WindowId__* window) override;
    Point viewOrigin(WidgetId__* view) override;

    Point pointerPosition() override;
    void warpPointer(Point p) override;
    void setPointerVisible(bool visible) override;
    void setCursor(MouseCursor shape) override;

    void setClipboardText(const std::string& text) override;
    std::string clipboardText() override;

    int keyboardState() override;
    int mouseState() override;

    // In GtkDiagnostics.cpp.
    std::vector<std::pair<std::string, Color>> systemColors() override;
    Color selectedMenuItemColor() override;
    Color menuItemTextColor() override;
    std::string describeView(WidgetId__* view) override;

    // In GtkSessionBus.cpp.
    std::optional<bool> sessionBusNameOwned(const std::string& name) override;

    // In GtkPointerGrab.cpp.
    bool canWarpPointer() override;
    void grabPointer() override;
    void releasePointer() override;

private:
    // Gives every realized window of the program the cursor of the current shape (or none
    // while the pointer is hidden).
    void applyCursor();

    MouseCursor m_shape = MouseCursor::Arrow;
    bool m_pointerVisible = true;
};

} // namespace ui
