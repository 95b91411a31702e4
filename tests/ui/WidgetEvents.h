#pragma once

#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"

namespace kvtest {

// Feeds input to one widget as the window's routing hands it over, in widget coordinates: a
// press over the widget (visible, enabled, not transparent, edges included) makes it the
// window's pressed widget, a release goes to the pressed widget and clears it, a left press
// with a click count of exactly 2 arrives as a double click, and keys go to the widget when it
// is the window's focus widget. Every delivery passes through route(), the one place that
// changes when the events go through the window's own routing.
class WidgetEvents {
public:
    explicit WidgetEvents(ui::Widget& widget) : m_widget(widget) {}

    void press(int x, int y, int button = 1, int clicks = 1) {
        if (!hits(x, y))
            return;
        ui::Window& window = *m_widget.parent();
        if (button == 1 && clicks == 2) {
            window.setDragWidget(nullptr);
            route([&] { m_widget.onMouseDoubleClick(mouse(x, y, button)); });
            return;
        }
        if (m_widget.isSelectable() && (button == 1 || button == 2))
            window.setFocusWidget(&m_widget);
        if (button == 1)
            window.setDragWidget(&m_widget);
        route([&] { m_widget.onMouseDown(mouse(x, y, button)); });
    }
    void move(int x, int y) {
        if (m_widget.isDragging() || hits(x, y))
            route([&] { m_widget.onMouseMove(mouse(x, y, 0)); });
    }
    void release(int x, int y, int button = 1) {
        ui::Window& window = *m_widget.parent();
        if (m_widget.isDragging() || hits(x, y))
            route([&] { m_widget.onMouseUp(mouse(x, y, button)); });
        if (window.dragWidget() == &m_widget)
            window.setDragWidget(nullptr);
    }
    void click(int x, int y, int clicks = 1) {
        press(x, y, 1, clicks);
        release(x, y);
    }
    void wheel(int x, int y, int delta) {
        if (!hits(x, y))
            return;
        MouseEvent e = mouse(x, y, 0);
        e.delta = delta;
        route([&] { m_widget.onMouseWheel(e); });
    }
    // repeat: 1 for the first press, 2 for an automatic repeat. Gives the handled flag.
    bool keyDown(int key, int repeat = 1) {
        KeyEvent e;
        e.key = key;
        e.repeat = repeat;
        if (focused())
            route([&] { m_widget.onKeyDown(e); });
        return e.handled;
    }
    bool keyUp(int key) {
        KeyEvent e;
        e.key = key;
        if (focused())
            route([&] { m_widget.onKeyUp(e); });
        return e.handled;
    }

private:
    bool hits(int x, int y) const {
        const ui::Rect r = m_widget.rect();
        return m_widget.isVisible() && m_widget.isEnabled() && !m_widget.isTransparent() &&
               x >= 0 && y >= 0 && float(x) <= r.width && float(y) <= r.height;
    }
    bool focused() const { return m_widget.parent()->focusWidget() == &m_widget; }
    static MouseEvent mouse(int x, int y, int button) {
        MouseEvent e;
        e.x = x;
        e.y = y;
        e.button = button;
        return e;
    }
    template <typename F>
    void route(F&& deliver) {
        deliver();
    }

    ui::Widget& m_widget;
};

} // namespace kvtest
