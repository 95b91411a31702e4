#pragma once

#include "midi/hub/MidiApp.h"

#include <memory>
#include <string>
#include <vector>

namespace kvtest {

// The program's MIDI hub for control tests: it owns the device and writes everything the
// device sends into a log, in order, as text: "change 460010 05" (a KV parameter change with
// its data bytes), "request 460010" (a KV parameter request), "cc 0 7 100" (channel,
// controller, value), "short 903C64" for other short messages, "patch 7F7F01 ch0", and
// "sysex <bytes>" for other system-exclusive messages. The focus notice of a panel adds
// "focus"; a panel's value-changed notice "value <title> <value> <index>"; the caption strip's
// reports add "menu", "double click" and "drop <rows> at <index>" (the rows joined by ","), and
// keep the panel they name; a tabbed panel's tab menu "tab menu <tab>"; a closing panel
// dialog "close". Main thread only.
class RecordingHub : public MidiApp {
public:
    explicit RecordingHub(std::unique_ptr<MidiDevice> device);

    using MidiApp::onSend;
    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onSend(MidiOutPort& port, const Sysex& message) override;
    void onSend(MidiOutPort& port, Patch patch, int& channel) override;
    void onPanelFocused(IPanel* panel) override;
    void onValueChanged(IMidiCtrl* ctrl, int value, int index) override;
    void onPanelMenu(IPanel* panel) override;
    void onTabPanelMenu(TabPanel* panel, int tab) override;
    void onPanelClose(AbstractPanel* panel) override;
    void onPanelDoubleClicked(IPanel* panel) override;
    void onPanelDrop(AbstractPanel* panel, const qv::vector<int>& rows, int index) override;

    // The log so far, emptied.
    std::vector<std::string> take();
    const std::vector<std::string>& log() const { return m_log; }

    // The panel of the last menu or double click report; the tabbed panel of the last drop.
    IPanel* reportedPanel = nullptr;
    AbstractPanel* droppedOn = nullptr;
    // The tabbed panel of the last tab menu report.
    TabPanel* menuPanel = nullptr;

private:
    std::vector<std::string> m_log;
};

} // namespace kvtest
