#pragma once

#include "editor/controls/ctrls/IPanelLauncher.h"
#include "editor/controls/ctrls/MidiCtrl.h"

#include <string>
#include <vector>

namespace kvtest {

struct StandInInfo : CommonInfo, ParamInfo {};

// An edit-kind control on a plain widget that logs its launches: the buddy of the buttons and
// a widget-based control for the template's rules.
class StandInEdit : public MidiCtrl<ui::Widget, ItemType::Edit, StandInInfo>,
                    public IPanelLauncher {
public:
    using MidiCtrl::MidiCtrl;
    void setParamsIter(const Iter&) override {}
    void showPanelDlg() override { launches.push_back(gInfo()->title); }

    std::vector<std::string> launches;
};

} // namespace kvtest
