/*
 * Turns GDK events into the toolkit's input records and hands those to a window. An event goes
 * through GdkInputTranslator::translate(), which picks the translation by event type, and the
 * record then goes to DeliverInput(), which calls the matching window function. A record left at
 * kind None stands for an event the toolkit ignores, and DeliverInput() answers false for it. Held
 * keys and the click count carry over from one event to the next, so a window's events must pass
 * through the same translator in the order they came.
 */
#include "ui_platform/windows/GdkInput.h"

#include "ui/input/KeyCodes.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowInput.h"
#include "ui_platform/services/GtkPointerGrab.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace ui {
namespace {

struct KeyRow {
    guint keyval;
    int code;
};

// Sorted by keyval. The function keys F1 to F35 are one run of keyvals and codes, handled
// apart.
constexpr KeyRow kKeyTable[] = {
    {GDK_KEY_BackSpace, Key_Backspace},
    {GDK_KEY_Tab, Key_Tab},
    {GDK_KEY_Linefeed, Key_Return},
    {GDK_KEY_Return, Key_Return},
    {GDK_KEY_Pause, Key_Pause},
    {GDK_KEY_Scroll_Lock, Key_ScrollLock},
    {GDK_KEY_Sys_Req, Key_SysReq},
    {GDK_KEY_Escape, Key_Escape},
    {GDK_KEY_Home, Key_Home},
    {GDK_KEY_Left, Key_Left},
    {GDK_KEY_Up, Key_Up},
    {GDK_KEY_Right, Key_Right},
    {GDK_KEY_Down, Key_Down},
    {GDK_KEY_Page_Up, Key_PageUp},
    {GDK_KEY_Page_Down, Key_PageDown},
    {GDK_KEY_End, Key_End},
    {GDK_KEY_Print, Key_Print},
    {GDK_KEY_Insert, Key_Insert},
    {GDK_KEY_Menu, Key_Menu},
    {GDK_KEY_Help, Key_Help},
    {GDK_KEY_KP_Tab, Key_Tab},
    {GDK_KEY_KP_Enter, Key_Enter},
    {GDK_KEY_KP_Home, Key_Home},
    {GDK_KEY_KP_Left, Key_Left},
    {GDK_KEY_KP_Up, Key_Up},
    {GDK_KEY_KP_Right, Key_Right},
    {GDK_KEY_KP_Down, Key_Down},
    {GDK_KEY_KP_Page_Up, Key_PageUp},
    {GDK_KEY_KP_Page_Down, Key_PageDown},
    {GDK_KEY_KP_End, Key_End},
    {GDK_KEY_KP_Insert, Key_Insert},
    {GDK_KEY_KP_Delete, Key_Delete},
    {GDK_KEY_Delete, Key_Delete},
};

// KeyCodeFromKeyval() maps the function keys by their offset from F1, which works only if both
// runs are equally long.
static_assert(GDK_KEY_F35 - GDK_KEY_F1 == Key_F35 - Key_F1);

// True when b is within the distance of a on both axes.
bool Near(Point a, Point b, int distance) {
    // The limit itself still counts, and the axes are tested apart: with a distance of 5, a point
    // 5 right and 5 down is near, one 6 right is not.
    return std::fabs(a.x - b.x) <= float(distance) && std::fabs(a.y - b.y) <= float(distance);
}

int SettingOf(const char* name, int fallback) {
    GtkSettings* settings = gtk_settings_get_default();
    if (settings == nullptr)
        return fallback;
    // The setting must be an integer property, because g_object_get() writes through the pointer
    // as the property's type demands.
    int value = fallback;
    g_object_get(settings, name, &value, nullptr);
    return value;
}

// The toolkit record of a press or release, at the client point truncated.
MouseEvent ButtonEvent(const InputRecord& record) {
    MouseEvent event;
    event.button = record.button;
    event.x = int(record.at.x);
    event.y = int(record.at.y);
    return event;
}

} // namespace

int KeyCodeFromKeyval(guint keyval) {
    // Shift+Tab commonly arrives as this keyval. It has no row in the table, so it is handled
    // before the search.
    if (keyval == GDK_KEY_ISO_Left_Tab)
        return Key_Backtab;
    // F5 is 4 past GDK_KEY_F1 and becomes Key_F1 + 4.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F35)
        return Key_F1 + int(keyval - GDK_KEY_F1);
    // The binary search needs the table sorted by keyval; a row out of order could make other keys
    // go unfound. It stops at the first row not below the keyval, which may be the end or a
    // different key, hence the check after it.
    const auto it = std::lower_bound(std::begin(kKeyTable), std::end(kKeyTable), keyval,
                                     [](const KeyRow& row, guint k) { return row.keyval < k; });
    if (it != std::end(kKeyTable) && it->keyval == keyval)
        return it->code;
    // The keyval for "a" gives 97. A character above 0xFFFF gives its high surrogate only: for
    // 0x1F600, 0xF600 >> 10 is 0x3D, and the code is 0xD83D.
    const gunichar ch = gdk_keyval_to_unicode(keyval);
    if (ch == 0)
        return 0;
    // The first UTF-16 unit of the character.
    return ch <= 0xFFFF ? int(ch) : int(0xD800 + ((ch - 0x10000) >> 10));
}

int get_key(const GdkEventKey* event) {
    return KeyCodeFromKeyval(event->keyval);
}

// The codes are single bits, and GDK's buttons 2 and 3 change places: the right button gets 2 and
// the middle one 4. Presses and releases both go through here, so their codes agree.
int get_MouseButton(guint button) {
    switch (button) {
    case 1:
        return 1;
    case 3:
        return 2;
    case 2:
        return 4;
    case 8:
        return 8;
    case 9:
        return 16;
    default:
        return 0;
    }
}

