/*
 * Holds a low and a high value, each with its own parameter, and shows them as one "low|high"
 * text; -1 means no value. The set functions only store and show, which is how received Sysex data
 * enters. The change functions clamp, set, send, and then tell the panel and paramChanged; typed
 * text and learned notes go through them. With no_reverse an end moved past the other takes it
 * along. Sending and signalling may destroy the control, hence the alive checks around those
 * steps.
 */
#include "editor/controls/range/MidiRange.h"

#include "midi/device/MidiDevice.h"

#include <memory>

namespace {

// The mask drops the channel, so notes of all 16 channels count. A note-on with velocity 0 is a
// note-off in MIDI and is left out.
bool IsNoteOn(MidiMessage m) {
    return (m.status() & 0xF0) == 0x90 && m.data2() > 0;
}

// The value limited to the parameter's range as a user change is (min wins over max).
int Clamped(int v, const ParamInfo& param) {
    if (v < param.min)
        return param.min;
    if (v > param.max)
        return param.max;
    return v;
}

} // namespace

MidiRange::MidiRange(ui::Window& window, IMidiDeviceClient* client, const RangeInfo& info,
                     ui::PointerService& pointer)
    : MidiCtrl(window, client, info), m_valueChanger(pointer) {
    updateDisplay();
    // Both timers fire from the queue; a control gone by then is not touched.
    connect(m_typeAhead.timer().timeout, m_ctrlAlive.guard([this] { onTextEntry(); }));
    connect(m_blinkTimer.timeout, m_ctrlAlive.guard([this] { onBlink(); }));
}

MidiRange::~MidiRange() {
    m_blinkTimer.stop();
    m_typeAhead.timer().stop();
}

// Returns whether the value changed, which decides if changeLowValue sends. An equal value still
// ends the waiting, as that is stopped before the comparison.
bool MidiRange::setLowValue(int v) {
    if (v == -1)
        return false;
    if (isWaiting())
        stopWaiting();
    if (v == m_lowValue)
        return false;
    m_lowValue = v;
    m_lowVariable = v;
    // From 40|60 a low value of 70 gives 70|70. An unset high end is not pushed.
    if (m_info.no_reverse && m_highValue != -1 && m_highValue < v) {
        m_highValue = v;
        m_highVariable = v;
    }
    updateDisplay();
    invalidate();
    return true;
}

bool MidiRange::setHighValue(int v) {
    if (v == -1)
        return false;
    if (isWaiting())
        stopWaiting();
    if (v == m_highValue)
        return false;
    m_highValue = v;
    m_highVariable = v;
    // The mirror case: from 40|60 a high value of 30 gives 30|30.
    if (m_info.no_reverse && m_lowValue != -1 && m_lowValue > v) {
        m_lowValue = v;
        m_lowVariable = v;
    }
    updateDisplay();
    invalidate();
    return true;
}

void MidiRange::setValue(bool low, int v) {
    if (low)
        setLowValue(v);
    else
        setHighValue(v);
}

void MidiRange::changeLowValue(int v) {
    v = Clamped(v, m_info);
    // Worked out before the setter runs, because that moves the high end itself: from 40|60 to 70
    // both are 70 afterwards and the push could no longer be seen.
    const bool pushed = m_info.no_reverse && m_highValue != -1 && v > m_highValue;
    if (!setLowValue(v))
        return;
    // Sending runs the hub's hooks and the panel's signal runs its slots: either may take the
    // control away.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    updateSynth(true);
    if (pushed && !alive.expired())
        updateSynth(false);
    if (alive.expired())
        return;
    if (ICtrlPanel* p = panel()) {
        p->onValueChanged(this, m_lowValue, 0);
        if (pushed)
            p->onValueChanged(this, m_highValue, 1);
    }
    paramChanged(m_info, m_lowValue);
    if (pushed && !alive.expired())
        paramChanged(m_info.paramHigh, m_highValue);
}

void MidiRange::changeHighValue(int v) {
    v = Clamped(v, m_info.paramHigh);
    const bool pushed = m_info.no_reverse && m_lowValue != -1 && v < m_lowValue;
    if (!setHighValue(v))
        return;
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    // The pushed low end is sent before the high one, the same order in which changeLowValue sends
    // them.
    if (pushed)
        updateSynth(true);
    if (!alive.expired())
        updateSynth(false);
    if (alive.expired())
        return;
    if (ICtrlPanel* p = panel()) {
        if (pushed)
            p->onValueChanged(this, m_lowValue, 0);
        p->onValueChanged(this, m_highValue, 1);
    }
    paramChanged(m_info.paramHigh, m_highValue);
    if (pushed && !alive.expired())
        paramChanged(m_info, m_lowValue);
}

void MidiRange::changeValue(bool low, int v) {
    if (low)
        changeLowValue(v);
    else
        changeHighValue(v);
}

// The defaults span the widest range, from the low parameter's min to the high parameter's max. An
// end already there is not sent again.
void MidiRange::changeToDefaultValues() {
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    changeToDefaultLowValue();
    if (!alive.expired())
        changeToDefaultHighValue();
}

