#include "editor/controls/params/LaunchInfo.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/tabs/TabPanel.h"
#include "library/views/LibraryView.h"
#include "library/views/PanelChangeList.h"
#include "library/views/VoicesListView.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace {

// The panels of a loaded panel that report their parameter changes: a plain panel itself, a
// tabbed panel's header and rows.
std::vector<Panel*> ReportingPanels(AbstractPanel* panel) {
    if (auto* plain = dynamic_cast<Panel*>(panel))
        return {plain};
    std::vector<Panel*> out;
    if (auto* tabbed = dynamic_cast<TabPanel*>(panel)) {
        if (tabbed->headerRow() != nullptr)
            out.push_back(tabbed->headerRow());
        out.insert(out.end(), tabbed->rows().begin(), tabbed->rows().end());
    }
    return out;
}

// A patch of the same kind holding the same messages and comment; null when the device makes
// none of its kind.
std::unique_ptr<PatchDump> CopyOf(const PatchDump& patch) {
    MidiDevice* device = patch.device();
    std::unique_ptr<PatchDump> copy = device ? device->createPatchDump(patch.type()) : nullptr;
    if (copy)
        copy->copyPatchDump(patch);
    return copy;
}

} // namespace

bool VoicesListView::editPatchDumps(const std::string& panelName) {
    const std::vector<PatchDump*> patches = selectedPatchDumps(false);
    if (patches.empty())
        return false;
    LaunchInfo launch;
    launch.color_settings_id = -1;
    launch.section = panelName;
    launch.modal = true;
    launch.offline = true;
    // One patch: the panel shows and edits a copy of it, written back below once the window is
    // known to show the patch's document still.
    std::unique_ptr<PatchDump> edited;
    if (patches.size() == 1) {
        edited = CopyOf(*patches.front());
        if (!edited)
            return false;
        launch.dump = edited.get();
    }

    PanelChangeList changes;
    const Alive alive(*this);
    const uint64_t shown = m_window.documentStamp();
    {
        PanelDlg dialog(m_window.windowId(), launch, PanelDlg::kNoAddress, false);
        std::vector<qv::scoped_connection> connections;
        for (Panel* panel : ReportingPanels(dialog.panel()))
            connections.emplace_back(panel->paramChangedSignal().connect(
                [&changes](const ParamInfo& param, int value) { changes.record(param, value); }));
        // However the panel closes, what it recorded stands: its result is not looked at.
        dialog.doModal();
    }
    // The patches are the document's: with the list gone, or another document shown, they may
    // be gone too.
    if (!alive || m_window.documentStamp() != shown || changes.empty())
        return false;
    if (edited)
        patches.front()->copyBulkDump(*edited);
    else
        for (PatchDump* patch : patches)
            changes.applyTo(*patch);
    return true;
}
