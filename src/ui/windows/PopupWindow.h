#pragma once

#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {

// The private part of a pop-up: the window it belongs to and how it was asked to look.
class PopupWindowPrivate : public WindowPrivate {
public:
    PopupWindowPrivate(Window& owner, bool first, bool shadow);

    // A borderless native window over the owner's that does not take the keyboard focus from
    // it, with a shadow when asked.
    void createWindow() override;

    Window* ownerWindow;
    // Kept for whoever made the pop-up; the window itself does not read it.
    bool first;
    bool shadow;
};

// A borderless window floating over its owner window: drop-down lists, calendars. It is hidden
// after construction and is not a main window. At most one pop-up shows at a time: showing it
// records it as the application's pop-up, and a click in another window, a focus change in a
// window that is not a pop-up, or any window ceasing to be the key window hides it. Hiding
// stamps the time, so a show asked within 50 ms of that (the same click reaching the opener) is
// refused: a second click on the opener closes the pop-up. The owner places it, fills it and
// destroys it, and must outlive it.
class PopupWindow : public Window {
public:
    explicit PopupWindow(Window& owner, bool first = false, bool shadow = true);
    // A pop-up destroyed while shown is no longer the application's pop-up.
    ~PopupWindow() override;

    // The owner's colour set: a pop-up takes the colours of the window it belongs to.
    int colorSettingsId() const override;
    Window& ownerWindow() const;
    bool hasShadow() const;
};

} // namespace ui
