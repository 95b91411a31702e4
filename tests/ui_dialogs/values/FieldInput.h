#pragma once

#include "ui/widgets/Widget.h"

#include <string>

namespace kvtest {

// A key straight to the widget's handler; gives the handled flag.
inline bool KeyTo(ui::Widget& widget, int code) {
    KeyEvent e;
    e.key = code;
    widget.onKeyDown(e);
    return e.handled;
}

// Each character straight to the widget's character handler.
inline void TypeTo(ui::Widget& widget, const std::string& text) {
    for (char ch : text) {
        CharEvent e;
        e.ch = ch;
        widget.onChar(e);
    }
}

} // namespace kvtest
