#pragma once

namespace ui {

// The snapshots that KeyboardState and MouseState share: 0 (nothing held) at start, changed
// only when one of them is built. Main thread only, without locking.
struct KeyboardStatePrivate {
    static int modifiers;
};
struct MouseStatePrivate {
    static int buttons;
};

// A snapshot of the modifier keys taken when it is built. Every KeyboardState reads the one
// shared snapshot, so an older object answers as the newest. Control is the programs' "Ctrl".
class KeyboardState {
public:
    KeyboardState();
    bool ctrl() const;
    bool alt() const;
    bool shift() const;
    bool none() const;
};

// The same for the mouse buttons.
class MouseState {
public:
    MouseState();
    bool lbutton() const;
    bool mbutton() const;
    bool rbutton() const;
    bool none() const;
};

} // namespace ui

// The modifier keys held now, as the kModifier... bits; 0 without an Application.
int vkeyboard_state();
// The mouse buttons held now, as the kButton... bits; 0 without an Application.
int vmouse_state();
