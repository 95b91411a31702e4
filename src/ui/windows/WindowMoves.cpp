/*
 * Finds the application's window that has a given handle and moves it through setWindowRect().
 */
#include "ui/windows/WindowMoves.h"

#include "ui/app/Application.h"
#include "ui/windows/Window.h"

namespace {

ui::Window* WindowOf(WindowId__* id) {
    const Application* app = Application::instance();
    if (id == nullptr || app == nullptr)
        return nullptr;
    // A linear search by handle; null, an unknown handle or no Application gives null.
    for (ui::Window* window : app->windows())
        if (window->windowId() == id)
            return window;
    return nullptr;
}

} // namespace

void SetWindowRect(WindowId__* id, ui::Rect rect) {
    if (ui::Window* window = WindowOf(id))
        window->setWindowRect(rect);
}

void SetWindowPoint(WindowId__* id, ui::Point p) {
    if (ui::Window* window = WindowOf(id)) {
        // The present size is read back, so only the corner changes.
        const ui::Rect frame = window->windowRect();
        window->setWindowRect({p.x, p.y, frame.width, frame.height});
    }
}
