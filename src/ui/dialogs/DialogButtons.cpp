#include "ui/dialogs/Dialog.h"

#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/Button.h"

#include <array>

namespace ui {
namespace {

// The standard buttons: the mask bit (also the result), the text and where the button is kept.
struct StandardButton {
    ModalResult result;
    const char* text;
    Button* DialogPrivate::*slot;
};

constexpr std::array<StandardButton, 3> kButtons{{
    {ModalOk, "OK", &DialogPrivate::okButton},
    {ModalCancel, "Cancel", &DialogPrivate::cancelButton},
    {ModalApply, "Apply", &DialogPrivate::applyButton},
}};

// Units.
constexpr int kRowSpacing = 8;
constexpr int kRowButtonWidth = 82;
constexpr Margins kColumnMargins{8, 16, 16, 16};
constexpr int kColumnSpacing = 5;

} // namespace

Button* Dialog::createButton(const std::string& text) {
    return new Button(text, *this);
}

BoxLayout* Dialog::addButtons(BoxLayout* layout, ModalResult mask) {
    if (layout == nullptr)
        return nullptr;
    // The buttons of this call only, in the order OK, Cancel, Apply.
    std::array<Button*, kButtons.size()> made{};
    for (size_t i = 0; i < kButtons.size(); ++i) {
        const StandardButton& standard = kButtons[i];
        if ((mask & standard.result) == 0)
            continue;
        made[i] = createButton(standard.text);
        priv().*standard.slot = made[i];
        const int result = standard.result;
        connect(made[i]->clickSignal, [this, result] { endDialog(result); });
    }
    const auto [ok, cancel, apply] = made;
    if (dynamic_cast<VLayout*>(layout) != nullptr) {
        // A row below the contents, the buttons right-aligned with OK rightmost.
        auto* row = new HLayout(this);
        row->setSpacing(kRowSpacing);
        row->addExpanded(new SpacerItem(*this), Stretch(1));
        for (Button* button : {apply, cancel, ok})
            if (button != nullptr)
                row->addFixed(button, kRowButtonWidth);
        layout->addFixed(row, dynHeight(row));
        return row;
    }
    // A column at the end of the row, OK on top.
    auto* column = new VLayout(this);
    column->setMargins(kColumnMargins);
    column->setSpacing(kColumnSpacing);
    for (Button* button : {ok, cancel, apply})
        if (button != nullptr)
            column->addFixed(button, dynHeight(button));
    layout->addFixed(column, dynWidth(column));
    return column;
}

Button* Dialog::getButton(ModalResult which) const {
    for (const StandardButton& standard : kButtons)
        if (standard.result == which)
            return priv().*standard.slot;
    return nullptr;
}

} // namespace ui
