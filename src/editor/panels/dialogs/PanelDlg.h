#pragma once

#include "editor/controls/panel/ISectionDialog.h"
#include "editor/controls/params/LaunchInfo.h"
#include "editor/panels/dialogs/MidiDlg.h"

#include <cstdint>
#include <memory>
#include <string>

class AbstractPanel;
namespace ui {
class VLayout;
} // namespace ui

// A dialog showing one section of the panel definitions: a plain panel, or a tabbed panel for a
// tabbed section, loaded for the launch record it was made with. It sizes itself to the panel,
// keeps its position per panel, follows a new value of the item that launched it by loading
// the matching nested section in place, and asks the piano for the shown values unless it
// edits a stored sound. A modal one lives for one run of its opener; a floating one in its
// opener's holder. Main thread only.
class PanelDlg : public MidiDlg, public ISectionDialog {
public:
    static constexpr uint32_t kNoAddress = 0xFFFFFFFF;

    // Builds, loads and (when not modal) shows the dialog.
    PanelDlg(WindowId__* parent, const LaunchInfo& launch, uint32_t addressBase = kNoAddress,
             bool withCancel = false);
    ~PanelDlg() override;

    void initPanel(const LaunchInfo& launch, uint32_t addressBase, bool withCancel);
    // Loads the section (or the nested section for the section value) and titles the dialog;
    // false when the nested section does not exist.
    bool loadPanel();
    // The launching item has the value now: the nested section for it replaces the content.
    void changeSection(int value) override;

    // Tells the hub the panel closes; a panel that stays in a floating dialog's holder stops
    // receiving traffic.
    bool done(int result) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    // Plain keys go to the panel's controls; F5 reads the values again.
    void onKeyDown(const KeyEvent& event) override;
    int colorSettingsId() const override { return m_launch.color_settings_id; }

    // Null when the launch named no section there is, or a section value no nested section.
    AbstractPanel* panel() const { return m_panel; }
    const LaunchInfo& launch() const { return m_launch; }

    // A modal dialog for the section; its result.
    static int DoPanel(WindowId__* parent, const std::string& section, int colwidth,
                       bool withCancel, const std::string& icon);
    // Brings the held dialog to the front when it is shown, else replaces it with a new
    // floating one for the section.
    static void ShowModeless(std::unique_ptr<PanelDlg>& holder, WindowId__* parent,
                             const std::string& section, int colwidth);

private:
    AbstractPanel* m_panel = nullptr;
    LaunchInfo m_launch;
    ui::VLayout* m_layout = nullptr;
    // Expires with the dialog: posted work checks it.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
};
