#pragma once

#include "ui/widgets/AnyWidget.h"

// The input event records handed by const reference to the handlers of windows and widgets. A
// handler that consumes an event sets its handled flag, which stays writable through the const
// reference; the sender reads it back where routing depends on it.

struct MouseEvent {
    mutable bool handled = false;
    bool unused = false;
    // 1 left, 2 right, 4 middle, 8 and 16 the further buttons.
    int button = 0;
    // Client or widget coordinates.
    int x = 0;
    int y = 0;
    // Wheel amount.
    int delta = 0;
};

struct KeyEvent {
    mutable bool handled = false;
    // Set by a native control that keeps the key for itself.
    mutable bool keepLocal = false;
    int key = 0;
    // 1 for the first press, 2 for an automatic repeat.
    int repeat = 0;
};

struct CharEvent {
    mutable bool handled = false;
    bool unused = false;
    char ch = 0;
};

struct DragEvent {
    mutable bool handled = false;
    int x = 0;
    int y = 0;
    ui::AnyWidget source;
};

struct DropEvent {
    mutable bool handled = false;
    ui::AnyWidget source;
};

// A motion-sensor event; no sensor reports one on this platform.
struct AccelerateEvent {
    mutable bool handled = false;
};
