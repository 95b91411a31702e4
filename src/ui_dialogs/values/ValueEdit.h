#pragma once

#include "core/app/Signal.h"
#include "ui/widgets/Widget.h"
#include "ui_dialogs/values/ValueChanger.h"
#include "ui_dialogs/values/ValueSteps.h"

#include <string>

// A self-drawn numeric field: the value and its unit text ("%d%s") above a level bar along the
// bottom edge. The value changes by dragging with a hidden pointer, by clicking or dragging the
// bar, with the wheel, the arrow, Home, End and Page keys, and by typing digits (applied 750 ms
// after the last one). A middle click, a left and right click together and a left double click
// go back to defaultValue. A value is taken only when it differs from the current one and lies
// in minimum..maximum; anything else is dropped silently. Main thread only.
class ValueEdit : public ui::Widget {
public:
    enum class Drag { None = 0, Pointer = 1, LevelBar = 2 };

    explicit ValueEdit(ui::Window& window, ui::PointerService& pointer = ui::SystemPointer());
    ~ValueEdit() override;

    // The value taken, after the display shows it.
    qv::signal<int> valueChanged;
    // Where the reset gestures go; owners assign it.
    int defaultValue = 0;

    // Stores the range and the unit text; neither the value nor the display changes.
    void setRange(int min, int max, const std::string& units);
    // Takes the value under the rule above, shows it and notifies; false when dropped.
    bool setValue(int value);
    // The same without the notice.
    bool silentSetValue(int value);
    // Ends a drag: a pointer drag puts the pointer back where it started and shows it.
    void stopDragging();

    int value() const { return m_value; }
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    const std::string& units() const { return m_units; }
    Drag dragState() const { return m_drag; }
    Timer& typeAheadTimer() { return m_typeAhead.timer(); }
    // The level bar in widget coordinates.
    ui::Rect levelBarRect() const;

    void onMouseMove(const MouseEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void onChar(const CharEvent& event) override;
    void onKillFocus() override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    int accessibilityId() const override { return 8; }

private:
    bool take(int candidate, bool notify);
    // One up or down, when the value can go that way.
    void stepUp();
    void stepDown();
    // The value at x on the level bar (outside the range left and right of it).
    int barValue(int x) const;
    void onTypedEntry();
    void drawLevel(ui::Painter& painter, ui::Rect bar, Color line) const;

    int m_value = -1;
    int m_min = 0;
    int m_max = 0;
    std::string m_units;
    Drag m_drag = Drag::None;
    ValueChanger m_changer;
    TypeAhead m_typeAhead;
};
