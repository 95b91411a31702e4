/*
 * Turns calls made on the hub into lines of text appended to one log, which a test reads in place
 * or takes away. The three send overloads first pass the message on to MidiApp and log afterwards,
 * so the line follows whatever that call did. The panel notices go no further than the log, and
 * some also keep the panel pointer for the test to compare.
 */
#include "support/controls/RecordingHub.h"

#include "core/text/Format.h"
#include "device_kv/VorelSysex.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/params/CommonInfo.h"
#include "midi/device/MidiDevice.h"

#include <string>
#include <utility>

namespace kvtest {

namespace {

// Puts a space before each byte, so the result can follow an address directly: bytes 05 and 7F
// give " 05 7F", and an empty data area gives nothing.
std::string DataText(const Sysex& message) {
    std::string text;
    for (uint8_t byte : message.dataArea())
        text += qv::sprintf(" %02X", int(byte));
    return text;
}

} // namespace

RecordingHub::RecordingHub(std::unique_ptr<MidiDevice> device) : MidiApp(std::move(device)) {}

void RecordingHub::onSend(MidiOutPort& port, MidiMessage message) {
    MidiApp::onSend(port, message);
    // The low four bits of the status hold the channel, so they are masked off: 0xB3 & 0xF0 is
    // 0xB0 and counts as a controller.
    if ((message.status() & 0xF0) == 0xB0)
        m_log.push_back(qv::sprintf("cc %d %d %d", message.channel(), int(message.data1()),
                                    int(message.data2())));
    else
        m_log.push_back(qv::sprintf("short %06X", message.word()));
}

void RecordingHub::onSend(MidiOutPort& port, const Sysex& message) {
    MidiApp::onSend(port, message);
    switch (VorelMessageKind(message.bytes())) {
    case kVorelParamChange:
        m_log.push_back(qv::sprintf("change %06X", message.address()) + DataText(message));
        break;
    case kVorelParamRequest:
        m_log.push_back(qv::sprintf("request %06X", message.address()));
        break;
    default:
        m_log.push_back("sysex " + message.toString());
        break;
    }
}

void RecordingHub::onSend(MidiOutPort& port, Patch patch, int& channel) {
    MidiApp::onSend(port, patch, channel);
    // The base call gets the channel by reference, so this logs the value it left there.
    m_log.push_back(qv::sprintf("patch %06X ch%d", uint32_t(patch), channel));
}

void RecordingHub::onPanelFocused(IPanel* /*panel*/) {
    m_log.push_back("focus");
}

void RecordingHub::onValueChanged(IMidiCtrl* ctrl, int value, int index) {
    m_log.push_back("value " + ctrl->gInfo()->title + " " + std::to_string(value) + " " +
                    std::to_string(index));
}

void RecordingHub::onPanelMenu(IPanel* panel) {
    reportedPanel = panel;
    m_log.push_back("menu");
}

void RecordingHub::onTabPanelMenu(TabPanel* panel, int tab) {
    menuPanel = panel;
    m_log.push_back("tab menu " + std::to_string(tab));
}

void RecordingHub::onPanelClose(AbstractPanel* /*panel*/) {
    m_log.push_back("close");
}

void RecordingHub::onPanelDoubleClicked(IPanel* panel) {
    reportedPanel = panel;
    m_log.push_back("double click");
}

void RecordingHub::onPanelDrop(AbstractPanel* panel, const qv::vector<int>& rows, int index) {
    droppedOn = panel;
    std::string text;
    // The comma goes before a row unless the text is still empty: rows 2 and 5 at index 7 give
    // "drop 2,5 at 7".
    for (int row : rows)
        text.append(text.empty() ? "" : ",").append(std::to_string(row));
    m_log.push_back("drop " + text + " at " + std::to_string(index));
}

std::vector<std::string> RecordingHub::take() {
    return std::exchange(m_log, {});
}

} // namespace kvtest
