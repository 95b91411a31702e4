#pragma once

#include "core/app/Liveness.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/panel/ICtrlPanel.h"
#include "editor/controls/panel/ISectionDialog.h"
#include "editor/controls/params/LaunchInfo.h"
#include "editor/controls/params/ParamInfo.h"
#include "midi/hub/IPanel.h"
#include "midi/messages/Iter.h"
#include "ui/dialogs/Dialog.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvtest {

// A panel dialog that writes its life into its panel's log: "dialog <section> shown",
// "dialog <section> activated", "dialog <section> modal", "dialog <section> deleted", and
// "dialog <section> section <data>" for each value its control tells it. A modal
// run ends at once with OK unless the test gave onModal something else to do (which may end
// it with endModal).
class FakePanelDlg : public ui::Dialog, public ISectionDialog {
public:
    FakePanelDlg(std::vector<std::string>& log, std::string section);
    ~FakePanelDlg() override;

    void changeSection(int data) override;

    qv::liveness alive;

private:
    std::vector<std::string>& m_log;
    std::string m_section;
};

// The panel as a control sees it, with every state settable by the test. What the controls
// ask of it goes into log as text: "grayed 1", "enabling <title>", "updated <title> <value>
// <index>", "changed <title> <value> <index>", "request group <n>", "cache group <n>", "restore
// cache", "param <address> <value>"
// (the parameter-changed signal), "dialog ..." (see FakePanelDlg). The request rule is the
// controls library's own. It owns the controls made through make.
class FakePanel : public MidiDeviceClient, public ICtrlPanel, public IPanel {
public:
    explicit FakePanel(MidiDevice* device);
    ~FakePanel() override;

    // A control of type C built on the window with this panel as its client, added last.
    template <class C, class Info, class... Extra>
    C& make(ui::Window& window, const Info& info, Extra&&... extra) {
        auto ctrl = std::make_unique<C>(window, this, info, std::forward<Extra>(extra)...);
        C& made = *ctrl;
        m_owned.push_back(std::move(ctrl));
        m_controls.push_back(&made);
        return made;
    }
    // Deletes a control made here.
    void destroy(IMidiCtrl* ctrl);
    // Adds a control owned elsewhere (a stand-in of another kind).
    void add(IMidiCtrl* ctrl) { m_controls.push_back(ctrl); }

    bool isGrayed() const override { return grayed; }
    void setGrayed(bool value) override;
    bool isPanelDeleted() const override { return deleted; }
    bool isGhost() const override { return ghost; }
    ui::Direction direction() const override { return layout; }
    ICtrlPanel* enclosingPanel() const override { return parent; }
    int spacingY() const override { return spacing; }
    BulkDump* editBufferDump() const override { return dump; }
    bool isOffline() const override { return offline; }
    const Iter& iter() const override { return iterator; }
    IPanel* hubPanel() override { return this; }
    std::span<IMidiCtrl* const> controls() const override { return m_controls; }
    void changeEnabling(IMidiCtrl* source) override;
    void onValueChanged(IMidiCtrl* ctrl, int value, int index) override;
    void onValueUpdated(IMidiCtrl* ctrl, int value, int index) override;
    void requestGroup(int group) override;
    void cacheGroup(int group) override;
    void restoreCache() override;
    qv::signal<ParamInfo, int>& paramChangedSignal() override { return m_paramChanged; }
    bool isInModalDialog() const override { return inModalDialog; }
    std::unique_ptr<ui::Dialog> createPanelDlg(const LaunchInfo& launch, int address,
                                               bool last) override;
    bool isEmpty() const override { return m_controls.empty(); }

    // The log so far, emptied.
    std::vector<std::string> take();

    bool grayed = false;
    bool deleted = false;
    bool ghost = false;
    ui::Direction layout = ui::Vertical;
    ICtrlPanel* parent = nullptr;
    int spacing = 2;
    BulkDump* dump = nullptr;
    bool offline = false;
    Iter iterator;
    bool inModalDialog = false;
    // What a modal run of the next dialogs does before it ends with OK.
    std::function<void(FakePanelDlg&)> onModal;
    // The last launch record and address a dialog was made for.
    LaunchInfo lastLaunch;
    int lastAddress = -2;
    std::vector<std::string> log;

private:
    std::vector<std::unique_ptr<IMidiCtrl>> m_owned;
    std::vector<IMidiCtrl*> m_controls;
    qv::signal<ParamInfo, int> m_paramChanged;
    qv::scoped_connection m_paramConnection;
};

} // namespace kvtest
