#include "ui_dialogs/geometry/WindowGeometry.h"

#include "core/app/CoreApp.h"
#include "ui/services/Screens.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/geometry/WindowCascade.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kSection = "Windows";
// A stored size is never smaller, so that a window cannot come back too small to grab.
constexpr float kMinimumExtent = 50;
// Window-system sizes are 16-bit: a damaged value must not ask for more.
constexpr float kMaximumExtent = 32767;

int ReadInt(const std::string& key, int def) {
    const CoreApp* core = CoreApp::instance();
    return core != nullptr ? core->readProfileInt(kSection, key, def) : def;
}

double ReadDouble(const std::string& key, double def) {
    const CoreApp* core = CoreApp::instance();
    return core != nullptr ? core->readProfileDouble(kSection, key, def) : def;
}

float Extent(double value) {
    if (!std::isfinite(value))
        return kMaximumExtent;
    return static_cast<float>(std::clamp(value, double(kMinimumExtent), double(kMaximumExtent)));
}

void KeepGeometry(ui::Window& window, const std::string& name) {
    const bool connected = !window.persistKey().empty();
    window.setPersistKey(name);
    if (connected)
        return;
    window.cleanupSignal.connect([&window] {
        if (!window.persistKey().empty())
            StoreWindowState(window, window.persistKey());
    });
}

// A size stored on a larger screen (or with a larger scale) would put part of the window, its
// buttons or status bar among them, off a smaller one: it is bounded by the work area that the
// window is placed in. Without screens the size stays.
ui::Size WithinArea(ui::Size size, ui::Rect area) {
    if (area.width <= 0 || area.height <= 0)
        return size;
    return {std::min(size.width, area.width), std::min(size.height, area.height)};
}

// The work area of the screen a window placed over its parent, or a parentless one, goes to.
ui::Rect PlacementArea(const ui::Window& window) {
    WindowId__* parent = window.parentWindowId();
    return GetWorkspaceRect(parent != nullptr ? parent : window.windowId());
}

// A window put at a stored or default corner on a screen shows whole on that screen: a frame
// that would run past the screen's work area (below a tall window, say) moves back inside it.
// One the user left across two screens stays there.
void KeepOnScreen(ui::Window& window) {
    const ui::Rect frame = window.windowRect();
    const ui::Point inside = KeepOnCornersScreen(frame);
    if (inside != ui::Point{frame.x, frame.y})
        window.setWindowPos(inside);
}

} // namespace

std::optional<ui::Point> load_window_point(const std::string& name, std::optional<ui::Point> def) {
    const ui::Point fallback = def.value_or(ui::Point{-1, -1});
    const int x = ReadInt(name + ".x", static_cast<int>(fallback.x));
    const int y = ReadInt(name + ".y", static_cast<int>(fallback.y));
    if (x == -1 && y == -1)
        return std::nullopt;
    return ui::Point{float(x), float(y)};
}

ui::Size load_window_size(const ui::Window& window, const std::string& name,
                          std::optional<ui::Size> def) {
    const double dpi = ReadDouble(name + ".dpi", 0);
    const float unit = window.scaleUIX();
    const ui::Size fallback = def.value_or(ui::Size{1024 * unit, 768 * unit});
    double w = std::max(ReadInt(name + ".w", static_cast<int>(fallback.width)), 50);
    double h = std::max(ReadInt(name + ".h", static_cast<int>(fallback.height)), 50);
    // A scale that is not positive (none stored, or a damaged one) leaves the size as stored.
    if (dpi > 0) {
        const double factor = window.scaleDPI() / dpi;
        w *= factor;
        h *= factor;
    }
    return {Extent(w), Extent(h)};
}

void LoadWindowPos(ui::Window& window, const std::string& name, std::optional<ui::Point> def) {
    const std::optional<ui::Point> p = load_window_point(name, def);
    WindowId__* parent = window.parentWindowId();
    // A corner on a screen that is gone counts as off the parent's screen as well.
    if (!p || (parent != nullptr && (IsPointOffScreen(*p) || IsPointOffMonitor(parent, *p))))
        window.centerToParent();
    else {
        window.setWindowPos(*p);
        KeepOnScreen(window);
    }
}

void LoadWindowSize(ui::Window& window, const std::string& name, std::optional<ui::Size> def) {
    window.setWindowSize(WithinArea(load_window_size(window, name, def), PlacementArea(window)));
    if (window.parentWindowId() != nullptr)
        window.centerToParent();
    else
        Mac_CascadeWindow(window);
}

void LoadWindowState(ui::Window& window, const std::string& name, std::optional<ui::Size> def) {
    if (const std::optional<ui::Point> p = load_window_point(name)) {
        window.setWindowPos(*p);
        window.setWindowSize(WithinArea(load_window_size(window, name, def), GetWorkspaceRect(*p)));
        KeepOnScreen(window);
        return;
    }
    window.setWindowSize(WithinArea(load_window_size(window, name, def), PlacementArea(window)));
    window.centerToParent();
}

void StoreWindowState(const ui::Window& window, const std::string& name) {
    CoreApp* core = CoreApp::instance();
    if (core == nullptr)
        return;
    const ui::Rect frame = window.normalRect();
    core->writeProfileInt(kSection, name + ".x", static_cast<int>(frame.x));
    core->writeProfileInt(kSection, name + ".y", static_cast<int>(frame.y));
    core->writeProfileInt(kSection, name + ".w", static_cast<int>(frame.width));
    core->writeProfileInt(kSection, name + ".h", static_cast<int>(frame.height));
    core->writeProfileDouble(kSection, name + ".dpi", window.scaleDPI());
}

void PersistWindowPos(ui::Window& window, const std::string& name, std::optional<ui::Point> def) {
    KeepGeometry(window, name);
    LoadWindowPos(window, name, def);
}

void PersistWindowSize(ui::Window& window, const std::string& name, std::optional<ui::Size> def) {
    KeepGeometry(window, name);
    LoadWindowSize(window, name, def);
}

void PersistWindowState(ui::Window& window, const std::string& name, std::optional<ui::Size> def) {
    KeepGeometry(window, name);
    LoadWindowState(window, name, def);
}