// The fallbacks of 400 ms and 5 pixels apply when there is no GtkSettings object. The settings are
// read once, so a later change does not reach an existing translator.
GdkInputTranslator::GdkInputTranslator()
    : GdkInputTranslator(SettingOf("gtk-double-click-time", 400),
                         SettingOf("gtk-double-click-distance", 5)) {}

GdkInputTranslator::GdkInputTranslator(int doubleClickMs, int doubleClickDistance)
    : m_doubleClickMs(doubleClickMs), m_doubleClickDistance(doubleClickDistance) {}

// Types without a case, among them GDK's double- and triple-press events, return the untouched
// record of kind None. Keys, presses and scrolls have their own functions; releases and moves are
// filled in here.
InputRecord GdkInputTranslator::translate(const GdkEvent* event) {
    InputRecord record;
    switch (event->type) {
    case GDK_KEY_PRESS:
    case GDK_KEY_RELEASE:
        return translateKey(event->key);
    case GDK_BUTTON_PRESS:
        return translatePress(event->button);
    case GDK_BUTTON_RELEASE:
        record.kind = InputRecord::MouseUp;
        record.button = get_MouseButton(event->button.button);
        record.at = {float(event->button.x), float(event->button.y)};
        return record;
    case GDK_MOTION_NOTIFY:
        // The motion that the program's own pointer warp caused is no move of the user's.
        if (TakeWarpEcho(event->motion.x_root, event->motion.y_root))
            return record;
        record.kind = InputRecord::MouseMove;
        record.at = {float(event->motion.x), float(event->motion.y)};
        record.buttonHeld =
            (event->motion.state & (GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK)) != 0;
        return record;
    case GDK_SCROLL:
        return translateScroll(event->scroll);
    default:
        return record;
    }
}

InputRecord GdkInputTranslator::translateKey(const GdkEventKey& event) {
    InputRecord record;
    // A modifier alone is no key for the toolkit: it reads the modifiers when a key comes.
    if (event.is_modifier)
        return record;
    record.key = get_key(&event);
    if (event.type == GDK_KEY_RELEASE) {
        // Held keys are known by hardware keycode, not keyval, since the keyval can change while
        // the key is down: "A" pressed with Shift and let go after Shift is released as "a", yet
        // the keycode is the same.
        m_heldKeys.erase(event.hardware_keycode);
        record.kind = InputRecord::KeyUp;
        return record;
    }
    record.kind = InputRecord::KeyDown;
    // insert() reports false when the keycode is already in the set, that is, when no release came
    // since the last press.
    record.repeat = !m_heldKeys.insert(event.hardware_keycode).second;
    return record;
}

InputRecord GdkInputTranslator::translatePress(const GdkEventButton& event) {
    InputRecord record;
    record.kind = InputRecord::MouseDown;
    record.button = get_MouseButton(event.button);
    record.at = {float(event.x), float(event.y)};
    // Each press is compared with the one just before it, not with the first of the series. The
    // times are unsigned 32-bit milliseconds, so the difference survives a wrap of the clock: from
    // 4294967290 to 10 is 16 ms.
    const bool again = m_clicks > 0 && event.button == m_lastButton &&
                       event.time - m_lastTime <= guint32(m_doubleClickMs) &&
                       Near(record.at, m_lastAt, m_doubleClickDistance);
    // With a limit of 400 ms, presses of one button in one place at 1000, 1300, 1650 and 2200
    // count 1, 2, 3 and, after a gap of 550, 1 again.
    m_clicks = again ? m_clicks + 1 : 1;
    // Stored only after the comparison above, which needs the values of the previous press.
    m_lastButton = event.button;
    m_lastTime = event.time;
    m_lastAt = record.at;
    record.clicks = m_clicks;
    return record;
}

InputRecord GdkInputTranslator::translateScroll(const GdkEventScroll& event) {
    InputRecord record;
    record.kind = InputRecord::Wheel;
    record.at = {float(event.x), float(event.y)};
    // Wheel steps count as 1 up and -1 down. A sideways step falls to the default and stays a
    // Wheel record with an amount of 0.
    switch (event.direction) {
    case GDK_SCROLL_UP:
        record.wheel = 1;
        break;
    case GDK_SCROLL_DOWN:
        record.wheel = -1;
        break;
    case GDK_SCROLL_SMOOTH:
        // GDK counts downwards; the toolkit's amount is positive upwards.
        record.wheel = -event.delta_y;
        break;
    default:
        break;
    }
    return record;
}

// The record's kind decides which of its fields are read; the others hold their defaults. All
// kinds but None count as consumed, whatever the window did with them.
bool DeliverInput(Window& window, const InputRecord& record) {
    switch (record.kind) {
    case InputRecord::KeyDown:
        Window_onKeyDown(&window, record.key, record.repeat);
        return true;
    case InputRecord::KeyUp:
        Window_onKeyUp(&window, record.key);
        return true;
    case InputRecord::MouseDown:
        Window_onMouseDown(&window, ButtonEvent(record), record.clicks);
        return true;
    case InputRecord::MouseUp:
        Window_onMouseUp(&window, ButtonEvent(record));
        return true;
    case InputRecord::MouseMove:
        // While a button is held the cursor is not updated, so it stays as it was during a drag.
        if (!record.buttonHeld)
            Window_updateCursor(&window);
        Window_onMouseMove(&window, record.at);
        return true;
    case InputRecord::Wheel:
        Window_onMouseWheel(&window, record.at, record.wheel);
        return true;
    default:
        return false;
    }
}

} // namespace ui
