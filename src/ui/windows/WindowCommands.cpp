#include "ui/app/Application.h"
#include "ui/commands/Command.h"
#include "ui/layout/LayoutItem.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowPrivate.h"

namespace ui {
namespace {

// The item or one of its ancestors is the given one.
bool IsOrDescendsFrom(const LayoutItem* leaf, const LayoutItem* item) {
    for (const LayoutItem* at = leaf; at != nullptr; at = at->parent())
        if (at == item)
            return true;
    return false;
}

} // namespace

Command* Window::addCommand(int id, const std::string& text, const std::string& shortcut,
                            const std::string& icon) {
    auto command = std::make_unique<Command>(text, shortcut, icon);
    Command* result = command.get();
    connect(result->triggered, [this, id] { onCommand(id); });
    m_d->commands[id] = std::move(command);
    return result;
}

Command* Window::command(int id) const {
    const auto it = m_d->commands.find(id);
    return it != m_d->commands.end() ? it->second.get() : nullptr;
}

void Window::enableCommand(int id, bool enable) {
    if (Command* c = command(id))
        c->setEnabled(enable);
}

void Window::disableCommand(int id, bool disable) {
    enableCommand(id, !disable);
}

void Window::showCommand(int id, bool show) {
    if (Command* c = command(id))
        c->setVisible(show);
}

void Window::hideCommand(int id, bool hide) {
    showCommand(id, !hide);
}

void Window::enableCommands(int first, int last, bool enable) {
    for (int id = first; id <= last; ++id)
        enableCommand(id, enable);
}

void Window::showCommands(int first, int last, bool show) {
    for (int id = first; id <= last; ++id)
        showCommand(id, show);
}

void Window::startIdle(int ms) {
    onIdle();
    m_d->idleTimer.start(ms);
}

void Window::stopIdle() {
    m_d->idleTimer.stop();
}

Widget* Window::hoverWidget() const {
    return m_d->hoverWidget;
}

void Window::setHoverWidget(Widget* widget) {
    m_d->hoverWidget = widget;
}

Widget* Window::focusWidget() const {
    return m_d->focusWidget;
}

void Window::setFocusWidget(Widget* widget) {
    WindowPrivate& d = *m_d;
    if (widget != d.focusWidget) {
        if (Widget* old = d.focusWidget) {
            old->onKillFocus();
            old->focusSignal(false);
            Application* app = Application::instance();
            Window* popup = app != nullptr ? app->popup() : nullptr;
            if (d.type != PopupWindowType && popup != nullptr)
                popup->showWindow(false);
        }
        d.focusWidget = widget;
        if (widget != nullptr) {
            widget->onSetFocus();
            widget->focusSignal(true);
        }
    }
    d.backend->focusView();
    d.backend->invalidate();
}

Widget* Window::dragWidget() const {
    return m_d->pressedWidget;
}

void Window::setDragWidget(Widget* widget) {
    m_d->pressedWidget = widget;
}

std::optional<AnyWidget> Window::anyFocusWidget() const {
    if (m_d->focusWidget != nullptr)
        return AnyWidget(m_d->focusWidget);
    return std::nullopt;
}

bool Window::isItemFocused(const LayoutItem* item) const {
    const std::optional<AnyWidget> focus = anyFocusWidget();
    Widget* w = focus ? focus->widget() : nullptr;
    return w != nullptr && IsOrDescendsFrom(w->layoutItem(), item);
}

bool Window::isItemHovered(const LayoutItem* item) const {
    const Widget* w = m_d->hoverWidget;
    return w != nullptr && IsOrDescendsFrom(w->layoutItem(), item);
}

} // namespace ui
