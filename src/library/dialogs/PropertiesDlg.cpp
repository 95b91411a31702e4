/*
 * Edits the name, category and comment of one or more patches. The constructor fills the boxes
 * from a single patch, or with the keep text, and remembers what the name and comment boxes then
 * show. On OK, done asks mayApply and calls apply, which compares the boxes with the remembered
 * texts to decide which fields to write, and reports whether any patch really changed.
 */
#include "library/dialogs/PropertiesDlg.h"

#include "core/values/Archive.h"
#include "editor/controls/edit/MidiEdit.h"
#include "midi/dumps/PatchDump.h"
#include "ui/layout/BoxLayout.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui_dialogs/edits/EditBox.h"

#include <algorithm>
#include <utility>

namespace {

// UI units.
constexpr int kPropertiesMargin = 12;
constexpr int kPropertiesSpacing = 12;
// Shared by the name and category rows.
constexpr int kNameWidth = 200;
constexpr int kCommentWidth = 323;

} // namespace

PropertiesDlg::PropertiesDlg(std::vector<PatchDump*> patches, IMidiDeviceClient* client)
    : ui::Dialog("Patch Properties"),
      MidiDeviceClient(client != nullptr ? client->device() : nullptr),
      m_patches(std::move(patches)) {
    // With no patches, first is null and single is false: only the comment row appears, holding
    // the keep text, and apply has nothing to loop over. When single is true, first comes from the
    // list and can be used.
    const PatchDump* first = m_patches.empty() ? nullptr : m_patches.front();
    const bool single = m_patches.size() == 1;
    if (first != nullptr && first->paramName().hasAddress()) {
        nameBox = new EditBox(*this);
        nameBox->ctrl->setMaxLength(first->paramName().size);
        nameBox->ctrl->setText(single ? first->name() : kKeep);
        // Taken back from the box, not from the patch, because apply compares it with what the box
        // returns later.
        if (single)
            m_shownName = nameBox->ctrl->text();
    }
    if (first != nullptr && first->paramCategory(false).hasAddress()) {
        categoryField = new MidiEdit(*this, this, EditInfo());
        categoryField->setItems(first->categorySection(true), 0, -1);
        if (single)
            categoryField->changeValueText(first->printCategory(true));
        else
            categoryField->setText(kKeep);
    }
    commentsBox = new EditBox(*this);
    commentsBox->ctrl->setText(single ? first->m_comment : kKeep);
    if (single)
        m_shownComment = commentsBox->ctrl->text();

    auto* layout = new ui::VLayout(this);
    layout->setMargins(
        {kPropertiesMargin, kPropertiesMargin, kPropertiesMargin, kPropertiesMargin});
    layout->setSpacing(kPropertiesSpacing);
    setWindowLayout(layout);
    auto* group = new ui::GroupWidget("Patch Properties", "", 0, *this);
    if (nameBox != nullptr)
        group->addRow(nameBox, "Name:", kNameWidth);
    if (categoryField != nullptr)
        group->addRow(categoryField, "Category:", kNameWidth);
    group->addRow(commentsBox, "Comments:", kCommentWidth);
    layout->addFixed(group, ui::dynHeight(group));
    addButtons(layout, ui::ModalOk | ui::ModalCancel);
    setClientSizeFixed();
}

PropertiesDlg::~PropertiesDlg() = default;

std::string PropertiesDlg::name() const {
    return nameBox != nullptr ? nameBox->text() : std::string();
}

std::string PropertiesDlg::category() const {
    return categoryField != nullptr ? categoryField->text() : std::string();
}

std::string PropertiesDlg::comment() const {
    return commentsBox->text();
}

bool PropertiesDlg::done(int result) {
    // Without a true answer from mayApply nothing is written and m_changed stays false; the dialog
    // closes either way.
    if (result == ui::ModalOk && (!mayApply || mayApply()))
        m_changed = apply();
    return true;
}

bool PropertiesDlg::apply() {
    const std::string newName = name();
    const bool single = m_patches.size() == 1;
    // A name or comment whose box still shows it is kept as stored: the shown text need not be
    // its bytes (a name field padded with NUL bytes, a comment in Latin-1).
    const bool keepName =
        nameBox == nullptr || newName == kKeep || (single && newName == m_shownName);
    const std::string newCategory = category();
    // There is no remembered text for the category, so an untouched one is written again for a
    // single patch; the comparison with before then decides whether that counts as a change.
    const bool keepCategory = categoryField == nullptr || newCategory == kKeep;
    const std::string text = comment();
    const bool keepComment = text == kKeep || (single && text == m_shownComment);
    // A library file stores a comment behind a one-byte length: cut it here, at a character
    // boundary, so that what the list shows is what the file keeps.
    const std::string newComment(Archive::MfcStringPart(text));
    bool changed = false;
    for (PatchDump* patch : m_patches) {
        // A copy of the messages, taken only when the name or category may be written. Comparing
        // it afterwards means that writing the same name again does not report a change.
        std::vector<Sysex> before;
        if (!keepName || !keepCategory)
            before.assign(patch->begin(), patch->end());
        if (!keepName && !patch->empty())
            patch->setParameterString(patch->paramName(), newName);
        if (!keepCategory)
            patch->setCategoryText(newCategory, true);
        // Compares with the cut comment, so a patch that already holds the cut text is not marked
        // as changed.
        if (!keepComment && patch->m_comment != newComment) {
            patch->m_comment = newComment;
            changed = true;
        }
        // before is also empty when no copy was taken or the patch held no messages; neither case
        // counts as a change here.
        if (!before.empty() && !std::ranges::equal(before, *patch))
            changed = true;
    }
    return changed;
}