void MidiRange::changeToDefaultLowValue() {
    changeLowValue(m_info.min);
}

void MidiRange::changeToDefaultHighValue() {
    changeHighValue(m_info.paramHigh.max);
}

void MidiRange::changeToDefaultValue(bool low) {
    if (low)
        changeToDefaultLowValue();
    else
        changeToDefaultHighValue();
}

// Sends the value as it stands, so the setter has to run first.
void MidiRange::updateSynth(bool low) {
    sendParam(param(low), value(low));
}

void MidiRange::sendHeldValues(const std::vector<int>& values) {
    MidiDevice* dev = sendingDevice();
    if (dev == nullptr)
        return;
    // The order of heldValues: the high end, then the low end.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    for (size_t i = 0; i < values.size() && i < 2; ++i) {
        if (alive.expired())
            return;
        // Index 0 is the high end, so {100, 20} sends 100 to the high parameter and 20 to the low
        // one. The shown values stay as they are.
        const ParamInfo& p = param(i == 1);
        if (values[i] != -1 && p.hasAddress())
            dev->paramChange(p, values[i], SendMethod::Normal);
    }
}

void MidiRange::setVariables(void* low, int lowWidth, void* high, int highWidth) {
    // Clearing both first makes a value read from a new variable count as a change even if it
    // equals the old one. It also keeps the low end from pushing a high end that is still bound to
    // its former variable.
    m_lowValue = -1;
    m_highValue = -1;
    m_lowVariable = VarPointer(low, lowWidth);
    if (low != nullptr)
        setLowValue(int(m_lowVariable));
    m_highVariable = VarPointer(high, highWidth);
    if (high != nullptr)
        setHighValue(int(m_highVariable));
    updateDisplay();
    invalidate();
}

void MidiRange::updateDisplay() {
    // displayValue gives an empty text outside the range, so with min 0 an unset high end leaves
    // "20|".
    setText(qv::sprintf("%s|%s", m_info.displayValue(m_lowValue),
                        m_info.paramHigh.displayValue(m_highValue)));
}

void MidiRange::resetValues() {
    // Set directly, since the setters ignore -1. The bound variables keep their contents.
    m_lowValue = -1;
    m_highValue = -1;
    updateDisplay();
    invalidate();
}

// The indices match those reported to the panel: 0 is the low end, 1 the high end. Others are
// ignored.
void MidiRange::performValueChange(int value, int index) {
    if (index == 0)
        changeLowValue(value);
    else if (index == 1)
        changeHighValue(value);
}

void MidiRange::startWaiting(bool low) {
    if (isWaiting())
        stopWaiting();
    // Just one end waits at a time; a new start replaces the old one.
    m_waitingLow = low;
    m_waitingHigh = !low;
    m_blinkTimer.start(kBlinkMs);
    m_blinkOn = false;
    invalidate();
}

void MidiRange::stopWaiting() {
    m_blinkTimer.stop();
    m_waitingLow = false;
    m_waitingHigh = false;
    invalidate();
}

void MidiRange::onBlink() {
    m_blinkOn = !m_blinkOn;
    invalidate();
}

void MidiRange::onTextEntry() {
    if (!isWaiting())
        return;
    const bool low = m_waitingLow;
    const std::string text = m_typeAhead.take();
    if (text.empty())
        return;
    const ParamInfo& p = param(low);
    const int v = p.parseText(text, false);
    // Typed 200 against 0..127 is dropped here, where changeValue alone would clamp it to 127.
    // With min 0 this also drops the -1 of unreadable text.
    if (v >= p.min && v <= p.max)
        changeValue(low, v);
}

void MidiRange::MidiReceive() {
    requestParam(m_info);
    requestParam(m_info.paramHigh);
}

void MidiRange::onReceive(MidiInPort& /*port*/, MidiMessage message) {
    if (!IsNoteOn(message) || !isWaiting())
        return;
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    if (m_waitingLow)
        learn(true, message);
    // Learning the low end normally clears both flags through the setter, so the same note does
    // not reach the high end too.
    if (!alive.expired() && m_waitingHigh)
        learn(false, message);
}

// Takes the key number for a note parameter and the velocity for a velocity parameter, clamped by
// changeValue: key 20 with min 36 gives 36. With neither flag the waiting goes on.
void MidiRange::learn(bool low, MidiMessage message) {
    const ParamInfo& p = param(low);
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    if (p.note)
        changeValue(low, message.data1());
    if (p.velocity && !alive.expired())
        changeValue(low, message.data2());
}

void MidiRange::onReceive(MidiInPort& /*port*/, const Sysex& message) {
    // Both read first: setting the low end may take the high end along.
    const int low = receivedData(message, m_info);
    const int high = receivedData(message, m_info.paramHigh);
    // The setters show the data without sending it back, as the change functions would. An end
    // whose data is -1 is left alone.
    if (low != -1)
        setLowValue(low);
    if (high != -1)
        setHighValue(high);
}

void MidiRange::setParamsIter(const Iter& iter) {
    m_info.paramHigh.parseItAddress(iter);
    m_info.parseItAddress(iter);
}
