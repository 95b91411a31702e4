#pragma once

#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {

// The private part of a view-hosted window: the native view it lives in.
class ViewWindowPrivate : public WindowPrivate {
public:
    explicit ViewWindowPrivate(WidgetId__* host);

    // A client area inside the host view; the native window is the host view's. Throws
    // std::runtime_error when the platform cannot host a window in a view.
    void createWindow() override;

    WidgetId__* hostView;
};

// A toolkit window that lives inside a native view of another window instead of having a
// native window of its own (window type 1). setWindowRect only sizes its client area; closing
// it does not hide the host's window; it is not a main window.
class ViewWindow : public Window {
public:
    explicit ViewWindow(WidgetId__* host);

    WidgetId__* hostView() const;
};

} // namespace ui
