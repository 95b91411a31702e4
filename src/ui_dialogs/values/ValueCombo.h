#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Color.h"
#include "ui/widgets/Widget.h"
#include "ui_dialogs/values/ValueSteps.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A self-drawn choice field whose value is the index of one of its item texts, -1 for none. In
// the drop-down form it is a box with the current text and a pair of step arrows; a click
// elsewhere opens a menu of all items. In the radio form all items sit side by side (in rows),
// the current one highlighted. Keys, the wheel, further mouse buttons and typing (applied 750 ms
// after the last character) change the choice too. Main thread only.
class ValueCombo : public ui::Widget {
public:
    using Clock = std::chrono::steady_clock;

    ValueCombo(ui::Window& window, bool radio);

    qv::signal<int> valueChanged;
    // The new item's text; empty when the index names no item.
    qv::signal<std::string> textChanged;
    // The colour shown before the current text and before each entry of the menu; owners set
    // it.
    std::function<Color(std::string_view)> colorProvider;
    // The time source of the menu's debounce; tests replace it.
    std::function<Clock::time_point()> now = [] { return Clock::now(); };

    // Replaces the items; neither the index nor the display changes.
    void setItems(std::vector<std::string> items);
    // -1 shows the text as a free text; another index is stored unchecked (nothing at all when
    // it is the current one) and clears the widget text. Then notifies.
    void setValue(int index, const std::string& text);
    // Stores the index without any test and without a notice; the text shows only with -1.
    void silentSetValue(int index, const std::string& text);
    // The value limited to the items (nothing without items), then setValue.
    void setValidValue(int v);
    // The first item equal to the text, else -1 with the fallback shown.
    void selectText(const std::string& text, const std::string& fallback);
    // Item i; empty when there is none.
    std::string itemText(int i) const;
    // Opens the menu of the items at the field; a second request within 50 ms of the last one,
    // or of the last menu's closing, does nothing.
    void dropDown();
    // The number of rows of the radio form, at least 1.
    void setRows(int rows);

    int value() const { return m_index; }
    const std::vector<std::string>& items() const { return m_items; }
    bool isRadio() const { return m_radio; }
    int rows() const { return m_rows; }
    // 0 none, 1 the lower (next) arrow, 2 the upper (previous) arrow.
    int pressedArrow() const { return m_pressedArrow; }
    // The radio form's items as the last drawing placed them.
    const std::vector<ui::Rect>& itemRects() const { return m_itemRects; }
    Timer& typeAheadTimer() { return m_typeAhead.timer(); }

    void onMouseDown(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void onChar(const CharEvent& event) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    int accessibilityId() const override { return 4; }
    std::string accessibilityValue() const override { return itemText(m_index); }

private:
    int last() const { return int(m_items.size()) - 1; }
    // The next item (from below -1 the first), and the previous one (from 0 or below the
    // first); nothing without items.
    void selectNext();
    void selectPrevious();
    void onArrowClick(bool lower);
    void onDropDownKey(const KeyEvent& event);
    void onRadioKey(const KeyEvent& event);
    void onTypedEntry();
    // The width of the step arrows' zone at the right.
    int arrowZone() const;
    void drawDropDown(ui::Painter& painter, ui::Rect rect);
    void drawRadio(ui::Painter& painter, ui::Rect rect);
    // Places the radio form's items in the inner rectangle.
    void layoutItems(ui::Rect inner);

    int m_index = -1;
    std::vector<std::string> m_items;
    int m_pressedArrow = 0;
    TypeAhead m_typeAhead;
    Clock::time_point m_lastDropDown{};
    Clock::time_point m_dropDownBefore{};
    bool m_radio;
    std::vector<ui::Rect> m_itemRects;
    int m_rows = 1;
};
