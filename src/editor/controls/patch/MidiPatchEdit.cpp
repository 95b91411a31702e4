#include "editor/controls/patch/MidiPatchEdit.h"

#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "editor/controls/string/SevenBitText.h"
#include "midi/device/MidiDevice.h"
#include "midi/messages/Sysex.h"
#include "midi/ports/MidiInPort.h"
#include "midi/ports/MidiOutPort.h"
#include "ui/app/Application.h"

namespace {

void PostPatchWork(const std::function<void()>& fn) {
    if (CoreApp* app = CoreApp::instance())
        app->post(fn);
}

// A patch change goes out on a MIDI channel, or on the device's receive channel for -1; any
// other channel byte of the item would make a status byte of another message.
bool IsPatchChannel(int channel) {
    return channel >= -1 && channel <= 15;
}

} // namespace

MidiPatchEdit::MidiPatchEdit(ui::Window& window, IMidiDeviceClient* client,
                             const PatchEditInfo& info)
    : MidiCtrl(window, client, info), m_bank_set(device(), m_info.banks) {}

MidiPatchEdit::~MidiPatchEdit() = default;

MidiParam MidiPatchEdit::msbParam() const {
    const MidiParam& p = m_info;
    return m_info.reversed ? p + 2 : p;
}

MidiParam MidiPatchEdit::lsbParam() const {
    const MidiParam& p = m_info;
    return p + 1;
}

MidiParam MidiPatchEdit::programParam() const {
    const MidiParam& p = m_info;
    return m_info.reversed ? p : p + 2;
}

void MidiPatchEdit::setPatch(Patch patch) {
    if (patch != m_patch) {
        m_patch = patch;
        PostPatchWork(m_ctrlAlive.guard([this] { updateTooltip(); }));
        if (ICtrlPanel* p = panel())
            p->onValueUpdated(this, int(uint32_t(patch)), 0);
    }
    updateDisplay();
}

void MidiPatchEdit::changePatch(Patch patch, SendMethod method) {
    showAndSend(patch, method);
}

void MidiPatchEdit::showAndSend(Patch patch, SendMethod method) {
    setPatch(patch);
    // The pass paints the new text before the output starts; its events may destroy this
    // selector.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    Application::repeatProcessEvents(1, true);
    if (alive.expired())
        return;
    updateSynth(method);
}

void MidiPatchEdit::updateSynth(SendMethod method) {
    // No patch is no change: an empty bank set steps to it, and its bytes are no MIDI data.
    if (m_patch == Patch::kNone)
        return;
    ICtrlPanel* p = panel();
    if (p != nullptr)
        p->onValueChanged(this, int(uint32_t(m_patch)), int(method));
    MidiDevice* dev = sendingDevice();
    if (dev == nullptr || m_info.disable_send)
        return;
    bool cached = false;
    if (p != nullptr && m_info.group_cache != 0 && !p->isPanelDeleted()) {
        p->cacheGroup(m_info.group_cache);
        cached = true;
    }
    if (m_info.hasAddress()) {
        // Each byte goes out as a normal change whatever the method, then all three are asked
        // back without waiting.
        const MidiParam roles[] = {msbParam(), lsbParam(), programParam()};
        const int bytes[] = {m_patch.msb(), m_patch.lsb(), m_patch.program()};
        for (size_t i = 0; i < 3; ++i)
            dev->paramChange(roles[i], bytes[i], SendMethod::Normal);
        for (const MidiParam& role : roles)
            dev->paramRequest(role);
    } else if (m_info.controller == -1 && IsPatchChannel(m_info.channel)) {
        PostPatchWork(m_ctrlAlive.guard([this, method] {
            MidiDevice* out = sendingDevice();
            Patch patch = m_patch;
            int channel = m_info.channel;
            if (out != nullptr && patch != Patch::kNone)
                out->MidiOut.sendPatch(patch, channel, method);
        }));
    }
    if (p != nullptr)
        PostPatchWork(m_ctrlAlive.guard([this, p, cached] {
            if (cached)
                p->restoreCache();
            requestAfterSend();
        }));
}

void MidiPatchEdit::updateDisplay() {
    setText(m_info.chars != 0 ? m_name : printPatch());
}

