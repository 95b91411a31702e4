/*
 * Builds a window inside a host's native view: the host is stored at construction and handed to
 * the platform when the window is created.
 */
#include "ui/windows/ViewWindow.h"

#include "ui/app/Application.h"
#include "ui/platform/Platform.h"

#include <stdexcept>

namespace ui {

ViewWindowPrivate::ViewWindowPrivate(WidgetId__* host)
    : WindowPrivate(ViewHostedWindow, nullptr, AcrylicStyle::Window), hostView(host) {}

void ViewWindowPrivate::createWindow() {
    // Replaces the base creation entirely, and needs an existing Application because the instance
    // is used unchecked.
    backend = Application::instance()->platform().createHostedWindow(*owner, hostView);
    if (!backend)
        throw std::runtime_error("this platform cannot host a window in a view");
}

ViewWindow::ViewWindow(WidgetId__* host) : Window(std::make_unique<ViewWindowPrivate>(host)) {}

WidgetId__* ViewWindow::hostView() const {
    return static_cast<const ViewWindowPrivate&>(priv()).hostView;
}

} // namespace ui
