#include "editor/controls/params/LaunchInfo.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/tabs/TabPanel.h"
#include "library/views/LibraryView.h"
#include "library/views/PanelChangeList.h"
#include "library/views/VoicesListView.h"
#include "midi/dumps/PatchDump.h"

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
    // One patch: the panel shows and edits it directly.
    if (patches.size() == 1)
        launch.dump = patches.front();

    PanelChangeList changes;
    const Alive alive(*this);
    {
        PanelDlg dialog(m_window.windowId(), launch, PanelDlg::kNoAddress, false);
        std::vector<qv::scoped_connection> connections;
        for (Panel* panel : ReportingPanels(dialog.panel()))
            connections.emplace_back(panel->paramChangedSignal().connect(
                [&changes](const ParamInfo& param, int value) { changes.record(param, value); }));
        // However the panel closes, what it recorded stands: its result is not looked at.
        dialog.doModal();
    }
    // The patches are the document's: with the list gone they may be too.
    if (!alive || changes.empty())
        return false;
    if (patches.size() > 1)
        for (PatchDump* patch : patches)
            changes.applyTo(*patch);
    return true;
}
