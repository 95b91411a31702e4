/*
 * Keeps one parameter's value in step between the screen, the device, a bound variable and the
 * panel. User changes enter through changeValue, which clamps, lets setValue show and signal the
 * value, then writes the variable, sends and reports. Controller and parameter messages only reach
 * the display side, while a learned note counts as a user change. The value -1 means none
 * throughout. Signals and sends may destroy the control, so setValue and changeValue watch
 * m_ctrlAlive between their steps.
 */
#include "editor/controls/edit/MidiEdit.h"

#include "core/app/CoreApp.h"
#include "core/music/TempoChrono.h"
#include "editor/controls/ctrls/ControllerInput.h"
#include "editor/controls/ctrls/Piano.h"
#include "editor/controls/panel/ISectionDialog.h"
#include "midi/banks/DeviceTable.h"
#include "midi/device/MidiDevice.h"
#include "midi/messages/Sysex.h"
#include "ui/dialogs/Dialog.h"
#include "ui/painting/PaintStyle.h"
#include "ui/themes/Theme.h"

#include <climits>
#include <cmath>

namespace {

constexpr int kPianoLowKey = 24;
constexpr int kPianoHighKey = 96;
constexpr int kPianoWhiteUnits = 4;

// Without an application object the call is dropped, not run at once.
void Post(const std::function<void()>& fn) {
    if (CoreApp* app = CoreApp::instance())
        app->post(fn);
}

} // namespace

MidiEdit::MidiEdit(ui::Window& window, IMidiDeviceClient* client, const EditInfo& info,
                   ui::PointerService& pointer)
    : MidiCtrl(window, client, info), m_valueChanger(pointer) {
    // Only the helpers of the item's own form are created; other methods test these pointers to
    // learn which form they serve.
    if (m_info.piano) {
        m_pianoModel = std::make_unique<Piano>(*this, kPianoLowKey, kPianoHighKey);
        m_pianoModel->setWhiteWidth(ui::DynValue(kPianoWhiteUnits));
    }
    if (m_info.tempo)
        m_tapMeter = std::make_unique<TempoChrono>(kTapIntervals);
    // One cell per value, so a cell's index plus the minimum is its value.
    if (m_info.radio)
        m_radioCells.resize(size_t(valueCount()));
    if (!m_info.image.empty())
        m_stripImage.loadResource(m_info.image);
    connect(m_typeAhead.timer().timeout, *this, &MidiEdit::onTextEntry);
    connect(m_blinkTimer.timeout, [this] {
        m_blinkOn = !m_blinkOn;
        invalidate();
    });
    updateDisplay();
}

MidiEdit::~MidiEdit() = default;

// Counts in 64 bits because the span of two ints may not fit an int: 0..127 gives 128, while 0..-1
// and a range of more than INT_MAX values both give 0.
int MidiEdit::valueCount() const {
    const int64_t n = int64_t(m_info.max) - m_info.min + 1;
    return n > 0 && n <= INT_MAX ? int(n) : 0;
}

int MidiEdit::defaultValue() const {
    if (m_info.default_ != -1)
        return m_info.default_;
    return RangeMiddle(m_info.min, m_info.max);
}

int MidiEdit::valueData(int v) const {
    return m_info.valueToData(v, nullptr);
}

int MidiEdit::getData() const {
    return valueData(m_value);
}

int MidiEdit::dataValue(int data) const {
    return m_info.dataToValue(data);
}

std::string MidiEdit::itemText(int index) const {
    if (!m_info.hasItems() || index < 0 || size_t(index) >= m_info.items->size())
        return {};
    return (*m_info.items)[size_t(index)].name;
}

// Leaves m_blinkOn alone; startWaiting sets the phase anew.
void MidiEdit::endWait() {
    if (!m_waiting)
        return;
    m_blinkTimer.stop();
    m_waiting = false;
    invalidate();
}

// Does not clamp: a value outside the range is stored as it comes, and code that calculates with
// m_value must allow for that. The value and text are in place before the signals, so slots
// already read the new state.
bool MidiEdit::setValue(int v) {
    if (v == -1)
        return false;
    endWait();
    m_value = v;
    updateDisplay();
    invalidate();
    Post(m_ctrlAlive.guard([this] { updateTooltip(); }));
    if (ICtrlPanel* p = panel()) {
        p->onValueUpdated(this, v, 0);
        p->changeEnabling(this);
        // An item with this flag switches its panel: value 0 greys it, any other value lights it
        // again.
        if (m_info.use)
            p->setGrayed(m_value == 0);
    }
    // A slot of either signal may take the control away.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    valueSignal(v);
    // Still true, as the value was taken. The result does not tell the caller that the control has
    // gone, which is why changeValue keeps its own watch.
    if (alive.expired())
        return true;
    dataSignal(getData());
    if (alive.expired())
        return true;
    // The sub-panel is looked up again when the posted call runs: if it has been closed by then,
    // dynamic_cast of the null pointer gives null and nothing happens.
    if (m_subPanel)
        Post(m_ctrlAlive.guard([this] {
            if (auto* dialog = dynamic_cast<ISectionDialog*>(m_subPanel.get()))
                dialog->changeSection(getData());
        }));
    return true;
}

