/*
 * Finds controls by title or position in a panel's definition order, and asks a group of them for
 * their values again.
 */
#include "editor/controls/panel/ICtrlPanel.h"

#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/params/CommonInfo.h"
#include "midi/device/MidiDevice.h"

IMidiCtrl* ICtrlPanel::itemFromTitle(const std::string& title, int kind, int first) const {
    const std::span<IMidiCtrl* const> all = controls();
    for (size_t i = first < 0 ? 0 : size_t(first); i < all.size(); ++i) {
        IMidiCtrl* ctrl = all[i];
        if (kind != -1 && int(ctrl->type()) != kind)
            continue;
        // A caption counts only directly in front of its control, and it may lie before first.
        // With kind -1, a label "Volume" at 3 is passed over and a knob at 4 matches through it.
        const bool named =
            ctrl->gInfo()->title == title || (i > 0 && all[i - 1]->gInfo()->title == title);
        if (named && (kind == 0 || ctrl->type() != ItemType::Label))
            return ctrl;
    }
    return nullptr;
}

IMidiCtrl* ICtrlPanel::lastControl() const {
    const std::span<IMidiCtrl* const> all = controls();
    return all.empty() ? nullptr : all.back();
}

void RequestGroup(std::span<IMidiCtrl* const> controls, const MidiDevice* device, int group) {
    if (group == 0 || device == nullptr || device->m_connectedModel.empty())
        return;
    for (IMidiCtrl* ctrl : controls) {
        const int own = ctrl->gInfo()->group;
        // Controls with group 0 belong to no group, so only -1 reaches them.
        if (group == -1 || (own != 0 && own == group))
            ctrl->MidiReceive();
    }
}
