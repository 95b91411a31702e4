#pragma once

#include "core/app/Liveness.h"
#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/platform/WindowId.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ui {

// Cursor shapes; SetCursor with any other value leaves the cursor as it is.
enum class MouseCursor {
    Arrow = 0,
    Wait = 1,
    IBeam = 2,
    SizeHorizontal = 3,
    SizeVertical = 4,
    PointingHand = 5,
    ClosedHand = 6,
};

// One screen in toolkit screen coordinates (points, origin at the top-left corner of the
// primary screen, y downwards): its whole frame and the part that windows may use.
struct Screen {
    Rect frame;
    Rect workArea;
};

// Bits of keyboardState(): Control (the programs' "Ctrl"), Alt, Shift.
inline constexpr int kModifierCtrl = 1, kModifierAlt = 2, kModifierShift = 4;
// Bits of mouseState(): left, middle, right button.
inline constexpr int kButtonLeft = 1, kButtonMiddle = 2, kButtonRight = 4;

// The operating system's services that the toolkit asks the platform for. The free functions of
// ui/services forward to the Application's platform; main thread only.
class PlatformServices {
public:
    virtual ~PlatformServices() = default;

    // The system's selection colour.
    virtual Color accentColor() = 0;
    // The family of the system's user-interface font.
    // The families of all installed fonts, in the font system's order.
    virtual std::vector<std::string> systemFonts() = 0;
    // The width a regular vertical scroll bar takes.
    virtual int scrollerWidth() = 0;

    // The screens in the system's order with the primary one first; may be empty.
    virtual std::vector<Screen> screens() = 0;
    // The index in screens() of the screen that shows the window; -1 for none.
    virtual int windowScreen(WindowId__* window) = 0;
    // The window's frame (title bar included) in screen coordinates.
    virtual Rect windowFrame(WindowId__* window) = 0;
    // The top-left corner of a native view (a window's client view or a control's view) in
    // screen coordinates; (0, 0) for a view that is not on a screen.
    virtual Point viewOrigin(WidgetId__* view) = 0;

    virtual Point pointerPosition() = 0;
    // Moves the pointer without a mouse event; nothing where the system forbids it.
    virtual void warpPointer(Point p) = 0;
    virtual void setPointerVisible(bool visible) = 0;
    // Called with the shapes of MouseCursor only.
    virtual void setCursor(MouseCursor shape) = 0;

    // Plain UTF-8 text on the general clipboard; empty when it holds no text.
    virtual void setClipboardText(const std::string& text) = 0;
    virtual std::string clipboardText() = 0;

    // The modifier keys and mouse buttons held now, as the kModifier... and kButton... bits.
    virtual int keyboardState() = 0;
    virtual int mouseState() = 0;

    // Starts args[0] (a path, or a name looked up in PATH) with the other entries as its
    // arguments, never through a shell, and does not wait for it (it is reaped when it ends);
    // false when it could not be started (missing, not executable). The default spawns the
    // process.
    virtual bool launch(const std::vector<std::string>& args);
    // As launch; when the program later ends with a failure status (not 0), failed gets that
    // status on the main thread, unless these services have gone by then. The default reaps the
    // program on a thread of its own, so nothing waits for it here.
    virtual bool launchWatched(const std::vector<std::string>& args,
                               std::function<void(int status)> failed);
    // Whether the well-known name (a unique application's id) has an owner on the user's
    // session bus; none when no session bus can be reached (the default).
    virtual std::optional<bool> sessionBusNameOwned(const std::string& name);

    // Diagnostics. The theme's named colours, in the theme's order; the background of a
    // highlighted menu item and the text colour of a plain one; a line telling what the
    // platform knows of a native view (its kind, place and state).
    virtual std::vector<std::pair<std::string, Color>> systemColors() = 0;
    virtual Color selectedMenuItemColor() = 0;
    virtual Color menuItemTextColor() = 0;
    virtual std::string describeView(WidgetId__* view) = 0;

    // Hidden-pointer drags. Whether warpPointer can move the pointer here (the default: yes);
    // a grab that sends every pointer event to the window of the press being handled until
    // releasePointer (the default: none).
    virtual bool canWarpPointer() { return true; }
    virtual void grabPointer() {}
    virtual void releasePointer() {}

private:
    // Guards the reports of launchWatched, which may come after the services have gone.
    qv::liveness m_alive;
};

} // namespace ui
