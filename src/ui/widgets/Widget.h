#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Geometry.h"
#include "core/values/Variant.h"
#include "ui/input/Events.h"
#include "ui/painting/Font.h"
#include "ui/painting/Scaler.h"
#include "ui/themes/ColorSettingsItem.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

class BoxLayout;
class LayoutItem;
class Painter;
class Widget;
class Window;

// The state every drawn widget shares. Building it registers the widget at the end of its
// window's widget list; destroying it takes the widget out of the list again. Subclasses with
// more state derive from it.
class WidgetPrivate {
public:
    WidgetPrivate(Widget& owner, Window& window, std::string text);
    virtual ~WidgetPrivate();
    WidgetPrivate(const WidgetPrivate&) = delete;
    WidgetPrivate& operator=(const WidgetPrivate&) = delete;

    Rect rect;
    Widget* widget;
    Window* window;
    bool enabled = true;
    bool visible = true;
    bool transparent = false;
    bool tabStop = true;
    std::string text;
    std::function<std::string()> tip;
};

// A self-drawn element of a window: a rectangle in the window's client area that the window
// paints through draw and routes mouse and key events to. It belongs to one window for its
// whole life. A widget in a layout is owned by its WidgetItem; one in no layout by whoever made
// it. Main thread only, except invalidate, which may be called from any thread.
class Widget : public Connector, public ColorSettingsItem, public Scaler {
public:
    Widget(Window& window, const std::string& text);
    ~Widget() override;
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Emitted with true when the widget becomes its window's focus widget, false when it stops.
    qv::signal<bool> focusSignal;

    int colorSettingsId() const override;
    virtual bool isOnPanel() const { return false; }
    // With a font of its own, the window's scale for that font; else the window's scale.
    float scaleUIX() const override;
    float scaleDPI() const override;
    // Stores the text, repaints the widget and tells accessibility; the layouts measure their
    // default sizes again.
    virtual void setText(const std::string& text);
    virtual std::string text() const { return d().text; }
    // True for a widget that sets the mouse cursor itself.
    virtual bool hasCursor() const { return false; }
    virtual void onMouseEnter() {}
    // Puts the arrow cursor back when the widget set its own.
    virtual void onMouseLeave();
    virtual void onMouseMove(const MouseEvent&) {}
    virtual void onMouseDown(const MouseEvent&) {}
    virtual void onMouseUp(const MouseEvent&) {}
    virtual void onMouseDoubleClick(const MouseEvent&) {}
    virtual void onMouseWheel(const MouseEvent&) {}
    virtual void onContextMenu(const MouseEvent&) {}
    virtual void onKeyDown(const KeyEvent&) {}
    virtual void onKeyUp(const KeyEvent&) {}
    virtual void onChar(const CharEvent&) {}
    virtual void onDragBegin(const MouseEvent&) {}
    virtual void onDragMove(const DragEvent&) {}
    virtual void onDragEnd() {}
    virtual void onDrop(const DropEvent&) {}
    virtual void onSetFocus() {}
    virtual void onKillFocus() {}
    virtual void onResize(Size /*size*/) {}
    // The window calls it with the painter's origin at the widget's top-left corner and the
    // widget's local rect.
    virtual void draw(Painter& /*painter*/, Rect /*rect*/) {}
    virtual void onRescale() {}
    virtual void onColorsChanged() {}
    // 90 by 22 UI units, truncated toward zero.
    virtual int defaultWidth() const;
    virtual int defaultHeight() const;
    virtual int accessibilityId() const { return 0; }
    // The text, else the tip.
    virtual std::string accessibilityName() const;
    virtual std::string accessibilityValue() const { return text(); }
    // A container's own layout; null for a plain widget.
    virtual BoxLayout* widgetLayout() const { return nullptr; }
    virtual void onShow(bool /*visible*/) {}
    virtual void accessibilityValueChanged() {}

    Window* parent() const { return d().window; }
    Rect rect() const { return d().rect; }
    // (0, 0, width, height) with both truncated.
    Rect localRect() const;
    int width() const { return static_cast<int>(d().rect.width); }
    int height() const { return static_cast<int>(d().rect.height); }
    // Stores the rect, calls onResize and, when visible, repaints the new rect.
    void setRect(Rect rect);
    void setPos(Point p);
    Point toScreen(Point p) const;
    Rect toScreen(Rect r) const;
    Point fromScreen(Point p) const;
    Rect fromScreen(Rect r) const;
    // Repaints the widget's rect; safe from any thread.
    void invalidate();
    // Repaints it at once.
    void redraw();

    bool isVisible() const { return d().visible; }
    bool isEnabled() const { return d().enabled; }
    bool isTransparent() const { return d().transparent; }
    bool isTabStop() const { return d().tabStop; }
    // Through the layout item when there is one (the tree keeps the own flags and computes the
    // effective one), else directly.
    void setVisible(bool visible);
    void setEnabled(bool enabled);
    // The effective flags, set directly by the layout items.
    void showWidget(bool visible);
    void enableWidget(bool enabled);
    void setTransparent(bool transparent) { d().transparent = transparent; }
    void setTabStop(bool tabStop) { d().tabStop = tabStop; }
    bool isSelectable() const { return isEnabled() && isVisible() && isTabStop(); }
    // Takes the focus as a tab stop, else gives it to the first selectable widget inside.
    void setFocused();
    bool isFocused() const;
    bool isHovered() const;
    bool isDragging() const;
    // The position in the window's widget list, or -1.
    int index() const;

    // The own font, else the application font.
    Font font() const;
    void setTip(const std::string& tip);
    void setTip(std::function<std::string()> tip);
    // "" without a tip.
    std::string tip() const;
    // The window's in-window tip with the text, hanging below the point in window coordinates.
    void setSteadyTip(const std::string& text, Point at);
    // Asks the platform to show the widget's tool tip now if the pointer is over it.
    void showTip();

    LayoutItem* layoutItem() const { return m_item; }
    void setLayoutItem(LayoutItem* item) { m_item = item; }
    const std::optional<Font>& ownFont() const { return m_font; }

protected:
    // For subclasses with a larger private record built for this widget.
    explicit Widget(std::unique_ptr<WidgetPrivate> d);
    // Changes the scale and with it the default size.
    void setOwnFont(std::optional<Font> font);
    WidgetPrivate& d() { return *m_d; }
    const WidgetPrivate& d() const { return *m_d; }

private:
    std::unique_ptr<WidgetPrivate> m_d;
    LayoutItem* m_item = nullptr;
    std::optional<Font> m_font;

public:
    // Destroyed first, with the own font, before the widget leaves its window's list.
    Variant userValue;
};

// A widget whose drawing is a function given from outside: the layout's spacer placeholders,
// the splitter, group boxes, tool and status bars.
template <typename T>
class DrawableCtrl : public T {
public:
    using T::T;

    void draw(Painter& painter, Rect rect) override {
        if (drawFunction)
            drawFunction(painter, rect);
    }

    std::function<void(Painter&, Rect)> drawFunction;
};

// The text with its mnemonic markers taken out: an '&' is dropped unless the next character is
// also '&' (which then stays); the last character always stays.
std::string StripMnemonics(const std::string& text);

} // namespace ui
