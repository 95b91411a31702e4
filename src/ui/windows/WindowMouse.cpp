/*
 * Finds the widget under the mouse and passes it events in its own coordinates, while keeping
 * track of the hovered, pressed and dragging widgets. A left press makes its widget the target of
 * moves and of the release until endDragging() clears it. Moves without a press update the hover
 * first. Guards cover the places where one handler may destroy a widget that a later step needs.
 */
#include "ui/services/Pointer.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {
namespace {

// A copy of the event in the widget's coordinates: the window's integer point less the
// widget's origin, truncated toward zero.
MouseEvent InWidget(const MouseEvent& event, const Widget& widget) {
    MouseEvent copy = event;
    const Rect r = widget.rect();
    copy.x = static_cast<int>(static_cast<float>(event.x) - r.x);
    copy.y = static_cast<int>(static_cast<float>(event.y) - r.y);
    return copy;
}

Point PointOf(const MouseEvent& event) {
    return {static_cast<float>(event.x), static_cast<float>(event.y)};
}

} // namespace

Widget* Window::hitTest(Point p) const {
    const WidgetList::View list = m_d->widgets.items();
    // Walked from the back, so the widget registered last wins where several overlap.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        Widget* w = *it;
        if (!w->isVisible() || w->isTransparent() || !w->isEnabled())
            continue;
        const Rect r = w->rect();
        // All four edges count as inside: with x 10 and width 20, both 10 and 30 hit. On an edge
        // shared by two widgets the later one gets the event.
        if (p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height)
            return w;
    }
    return nullptr;
}

void Window::onMouseMove(const MouseEvent& event) {
    WindowPrivate& d = *m_d;
    if (d.pressedWidget == nullptr) {
        d.checkHoveredWidget(PointOf(event));
        if (Widget* hover = d.hoverWidget)
            hover->onMouseMove(InWidget(event, *hover));
        return;
    }
    WidgetGuard pressed(d, d.pressedWidget);
    const MouseEvent copy = InWidget(event, *pressed);
    if (d.dragSource == nullptr) {
        // Set before the call so that the handler already sees itself as the source. If it
        // declines, the field is cleared again and the move is delivered as an ordinary one, so
        // the next move asks again.
        d.dragSource = pressed.get();
        pressed->onDragBegin(copy);
        if (copy.handled) {
            // The widget started a drag: it keeps being the drag source until the drag ends.
            d.pressedWidget = nullptr;
            return;
        }
        d.dragSource = nullptr;
    }
    // onDragBegin may have destroyed the widget.
    if (pressed)
        pressed->onMouseMove(copy);
}

void Window::onMouseDown(const MouseEvent& event) {
    WindowPrivate& d = *m_d;
    WidgetGuard hit(d, hitTest(PointOf(event)));
    if (!hit)
        return;
    // The focus moves before the press is delivered, and the focus handlers may destroy the hit
    // widget, hence the second test below.
    if (hit->isSelectable() && (event.button == 1 || event.button == 2))
        setFocusWidget(hit.get());
    if (!hit)
        return;
    // Set before the widget's handler, which may itself clear or replace it. Other buttons start
    // no press.
    if (event.button == 1)
        d.pressedWidget = hit.get();
    hit->onMouseDown(InWidget(event, *hit));
}

void Window::onMouseUp(const MouseEvent& event) {
    m_d->tip.startHiding();
    // The pressed widget gets the release even when the mouse has left it.
    Widget* target = m_d->pressedWidget != nullptr ? m_d->pressedWidget : hitTest(PointOf(event));
    if (target != nullptr)
        target->onMouseUp(InWidget(event, *target));
}

void Window::onMouseDoubleClick(const MouseEvent& event) {
    Widget* hit = hitTest(PointOf(event));
    // A double click starts no press, so moves after it are hover moves and its release goes to
    // whatever lies under the mouse.
    m_d->pressedWidget = nullptr;
    if (hit != nullptr)
        hit->onMouseDoubleClick(InWidget(event, *hit));
}

void Window::onMouseWheel(const MouseEvent& event) {
    if (Widget* hit = hitTest(PointOf(event)))
        hit->onMouseWheel(InWidget(event, *hit));
}

void Window::onContextMenu(const MouseEvent& event) {
    WidgetGuard hit(*m_d, hitTest(PointOf(event)));
    if (!hit)
        return;
    // Brings idle-updated state up to date before the menu is shown; it may also destroy the hit
    // widget.
    onIdle();
    if (hit)
        hit->onContextMenu(InWidget(event, *hit));
}

void WindowPrivate::checkHoveredWidget(std::optional<Point> at) {
    const Point p = at ? *at : owner->fromScreen(GetMousePos());
    Widget* hit = owner->hitTest(p);
    if (hit == hoverWidget)
        return;
    WidgetGuard previous(*this, hoverWidget);
    WidgetGuard entered(*this, hit);
    // Changed before the handlers run, so they see the new hover widget, and a nested check at the
    // same place stops at the comparison above.
    hoverWidget = hit;
    if (previous)
        previous->onMouseLeave();
    // Tested again because onMouseLeave may have destroyed the widget.
    if (previous)
        previous->invalidate();
    // Null when the mouse is over no widget (or the entered one went meanwhile).
    owner->hoverSignal(entered ? entered.get() : nullptr);
    if (entered)
        entered->onMouseEnter();
    if (entered)
        entered->invalidate();
}

void WindowPrivate::onMouseMove(const MouseEvent& event) {
    if (inputBlocked)
        return;
    if (pressedWidget == nullptr) {
        owner->onMouseMove(event);
        return;
    }
    // With a widget pressed, moves are merged: one that arrives before the timer fires overwrites
    // the last, so a slow drag handler does not fall behind the mouse.
    pendingMove = event;
    pendingMove.delta = 0;
    moveTimer.start(0);
}

void WindowPrivate::killWidgetHover() {
    if (hoverWidget == nullptr)
        return;
    WidgetGuard previous(*this, hoverWidget);
    hoverWidget = nullptr;
    previous->onMouseLeave();
    if (previous)
        previous->invalidate();
}

void WindowPrivate::endDragging() {
    pressedWidget = nullptr;
    updateCursor();
}

void Window_updateCursor(Window* window) {
    window->priv().updateCursor();
}

void WindowPrivate::updateCursor() {
    // A pressed widget, or a hovered one with its own cursor, keeps the cursor as it is.
    if (pressedWidget == nullptr && (hoverWidget == nullptr || !hoverWidget->hasCursor()))
        SetCursor(MouseCursor::Arrow);
}

} // namespace ui
