#include "ui/widgets/NWidgetGlue.h"

#include "ui/input/KeyCodes.h"
#include "ui/layout/LayoutItem.h"
#include "ui/widgets/NWidget.h"
#include "ui/widgets/Widget.h"
#include "ui/windows/Window.h"
#include "ui/windows/WindowHandlerScope.h"
#include "ui/windows/WindowPrivate.h"

#include <deque>
#include <optional>

namespace ui {
namespace {

// Whether the control, with these flags, keeps the key in its view.
bool KeepsKey(uint8_t flags, int key) {
    switch (key) {
    case Key_Tab:
    case Key_Up:
    case Key_Down:
        return (flags & NWidget::KeepsTabAndArrows) != 0;
    case Key_Return:
    case Key_Enter:
        return (flags & NWidget::KeepsReturn) != 0;
    case Key_Escape:
        return (flags & NWidget::KeepsEscape) != 0;
    default:
        return false;
    }
}

// True while the control lives, asked after a handler that may have destroyed it.
class AliveCheck {
public:
    explicit AliveCheck(const NWidget& control)
        : m_probe(control.guard([this] { m_alive = true; })) {}
    bool operator()() {
        m_alive = false;
        m_probe();
        return m_alive;
    }

private:
    bool m_alive = false;
    std::function<void()> m_probe;
};

void Press(Widget& widget, const MouseEvent& event, bool doubleClick) {
    if (doubleClick)
        widget.onMouseDoubleClick(event);
    else
        widget.onMouseDown(event);
}

// The key to the control, then, unless it handled or keeps it, to its window. Only the event
// and what was taken of the control before its handler ran are used afterwards.
bool DeliverKey(NWidget* control, int key, bool down) {
    KeyEvent event;
    event.key = key;
    event.repeat = 1;
    const bool kept = KeepsKey(control->behaviourFlags(), key);
    Window* window = control->parent();
    std::optional<WindowHandlerScope> scope;
    if (window != nullptr)
        scope.emplace(*window);
    if (down)
        control->onKeyDown(event);
    else
        control->onKeyUp(event);
    if (kept)
        event.keepLocal = true;
    if (event.handled || event.keepLocal || window == nullptr || !scope->alive())
        return event.handled;
    if (down)
        window->onKeyDown(event);
    else
        window->onKeyUp(event);
    return event.handled;
}

} // namespace

bool NWidget_onKeyDown(NWidget* control, int key) {
    if (key >= 'a' && key <= 'z')
        key = key - 'a' + 'A';
    return DeliverKey(control, key, true);
}

bool NWidget_onKeyUp(NWidget* control, int key) {
    return DeliverKey(control, key, false);
}

void NWidget_eatupKeyboardMessage(NWidget* control, const KeyEvent& event) {
    if (KeepsKey(control->behaviourFlags(), event.key))
        event.keepLocal = true;
}

bool NWidget_onMouseDown(NWidget* control, const MouseEvent& event, int clickCount) {
    const bool doubleClick = event.button == 1 && clickCount == 2;
    Window* window = control->parent();
    const LayoutItem* item = control->layoutItem();
    // The guards below need the window to outlive them.
    WindowHandlerScope scope(*window);
    std::deque<WidgetGuard> ancestors;
    for (const LayoutItem* at = item != nullptr ? item->parent() : nullptr; at != nullptr;
         at = at->parent())
        if (Widget* w = at->widget())
            ancestors.emplace_back(window->priv(), w);
    if (doubleClick)
        control->onMouseDoubleClick(event);
    else
        control->onMouseDown(event);
    for (const WidgetGuard& ancestor : ancestors) {
        if (event.handled)
            break;
        if (ancestor)
            Press(*ancestor, event, doubleClick);
    }
    return event.handled;
}

void NWidget_onFocusIn(NWidget* control) {
    Window* window = control->parent();
    WindowHandlerScope scope(*window);
    AliveCheck alive(*control);
    WindowPrivate& d = window->priv();
    // The window's stored focus stays: an in-place editor gives it back when it closes.
    if (d.pressedWidget != nullptr)
        d.pressedWidget->onKillFocus();
    d.killWidgetFocus();
    if (alive())
        control->onSetFocus();
    if (alive())
        control->focusSignal(true);
    if (!scope.alive())
        return;
    Popup_onNativeFocusChanged(window);
    d.backend->invalidate();
}

void NWidget_onFocusOut(NWidget* control) {
    if (control->hasBehaviourFlag(NWidget::DestroyedOnFocusLoss)) {
        control->setLosingFocus(true);
        control->onDestroy();
        return;
    }
    AliveCheck alive(*control);
    control->onKillFocus();
    if (alive())
        control->focusSignal(false);
}

} // namespace ui
