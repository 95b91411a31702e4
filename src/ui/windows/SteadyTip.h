#pragma once

#include "core/app/Signal.h"
#include "core/app/Timer.h"
#include "core/graphics/Geometry.h"

#include <string>

namespace ui {

class Painter;
class Window;

// The in-window tip: a short text the window draws over its widgets, hanging below a point of
// the client area (a knob shows its value this way while it is dragged). It repaints only
// through its owner window, which it gets at the window's first show; before that it stores
// what it is given and repaints nothing. Main thread only.
class SteadyTip {
public:
    // The interval of the hide timer.
    static constexpr int kHideMs = 800;

    SteadyTip() = default;
    SteadyTip(const SteadyTip&) = delete;
    SteadyTip& operator=(const SteadyTip&) = delete;

    // Sets the owner window and connects the hide timer's tick, which clears the text.
    void setParent(Window* owner);
    // Replaces the text and the position (rounded to whole numbers), repainting the old and the
    // new tip area. Does not start the hide timer.
    void show(const std::string& text, Point at);
    // A mouse-up, a key-up or hideTip: starts the periodic hide timer when a text shows and the
    // timer is not running yet. Once started it runs until the window is destroyed.
    void startHiding();
    // The tip box, its shadow and the text; nothing without a text.
    void draw(Painter& painter) const;

    // The area to repaint around the position, clamped to the client area's top-left corner.
    Rect area() const;
    const std::string& text() const { return m_text; }
    Point position() const { return m_position; }
    Timer& hideTimer() { return m_hideTimer; }

private:
    void onHideTick();
    // Repaints the area unless the position is (0, 0), which counts as no position.
    void repaint() const;

    Window* m_owner = nullptr;
    std::string m_text;
    Point m_position;
    Timer m_hideTimer;
    // Declared after the timer, so the tick's connection is cut before the timer goes.
    Connector m_connections;
};

} // namespace ui
