/*
 * Builds the dialog's layout as a fixed-width column of rows beside a column of buttons.
 * buildLayout lays out member controls that must already exist; where the tested control is null,
 * its part is left out. What addButtons returns goes on to addSetsMenu, which may put a menu of
 * further colour sets below the buttons.
 */
#include "ui_dialogs/appearance/AppearanceDlg.h"

#include "ui/app/Application.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui/widgets/Label.h"
#include "ui_dialogs/appearance/AppearanceControls.h"
#include "ui_dialogs/values/ValueCombo.h"

#include <string>
#include <vector>

namespace {

// Units.
constexpr int kColumnWidth = 287;
constexpr int kMargin = 16;
constexpr int kSpacing = 12;
constexpr int kLabelWidth = 90;
constexpr int kSectionGap = 18;
constexpr int kRoleLabelWidth = 115;
constexpr int kColorButtonWidth = 60;
constexpr int kColorRowHeight = 18;

} // namespace

ui::BoxLayout* AppearanceDlg::buildLayout() {
    auto* window = new ui::HLayout(this);
    window->setMargins({0, 0, 0, 0});
    window->setSpacing(0);
    auto* column = new ui::VLayout(this);
    column->setMargins({kMargin, kMargin, kMargin, kMargin});
    column->setSpacing(kSpacing);
    if (m_themeCombo != nullptr)
        column->addRow("Visual Style:", kLabelWidth, m_themeCombo, *this);
    // The colour buttons hang on the scheme combo: without it neither its row nor the group is
    // laid out.
    if (m_schemeCombo != nullptr) {
        column->addRow("Color Scheme:", kLabelWidth, m_schemeCombo, *this);
        column->addSpacer(*this, kSectionGap);
        addColorGroup(*column);
    }
    // One test covers both font rows; m_fontSchemeCombo is not tested separately.
    if (m_fontCtrl != nullptr) {
        column->addSpacer(*this, kSectionGap);
        column->addRow("Font Scheme:", kLabelWidth, m_fontSchemeCombo, *this);
        AddFontRow(*column, "Font:", m_fontCtrl, *this);
    }
    window->addFixed(column, kColumnWidth);
    addSetsMenu(addButtons(window, ui::ModalOk | ui::ModalCancel | ui::ModalApply));
    return window;
}

void AppearanceDlg::addColorGroup(ui::VLayout& layout) {
    auto* group = new ui::GroupWidget("Color Settings", "", 0, *this);
    group->rows->setMargins({20, 4, 20, 4});
    group->rows->setSpacing(3);
    // The role number also indexes m_buttons, so that needs an entry for every role, labelled or
    // not.
    for (int role = 0; role < ui::kColorRoles; ++role) {
        const std::string label = ui::GetColorLabel(role);
        auto* row = new ui::HLayout(this);
        row->setMargins({0, 0, 0, 0});
        row->setSpacing(0);
        row->addFixed(new ui::Label(label + ":", *this), kRoleLabelWidth);
        row->addFixed(m_buttons[size_t(role)], kColorButtonWidth);
        // The roles without a label are kept in step but not offered.
        row->setVisible(!label.empty());
        group->rows->addFixed(row, kColorRowHeight);
    }
    layout.addFixed(group, ui::dynHeight(group));
}

void AppearanceDlg::addSetsMenu(ui::BoxLayout* buttonColumn) {
    const std::vector<std::string>& names = Application::instance()->userColorNames();
    // Only the dialog for set 0 gets the menu, so sets do not nest further. Index 0 is skipped
    // below: three names give commands for sets 1 and 2, a single name gives no button.
    if (m_colorSet != 0 || names.size() < 2 || buttonColumn == nullptr)
        return;
    for (size_t set = 1; set < names.size(); ++set) {
        ui::Command* command = m_setsMenu.addCommand(names[set]);
        // The set is captured by value because the command runs long after the loop variable is
        // gone.
        connect(command->triggered, [this, set] {
            AppearanceDlg nested(int(set), windowId());
            nested.doModal();
        });
    }
    // The stretching spacer takes the spare height and so keeps the button at the column's end.
    buttonColumn->addExpanded(new ui::SpacerItem(*this), ui::Stretch(1));
    m_moreButton = new ui::Button("More...", *this);
    m_moreButton->menu = &m_setsMenu;
    buttonColumn->addFixed(m_moreButton, ui::dynHeight(m_moreButton));
}
