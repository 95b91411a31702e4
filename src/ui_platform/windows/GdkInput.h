#pragma once

#include "core/graphics/Geometry.h"

#include <gdk/gdk.h>

#include <set>

namespace ui {

class Window;

// The toolkit key code of a GDK keyval: the special keys by the key table (ISO_Left_Tab is
// Backtab, KP_Enter is Enter), any other keyval by its character (not upper-cased here), 0 for
// a keyval without one.
int KeyCodeFromKeyval(guint keyval);
// The key code of a key event.
int get_key(const GdkEventKey* event);
// The toolkit button of a GDK button number: 1 left, 3 right (2), 2 middle (4), 8 and 9 the
// further buttons (8, 16); 0 for any other. Modifiers never change it: on this platform only
// the right button is a right click.
int get_MouseButton(guint button);

// What one GDK event of a window's client area is for the toolkit.
struct InputRecord {
    enum Kind { None, KeyDown, KeyUp, MouseDown, MouseUp, MouseMove, Wheel };
    Kind kind = None;
    // Keys: the code from the key table; repeat for a second press without a release.
    int key = 0;
    bool repeat = false;
    // Mouse: the toolkit button, the client point, the press's click count, whether a button
    // is held during a move, and the wheel's vertical amount in steps, positive upwards.
    int button = 0;
    Point at;
    int clicks = 0;
    bool buttonHeld = false;
    double wheel = 0;
};

// Translates a window's GDK events, keeping what it needs across them: the keys held down (a
// second press without a release is an automatic repeat) and the clicks counted so far. GDK's
// own double- and triple-press events are dropped: the presses are counted here, so a double
// click arrives once and a third press arrives as a press. Main thread only.
class GdkInputTranslator {
public:
    // The double-click time (ms) and distance (pixels) of the GTK settings.
    GdkInputTranslator();
    GdkInputTranslator(int doubleClickMs, int doubleClickDistance);

    InputRecord translate(const GdkEvent* event);
    // The window lost the keyboard: no key counts as held any longer.
    void releaseKeys() { m_heldKeys.clear(); }

private:
    InputRecord translateKey(const GdkEventKey& event);
    InputRecord translatePress(const GdkEventButton& event);
    InputRecord translateScroll(const GdkEventScroll& event);

    int m_doubleClickMs;
    int m_doubleClickDistance;
    std::set<guint16> m_heldKeys;
    guint m_lastButton = 0;
    guint32 m_lastTime = 0;
    Point m_lastAt;
    int m_clicks = 0;
};

// Hands the record to the window through the input glue; true when the event was consumed.
bool DeliverInput(Window& window, const InputRecord& record);

} // namespace ui
