#pragma once

#include "ui/platform/NativeViews.h"

#include <string>

namespace ui {
class NWidget;
}

namespace kvtest {

class FakeWindowBackend;

// The native view of a control under the fake platform: it keeps what it is told and moves the
// keyboard focus of its fake window as a platform would, running the focus glue.
class FakeViewState {
public:
    FakeViewState(ui::NWidget& control, FakeWindowBackend& window);
    ~FakeViewState();

    WidgetId__* id() const;
    void focus();
    bool hasFocus() const;

    ui::NWidget& control;
    FakeWindowBackend& window;
    ui::Rect frame;
    bool visible = true;
    bool enabled = true;
    int invalidations = 0;
};

// The fake window's focus leaves its native control, if one has it (focus-out glue).
void TakeFocusFromControl(FakeWindowBackend& window);

// The view operations every fake view shares, kept in its state.
template <class Interface>
class FakeView : public Interface {
public:
    FakeView(ui::NWidget& control, FakeWindowBackend& window) : state(control, window) {}

    WidgetId__* viewId() const override { return state.id(); }
    void setFrame(ui::Rect rect) override { state.frame = rect; }
    ui::Rect frame() const override { return state.frame; }
    // A hidden view cannot keep the focus.
    void setVisible(bool visible) override {
        state.visible = visible;
        if (!visible && state.hasFocus())
            TakeFocusFromControl(state.window);
    }
    bool isVisible() const override { return state.visible; }
    void setEnabled(bool enabled) override { state.enabled = enabled; }
    bool isEnabled() const override { return state.enabled; }
    void focus() override { state.focus(); }
    bool hasFocus() const override { return state.hasFocus(); }
    void invalidate() override { ++state.invalidations; }

    FakeViewState state;
};

// The text operations of the fake field and editor.
template <class Interface>
class FakeTextBase : public FakeView<Interface> {
public:
    using FakeView<Interface>::FakeView;

    std::string text() const override { return value; }
    void setText(std::string_view text) override { value = text; }
    void selectAll() override { selection = "all"; }
    void moveToStart() override { selection = "start"; }
    void moveToEnd() override { selection = "end"; }
    void setFont(const ui::Font& f) override { font = f; }
    void setTextColor(Color color) override { textColor = color; }

    std::string value;
    std::string selection;
    ui::Font font;
    Color textColor;
};

class FakeEditView final : public FakeTextBase<ui::EditViewBackend> {
public:
    using FakeTextBase::FakeTextBase;

    void setReadOnly(bool r) override { readOnly = r; }
    bool isReadOnly() const override { return readOnly; }
    void setMaxLength(int characters) override { maxLength = characters; }
    void setPasswordMode(bool p) override { password = p; }
    void setHint(std::string_view h) override { hint = h; }
    void setInline(bool i) override { isInline = i; }

    // The user typed: the text becomes the value and the control hears of it.
    void type(std::string_view text);

    bool readOnly = false;
    int maxLength = 0;
    bool password = false;
    std::string hint;
    bool isInline = false;
};

using FakeTextView = FakeTextBase<ui::TextViewBackend>;

class FakeCalendarView final : public FakeView<ui::CalendarViewBackend> {
public:
    using FakeView::FakeView;

    Date date() const override { return shown; }
    void setDate(const Date& date) override { shown = date; }
    ui::Size naturalSize() const override { return natural; }

    Date shown;
    ui::Size natural{180.5f, 150.9f};
};

} // namespace kvtest
