/*
 * Keeps one tip rectangle per visible widget and answers which tip lies under a point. The
 * rectangle is a copy, so updateTip has to run again after a widget moves.
 */
#include "ui/widgets/Widget.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {

void WindowPrivate::updateTip(Widget* widget) {
    // Erasing first means a widget now hidden or without area loses its old entry.
    tipRects.erase(widget);
    const Rect r = widget->rect();
    if (!widget->isVisible() || !(r.width > 0) || !(r.height > 0))
        return;
    tipRects[widget] = r;
}

std::optional<ToolTip> WindowPrivate::toolTipAt(Point p) const {
    const WidgetList::View list = widgets.items();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const auto found = tipRects.find(*it);
        if (found == tipRects.end())
            continue;
        const Rect r = found->second;
        // The right and bottom edges are outside: x 10 with width 20 takes 10 but not 30, so
        // adjoining widgets never both match.
        if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height)
            return ToolTip{r, ToolTipText(**it)};
    }
    return std::nullopt;
}

std::optional<ToolTip> Window_toolTipAt(const Window* window, Point at) {
    return window->priv().toolTipAt(at);
}

std::string ToolTipText(const Widget& widget) {
    if (!widget.isVisible() || !widget.isEnabled())
        return {};
    std::string text = widget.tip();
    while (!text.empty() && (text.back() == '\r' || text.back() == '\n'))
        text.pop_back();
    return text;
}

} // namespace ui
