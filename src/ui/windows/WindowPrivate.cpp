/*
 * Builds the window's private state and, when a widget or native control dies, clears the pointers
 * to it held here, in the shared drag source and in the guards of running handlers. A guard enters
 * the window's list when constructed and leaves it when destroyed, so removal can reach it while a
 * handler is still on the stack.
 */
#include "ui/windows/WindowPrivate.h"

#include "ui/app/Application.h"
#include "ui/app/ApplicationPrivate.h"
#include "ui/commands/ApplicationMenu.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/dnd/DragDrop.h"
#include "ui/platform/Platform.h"

#include <algorithm>
#include <atomic>

namespace ui {
namespace {

// Counting starts at 1, and the atomic counter gives two threads different numbers.
uint64_t NextSerial() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

} // namespace

WindowPrivate::WindowPrivate(int t, WindowId__* p, AcrylicStyle style)
    : parent(p), backgroundStyle(style), type(t), serial(NextSerial()) {}

WindowPrivate::~WindowPrivate() = default;

void WindowPrivate::createWindow() {
    // The owner must be set before this runs, because the platform call dereferences it.
    Application* app = Application::instance();
    backend = app->platform().createWindow(*owner, type, parent);
    if (type == NormalWindow)
        app->priv().mainWindows.push_back(owner);
}

void WindowPrivate::removeWidget(Widget* widget) {
    widgets.remove(widget);
    // A widget that dies must not be reached through the window afterwards.
    for (Widget** record : {&hoverWidget, &focusWidget, &pressedWidget, &dragSource})
        if (*record == widget)
            *record = nullptr;
    if (storedFocus && storedFocus->widget() == widget)
        storedFocus.reset();
    if (DragSourceWidget().widget() == widget)
        DragSourceWidget() = AnyWidget();
    // Guards are nulled but stay listed; each one's destructor takes it out, so the loop's
    // iterators stay valid.
    for (WidgetGuard* guard : guards)
        if (guard->get() == widget)
            guard->clear();
    tipRects.erase(widget);
}

void WindowPrivate::removeNWidget(NWidget* control) {
    if (storedFocus && storedFocus->nwidget() == control)
        storedFocus.reset();
    if (DragSourceWidget().nwidget() == control)
        DragSourceWidget() = AnyWidget();
}

WidgetGuard::WidgetGuard(WindowPrivate& window, Widget* widget)
    : m_window(window), m_windowAlive(window.owner->lifeToken()), m_widget(widget) {
    m_window.guards.push_back(this);
}

WidgetGuard::~WidgetGuard() {
    // The handler may have destroyed the window, and then m_window dangles and must not be
    // touched.
    if (m_windowAlive.expired())
        return;
    auto& list = m_window.guards;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

} // namespace ui
