/*
 * Answers questions about screens and places windows on them, from the screen list and window data
 * that the platform services give. Each public call fetches the screens anew; an index into such a
 * list, with -1 for no screen, links the lookup by point or by window to the work area. The
 * corner-fixing functions build on these lookups, and the conversions only add or subtract the
 * view's origin.
 */
#include "ui/services/Screens.h"

#include "ui/platform/PlatformServices.h"
#include "ui/services/CurrentServices.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

std::vector<ui::Screen> AllScreens() {
    ui::PlatformServices* services = ui::CurrentServices();
    return services != nullptr ? services->screens() : std::vector<ui::Screen>();
}

ui::Point ViewOrigin(WidgetId__* view) {
    ui::PlatformServices* services = ui::CurrentServices();
    return view != nullptr && services != nullptr ? services->viewOrigin(view) : ui::Point{};
}

// Half-open, so neighbouring screens never both hold a point: with frames 0 to 1920 and 1920 to
// 3840, x = 1920 belongs to the second alone.
bool Holds(const ui::Rect& r, ui::Point p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

// True when the two rectangles share some area.
bool Overlap(const ui::Rect& a, const ui::Rect& b) {
    // Strict comparisons: rectangles that merely touch along an edge do not overlap.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

int ScreenAt(const std::vector<ui::Screen>& screens, ui::Point p) {
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (Holds(screens[i].frame, p))
            return static_cast<int>(i);
    return -1;
}

int WindowScreen(WindowId__* window) {
    ui::PlatformServices* services = ui::CurrentServices();
    return window != nullptr && services != nullptr ? services->windowScreen(window) : -1;
}

// An index of -1 falls back to the first screen, which the platform lists as the primary one.
ui::Rect WorkArea(const std::vector<ui::Screen>& screens, int index) {
    if (index >= 0 && index < static_cast<int>(screens.size()))
        return screens[static_cast<std::size_t>(index)].workArea;
    return screens.empty() ? ui::Rect() : screens.front().workArea;
}

} // namespace

bool IsPointOffScreen(ui::Point p) {
    return ScreenAt(AllScreens(), p) < 0;
}

bool IsPointOffMonitor(WindowId__* window, ui::Point p) {
    // Both sides may be -1, which counts as the same screen; a point on no screen with a window on
    // screen 0 gives true.
    return ScreenAt(AllScreens(), p) != WindowScreen(window);
}

ui::Rect GetWorkspaceRect(ui::Point p) {
    const auto screens = AllScreens();
    return WorkArea(screens, ScreenAt(screens, p));
}

ui::Rect GetWorkspaceRect(WindowId__* window) {
    return WorkArea(AllScreens(), WindowScreen(window));
}

ui::Rect GetWindowRect(WindowId__* window) {
    ui::PlatformServices* services = ui::CurrentServices();
    if (window == nullptr || services == nullptr) {
        const auto screens = AllScreens();
        const float height = screens.empty() ? 0 : std::trunc(screens.front().frame.height);
        return {0, height, 0, 0};
    }
    return services->windowFrame(window);
}

ui::Point FixOffScreenPoint(WindowId__* window, ui::Point p) {
    if (!IsPointOffScreen(p))
        return p;
    const ui::Rect work = GetWorkspaceRect(window);
    // Changes as little as possible: with a single screen from (0, 0) and its work area at (0,
    // 30), the point (-50, 200) becomes (0, 200) and keeps its y.
    if (const ui::Point xPulled{work.x, p.y}; !IsPointOffScreen(xPulled))
        return xPulled;
    if (const ui::Point yPulled{p.x, work.y}; !IsPointOffScreen(yPulled))
        return yPulled;
    return {work.x, work.y};
}

ui::Point KeepInsideArea(ui::Rect frame, ui::Rect area) {
    if (area.width <= 0 || area.height <= 0)
        return {frame.x, frame.y};
    // For an area 1000 wide at x = 0, a frame at 900 that is 300 wide moves to 700. One 1200 wide
    // gets -200 here, and the max below brings it back to 0, so that step must come last.
    const float x = std::min(frame.x, area.x + area.width - frame.width);
    const float y = std::min(frame.y, area.y + area.height - frame.height);
    return {std::max(x, area.x), std::max(y, area.y)};
}

ui::Point KeepOnCornersScreen(ui::Rect frame) {
    const auto screens = AllScreens();
    const int own = ScreenAt(screens, {frame.x, frame.y});
    if (own < 0)
        return {frame.x, frame.y};
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (static_cast<int>(i) != own && Overlap(screens[i].frame, frame))
            return {frame.x, frame.y};
    return KeepInsideArea(frame, WorkArea(screens, own));
}

ui::Point FromScreen(WidgetId__* view, ui::Point p) {
    const ui::Point origin = ViewOrigin(view);
    return {p.x - origin.x, p.y - origin.y};
}

ui::Point ToScreen(WidgetId__* view, ui::Point p) {
    const ui::Point origin = ViewOrigin(view);
    return {p.x + origin.x, p.y + origin.y};
}

ui::Rect FromScreen(WidgetId__* view, ui::Rect r) {
    const ui::Point p = FromScreen(view, ui::Point{r.x, r.y});
    return {p.x, p.y, r.width, r.height};
}

ui::Rect ToScreen(WidgetId__* view, ui::Rect r) {
    const ui::Point p = ToScreen(view, ui::Point{r.x, r.y});
    return {p.x, p.y, r.width, r.height};
}
