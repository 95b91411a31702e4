#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Geometry.h"
#include "ui/painting/Scaler.h"
#include "ui/themes/ColorSettingsItem.h"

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
    virtual void onColorsChanged() {}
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
    void setFocused() { focusView(); }

protected:
    // The native view's operations.
    virtual void setViewFrame(Rect rect) = 0;
    virtual void setViewVisible(bool visible) = 0;
    virtual bool viewVisible() const = 0;
    virtual void setViewEnabled(bool enabled) = 0;
    virtual bool viewEnabled() const = 0;
    virtual void focusView() = 0;

private:
    Window* m_window;
    LayoutItem* m_item = nullptr;
};

} // namespace ui