void MidiEdit::changeValue(int v) {
    // In 0..127, 200 becomes 127 and -5 becomes 0.
    if (v < m_info.min)
        v = m_info.min;
    else if (v > m_info.max)
        v = m_info.max;
    // The value signals, the hub's send hooks and the panel's parameter signal all run other
    // code, which may take the control away.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    if (setValue(v)) {
        if (alive.expired())
            return;
        // Uses m_value, not v: a slot run by setValue may have set another value, and that one
        // must be stored and sent. The variable is written after the signals, so slots still find
        // the old number in it.
        m_variable = m_value;
        updateSynth();
        if (alive.expired())
            return;
        paramChanged(m_info, m_value);
        if (alive.expired())
            return;
    }
    if (ICtrlPanel* p = panel())
        p->onValueChanged(this, m_value, 0);
}

void MidiEdit::updateSynth() {
    sendValue(m_info, m_value, getData());
}

void MidiEdit::updateDisplay() {
    setText(m_info.displayValue(m_value));
}

// Goes through setValue, so binding emits the signals but writes nothing back and does not call
// updateSynth.
void MidiEdit::setVariable(void* pointer, int width) {
    m_variable = VarPointer(pointer, width);
    if (pointer != nullptr)
        setValue(int(m_variable));
    else
        resetValues();
}

void MidiEdit::changeToDefaultValue() {
    if (m_info.combo || m_info.piano)
        return;
    int v = defaultValue();
    // Without a default of its own, a tempo field takes 120 instead of the middle of its range.
    if (m_info.tempo)
        v = m_info.default_ != -1 ? m_info.default_ : 120;
    changeValue(v);
}

void MidiEdit::changeValueText(const std::string& text) {
    if (!m_info.hasItems())
        return;
    // The item's index is passed on as the value, so the table counts from value 0, not from the
    // minimum. Of two equal names the first wins.
    for (size_t i = 0; i < m_info.items->size(); ++i)
        if ((*m_info.items)[i].name == text) {
            changeValue(int(i));
            return;
        }
}

bool MidiEdit::setData(int data) {
    if (data == -1)
        return false;
    const int v = dataValue(data);
    return v != -1 && setValue(v);
}

// The sending twin of setData: the same translation, but through changeValue.
void MidiEdit::changeData(int data) {
    if (data == -1)
        return;
    const int v = dataValue(data);
    if (v != -1)
        changeValue(v);
}

// Silent: no signal, no panel report, and the bound variable keeps its number.
void MidiEdit::resetValues() {
    m_value = -1;
    updateDisplay();
    invalidate();
}

void MidiEdit::performValueChange(int value, int /*index*/) {
    changeValue(value);
}

void MidiEdit::MidiReceive() {
    requestParam(m_info);
}

void MidiEdit::setParamsIter(const Iter& iter) {
    m_info.parseItAddress(iter);
}

// Outgoing messages are read like incoming ones, so the field follows its controller whichever way
// the message travels. onController only shows the value, so this does not start another send.
void MidiEdit::onSend(MidiOutPort& /*port*/, MidiMessage message) {
    if (m_info.controller != -1)
        onController(message);
}

void MidiEdit::onReceive(MidiInPort& /*port*/, MidiMessage message) {
    // The mask drops the channel, so 0x93 with velocity 100 counts as a note. Velocity 0 is a note
    // off in MIDI and is passed over.
    const bool noteOn = (message.status() & 0xF0) == 0x90 && message.data2() > 0;
    if (m_waiting && noteOn) {
        // The wait ends inside setValue, which changeValue calls; no separate endWait is needed.
        if (m_info.note)
            changeValue(message.data1());
        if (m_info.velocity)
            changeValue(message.data2());
    }
    if (m_info.controller != -1)
        onController(message);
}

void MidiEdit::onController(MidiMessage message) {
    const ControllerValue cc = ReadControllerValue(m_info, message);
    if (cc.value == -1)
        return;
    // A reset only changes what is shown: no signals, no panel update, and a running note-learn
    // wait goes on.
    if (cc.reset) {
        m_value = cc.value;
        updateDisplay();
        invalidate();
    } else {
        setValue(cc.value);
    }
}

void MidiEdit::onReceive(MidiInPort& /*port*/, const Sysex& message) {
    const int data = receivedData(message, m_info);
    if (data == -1)
        return;
    // Stored before setValue so that its slots find the new raw data. It stays stored when the
    // data stands for no value: dataValue then gives -1, which setValue ignores.
    m_info.rawData = data;
    setValue(dataValue(data));
}

