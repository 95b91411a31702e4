/*
 * Keeps one on/off value and carries it between the user, the panel and the device. Clicks, keys
 * and replayed changes end in changeValue, which shows the value, tells the panel, sends it and
 * lets paramChanged record it. Device messages and setValue stop at show, so they repaint and
 * update the panel without sending anything back. Callers of show filter out -1 first; only
 * resetValues and performValueChange set that state, and they write it directly.
 */
#include "editor/controls/ctrls/MidiCheckBox.h"

#include "core/files/ResourceFiles.h"
#include "midi/device/MidiDevice.h"
#include "midi/messages/Iter.h"
#include "ui/app/Application.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

#include <cmath>

namespace {

constexpr int kKeyPlus = 43;
constexpr int kKeyMinus = 45;
// How long a replayed change on a bit field lets events run first.
constexpr int kBitFieldWaitMs = 30;

// Both fields must be set: a bit other than -1 and a non-zero bits.
bool HasBitField(const ParamInfo& param) {
    return param.bit != -1 && param.bits != 0;
}

} // namespace

MidiCheckBox::MidiCheckBox(ui::Window& window, IMidiDeviceClient* client, const CheckInfo& info)
    : MidiCtrl(window, client, info) {
    if (m_info.header)
        setTabStop(false);
    setText(m_info.title);
    setCheckable(true);
    init();
}

MidiCheckBox::~MidiCheckBox() = default;

void MidiCheckBox::init() {
    // A second connection would run onClicked twice per click, taking 0 to 1 and straight back to
    // 0.
    if (m_clickConnected)
        return;
    m_clickConnected = true;
    connect(clickSignal, [this] { onClicked(); });
}

// Toggles the raw value, not the inverted look: 0 and the unset -1 become 1, and 1 becomes 0.
void MidiCheckBox::onClicked() {
    changeValue(m_value != 1 ? 1 : 0);
}

void MidiCheckBox::changeValue(int v) {
    if (v == -1 || v == m_value)
        return;
    // Must come before updateSynth, which takes no argument and reads the value and the checked
    // flag that show stores.
    show(v);
    if (ICtrlPanel* p = panel())
        p->onValueChanged(this, m_value, 0);
    updateSynth();
    paramChanged(m_info, m_value);
}

// Sends only the first value and leaves the shown value, the panel and solo or mute alone. A
// conversion result of -1 means there is nothing to send.
void MidiCheckBox::sendHeldValues(const std::vector<int>& values) {
    MidiDevice* dev = sendingDevice();
    if (values.empty() || dev == nullptr || !m_info.hasAddress())
        return;
    const int data = m_info.valueToData(values.front(), nullptr);
    if (data != -1)
        dev->paramChange(m_info, data, SendMethod::Normal);
}

bool MidiCheckBox::setValue(int v) {
    if (v == -1 || v == m_value)
        return false;
    show(v);
    return true;
}

void MidiCheckBox::show(int v) {
    // Stored first because isOn, used below for the panel's greying, reads it.
    m_value = v;
    // The widget's flag follows the raw value, while greying follows isOn. With "invert" and
    // "use", value 0 leaves the flag clear but keeps the panel ungreyed.
    setChecked(v == 1);
    invalidate();
    if (ICtrlPanel* p = panel()) {
        if (m_info.use)
            p->setGrayed(!isOn());
        p->changeEnabling(this);
    }
}

void MidiCheckBox::updateSynth() {
    MidiDevice* dev = sendingDevice();
    // Solo and mute take isOn, so "invert" flips them, whereas the parameter below is built from
    // the raw checked flag. With "invert", value 0 turns solo on and sends the data for 0.
    if (dev != nullptr && (m_info.solo || m_info.mute)) {
        const Iter iter = panel() != nullptr ? panel()->iter() : Iter();
        if (m_info.solo)
            dev->soloPart(m_info.what, iter, isOn());
        if (m_info.mute)
            dev->mutePart(m_info.what, iter, isOn());
    }
    if (m_info.hasAddress())
        sendParam(m_info, m_info.valueToData(isChecked() ? 1 : 0, nullptr));
    requestAfterSend();
}

void MidiCheckBox::MidiReceive() {
    requestParam(m_info);
}

void MidiCheckBox::onReceive(MidiInPort& /*port*/, const Sysex& message) {
    const int data = receivedData(message, m_info);
    if (data == -1)
        return;
    // Kept even when the shown value does not change, since with a bit field the byte can differ
    // in its other bits.
    m_info.rawData = data;
    const int v = m_info.dataToValue(data);
    if (v == -1 || v == m_value)
        return;
    // Calls show rather than changeValue, so a received value is not sent back to the device.
    show(v);
}

void MidiCheckBox::setParamsIter(const Iter& iter) {
    m_info.parseItAddress(iter);
}

void MidiCheckBox::onKey(int keyCode) {
    // A keyCode of 0 means that the item has no key.
    if (m_info.keyCode != 0 && keyCode == m_info.keyCode)
        onClicked();
}

// Bypasses show, so the panel's greying and enabling stay as they were. At -1 isOn is false with
// or without "invert", and the next 0 or 1 counts as a change.
void MidiCheckBox::resetValues() {
    m_value = -1;
    setChecked(false);
    invalidate();
}

void MidiCheckBox::performValueChange(int value, int /*index*/) {
    // Gets past the equality test in changeValue: replaying 1 on a box that already shows 1 would
    // otherwise return early.
    m_value = -1;
    if (HasBitField(m_info)) {
        // Taken before the events run, because one of them may destroy this box; after that no
        // member may be touched.
        const std::weak_ptr<char> alive = m_ctrlAlive.watch();
        Application::repeatProcessEvents(kBitFieldWaitMs, true);
        if (alive.expired())
            return;
    }
    changeValue(value);
}

