/*
 * Drives a knob from two sides. Mouse, wheel, keys and typed text end in changeValue, which
 * clamps, stores the value through setValue, then informs the panel and sends it. Controller
 * messages and Sysex replies end in setValue or a plain store, so a value that arrives from the
 * device is shown but not sent back. In m_value, -1 means that no value is known. Signals and
 * panel calls may destroy the control, so the code that goes on after them watches m_ctrlAlive.
 */
#include "editor/controls/ctrls/MidiKnob.h"

#include "editor/controls/ctrls/ControllerInput.h"
#include "midi/device/MidiDevice.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"

#include <cmath>

MidiKnob::MidiKnob(ui::Window& window, IMidiDeviceClient* client, const KnobInfo& info,
                   ui::PointerService& pointer)
    : MidiCtrl(window, client, info), m_valueChanger(pointer) {
    connect(m_typeAhead.timer().timeout, *this, &MidiKnob::onTextEntry);
    updateDisplay();
}

MidiKnob::~MidiKnob() = default;

int MidiKnob::defaultValue() const {
    // Here -1 stands for "no default given".
    if (m_info.default_ != -1)
        return m_info.default_;
    return RangeMiddle(m_info.min, m_info.max);
}

int MidiKnob::getData() const {
    return m_info.valueToData(m_value, nullptr);
}

int MidiKnob::dataValue(int data) const {
    return m_info.dataToValue(data);
}

bool MidiKnob::setValue(int v) {
    // Since -1 is refused here, clearing the knob takes resetValues. The equality test also ends
    // the round when a slot sets the same value back.
    if (v == -1 || v == m_value)
        return false;
    m_value = v;
    updateDisplay();
    invalidate();
    if (ICtrlPanel* p = panel()) {
        p->onValueUpdated(this, v, 0);
        p->changeEnabling(this);
    }
    // A slot of either signal may take the control away.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    valueSignal(v);
    // getData reads m_value afresh, so if a slot of valueSignal has set another value, this signal
    // carries the data of the newer one.
    if (!alive.expired())
        dataSignal(getData());
    return true;
}

void MidiKnob::changeValue(int v) {
    // Steps past an end stop here: in a range of 0 to 127, 128 becomes 127, and if 127 is already
    // shown, setValue returns false and nothing is sent.
    if (v < m_info.min)
        v = m_info.min;
    else if (v > m_info.max)
        v = m_info.max;
    // The value signals, the panel's report, the hub's send hooks and the panel's parameter
    // signal all run other code, which may take the control away.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    if (!setValue(v) || alive.expired())
        return;
    // Only user changes reach the bound integer. From here on m_value is used instead of v,
    // because a slot may have replaced it during setValue.
    m_variable = m_value;
    if (ICtrlPanel* p = panel())
        p->onValueChanged(this, m_value, 0);
    if (alive.expired())
        return;
    updateSynth();
    if (alive.expired())
        return;
    displayTip();
    paramChanged(m_info, m_value);
}

void MidiKnob::updateSynth() {
    sendValue(m_info, m_value, getData());
}

void MidiKnob::changeToDefaultValue() {
    changeValue(defaultValue());
}

void MidiKnob::changeData(int data) {
    if (data == -1)
        return;
    const int v = dataValue(data);
    // Without this test, data that stands for no value would be clamped and sent: in a range of 0
    // to 127, -1 would turn into 0.
    if (v != -1)
        changeValue(v);
}

void MidiKnob::setVariable(void* pointer, int width) {
    // The binding comes first because the value is then read through it. It is shown with
    // setValue, so binding sends nothing to the device.
    m_variable = VarPointer(pointer, width);
    if (pointer != nullptr)
        setValue(int(m_variable));
    else
        resetValues();
}

void MidiKnob::updateDisplay() {
    setText(m_info.displayValue(m_value));
}

void MidiKnob::resetValues() {
    // Written directly because setValue rejects -1; no signal is emitted and the panel is not
    // told.
    m_value = -1;
    updateDisplay();
    invalidate();
}

void MidiKnob::performValueChange(int value, int /*index*/) {
    changeValue(value);
}

void MidiKnob::stopDragging() {
    if (m_dragMode == 1)
        m_valueChanger.stop();
    m_dragMode = 0;
}

void MidiKnob::onTextEntry() {
    const std::string text = m_typeAhead.take();
    if (text.empty())
        return;
    const int v = m_info.parseText(text, false);
    // Text out of range is dropped, not clamped: in a range of 0 to 127, a parsed 200 changes
    // nothing, while changeValue alone would make it 127.
    if (v >= m_info.min && v <= m_info.max)
        changeValue(v);
}

