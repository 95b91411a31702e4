#pragma once

#include "core/graphics/Geometry.h"
#include "ui/platform/WindowId.h"

#include <string>
#include <string_view>

namespace ui {

// The native half of one toolkit window, made by Platform::createWindow. It reports the close
// button to Window_onCloseButton and activation to the window's onActivateWindow; a native
// window destroyed from outside dismisses its toolkit window (Window::onNativeDestroyed).
// Main thread only.
class WindowBackend {
public:
    virtual ~WindowBackend() = default;

    virtual WindowId__* windowId() const = 0;
    // Showing also orders the window to the front and makes it the key window.
    virtual void setVisible(bool visible) = 0;
    virtual bool isVisible() const = 0;
    virtual void activate() = 0;
    // True while the window is the key window (has the keyboard focus).
    virtual bool isActive() const = 0;
    virtual void setTitle(std::string_view title) = 0;
    virtual std::string title() const = 0;
    // The client area's size in points.
    virtual void setClientSize(Size size) = 0;
    // Marks the whole client area for repainting.
    virtual void invalidate() = 0;
};

} // namespace ui
