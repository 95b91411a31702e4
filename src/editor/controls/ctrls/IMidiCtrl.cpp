/*
 * Carries the shared half of a panel control: its enabled and deleted state, its accessibility
 * text, and the sending and requesting of parameters. A user change passes through sendValue, then
 * sendParam, then requestAfterSend, and both senders take their device from sendingDevice, which
 * is null while the panel is offline. Sending can destroy the control, so sendValue watches
 * m_ctrlAlive between its steps.
 */
#include "editor/controls/ctrls/IMidiCtrl.h"

#include "editor/controls/ctrls/ControllerInput.h"
#include "editor/controls/panel/ICtrlPanel.h"
#include "editor/controls/params/CommonInfo.h"
#include "midi/device/MidiDevice.h"
#include "midi/hub/MidiApp.h"
#include "midi/messages/Iter.h"
#include "ui/widgets/Widget.h"

// A null client is allowed: it gives no device, and the cast of null gives no panel.
IMidiCtrl::IMidiCtrl(IMidiDeviceClient* client)
    : MidiDeviceClient(client != nullptr ? client->device() : nullptr),
      m_panel(dynamic_cast<ICtrlPanel*>(client)) {}

IMidiCtrl::~IMidiCtrl() = default;

bool IMidiCtrl::isDeleted() const {
    if (m_deleted)
        return true;
    // Without a panel only the control's own mark counts.
    if (m_panel == nullptr)
        return false;
    if (m_panel->isPanelDeleted())
        return true;
    return m_panel->direction() == ui::Horizontal && !widget()->isEnabled() &&
           type() != ItemType::Button;
}

bool IMidiCtrl::isGrayed() const {
    if (!widget()->isEnabled())
        return true;
    return m_panel != nullptr && m_panel->isGrayed();
}

void IMidiCtrl::setEnabled(bool enabled) {
    m_enabled = enabled;
    applyEnabling();
}

void IMidiCtrl::setDeleted(bool deleted) {
    if (gInfo()->no_disable)
        return;
    m_deleted = deleted;
    applyEnabling();
}

void IMidiCtrl::applyEnabling() {
    ui::Widget* w = widget();
    // The two flags are kept apart, so undeleting a control that was disabled meanwhile leaves it
    // disabled.
    w->setEnabled(m_enabled && !m_deleted);
    w->invalidate();
}

void IMidiCtrl::onFocus(ICtrlPanel* panel) {
    if (panel == nullptr)
        return;
    if (MidiApp* hub = theMidiApp())
        hub->onPanelFocused(panel->hubPanel());
}

std::string IMidiCtrl::accessibilityInfo() const {
    const CommonInfo& info = *gInfo();
    std::string text = info.description;
    if (text.empty())
        text = info.tip;
    if (text.empty())
        text = info.title;
    if (text.empty() || text == " ")
        return info.id;
    // Reached only with a real text; an item named by its id has returned above without the
    // iterator suffix.
    if (info.iter.levels() > 0)
        text.append("-").append(info.iter.toString());
    return text;
}

void IMidiCtrl::performValueChangeWithIter(int value, int index, int tail) {
    if (m_panel == nullptr)
        return;
    // Works on a copy, so the panel's own iterator keeps its last index. The parameters must be
    // set for it before the change is replayed.
    Iter iter = m_panel->iter();
    iter.setTail(tail);
    setParamsIter(iter);
    performValueChange(value, index);
}

MidiDevice* IMidiCtrl::sendingDevice() const {
    return m_panel != nullptr && m_panel->isOffline() ? nullptr : device();
}

bool IMidiCtrl::sendParam(const MidiParam& param, int data) const {
    MidiDevice* dev = sendingDevice();
    if (dev == nullptr || !param.hasAddress())
        return false;
    // The change runs the hub's send hooks, which may take the control, and the control's
    // parameter with it: the request goes out from a copy.
    const MidiParam asked = param;
    const bool sent = data != -1 && dev->paramChange(asked, data, SendMethod::Normal);
    // Uses only locals, since the control may be gone by now.
    dev->paramRequest(asked);
    return sent;
}

void IMidiCtrl::sendValue(const MidiParam& param, int value, int data) {
    MidiDevice* dev = sendingDevice();
    if (dev == nullptr)
        return;
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    // The channel and the value go into the message's bytes as they stand: anything outside a
    // Control Change's range would become another status byte, so it is not sent at all.
    if (param.controller != -1 && IsValidController(param.controller, value, param.channel))
        dev->MidiOut.sendController(param.controller, value, param.channel);
    // param may be a member of the control, so it must not be read once the control is gone.
    if (alive.expired())
        return;
    if (param.hasAddress())
        sendParam(param, data);
    // sendParam runs the hooks as well, so the control is checked again before its panel is used.
    if (!alive.expired())
        requestAfterSend();
}

void IMidiCtrl::requestParam(const MidiParam& param) const {
    if (MidiDevice* dev = sendingDevice(); dev != nullptr && param.hasAddress())
        dev->paramRequest(param);
}

void IMidiCtrl::requestAfterSend() const {
    const int group = gInfo()->request;
    if (m_panel != nullptr && group != 0)
        m_panel->requestGroup(group);
}

int IMidiCtrl::receivedData(const Sysex& message, const MidiParam& param) {
    if (!param.hasAddress())
        return -1;
    return message.getParameterData(param);
}