void MidiKnob::displayTip() {
    if (!isFocused())
        return;
    setSteadyTip(m_info.displayValue(m_value), tipPos());
}

ui::Point MidiKnob::tipPos() const {
    // m_circleRect is relative to the control, so the control's own position is added. A control
    // at x 100 with a disc at 10, 40 wide, gives 130.
    const ui::Rect r = rect();
    return {r.x + m_circleRect.x + m_circleRect.width / 2,
            r.y + m_circleRect.y + m_circleRect.height + std::trunc(8 * scaleUIX())};
}

void MidiKnob::MidiReceive() {
    requestParam(m_info);
}

void MidiKnob::onSend(MidiOutPort& /*port*/, MidiMessage message) {
    // Outgoing messages are followed too, so the knob tracks its controller when something else
    // sends it.
    if (m_info.controller != -1)
        onController(message);
}

void MidiKnob::onReceive(MidiInPort& /*port*/, MidiMessage message) {
    if (m_info.controller != -1)
        onController(message);
}

void MidiKnob::onController(MidiMessage message) {
    const ControllerValue cc = ReadControllerValue(m_info, message);
    if (cc.value == -1)
        return;
    // A reset skips the signals and the panel's report that setValue would bring.
    if (cc.reset) {
        m_value = cc.value;
        updateDisplay();
        invalidate();
    } else {
        setValue(cc.value);
    }
}

void MidiKnob::onReceive(MidiInPort& /*port*/, const Sysex& message) {
    const int data = receivedData(message, m_info);
    if (data == -1)
        return;
    // The raw data is kept even when it stands for no value; the shown value then stays.
    m_info.rawData = data;
    const int v = dataValue(data);
    if (v != -1)
        setValue(v);
}

void MidiKnob::setParamsIter(const Iter& iter) {
    m_info.parseItAddress(iter);
}

void MidiKnob::onKeyDown(const KeyEvent& event) {
    if (!ui::KeyboardState().none())
        return;
    switch (event.key) {
    case ui::Key_Home:
        changeValue(m_info.max);
        break;
    case ui::Key_End:
        changeValue(m_info.min);
        break;
    case ui::Key_Left:
    case ui::Key_Down:
        changeValue(StepTarget(m_value, false));
        break;
    case ui::Key_Up:
    case ui::Key_Right:
        changeValue(StepTarget(m_value, true));
        break;
    case ui::Key_PageUp:
        if (m_value != m_info.max)
            changeValue(RangePageTarget(m_value, m_info.min, m_info.max, true));
        break;
    case ui::Key_PageDown:
        if (m_value != m_info.min)
            changeValue(RangePageTarget(m_value, m_info.min, m_info.max, false));
        break;
    default:
        break;
    }
}

void MidiKnob::onChar(const CharEvent& event) {
    if (event.ch < 0x20 || event.ch > 0x7E)
        return;
    m_typeAhead.add(event.ch);
}

void MidiKnob::onMouseWheel(const MouseEvent& event) {
    // The focus must be taken before the change, as displayTip shows nothing without it.
    setFocused();
    if (event.delta != 0)
        changeValue(StepTarget(m_value, event.delta > 0));
}

void MidiKnob::onMouseDown(const MouseEvent& event) {
    const ui::MouseState buttons;
    if ((buttons.lbutton() && buttons.rbutton()) || buttons.mbutton()) {
        changeToDefaultValue();
        return;
    }
    switch (event.button) {
    case 1:
        displayTip();
        m_dragMode = 1;
        m_valueChanger.start(m_value, m_info.min, m_info.max, ui::Horizontal, defaultValue());
        break;
    case 16:
    case 8:
        changeValue(StepTarget(m_value, event.button == 16));
        break;
    default:
        break;
    }
}

void MidiKnob::onMouseMove(const MouseEvent& /*event*/) {
    if (m_dragMode == 1)
        changeValue(m_valueChanger.move());
}

void MidiKnob::onMouseUp(const MouseEvent& event) {
    stopDragging();
    // This release changes no value; the last argument, 1 where changeValue passes 0, tells the
    // panel the two apart.
    if (event.button == 2)
        if (ICtrlPanel* p = panel())
            p->onValueChanged(this, 0, 1);
}

void MidiKnob::onMouseDoubleClick(const MouseEvent& event) {
    if (event.button == 1)
        changeToDefaultValue();
    else
        onMouseDown(event);
}

void MidiKnob::onKillFocus() {
    stopDragging();
}
