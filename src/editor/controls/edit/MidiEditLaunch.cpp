// What the edit control opens: the panel dialog of its item's section and the search dialog of
// its values.
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/panel/ICtrlPanel.h"
#include "ui/dialogs/Dialog.h"
#include "ui/windows/Window.h"

#include <algorithm>
#include <cctype>

namespace {

bool IsOff(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text == "off";
}

} // namespace

void MidiEdit::showPanelDlg() {
    if (m_subPanel && m_subPanel->isWindowVisible()) {
        m_subPanel->activateWindow();
        return;
    }
    ICtrlPanel* p = panel();
    if (p == nullptr)
        return;
    int address = -1;
    if (!m_info.section.empty() && !m_info.subsection.empty()) {
        if (m_value == -1 || IsOff(text()))
            return;
        m_info.setSectionValue(getData());
        address = int(m_info.effectiveAddress());
    }
    LaunchInfo launch = m_info;
    launch.dump = p->editBufferDump();
    launch.modal = p->isInModalDialog();
    launch.color_settings_id = parent()->colorSettingsId();
    std::unique_ptr<ui::Dialog> dialog = p->createPanelDlg(launch, address, false);
    if (!dialog)
        return;
    m_subPanel.reset();
    if (!launch.modal) {
        m_subPanel = std::move(dialog);
        m_subPanel->showModeless();
        return;
    }
    // The modal run is a nested loop that may destroy this control: the dialog stays a local,
    // so it goes with this call and never with a control that is already gone.
    dialog->doModal();
}

ValueSearchRequest MidiEdit::searchRequest() const {
    ValueSearchRequest request;
    request.device = device();
    request.title = m_info.title;
    request.type = m_info.type;
    request.items = m_info.items;
    request.min = m_info.min;
    request.max = m_info.max;
    request.catSep = m_info.cat_sep;
    const ParamInfo param = m_info;
    request.valueToData = [param](int v) { return param.valueToData(v, nullptr); };
    request.valueToBitData = [param](int v) { return param.valueToBitData(v); };
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    auto* self = const_cast<MidiEdit*>(this);
    request.getData = [alive, self] { return alive.expired() ? -1 : self->getData(); };
    request.changeData = [alive, self](int data) {
        if (!alive.expired())
            self->changeData(data);
    };
    return request;
}

void MidiEdit::showSearch() {
    ShowValueSearch(searchRequest(), parent()->windowId());
}
