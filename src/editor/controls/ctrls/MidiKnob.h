#pragma once

#include "core/app/Signal.h"
#include "core/music/VarPointer.h"
#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/params/ItemInfos.h"
#include "ui_dialogs/values/ValueChanger.h"
#include "ui_dialogs/values/ValueSteps.h"

#include <string>

// The rotary control of a panel: one parameter shown as a disc with a pointer inside a ring of
// 270 degrees open at the bottom, with an arc marking the value. Turned by a sideways drag of
// the hidden pointer, the wheel, the arrow and page keys, typing (applied 750 ms after the last
// character) and the reset gestures (middle click, left and right together, left double
// click). A user change is shown, reported to the panel, sent as a Control Change and/or a
// parameter change followed by a request; values from the piano are only shown. Main thread
// only.
class MidiKnob : public MidiCtrl<ui::Widget, ItemType::Knob, KnobInfo> {
public:
    MidiKnob(ui::Window& window, IMidiDeviceClient* client, const KnobInfo& info,
             ui::PointerService& pointer = ui::SystemPointer());
    ~MidiKnob() override;

    // Emitted with the value, then with its device data, by every setValue that changes it.
    qv::signal<int> valueSignal;
    qv::signal<int> dataSignal;

    // Shows a value without sending it; false (and nothing done) for -1 or the shown value.
    bool setValue(int v);
    // A user change: clamped to the range, shown, reported and sent; nothing for the same value.
    void changeValue(int v);
    // Sends the current value to the piano.
    void updateSynth();
    void changeToDefaultValue();
    // The parameter's default, else the middle of the range.
    int defaultValue() const;
    // The device data of the current value (-1 for none).
    int getData() const;
    // Sets the value that the device data stands for, as a user change.
    void changeData(int data);
    // Binds an outside integer that receives every user value; a bound one is shown at once.
    void setVariable(void* pointer, int width);
    void updateDisplay();
    void stopDragging();
    // The end of a type-ahead: the typed text parsed and taken when it lies in the range.
    void onTextEntry();
    // Shows the value under the knob while the control has the focus.
    void displayTip();
    ui::Point tipPos() const;
    // The controller handling of a short message (Reset All Controllers, the own controller).
    void onController(MidiMessage message);

    int value() const { return m_value; }
    bool isDragging() const { return m_dragMode == 1; }
    // The square of the disc as last drawn, in the control's own coordinates.
    ui::Rect circleRect() const { return m_circleRect; }
    // The value's angle in degrees, counter-clockwise from 3 o'clock: 225 at min, -45 at max.
    double valueAngle(int v) const;
    // Tests fire the type-ahead through it instead of waiting.
    Timer& typeAheadTimer() { return m_typeAhead.timer(); }

    void MidiReceive() override;
    using MidiClient::onReceive;
    using MidiClient::onSend;
    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void setParamsIter(const Iter& iter) override;
    void resetValues() override;
    void performValueChange(int value, int index) override;

    void draw(ui::Painter& painter, ui::Rect rect) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseMove(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void onChar(const CharEvent& event) override;
    void onKillFocus() override;
    int accessibilityId() const override { return 8; }

private:
    // The value the device data stands for; -1 for none.
    int dataValue(int data) const;
    // Cuts off the text line on a vertical panel with a title and draws it; the knob's area.
    ui::Rect drawTextLine(ui::Painter& painter, ui::Rect rect) const;
    void drawValue(ui::Painter& painter, ui::Rect square, ui::Rect ring, ui::Rect area,
                   float ringWidth) const;

    int m_value = -1;
    VarPointer m_variable;
    int m_dragMode = 0;
    ValueChanger m_valueChanger;
    TypeAhead m_typeAhead;
    ui::Rect m_circleRect;
};
