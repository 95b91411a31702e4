#pragma once

#include "core/app/Liveness.h"
#include "core/app/Signal.h"
#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/input/Events.h"
#include "ui/painting/Scaler.h"
#include "ui/platform/WindowId.h"
#include "ui/themes/ColorSettingsItem.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class LayoutItem;
class Window;

// The base of every control that is a real platform view (edit fields, lists, trees), as the
// layout tree and the window see it: placed by an NItem leaf, shown, hidden, enabled and
// focused through its native view. The native host supplies the view operations; the layout
// reaches the view only through the non-virtual operations here. Main thread only.
class NWidget : public Connector, public ColorSettingsItem, public Scaler {
public:
    explicit NWidget(Window& window);
    ~NWidget() override;
    NWidget(const NWidget&) = delete;
    NWidget& operator=(const NWidget&) = delete;

    // Emitted with true when the view gains the keyboard focus, with false when it loses it.
    qv::signal<bool> focusSignal;

    int colorSettingsId() const override;
    float scaleUIX() const override;
    float scaleDPI() const override;
    // 90 by 22 UI units, truncated.
    virtual int defaultWidth() const;
    virtual int defaultHeight() const;
    virtual void onSetFocus() {}
    virtual void onKillFocus() {}
    virtual void onDestroy() {}
    virtual void onRescale() {}
    // Calls updateBackground().
    virtual void onColorsChanged() { updateBackground(); }
    // May change the rectangle before the view takes it.
    virtual void onSetRect(Rect& /*rect*/) {}

    Window* parent() const { return m_window; }
    LayoutItem* layoutItem() const { return m_item; }
    void setLayoutItem(LayoutItem* item) { m_item = item; }

    // onSetRect with a copy, then the view's frame becomes it.
    void setRect(Rect rect);
    // Through the layout item when there is one, so that the tree keeps the own flags.
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    // The view itself, as the layout item's conjunction decides.
    void showNWidget(bool visible) { setViewVisible(visible); }
    void enableNWidget(bool enabled) { setViewEnabled(enabled); }
    bool isVisible() const { return viewVisible(); }
    bool isEnabled() const { return viewEnabled(); }
    bool isTabStop() const { return true; }
    bool isSelectable() const { return isVisible() && isEnabled() && isTabStop(); }
    // Asks the native window to give the view the keyboard focus.
    void setFocused();

    // Behaviour flags: which keys stay in the native view and how the focus is handled.
    enum BehaviourFlag : uint8_t {
        // Tab, Up and Down stay in the view (Backtab never does).
        KeepsTabAndArrows = 0x02,
        // Return and Enter stay in the view.
        KeepsReturn = 0x04,
        // Escape stays in the view.
        KeepsEscape = 0x08,
        // Losing the focus destroys the control (onDestroy instead of onKillFocus); while it
        // has the focus, menu shortcuts answer no key.
        DestroyedOnFocusLoss = 0x10,
        // A list draws its selection as focused while its in-place editor has the focus.
        DrawsSelectionFocused = 0x20,
        // Gaining the focus does not select the whole text.
        KeepsSelectionOnFocus = 0x40,
    };
    uint8_t behaviourFlags() const { return m_flags; }
    void setBehaviourFlags(uint8_t flags) { m_flags = flags; }
    bool hasBehaviourFlag(BehaviourFlag flag) const { return (m_flags & flag) != 0; }

    virtual std::string text() const { return {}; }
    virtual void setText(std::string_view /*text*/) {}
    virtual bool isOnPanel() const { return false; }

    // Handlers of the native view's events; the defaults leave them unhandled.
    virtual void onDragBegin(const MouseEvent& /*event*/) {}
    virtual void onDragEnter(const DragEvent& /*event*/) {}
    virtual void onDragMove(const DragEvent& /*event*/) {}
    virtual void onDragLeave() {}
    virtual void onDragEnd() {}
    virtual bool acceptsDrop(const AnyWidget& /*source*/) { return true; }
    virtual void onDrop(const DropEvent& /*event*/) {}
    virtual void onDropFiles(std::vector<std::string>&& /*paths*/) {}
    virtual void onMouseDown(const MouseEvent& /*event*/) {}
    virtual void onMouseMove(const MouseEvent& /*event*/) {}
    virtual void onMouseUp(const MouseEvent& /*event*/) {}
    virtual void onMouseDoubleClick(const MouseEvent& /*event*/) {}
    virtual void onMouseWheel(const MouseEvent& /*event*/) {}
    virtual void onContextMenu(const MouseEvent& /*event*/) {}
    virtual void onKeyDown(const KeyEvent& /*event*/) {}
    virtual void onKeyUp(const KeyEvent& /*event*/) {}
    virtual void onResize(Size /*size*/) {}
    virtual void onScroll() {}
    // Redraws; controls that colour their text override it.
    virtual void updateBackground() { invalidate(); }
    // The control colour of the colour settings.
    virtual Color defaultBackgroundColor() const;

    // The native view's frame; empty without a view.
    Rect rect() const { return viewFrame(); }
    // The native window's keyboard focus is in this control's view.
    bool isFocused() const { return viewFocused(); }
    void setTabStop(bool) {}
    void invalidate() { invalidateView(); }
    void redraw() { invalidateView(); }
    // Replaces the stored function and calls updateBackground().
    void setBackgroundColor(std::function<Color()> color);
    const std::function<Color()>& backgroundColor() const { return m_background; }

    // Drops of files on the control; the caller checks the enabled flag.
    void setDragDropEnabled(bool enabled) { m_dropEnabled = enabled; }
    bool isDragDropEnabled() const { return m_dropEnabled; }
    // Lower case, without the dot.
    void setDragAcceptsExtensions(const std::set<std::string>& extensions) {
        m_extensions = extensions;
    }
    // At least one path's extension, ASCII letters lower-cased, is accepted.
    bool dragAcceptsFiles(const std::vector<std::string>& paths) const;

    // True from the moment the view lost the keyboard focus to the end of the onDestroy that
    // follows for a control destroyed on focus loss.
    bool isLosingFocus() const { return m_losingFocus; }
    void setLosingFocus(bool losing) { m_losingFocus = losing; }

    // fn wrapped so that it does nothing once this control has died.
    std::function<void()> guard(std::function<void()> fn) const {
        return m_alive.guard(std::move(fn));
    }

protected:
    // The native view's operations.
    virtual void setViewFrame(Rect rect) = 0;
    virtual void setViewVisible(bool visible) = 0;
    virtual bool viewVisible() const = 0;
    virtual void setViewEnabled(bool enabled) = 0;
    virtual bool viewEnabled() const = 0;
    virtual void focusView() = 0;
    virtual bool viewFocused() const { return false; }
    virtual Rect viewFrame() const { return {}; }
    virtual void invalidateView() {}
    // Enters the native view in the registry (once the control made it); the destructor
    // removes it.
    void registerView(WidgetId__* view);

private:
    Window* m_window;
    LayoutItem* m_item = nullptr;
    WidgetId__* m_view = nullptr;
    std::function<Color()> m_background;
    std::set<std::string> m_extensions;
    bool m_dropEnabled = false;
    bool m_losingFocus = false;
    uint8_t m_flags = 0;
    qv::liveness m_alive;
};

// The registry of native views: the control whose view it is, or null.
NWidget* FindNWidget(WidgetId__* view);

} // namespace ui