std::string MidiPatchEdit::printPatch() const {
    if (m_patch == Patch::kNone || (m_info.allow_off && m_patch == 0))
        return {};
    const MidiDevice* dev = device();
    if (m_info.no_names)
        return dev != nullptr ? dev->printPatchNumber(m_patch) : std::string();
    std::string name =
        m_info.patchName ? m_info.patchName(int(uint32_t(m_patch))) : m_bank_set.patchName(m_patch);
    if (dev == nullptr)
        return name;
    if (name.empty())
        name = dev->printProgram(m_patch);
    return qv::sprintf("%s:%s", dev->printBank(m_patch.bank()), name);
}

void MidiPatchEdit::updateTooltip() {
    const MidiDevice* dev = device();
    if (dev == nullptr)
        return;
    if (!m_info.no_names)
        setTip(dev->printPatch(m_patch));
    else if (!dev->printBankNumber(m_patch.bank()).empty())
        setTip(m_patch.toString());
}

void MidiPatchEdit::setChar(int position, char character) {
    if (position < 0 || position >= m_info.chars)
        return;
    if (!IsPrintableAscii(static_cast<unsigned char>(character)))
        character = ' ';
    // The name is kept without its trailing spaces; a padded copy takes the character.
    std::string padded = m_name;
    if (padded.size() < size_t(m_info.chars))
        padded.resize(size_t(m_info.chars), ' ');
    if (padded[size_t(position)] == character)
        return;
    padded[size_t(position)] = character;
    m_name = std::string(CutTrailingSpaces(padded));
    updateDisplay();
}

void MidiPatchEdit::init() {
    m_received = {-1, -1, -1};
    m_arrow = 0;
    m_key_step = false;
}

void MidiPatchEdit::reloadBanks(const std::string& name) {
    m_bank_set.load(device(), name.empty() ? m_info.banks : name);
    updateDisplay();
}

std::vector<int> MidiPatchEdit::heldValues() const {
    return {int(uint32_t(m_patch))};
}

void MidiPatchEdit::sendHeldValues(const std::vector<int>& /*values*/) {}

void MidiPatchEdit::MidiReceive() {
    if (m_info.chars > 0) {
        for (int i = 0; i < m_info.chars; ++i)
            requestParam(m_info + i);
        return;
    }
    if (!m_info.hasAddress())
        return;
    requestParam(msbParam());
    requestParam(lsbParam());
    requestParam(programParam());
}

void MidiPatchEdit::onReceive(MidiInPort& port, const Sysex& message) {
    if (m_info.chars > 0) {
        for (int i = 0; i < m_info.chars; ++i)
            if (const int data = receivedData(message, m_info + i); data != -1)
                setChar(i, char(data & 0xFF));
        return;
    }
    const MidiDevice* dev = device();
    // The device's own input object: two ports that are not open would compare equal.
    if (!m_info.hasAddress() || dev == nullptr || &port != &dev->MidiIn)
        return;
    const MidiParam roles[] = {msbParam(), lsbParam(), programParam()};
    for (size_t i = 0; i < 3; ++i)
        if (const int data = receivedData(message, roles[i]); data != -1)
            m_received[i] = data;
    for (const int byte : m_received)
        if (byte == -1)
            return;
    setPatch(Patch::fromBytes(uint8_t(m_received[0] & 0xFF), uint8_t(m_received[1] & 0xFF),
                              uint8_t(m_received[2] & 0xFF)));
    // Without "change_on_byte" each patch needs all three bytes again.
    if (!m_info.change_on_byte)
        m_received = {-1, -1, -1};
}

bool MidiPatchEdit::followsPatchChanges() const {
    return !m_info.hasAddress() && m_info.controller == -1;
}

void MidiPatchEdit::followPatchChange(Patch patch, int channel) {
    if (!followsPatchChanges())
        return;
    // The item's -1 stands for the device's receive channel, which is the channel a sent or
    // received patch change carries by then.
    int own = m_info.channel;
    if (own == -1 && device() != nullptr)
        own = device()->rcvChannel();
    if (channel != own || m_bank_set.find(patch.bank()) == nullptr)
        return;
    setPatch(patch);
}

void MidiPatchEdit::onSend(MidiOutPort& /*port*/, Patch patch, int& channel) {
    followPatchChange(patch, channel);
}

void MidiPatchEdit::onReceive(MidiInPort& /*port*/, Patch patch, int& channel) {
    followPatchChange(patch, channel);
}

void MidiPatchEdit::setParamsIter(const Iter& iter) {
    m_info.parseItAddress(iter);
}

void MidiPatchEdit::performValueChange(int value, int /*index*/) {
    changePatch(Patch(uint32_t(value)), SendMethod::Normal);
}