void MidiEdit::onSynthParamChanged(int address, int data) {
    // The cast lets an address above 0x7FFFFFFF, which arrives as a negative int, still match.
    if (m_info.hasAddress() && uint32_t(address) == m_info.effectiveAddress())
        setValue(data);
}

void MidiEdit::setItems(const std::string& table, int min, int max) {
    // Must come first: the check of the old value and the number of radio cells depend on the new
    // range.
    m_info.loadItems(device(), table, min, max);
    if (m_value != -1 && (m_value < m_info.min || m_value > m_info.max))
        m_value = -1;
    if (m_info.radio)
        m_radioCells.resize(size_t(valueCount()));
    updateDisplay();
    invalidate();
}

void MidiEdit::setItemList(const std::vector<std::string>& texts) {
    // Each text is closed by a '|': two texts A and B give "A|B|" with the range 0..1. The
    // explicit maximum keeps the empty entry after the last '|' out of the range.
    std::string table;
    for (const std::string& text : texts)
        table += text + "|";
    if (texts.empty()) {
        // A max of -1 would stand for the whole table, which the lone '|' makes two empty
        // entries long: an empty list keeps the table and leaves no value at all.
        setItems("|", 0, 0);
        m_info.max = -1;
        m_value = -1;
        // The call above sized the cells for the single value 0, so they are emptied to match the
        // range without values.
        m_radioCells.clear();
        updateDisplay();
        return;
    }
    setItems(table, 0, int(texts.size()) - 1);
}

void MidiEdit::setRange(int min, int max, const std::string& metric) {
    std::vector<std::string> texts;
    // The 64-bit counter lets the loop end when max is INT_MAX. Values are renumbered from 0:
    // 1..16 becomes values 0..15 with the texts "1" to "16".
    for (int64_t i = min; i <= max; ++i)
        texts.push_back(std::to_string(i));
    setItemList(texts);
    m_info.metric = metric;
}

void MidiEdit::setAddressItems(uint32_t address, const std::string& items) {
    if (m_info.effectiveAddress() == address)
        setItems(items, 0, -1);
}

// Uses only the first value and sends it without showing or storing it here.
void MidiEdit::sendHeldValues(const std::vector<int>& values) {
    MidiDevice* dev = sendingDevice();
    if (values.empty() || dev == nullptr || !m_info.hasAddress())
        return;
    const int data = valueData(values.front());
    if (data != -1)
        dev->paramChange(m_info, data, SendMethod::Normal);
}

int MidiEdit::metric(int k) const {
    return uixMetric(ui::Scaler::UixMetrics(k));
}

ui::Rect MidiEdit::arrowRect() const {
    ui::Rect r = localRect();
    r.setWidth(float(metric(9)), ui::Right);
    return r;
}

// Both the hit test in onMouseDown and the x-to-value mapping in bandValue rest on this rectangle,
// so a change here moves them together.
ui::Rect MidiEdit::sliderRect() const {
    const float inset = float(lineWidth() + metric(6));
    ui::Rect r = localRect();
    r = {r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset};
    r.setHeight(float(metric(10)), ui::Bottom);
    if (ui::CurrentTheme() == ui::RoundedTheme) {
        const float u = std::trunc(scaleUIX());
        // Shifting by u and narrowing by 2u keeps the band centred.
        r.x += u;
        r.width -= 2 * u;
    }
    return r;
}

// The side margins differ: 13 units on the left, 14 on the right. At one pixel per unit a width of
// 200 gives a piano from 13 to 186.
ui::Rect MidiEdit::pianoRect() const {
    const ui::Rect r = localRect();
    const float m13 = float(metric(13)), m14 = float(metric(14));
    return {r.x + m13, r.y + m14, r.width - m13 - m14, r.height - 2 * m14};
}

// Edges count as inside, so a point on the border between two cells belongs to the one with the
// lower index.
int MidiEdit::radioCellAt(ui::Point point) const {
    for (size_t i = 0; i < m_radioCells.size(); ++i) {
        const ui::Rect& c = m_radioCells[i];
        if (point.x >= c.x && point.x <= c.x + c.width && point.y >= c.y &&
            point.y <= c.y + c.height)
            return int(i);
    }
    return -1;
}

int MidiEdit::defaultWidth() const {
    if (m_pianoModel)
        return int(float(m_pianoModel->pianoWidth()) + 1.5f * float(metric(7)) + float(metric(13)) +
                   float(2 * lineWidth()));
    return MidiCtrl::defaultWidth();
}

int MidiEdit::defaultHeight() const {
    if (m_info.radio) {
        const int lw = lineWidth();
        // Neighbouring rows share their border, so it is taken off each row and added once for the
        // whole: 3 rows at scale 1 with line width 1 give 3 * 20 + 2 = 62.
        return int(m_info.radio_rows * (int(22 * scaleUIX()) - 2 * lw) + 2 * lw);
    }
    return MidiCtrl::defaultHeight();
}
