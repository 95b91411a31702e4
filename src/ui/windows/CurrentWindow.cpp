/*
 * Finds the native window id that prompts and dialogs belong to by asking the application, with
 * null as the answer when there is no application or no window.
 */
#include "ui/windows/CurrentWindow.h"

#include "ui/app/Application.h"
#include "ui/windows/Window.h"

WindowId__* GetCurrentWindowId() {
    const Application* app = Application::instance();
    if (app == nullptr)
        return nullptr;
    if (ui::Window* active = app->activeWindow())
        return active->windowId();
    // Reached without an active window; front() needs a list that is not empty.
    const auto mains = app->mainWindows();
    return mains.empty() ? nullptr : mains.front()->windowId();
}

WindowId__* GetCurrentMainWindowId() {
    const Application* app = Application::instance();
    ui::Window* window = app != nullptr ? app->currentMainWindow() : nullptr;
    return window != nullptr ? window->windowId() : nullptr;
}
