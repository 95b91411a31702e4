#pragma once

#include "core/graphics/Geometry.h"
#include "ui/platform/WindowId.h"

#include <functional>
#include <string>
#include <string_view>

namespace ui {

// How a dialog window runs: not (hidden or never run), application-modal, as a sheet of its
// parent (modal, placed by the platform on the parent) or floating beside the other windows.
enum class DialogMode { None, Modal, Sheet, Floating };
class NWidget;
class Painter;

// The native half of one toolkit window, made by Platform::createWindow: a native window whose
// client area (below the window's own menu bar) is one drawing surface that the toolkit paints,
// with native controls on a layer above it. It reports to its toolkit window: the close button
// to Window_onCloseButton, activation to onNativeActivated, size changes of the client area to
// onNativeResize, zoom and full screen to onNativeZoom, paints to paint, and a native window
// destroyed from outside to onNativeDestroyed. Coordinates are toolkit screen coordinates
// (points, origin top left of the primary screen) or client coordinates. Main thread only.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    virtual WindowId__* windowId() const = 0;
    // The client area's view.
    virtual WidgetId__* viewId() const = 0;
    // Showing also orders the window to the front and makes it the key window.
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void activate() = 0;
    // True while the window is the key window (has the keyboard focus).
    virtual bool isActive() const = 0;
    // The client area takes the keyboard focus inside the window.
    virtual void focusView() = 0;
    virtual bool isMaximized() const = 0;

    // The toolkit's title; the native window shows it with the represented file's folder and
    // the edited mark.
    virtual void setTitle(std::string_view title) = 0;
    virtual std::string title() const = 0;
    // The file the window shows (empty: none).
    virtual void setRepresentedFile(const std::string& path) = 0;
    virtual void setDocumentEdited(bool edited) = 0;
    // The image file (one picture, or an icon file holding it at several sizes) becomes the
    // icon the window manager shows for the window; a platform without window icons ignores it.
    virtual void setIcon(const std::string& /*imagePath*/) {}
    // No title bar and no window buttons.
    virtual void removeTitleBar() = 0;
    // The user can no longer resize the window; minimizable says whether it may be minimized.
    virtual void setFixedSize(bool minimizable) = 0;

    // The client area's size; 0 by 0 before it exists.
    virtual Size clientSize() const = 0;
    // The frame's size (title bar and menu bar included) that gives the client area that size.
    virtual Size frameForClientSize(Size client) const = 0;
    // Moves and sizes the frame, and shows the change at once.
    virtual void setFrame(Rect frame) = 0;
    virtual void setTopLeft(Point p) = 0;
    // The client area's top-left corner in screen coordinates.
    virtual Point clientOrigin() const = 0;

    // The client rectangle needs repainting; the whole client area.
    virtual void invalidateRect(Rect rect) = 0;
    virtual void invalidate() = 0;
    // Repaints what needs repainting now.
    virtual void displayNow() = 0;
    // A dialog window is about to run (or has stopped running) in the mode; set before it is
    // shown. Platforms without such distinctions ignore it.
    virtual void setDialogMode(DialogMode /*mode*/) {}

    // The native control whose view has the window's keyboard focus; null when the client area
    // (or nothing) has it.
    virtual NWidget* focusedNWidget() const { return nullptr; }
    // Starts an internal drag from the client area with an image of the size that draw paints,
    // held at the offset from its top-left corner; false when no drag could start.
    virtual bool beginDrag(Size /*imageSize*/, std::function<void(Painter&)> /*draw*/,
                           Point /*offset*/) {
        return false;
    }
    // A pop-up: whether the window casts a shadow (a platform may leave that to its window
    // manager). Called before the first show.
    virtual void setShadow(bool /*shadow*/) {}
    // Asks for the tool tip under the pointer now instead of after the usual delay.
    virtual void showToolTipNow() {}
};

} // namespace ui
