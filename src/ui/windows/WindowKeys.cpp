/*
 * Turns the platform's key and mouse calls into toolkit events and routes keys through the window.
 * A pressed key may first arrive as a character, then goes to the window keys, Tab navigation, the
 * focus widget and finally that widget's ancestors until one handles it. The Window_ functions
 * open a WindowHandlerScope around the handlers they call and ask it before touching the window
 * again.
 */
#include "ui/app/Application.h"
#include "ui/commands/MenuChoice.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/layout/BoxLayout.h"
#include "ui/services/Pointer.h"
#include "ui/widgets/NWidget.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui/windows/WindowInput.h"
#include "ui/windows/WindowPrivate.h"

#include <cmath>
#include <deque>

namespace ui {
namespace {

bool IsPrintable(int code) {
    return code >= 0x20 && code <= 0x7E;
}

int UpperCase(int code) {
    // Only a to z change: 'w' is 119, and 119 - 97 + 65 = 87, which is 'W'.
    return code >= 'a' && code <= 'z' ? code - 'a' + 'A' : code;
}

MouseEvent MouseAt(Point at) {
    MouseEvent event;
    event.x = static_cast<int>(at.x);
    event.y = static_cast<int>(at.y);
    return event;
}

} // namespace

void Window::onKeyDown(const KeyEvent& event) {
    WindowPrivate& d = *m_d;
    Mac_OnWindowKeyDown(this, event);
    if (event.handled)
        return;
    // Taken before the focus widget sees it, so widgets do not receive Tab through this path, even
    // when there is no layout to move in.
    if (event.key == Key_Tab || event.key == Key_Backtab) {
        const bool forward = event.key == Key_Tab && !KeyboardState().shift();
        if (d.windowLayout != nullptr)
            d.windowLayout->focusNextItem(anyFocusWidget(), forward);
        event.handled = true;
        return;
    }
    if (Widget* focus = d.focusWidget) {
        // The widget's handler may delete the window, and d with it. The token outlives both and
        // can still be asked.
        const std::weak_ptr<char> alive = lifeToken();
        focus->onKeyDown(event);
        if (event.handled || alive.expired())
            return;
    }
    // Unhandled, the key bubbles to the widgets of the focus's ancestors, from the nearest.
    const std::optional<AnyWidget> any = anyFocusWidget();
    if (!any)
        return;
    const LayoutItem* item =
        any->widget() != nullptr ? any->widget()->layoutItem() : any->nwidget()->layoutItem();
    // Collected before any handler runs, since a handler may change the layout tree or destroy
    // widgets further up. The guards let the loop below skip those that went.
    std::deque<WidgetGuard> ancestors;
    for (const LayoutItem* at = item != nullptr ? item->parent() : nullptr; at != nullptr;
         at = at->parent())
        if (Widget* w = at->widget(); w != nullptr && w != any->widget())
            ancestors.emplace_back(d, w);
    for (const WidgetGuard& ancestor : ancestors) {
        if (!ancestor)
            continue;
        ancestor->onKeyDown(event);
        if (event.handled)
            return;
    }
}

void Window::onKeyUp(const KeyEvent& event) {
    m_d->tip.startHiding();
    if (Widget* focus = m_d->focusWidget)
        focus->onKeyUp(event);
}

void Window::onChar(const CharEvent& event) {
    if (Widget* focus = m_d->focusWidget)
        focus->onChar(event);
}

void Mac_OnWindowKeyDown(Window* window, const KeyEvent& event) {
    if (window->windowType() == ViewHostedWindow)
        return;
    const KeyboardState modifiers;
    // The capital is enough: Window_onKeyDown turns printable codes to upper case even with
    // Control held.
    if (modifiers.ctrl() && event.key == 'W') {
        window->closeWindow();
        event.handled = true;
        return;
    }
    // A bare Space is offered to the main menu as a shortcut.
    if (event.key == ' ' && !modifiers.ctrl() && !modifiers.alt() && !modifiers.shift() &&
        OfferMenuShortcut(ShortcutKey{ShortcutKey::NoModifier, ' '}, false))
        event.handled = true;
}

bool Window_onMouseDown(Window* window, const MouseEvent& event, int clickCount) {
    if (!IsMouseVisible())
        return false;
    WindowHandlerScope scope(*window);
    // Hiding another pop-up may run code that deletes this window, so the scope is asked before
    // the press is delivered.
    window->priv().popup_onWindowClicked();
    if (!scope.alive())
        return false;
    // A third quick click has count 3 and arrives as a plain press.
    if (event.button == 1 && clickCount == 2)
        window->onMouseDoubleClick(event);
    else
        window->onMouseDown(event);
    return event.handled;
}

void Window_onMouseUp(Window* window, const MouseEvent& event) {
    WindowHandlerScope scope(*window);
    window->onMouseUp(event);
    if (!scope.alive())
        return;
    // Comes after the handler, because onMouseUp sends the release to the pressed widget that this
    // call clears.
    window->priv().endDragging();
    if (event.button != 2)
        return;
    MouseEvent menu = event;
    // The release may have been marked handled; the menu event starts unhandled.
    menu.handled = false;
    if (Application* app = Application::instance())
        app->post(window->guard([window, menu] {
            WindowHandlerScope inMenu(*window);
            window->onContextMenu(menu);
        }));
}

void Window_onMouseMove(Window* window, Point at) {
    WindowHandlerScope scope(*window);
    window->priv().onMouseMove(MouseAt(at));
}

void Window_onMouseWheel(Window* window, Point at, double amount) {
    if (amount == 0)
        return;
    MouseEvent event = MouseAt(at);
    // One step is 120 and fractions are cut toward zero: 0.5 gives 60, -1.5 gives -180, and 0.004
    // gives 0, which is still delivered.
    event.delta = static_cast<int>(std::trunc(amount * 120.0));
    WindowHandlerScope scope(*window);
    window->onMouseWheel(event);
}

void Window_onKeyDown(Window* window, int code, bool repeat) {
    WindowHandlerScope scope(*window);
    if (IsPrintable(code)) {
        const KeyboardState modifiers;
        if (!modifiers.ctrl() && !modifiers.alt()) {
            CharEvent typed;
            typed.ch = static_cast<char>(code);
            // The character goes out before the key event and keeps its case; the key event below
            // gets the capital.
            window->onChar(typed);
            if (!scope.alive())
                return;
        }
        code = UpperCase(code);
    }
    KeyEvent event;
    event.key = code;
    // Handlers tell an automatic repeat by a count of 2; a first press has 1.
    event.repeat = repeat ? 2 : 1;
    window->onKeyDown(event);
}

void Window_onKeyUp(Window* window, int code) {
    KeyEvent event;
    event.key = IsPrintable(code) ? UpperCase(code) : code;
    event.repeat = 1;
    WindowHandlerScope scope(*window);
    window->onKeyUp(event);
}

} // namespace ui
