#pragma once

#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/params/ItemInfos.h"

#include <memory>

namespace ui {
class Dialog;
} // namespace ui

// The button of a panel: a click sends the item's fixed "value" to its parameter, or, when the
// item names a section, opens that section in a panel dialog. A launching button paired with
// the edit that launches the same section (its buddy) lets the edit open the dialog, for the
// value the edit shows. The button owns the modeless dialog it opened. Main thread only.
class MidiButton : public MidiCtrl<ui::Button, ItemType::Button, ButtonInfo> {
public:
    // Looks for its buddy among the controls its panel already holds.
    MidiButton(ui::Window& window, IMidiDeviceClient* client, const ButtonInfo& info);
    ~MidiButton() override;

    // Takes the edit as buddy when it launches the same section and subsection; false (and no
    // change) otherwise or for null.
    bool setBuddy(IMidiCtrl* edit);
    IMidiCtrl* buddy() const { return m_buddy; }
    // The dialog this button keeps open; null for none.
    ui::Dialog* dialog() const { return m_dialog.get(); }
    bool isLaunching() const { return !m_info.section.empty(); }

    // Launches (through the buddy, the open dialog, or a new dialog) or sends the value, then
    // reports the click to the panel. A modal dialog runs in a nested loop; when the button
    // died meanwhile nothing more is done.
    void onClicked();

    void setParamsIter(const Iter&) override {}
    void draw(ui::Painter& painter, ui::Rect rect) override;
    int accessibilityId() const override { return 5; }

private:
    void findBuddy();
    // Opens a new dialog for the launch record; false when the button died during a modal run.
    bool launchDialog();

    IMidiCtrl* m_buddy = nullptr;
    std::unique_ptr<ui::Dialog> m_dialog;
};
