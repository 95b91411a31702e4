/*
 * Tracks which widget of a window is hovered, focused or pressed, and carries the focus across
 * activation changes. Losing activation stores the focus and then clears it; gaining it restores
 * the stored one unless a newer focus was given meanwhile. Handlers called on the way may destroy
 * widgets, so a WidgetGuard is tested again after them. Focus changes also decide when the
 * application's pop-up is hidden.
 */
#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/NWidget.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui/windows/WindowPrivate.h"

#include <utility>

namespace ui {
namespace {

// The item or one of its ancestors is the given one.
bool IsOrDescendsFrom(const LayoutItem* leaf, const LayoutItem* item) {
    // The walk ends before null is compared, so a null item matches nothing, and a null leaf gives
    // false.
    for (const LayoutItem* at = leaf; at != nullptr; at = at->parent())
        if (at == item)
            return true;
    return false;
}

// Hides the application's pop-up, if one shows.
void HideApplicationPopup() {
    Application* app = Application::instance();
    if (Window* popup = app != nullptr ? app->popup() : nullptr)
        popup->showWindow(false);
}

} // namespace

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
    // Noted before the comparison below, so giving the focus again to the widget that has it still
    // counts as newer than the stored one.
    if (widget != nullptr)
        d.onFocusGiven();
    if (widget != d.focusWidget) {
        // Guarded because the old widget's handlers run first and may destroy the one about to get
        // the focus.
        WidgetGuard next(d, widget);
        if (d.focusWidget != nullptr) {
            WidgetGuard old(d, d.focusWidget);
            // The old widget is still the focusWidget() during this call, unlike in
            // killWidgetFocus(), which clears it first.
            old->onKillFocus();
            if (old)
                old->focusSignal(false);
            if (d.type != PopupWindowType)
                HideApplicationPopup();
        }
        d.focusWidget = next.get();
        if (next)
            next->onSetFocus();
        if (next)
            next->focusSignal(true);
    }
    // Runs even when the widget is unchanged: a native control may hold the keyboard while
    // focusWidget still names this widget.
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
    // A focused native control wins over focusWidget, which may be set at the same time.
    if (NWidget* native = m_d->backend->focusedNWidget())
        return AnyWidget(native);
    if (m_d->focusWidget != nullptr)
        return AnyWidget(m_d->focusWidget);
    return std::nullopt;
}

bool Window::isItemFocused(const LayoutItem* item) const {
    const std::optional<AnyWidget> focus = anyFocusWidget();
    if (!focus)
        return false;
    Widget* w = focus->widget();
    NWidget* n = focus->nwidget();
    const LayoutItem* leaf = w != nullptr   ? w->layoutItem()
                             : n != nullptr ? n->layoutItem()
                                            : nullptr;
    return leaf != nullptr && IsOrDescendsFrom(leaf, item);
}

bool Window::isItemHovered(const LayoutItem* item) const {
    const Widget* w = m_d->hoverWidget;
    return w != nullptr && IsOrDescendsFrom(w->layoutItem(), item);
}

void Window::selectFirstItem() {
    if (m_d->windowLayout != nullptr)
        m_d->windowLayout->selectFirstItem();
}

void Window::selectNextItem() {
    if (m_d->windowLayout != nullptr)
        m_d->windowLayout->focusNextItem(anyFocusWidget(), true);
}

void Window::selectPreviousItem() {
    if (m_d->windowLayout != nullptr)
        m_d->windowLayout->focusNextItem(anyFocusWidget(), false);
}

void Window::onNativeActivated() {
    WindowHandlerScope scope(*this);
    // Activation runs the program's handlers, which may delete the window, hence the alive() test
    // before the menu is touched.
    m_d->onWindowSetFocus();
    // The menu bar shows the commands as they are now.
    if (scope.alive())
        populateMenu();
}

void Window::onNativeDeactivated() {
    WindowPrivate& d = *m_d;
    // Read once, before the handlers run, so that both visible-only parts act on the same answer.
    // A window already hidden keeps its stored focus, but the pop-up is hidden either way.
    const bool visible = d.backend->isVisible();
    if (visible) {
        d.endDragging();
        d.onWindowKillFocus();
    }
    Popup_onNativeFocusChanged(nullptr);
    if (visible)
        d.backend->invalidate();
}

void WindowPrivate::storeFocus() {
    storedFocus = owner->anyFocusWidget();
    // The focus just stored is the newest, so the flag starts afresh. If A is stored here and B is
    // given while the window is inactive, the flag is set and activation leaves B focused.
    focusGivenWhileInactive = false;
}

void WindowPrivate::restoreFocus() {
    if (!storedFocus)
        return;
    if (Widget* w = storedFocus->widget())
        w->setFocused();
    else if (NWidget* n = storedFocus->nwidget())
        n->setFocused();
}

void WindowPrivate::onFocusGiven() {
    if (!backend->isActive())
        focusGivenWhileInactive = true;
}

void WindowPrivate::onWindowSetFocus() {
    // Runs before the flag is read, so a focus given in this handler while the backend is not yet
    // active also beats the stored one.
    owner->onActivateWindow();
    // A focus given while the window was not key (an in-place editor opened by a command of a
    // menu that still held the keyboard) is where the user goes on: the stored one is older.
    // When the widget given it has gone since, the stored one comes back all the same.
    const bool given = std::exchange(focusGivenWhileInactive, false);
    if (type != PopupWindowType && (!given || !owner->anyFocusWidget()))
        restoreFocus();
    // Without a point the current mouse position is used, as the pointer may have moved while
    // hover was cleared.
    checkHoveredWidget(std::nullopt);
    backend->invalidate();
}

void WindowPrivate::onWindowKillFocus() {
    killWidgetHover();
    // Must come before killWidgetFocus(), which clears the focusWidget that is stored here.
    // Pop-ups neither store nor restore a focus.
    if (type != PopupWindowType)
        storeFocus();
    if (pressedWidget != nullptr)
        pressedWidget->onKillFocus();
    killWidgetFocus();
}

void WindowPrivate::onWindowKillFocusFromNWidget(NWidget* control) {
    killWidgetHover();
    // The control is stored as given instead of being asked for through anyFocusWidget().
    storedFocus = AnyWidget(control);
    focusGivenWhileInactive = false;
    if (pressedWidget != nullptr)
        pressedWidget->onKillFocus();
    killWidgetFocus();
}

void WindowPrivate::killWidgetFocus() {
    if (focusWidget == nullptr)
        return;
    WidgetGuard old(*this, focusWidget);
    // Cleared before the handler, so a nested call returns at once and the handler sees no focus
    // widget.
    focusWidget = nullptr;
    old->onKillFocus();
    // The widget stops being the focus widget: its signal says so, as every focus change does.
    if (old)
        old->focusSignal(false);
}

void WindowPrivate::popup_onWindowClicked() {
    const Application* app = Application::instance();
    // A click inside the pop-up itself leaves it open.
    if (app != nullptr && app->popup() != nullptr && app->popup() != owner)
        HideApplicationPopup();
}

void Popup_onNativeFocusChanged(Window* window) {
    if (window == nullptr || window->windowType() != PopupWindowType)
        HideApplicationPopup();
}

} // namespace ui