// Keys set a fixed value instead of toggling, so Up on a box at 1 sends nothing but still counts
// as handled. With a modifier held, or for other keys, the button's own handling applies.
void MidiCheckBox::onKeyDown(const KeyEvent& event) {
    if (ui::KeyboardState().none()) {
        switch (event.key) {
        case kKeyPlus:
        case ui::Key_Up:
        case ui::Key_Right:
            changeValue(1);
            event.handled = true;
            return;
        case kKeyMinus:
        case ui::Key_Left:
        case ui::Key_Down:
            changeValue(0);
            event.handled = true;
            return;
        default:
            break;
        }
    }
    ui::Button::onKeyDown(event);
}

void MidiCheckBox::onMouseDoubleClick(const MouseEvent& /*event*/) {
    // The unset -1 becomes 0 here, whereas onClicked takes it to 1.
    changeValue(m_value == 0 ? 1 : 0);
}

int MidiCheckBox::defaultHeight() const {
    if (panel() != nullptr || m_info.header)
        return MidiCtrl::defaultHeight();
    return int(float(getMetric(ui::Scaler::Metrics(4))) * scaleUIX());
}

bool MidiCheckBox::showsDeleted() const {
    // An initially deleted item looks deleted until its first value is shown, and again after
    // resetValues.
    return isDeleted() || (m_info.initially_deleted && m_value == -1);
}

void MidiCheckBox::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    const float u = scaleUIX();
    const bool deleted = showsDeleted();
    const bool headerLook = m_info.modern || m_info.header;
    ui::Rect r = rect;
    if (headerLook) {
        if (deleted) {
            const float inset = std::trunc(u);
            cs.fillDeleted(painter,
                           {r.x + inset, r.y + inset, r.width - 2 * inset, r.height - 2 * inset});
            return;
        }
        cs.drawHeader(painter, r, std::nullopt);
        // Moves the box and the title in from the header's edge by whole pixels: at scale 1.5, 4.5
        // is cut to 4.
        const float shift = std::trunc(3 * u);
        r.x += shift;
        r.width -= shift;
    }
    const bool horizontal = panel() != nullptr && panel()->direction() == ui::Horizontal;
    const float side = float(uixMetric(ui::Scaler::UixMetrics(19)));
    ui::Rect box = r;
    box.width = side;
    if (horizontal) {
        box.x = r.x + (r.width - side) / 2;
        box.height -= 1;
    }
    // Needs the row's height, so it runs before the height is cut to the side: a row of 30 and a
    // side of 20 put the box 5 lower.
    box.y = box.y + (box.height - side) / 2;
    box.height = side;
    if (deleted) {
        cs.fillDeleted(painter, box);
        return;
    }
    const bool active = isEnabled() && (panel() == nullptr || !panel()->isGrayed());
    cs.drawBox(painter, box, isFocused(), isHovered(), active);
    // Tests isOn, not the raw value, so an inverted box draws its mark at 0.
    if (isOn()) {
        if (m_info.solo || m_info.mute) {
            const ui::Font widgetFont = font();
            painter.selectFont(res::Inter_VariableFont_slnt_wght_ttf,
                               int(float(widgetFont.size) * 0.95f), widgetFont.weight + 100);
            // Solo wins over mute when an item has both, in the colour and in the letter.
            painter.setColor(m_info.solo ? Color::fromRgb(0, 255, 0) : Color::fromRgb(255, 255, 0));
            painter.drawText(box, m_info.solo ? "S" : "M", ui::TextHCenter | ui::TextVCenter, {});
        } else {
            const Color mark = isGrayed()   ? cs.inactiveColor()
                               : headerLook ? cs.headerTextColor()
                                            : cs.symbolColor();
            ui::DrawCheck(painter, box, std::nullopt, mark);
        }
    }
    // A horizontal panel centres the box in its cell and shows no title.
    if (!horizontal)
        drawTitle(painter, r);
}

void MidiCheckBox::drawTitle(ui::Painter& painter, ui::Rect r) const {
    const ui::ColorSettings& cs = colorSettings();
    const bool headerLook = m_info.modern || m_info.header;
    const bool grayed = panel() != nullptr && panel()->isGrayed();
    // A "use" box never dims its title: it greys its own panel when off, and the title would fade
    // with it.
    const bool dimmed = !m_info.use && ((m_info.modern && !isOn()) || !isEnabled() || grayed);
    Color color = headerLook ? cs.headerTextColor() : cs.panelTextColor();
    if (dimmed)
        color = ui::WithAlphaTimes(color, ctrl_detail::kDimmed);
    const ui::Font widgetFont = font();
    painter.setFont(m_info.bold ? ui::Font(widgetFont.family, widgetFont.size, 300) : widgetFont);
    // Clears the box drawn by draw: its side of 19, one scaled unit and a gap of 7. The rectangle
    // passed in already includes the header shift.
    const float left = float(uixMetric(ui::Scaler::UixMetrics(19))) + std::trunc(scaleUIX()) +
                       float(uixMetric(ui::Scaler::UixMetrics(7)));
    const float top = float(uixMetric(ui::Scaler::UixMetrics(5)));
    const ui::Rect text{r.x + left, r.y + top, r.width - left, r.height - top};
    cs.drawCaptionText(painter, text, m_info.title, color, m_info.header && !dimmed, ui::TextLeft,
                       {});
}
