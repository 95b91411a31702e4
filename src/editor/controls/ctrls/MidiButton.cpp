/*
 * Runs a panel button that either sends a fixed value or opens a section in a dialog. The
 * constructor looks for a matching edit control; a launching click then goes to that buddy, to the
 * button's own visible dialog, or to a newly created one, and the panel is told afterwards.
 * Opening a dialog may destroy the button, so onClicked and launchDialog check m_ctrlAlive before
 * touching it again.
 */
#include "editor/controls/ctrls/MidiButton.h"

#include "editor/controls/ctrls/IPanelLauncher.h"
#include "ui/dialogs/Dialog.h"
#include "ui/themes/ColorSettings.h"
#include "ui/windows/Window.h"

#include <cmath>

namespace {

// The title without mnemonic markers and without trailing dots ("Edit..." names "Edit").
std::string BuddyTitle(const std::string& text) {
    std::string title;
    for (char c : text)
        if (c != '&')
            title += c;
    while (!title.empty() && title.back() == '.')
        title.pop_back();
    return title;
}

} // namespace

MidiButton::MidiButton(ui::Window& window, IMidiDeviceClient* client, const ButtonInfo& info)
    : MidiCtrl(window, client, info) {
    setText(m_info.title);
    setFlat(m_info.flat);
    if (!m_info.icon.empty())
        setIconWithSize(m_info.icon, m_info.icon_size);
    findBuddy();
    connect(clickSignal, [this] { onClicked(); });
}

MidiButton::~MidiButton() = default;

void MidiButton::findBuddy() {
    ICtrlPanel* p = panel();
    if (!isLaunching() || m_info.subsection.empty() || p == nullptr)
        return;
    // The panel's lastControl() is tried before the search by title, so a matching edit there wins
    // even when its title differs.
    IMidiCtrl* last = p->lastControl();
    if (last == nullptr)
        return;
    if (last->type() == ItemType::Edit && setBuddy(last))
        return;
    setBuddy(p->itemFromTitle(BuddyTitle(m_info.title), int(ItemType::Edit)));
}

bool MidiButton::setBuddy(IMidiCtrl* edit) {
    if (edit == nullptr)
        return false;
    const CommonInfo& other = *edit->gInfo();
    if (other.section != m_info.section || other.subsection != m_info.subsection)
        return false;
    m_buddy = edit;
    return true;
}

void MidiButton::onClicked() {
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    if (isLaunching()) {
        // Null when there is no buddy or it cannot launch; the button then uses its own dialog.
        auto* launcher = dynamic_cast<IPanelLauncher*>(m_buddy);
        if (launcher != nullptr) {
            launcher->showPanelDlg();
        } else if (m_dialog && m_dialog->isWindowVisible()) {
            m_dialog->activateWindow();
        } else if (!launchDialog()) {
            // The button is gone, so not even the panel may be told.
            return;
        }
    } else if (m_info.hasAddress()) {
        sendParam(m_info, m_info.value);
    }
    if (alive.expired())
        return;
    if (ICtrlPanel* p = panel())
        p->onValueChanged(this, 0, 0);
}

bool MidiButton::launchDialog() {
    ICtrlPanel* p = panel();
    if (p == nullptr)
        return true;
    // A copy, so the settings for this one opening do not stay in m_info.
    LaunchInfo launch = m_info;
    launch.dump = p->editBufferDump();
    launch.modal = p->isInModalDialog();
    launch.color_settings_id = parent()->colorSettingsId();
    std::unique_ptr<ui::Dialog> dialog = p->createPanelDlg(launch, -1, false);
    // True, because the button still exists and the click is still to be reported.
    if (!dialog)
        return true;
    // Dropped only once the new dialog exists, so a failed creation keeps the old one.
    m_dialog.reset();
    if (!launch.modal) {
        m_dialog = std::move(dialog);
        m_dialog->showModeless();
        return true;
    }
    // The modal run is a nested loop that may destroy this button (its panel reloads, its
    // window closes): the dialog is a local, and the button is checked before it is touched.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    dialog->doModal();
    return !alive.expired();
}

void MidiButton::draw(ui::Painter& painter, ui::Rect rect) {
    if (isDeleted()) {
        const float inset = std::trunc(scaleUIX());
        colorSettings().fillDeleted(painter, {rect.x + inset, rect.y + inset,
                                              rect.width - 2 * inset, rect.height - 2 * inset});
        return;
    }
    ui::Button::draw(painter, rect);
}
