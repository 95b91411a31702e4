/*
 * Ties a pop-up to its owner window: the owner's native id goes into the window's creation, and
 * its colours are looked up through the owner at each call.
 */
#include "ui/windows/PopupWindow.h"

#include "ui/app/Application.h"

namespace ui {

PopupWindowPrivate::PopupWindowPrivate(Window& popupOwner, bool firstFlag, bool shadowFlag)
    : WindowPrivate(PopupWindowType, popupOwner.windowId(), AcrylicStyle::Window),
      ownerWindow(&popupOwner), first(firstFlag), shadow(shadowFlag) {}

void PopupWindowPrivate::createWindow() {
    // The base call comes first because the shadow is set on the backend, which must exist by
    // then.
    WindowPrivate::createWindow();
    backend->setShadow(shadow);
}

PopupWindow::PopupWindow(Window& owner, bool first, bool shadow)
    : Window(std::make_unique<PopupWindowPrivate>(owner, first, shadow)) {}

PopupWindow::~PopupWindow() {
    // The record names the shown pop-up without owning it: it must not outlive it.
    Application* app = Application::instance();
    // Another pop-up may be the recorded one by now, and that record must stay.
    if (app != nullptr && app->popup() == this)
        app->setPopup(nullptr);
}

int PopupWindow::colorSettingsId() const {
    return ownerWindow().colorSettingsId();
}

Window& PopupWindow::ownerWindow() const {
    // The cast holds because the constructor builds a PopupWindowPrivate.
    return *static_cast<const PopupWindowPrivate&>(priv()).ownerWindow;
}

bool PopupWindow::hasShadow() const {
    return static_cast<const PopupWindowPrivate&>(priv()).shadow;
}

} // namespace ui
