#pragma once

#include "support/QueuePump.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

namespace kvtest {

// Feeds input to one widget's window, in the widget's coordinates, through the window's own
// routing: the mouse through the platform glue (hit test, focus, the pressed widget, double
// clicks, coalesced moves during a press), keys and the wheel through the window's handlers,
// which give the handled flag and keep the wheel delta exact. A key goes where the window
// sends it: to the focus widget, then up its ancestors.
class WidgetEvents {
public:
    explicit WidgetEvents(ui::Widget& widget) : m_widget(widget) {}

    void press(int x, int y, int button = 1, int clicks = 1) {
        ui::Window_onMouseDown(&window(), mouse(x, y, button), clicks);
    }
    // A move during a press reaches the pressed widget from the queue: it is run here.
    void move(int x, int y) {
        const ui::Rect r = m_widget.rect();
        ui::Window_onMouseMove(&window(), {r.x + float(x), r.y + float(y)});
        ui::WindowPrivate& d = window().priv();
        PumpUntil([&d] { return !d.moveTimer.isActive(); }, kAnswerMs);
    }
    void release(int x, int y, int button = 1) {
        ui::Window_onMouseUp(&window(), mouse(x, y, button));
    }
    void click(int x, int y, int clicks = 1) {
        press(x, y, 1, clicks);
        release(x, y);
    }
    void wheel(int x, int y, int delta) {
        MouseEvent e = mouse(x, y, 0);
        e.delta = delta;
        window().onMouseWheel(e);
    }
    // repeat: 1 for the first press, 2 for an automatic repeat. Gives the handled flag.
    bool keyDown(int key, int repeat = 1) {
        KeyEvent e;
        e.key = key;
        e.repeat = repeat;
        window().onKeyDown(e);
        return e.handled;
    }
    bool keyUp(int key) {
        KeyEvent e;
        e.key = key;
        window().onKeyUp(e);
        return e.handled;
    }

private:
    ui::Window& window() const { return *m_widget.parent(); }
    // An event at the widget's point in the window's coordinates.
    MouseEvent mouse(int x, int y, int button) const {
        const ui::Rect r = m_widget.rect();
        MouseEvent e;
        e.x = static_cast<int>(r.x) + x;
        e.y = static_cast<int>(r.y) + y;
        e.button = button;
        return e;
    }

    ui::Widget& m_widget;
};

} // namespace kvtest
