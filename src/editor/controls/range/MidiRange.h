#pragma once

#include "core/app/Timer.h"
#include "core/music/VarPointer.h"
#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/panel/IValueHolder.h"
#include "editor/controls/params/ItemInfos.h"
#include "ui_dialogs/values/ValueChanger.h"
#include "ui_dialogs/values/ValueSteps.h"

#include <vector>

// The span control of a panel: two device parameters, a low end and a high end (a key range, a
// velocity range), shown as a row of lit segments or as a strip of 128 key columns with the
// two values written at the ends. A click on the bar sets the low end (the high end with Shift)
// and a drag from there the high end; a press in a side margin drags that end with the hidden
// pointer; the wheel and the keys move the low end (the high end with Shift). For a note or
// velocity parameter an end can be selected for learning (a right click on its half, F2): it
// blinks until a Note On or a typed value sets it. Each user change is sent as a parameter
// change of that end followed by a request, the low end always before the high end; values from
// the piano are shown only. With no_reverse moving one end past the other takes it along.
// Values go out and come in as they stand: no item table, inversion or bit field applies.
// Main thread only.
class MidiRange : public MidiCtrl<ui::Widget, ItemType::Range, RangeInfo>, public IValueHolder {
public:
    static constexpr int kBlinkMs = 333;

    MidiRange(ui::Window& window, IMidiDeviceClient* client, const RangeInfo& info,
              ui::PointerService& pointer = ui::SystemPointer());
    ~MidiRange() override;

    // Shows one end without sending. Ends a selection for any value but -1, even the shown
    // one; false (and nothing more) for -1 or the shown value. With no_reverse a known other
    // end that the value passes is taken along.
    bool setLowValue(int v);
    bool setHighValue(int v);
    void setValue(bool low, int v);
    int value(bool low) const { return low ? m_lowValue : m_highValue; }
    const ParamInfo& param(bool low) const { return low ? m_info : m_info.paramHigh; }

    // A user change of one end: clamped to its parameter's range, shown, sent, reported to the
    // panel (index 0 low, 1 high) and to paramChanged; an end taken along is sent and reported
    // too, the low end first. Nothing for the shown value.
    void changeLowValue(int v);
    void changeHighValue(int v);
    void changeValue(bool low, int v);
    // The full span: the low end to its minimum, then the high end to its maximum.
    void changeToDefaultValues();
    void changeToDefaultLowValue();
    void changeToDefaultHighValue();
    void changeToDefaultValue(bool low);
    // Sends one end's value as a parameter change and asks for it back; nothing without a
    // device or an address.
    void updateSynth(bool low);
    // Binds outside integers that follow the ends; a bound one is shown at once.
    void setVariables(void* low, int lowWidth, void* high, int highWidth);
    // The widget text: both display texts joined by '|'.
    void updateDisplay();

    // Selects an end for learning (ending another selection) and starts the blink with the
    // end's text hidden; stopWaiting ends it.
    void startWaiting(bool low);
    void stopWaiting();
    bool isWaiting() const { return m_waitingLow || m_waitingHigh; }
    bool waitingLow() const { return m_waitingLow; }
    bool waitingHigh() const { return m_waitingHigh; }
    bool blinkOn() const { return m_blinkOn; }
    // True when the low parameter is a note number or a velocity.
    bool canLearn() const { return m_info.note || m_info.velocity; }

    // Ends a drag; the hidden pointer comes back where the drag began.
    void stopDragging();
    // 0 none, 1 the low end with the hidden pointer, 2 on the bar, 3 the high end hidden.
    int dragMode() const { return m_dragMode; }
    // The end of a type-ahead: while an end is selected, the typed text read as its value and
    // taken when it lies in the end's range.
    void onTextEntry();
    // The bar: the control less its line width, the side margins of the texts and a band above
    // and below, in the control's own coordinates.
    ui::Rect sliderRect() const;

    // Tests fire the timers through these instead of waiting.
    Timer& blinkTimer() { return m_blinkTimer; }
    Timer& typeAheadTimer() { return m_typeAhead.timer(); }

    // The high end, then the low end; sending them back sends them in that order, unrequested.
    std::vector<int> heldValues() const override { return {m_highValue, m_lowValue}; }
    void sendHeldValues(const std::vector<int>& values) override;

    void MidiReceive() override;
    using MidiClient::onReceive;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void setParamsIter(const Iter& iter) override;
    void resetValues() override;
    void performValueChange(int value, int index) override;
    // The key form: 128 key columns and the margins of a note range, made even.
    int defaultWidth() const override;

    void draw(ui::Painter& painter, ui::Rect rect) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseMove(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void onChar(const CharEvent& event) override;
    void onContextMenu(const MouseEvent& event) override;
    void onKillFocus() override;
    int accessibilityId() const override { return 8; }

private:
    bool isNoteRange() const { return m_info.note; }
    // The end's value for a point at fraction t of the bar, not limited to 0..1.
    int valueAtFraction(bool low, double t) const;
    double barFraction(int x) const;
    void onBlink();
    // Sets the learnt end from a Note On by its parameter's flags.
    void learn(bool low, MidiMessage message);
    void drawTexts(ui::Painter& painter, ui::Rect rect, bool grayed) const;

    int m_lowValue = -1;
    int m_highValue = -1;
    ValueChanger m_valueChanger;
    int m_dragMode = 0;
    bool m_waitingLow = false;
    bool m_waitingHigh = false;
    Timer m_blinkTimer;
    bool m_blinkOn = false;
    VarPointer m_lowVariable{nullptr, 0};
    VarPointer m_highVariable{nullptr, 0};
    TypeAhead m_typeAhead;
};
