#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Color.h"
#include "ui/widgets/Widget.h"
#include "ui_dialogs/values/ValueChanger.h"

#include <functional>
#include <string>

// A plain widget holding an integer in a range, shown as its text, with a signal for every new
// value. It knows no device parameter and sends nothing: its creator connects to the signal.
class RangeCtrl : public ui::Widget {
public:
    RangeCtrl(ui::Window& window, const std::string& text);
    ~RangeCtrl() override;

    qv::signal<int> valueSignal;
    // The body colour of the drawn forms.
    std::function<Color()> color;

    // Nothing for the current value; otherwise stores it, shows it as text and emits it.
    void changeValue(int v);
    void setRange(int minimum, int maximum);
    int value() const { return m_value; }
    int minimum() const { return m_min; }
    int maximum() const { return m_max; }
    // The value's share of the range; 1 for an empty range.
    double fraction() const;
    int accessibilityId() const override { return 8; }

private:
    int m_min = 0;
    int m_max = 127;
    int m_value = -1;
};

// A rotary knob over 240 degrees (minimum at the lower left, maximum at the lower right) with
// an indicator dot and an upper-case caption below, turned by a vertical drag of the hidden
// pointer with a tip that follows the value.
class KnobCtrl : public RangeCtrl {
public:
    KnobCtrl(const std::string& caption, ui::Window& window,
             ui::PointerService& pointer = ui::SystemPointer());
    ~KnobCtrl() override;

    // Degrees counter-clockwise from 3 o'clock: 210 at the minimum, -30 at the maximum.
    double angle() const;
    ui::Point tipPos() const;
    ui::Rect knobRect() const { return m_knobRect; }
    bool isDragging() const { return m_dragging; }

    void onMouseDown(const MouseEvent& event) override;
    void onMouseMove(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;

private:
    std::string m_caption;
    ui::Rect m_knobRect;
    ValueChanger m_changer;
    bool m_dragging = false;
};

// A box with a band whose height follows the value, dragged vertically with the hidden pointer
// and going back to its resting value when the button is released (a pitch wheel's spring).
class WheelCtrl : public RangeCtrl {
public:
    WheelCtrl(int restValue, ui::Window& window, ui::PointerService& pointer = ui::SystemPointer());
    ~WheelCtrl() override;

    static constexpr int kDefault = 64;

    int restValue() const { return m_rest; }
    bool isDragging() const { return m_dragging; }

    void onMouseDown(const MouseEvent& event) override;
    void onMouseMove(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;

private:
    int m_rest;
    ValueChanger m_changer;
    bool m_dragging = false;
};
