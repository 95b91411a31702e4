#pragma once

#include "core/graphics/Color.h"
#include "ui/painting/Image.h"
#include "ui/widgets/Widget.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace ui {

class Menu;

class ButtonPrivate : public WidgetPrivate {
public:
    using WidgetPrivate::WidgetPrivate;

    // Shows the pressed look; a release (or Space key-up) then clicks.
    bool pressed = false;
    bool checked = false;
    // A click toggles checked.
    bool checkable = false;
};

// The toolkit's own push button: a themed box with a text and an optional icon, or a flat tool
// button that shows only a tint when hovered, pressed or checked; it may be checkable, bold, or
// open a drop-down menu. Its click signal is posted to the event queue, so slots run after the
// handler returned, as a handler of the button's window (WindowHandlerScope): a command the
// click starts holds a quit and the window's deletion while it waits, as the same command from
// a menu or a key does. A click posted for a button that is destroyed before it runs reaches
// nobody. A disabled button ignores mouse and keys.
class Button : public Widget {
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    // The text without its mnemonic markers; a tab stop with a 16-unit icon size.
    Button(const std::string& text, Window& window);
    ~Button() override;

    void setText(const std::string& text) override;
    void onMouseMove(const MouseEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    // The second press of a double click: nothing, so a double click clicks once.
    void onMouseDoubleClick(const MouseEvent&) override {}
    // Return and Enter post a click per key-down (repeats included) without toggling; Space
    // presses, and its key-up clicks.
    void onKeyDown(const KeyEvent& event) override;
    void onKeyUp(const KeyEvent& event) override;
    void onSetFocus() override;
    void onKillFocus() override;
    void draw(Painter& painter, Rect rect) override;
    // 85 by 22 UI units, truncated.
    int defaultWidth() const override;
    int defaultHeight() const override;
    int accessibilityId() const override { return 5; }
    // A subclass that changes the button colour calls it after each change.
    virtual void onSetColor() {}

    // Repaints even when unchanged.
    void setPressed(bool pressed);
    bool isPressed() const { return priv().pressed; }
    // Repaints and tells accessibility only when it changes.
    void setChecked(bool checked);
    bool isChecked() const { return priv().checked; }
    void setCheckable(bool checkable) { priv().checkable = checkable; }
    bool isCheckable() const { return priv().checkable; }
    // Flat buttons are no tab stops.
    void setFlat(bool flat);
    // A framed button has a line around its box and is one unit plus 2 pixels taller.
    void setFramed(bool framed);
    void setBold(bool bold);
    // The icon of the resource name at 16 units (a size below 1 means 16); a missing resource
    // leaves no icon.
    void setIcon(const std::string& name);
    void setIconWithSize(const std::string& name, int size);
    void setAlteredIconColors(std::optional<std::pair<Color, Color>> colors);
    // When pressed: releases, toggles a checkable button and posts the click.
    void handleClick();
    // Runs the menu below the button, unless its last run ended less than 150 ms ago (the press
    // that closed the menu does not reopen it); a chosen command is triggered at once.
    void onDropDown();

    // The colour of the text and of symbol icons.
    Color textColor() const;

    qv::signal<> clickSignal;
    bool bold = false;
    // Used by the themed box instead of the theme's button colour.
    std::optional<Color> buttonColor;
    bool flat = false;
    bool framed = false;
    int iconSize = 16;
    std::string iconName;
    Image icon;
    // Not owned; when set, pressing the button opens it.
    Menu* menu = nullptr;
    std::chrono::steady_clock::time_point lastDropDownTime{};
    std::chrono::steady_clock::time_point previousDropDownTime{};
    std::optional<std::pair<Color, Color>> alteredIconColors;
    // Where the drop-down's time stamps come from; tests give a clock of their own.
    Clock dropDownClock = [] { return std::chrono::steady_clock::now(); };

protected:
    ButtonPrivate& priv() { return static_cast<ButtonPrivate&>(d()); }
    const ButtonPrivate& priv() const { return static_cast<const ButtonPrivate&>(d()); }
    // The text in the colour, half transparent when disabled, in the (bold) font.
    void drawLabel(Painter& painter, Rect rect, Color color, uint32_t align) const;

private:
    void stampDropDown();
    // Emits the click from the queue, inside a handler scope of the button's window.
    void postClick();
    void drawBackground(Painter& painter, Rect rect);

    std::shared_ptr<char> m_alive = std::make_shared<char>();
};

// A checkable button drawn as a box with a check mark and its text to the right.
class CheckBox : public Button {
public:
    CheckBox(const std::string& text, Window& window);
    ~CheckBox() override;

    void draw(Painter& painter, Rect rect) override;
    int defaultHeight() const override;
};

} // namespace ui
