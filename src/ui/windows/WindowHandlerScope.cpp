/*
 * Counts a window's running handlers and tells the dialog stack of each start and end.
 */
#include "ui/windows/WindowHandlerScope.h"

#include "ui/app/Application.h"
#include "ui/windows/Window.h"

namespace ui {

WindowHandlerScope::WindowHandlerScope(Window& window)
    : m_window(window), m_token(window.lifeToken()) {
    ++m_window.m_handlerDepth;
    if (Application* app = Application::instance())
        app->dialogs().handlerStarted();
}

WindowHandlerScope::~WindowHandlerScope() {
    // The depth lives in the window, so alive() comes first; the last scope out lets a waiting
    // close proceed.
    if (alive() && --m_window.m_handlerDepth == 0)
        m_window.closeAfterHandlers();
    if (Application* app = Application::instance())
        app->dialogs().handlerEnded();
}

} // namespace ui
