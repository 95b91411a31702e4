/*
 * Records as text what controls ask of their panel, in call order, so that a test can compare the
 * whole exchange. Dialogs made by the panel write into the same log, and a modal one is ended by a
 * call posted to the application's queue.
 */
#include "support/controls/FakePanel.h"

#include "core/app/CoreApp.h"
#include "core/text/Format.h"
#include "editor/controls/params/CommonInfo.h"

#include <algorithm>
#include <utility>

namespace kvtest {

// The base gets its copy of section before the member moves from it.
FakePanelDlg::FakePanelDlg(std::vector<std::string>& log, std::string section)
    : ui::Dialog(section), m_log(log), m_section(std::move(section)) {}

// Writes to the panel's log through a reference, so the panel must outlive its dialogs.
FakePanelDlg::~FakePanelDlg() {
    m_log.push_back("dialog " + m_section + " deleted");
}

void FakePanelDlg::changeSection(int data) {
    m_log.push_back(qv::sprintf("dialog %s section %d", m_section, data));
}

FakePanel::FakePanel(MidiDevice* device) : MidiDeviceClient(device) {
    m_paramConnection = m_paramChanged.connect([this](const ParamInfo& param, int value) {
        // The address is padded to six hex digits: 0x1234 with value 5 is logged as "param 001234
        // 5".
        log.push_back(qv::sprintf("param %06X %d", param.effectiveAddress(), value));
    });
}

// Deletes the controls while the log and the signal still exist; left to member order, the signal
// would go before them.
FakePanel::~FakePanel() {
    m_controls.clear();
    m_owned.clear();
}

void FakePanel::destroy(IMidiCtrl* ctrl) {
    // Leaves the list before it is deleted, so the list never holds a dangling pointer. A control
    // put in with add is only taken off the list.
    std::erase(m_controls, ctrl);
    std::erase_if(m_owned, [ctrl](const auto& owned) { return owned.get() == ctrl; });
}

void FakePanel::setGrayed(bool value) {
    grayed = value;
    log.push_back(qv::sprintf("grayed %d", int(value)));
}

void FakePanel::changeEnabling(IMidiCtrl* source) {
    log.push_back("enabling " + source->gInfo()->title);
}

void FakePanel::onValueChanged(IMidiCtrl* ctrl, int value, int index) {
    log.push_back(qv::sprintf("changed %s %d %d", ctrl->gInfo()->title, value, index));
}

void FakePanel::onValueUpdated(IMidiCtrl* ctrl, int value, int index) {
    log.push_back(qv::sprintf("updated %s %d %d", ctrl->gInfo()->title, value, index));
}

void FakePanel::requestGroup(int group) {
    log.push_back(qv::sprintf("request group %d", group));
    RequestGroup(m_controls, device(), group);
}

void FakePanel::cacheGroup(int group) {
    log.push_back(qv::sprintf("cache group %d", group));
}

void FakePanel::restoreCache() {
    log.push_back("restore cache");
}

std::unique_ptr<ui::Dialog> FakePanel::createPanelDlg(const LaunchInfo& launch, int address,
                                                      bool last) {
    lastLaunch = launch;
    lastAddress = address;
    log.push_back(qv::sprintf("dialog %s made%s%s", launch.section, launch.modal ? " modal" : "",
                              last ? " last" : ""));
    auto dialog = std::make_unique<FakePanelDlg>(log, launch.section);
    if (launch.modal) {
        FakePanelDlg* dlg = dialog.get();
        // Posted, not called, because the dialog has yet to be returned and run; the queue must be
        // polled during the modal run for it to end. The call is bound to the dialog's alive
        // member, as it holds a bare pointer.
        CoreApp::instance()->post(dlg->alive.guard([this, dlg] {
            if (onModal)
                onModal(*dlg);
            dlg->endModal(1);
        }));
    }
    return dialog;
}

std::vector<std::string> FakePanel::take() {
    // Leaves an empty log behind, so each take returns only what came since the last.
    return std::exchange(log, {});
}

} // namespace kvtest
