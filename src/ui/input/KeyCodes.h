#pragma once

namespace ui {

// The key codes of KeyEvent, the same on every platform: printable ASCII keys are their
// upper-case character (a and A both give 'A', the space bar ' '), other characters their own
// UTF-16 value, and the special keys the numbers from 0x01000000 below.
enum Key : int {
    Key_Escape = 0x01000000,
    Key_Tab = 0x01000001,
    Key_Backtab = 0x01000002,
    Key_Backspace = 0x01000003,
    Key_Return = 0x01000004,
    Key_Enter = 0x01000005,
    Key_Insert = 0x01000006,
    Key_Delete = 0x01000007,
    Key_Pause = 0x01000008,
    Key_Print = 0x01000009,
    Key_SysReq = 0x0100000A,
    Key_Home = 0x01000010,
    Key_End = 0x01000011,
    Key_Left = 0x01000012,
    Key_Up = 0x01000013,
    Key_Right = 0x01000014,
    Key_Down = 0x01000015,
    Key_PageUp = 0x01000016,
    Key_PageDown = 0x01000017,
    Key_ScrollLock = 0x01000026,
    // F1 + n - 1 for Fn, up to F35.
    Key_F1 = 0x01000030,
    Key_F35 = 0x01000052,
    Key_Menu = 0x01000055,
    Key_Help = 0x01000058,
};

} // namespace ui
