/*
 * Polls the platform services for held modifier keys and mouse buttons whenever a KeyboardState or
 * MouseState is built. The result goes into a static field, and the queries only test its bits
 * without asking the platform again. A key released after construction therefore still counts as
 * held until the next object is built.
 */
#include "ui/input/InputState.h"

#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentServices.h"

namespace ui {

int KeyboardStatePrivate::modifiers = 0;
int MouseStatePrivate::buttons = 0;

KeyboardState::KeyboardState() {
    KeyboardStatePrivate::modifiers = vkeyboard_state();
}

bool KeyboardState::ctrl() const {
    return (KeyboardStatePrivate::modifiers & kModifierCtrl) != 0;
}

bool KeyboardState::alt() const {
    return (KeyboardStatePrivate::modifiers & kModifierAlt) != 0;
}

bool KeyboardState::shift() const {
    return (KeyboardStatePrivate::modifiers & kModifierShift) != 0;
}

bool KeyboardState::none() const {
    // Only these three modifiers count; with any other bit set alone the answer is still true.
    return (KeyboardStatePrivate::modifiers & (kModifierCtrl | kModifierAlt | kModifierShift)) == 0;
}

MouseState::MouseState() {
    MouseStatePrivate::buttons = vmouse_state();
}

bool MouseState::lbutton() const {
    return (MouseStatePrivate::buttons & kButtonLeft) != 0;
}

bool MouseState::mbutton() const {
    return (MouseStatePrivate::buttons & kButtonMiddle) != 0;
}

bool MouseState::rbutton() const {
    return (MouseStatePrivate::buttons & kButtonRight) != 0;
}

bool MouseState::none() const {
    // Further buttons are ignored in the same way.
    return (MouseStatePrivate::buttons & (kButtonLeft | kButtonMiddle | kButtonRight)) == 0;
}

} // namespace ui

int vkeyboard_state() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->keyboardState() : 0;
}

int vmouse_state() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->mouseState() : 0;
}
