#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "core/values/Archive.h"
#include "editor/controls/menus/ParamMenu.h"
#include "editor/controls/params/ParamInfo.h"
#include "library/tree/PatchGroup.h"
#include "library/views/LibraryView.h"
#include "library/views/VoicesListView.h"
#include "midi/banks/DeviceTable.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "ui/app/Application.h"
#include "ui/commands/Menu.h"
#include "ui/input/WaitCursor.h"
#include "ui/services/Screens.h"
#include "ui_dialogs/messages/MessageBoxes.h"

#include <algorithm>
#include <string>
#include <vector>

void VoicesListView::deleteSelectedPatches() {
    if (!isLeaf() || selectedItems(false).empty())
        return;
    const int count = int(selectedItems(false).size());
    const Alive alive(*this);
    const bool yes = ui::yesNo(qv::sprintf("Are you sure you want to delete the selected %s?",
                                           PrintNoun("patch|patches", count)),
                               "Delete", m_window.windowId());
    if (!yes || !alive)
        return;
    // The rows are read again: the question ran a loop of its own.
    const std::vector<int> rows = selectedItems(false);
    if (rows.empty())
        return;
    const bool types = typePatchGroup() != nullptr;
    {
        WaitCursor wait;
        for (int row : rows)
            patchDumpAt(row)->reset();
        m_library->removeEmptyPatches();
    }
    contentsChanged(types);
    if (types) {
        const int row = std::min(rows.front(), this->rows() - 1);
        if (row >= 0)
            setCurSel(row, {row});
    }
}

void VoicesListView::initSelectedPatches() {
    if (!isLeaf())
        return;
    const std::vector<PatchDump*> patches = selectedPatchDumps(true);
    if (patches.empty())
        return;
    {
        WaitCursor wait;
        for (PatchDump* patch : patches) {
            patch->reset();
            patch->init();
        }
    }
    contentsChanged(false);
}

void VoicesListView::newPatch() {
    PatchGroup* shown = typePatchGroup() ? group() : nullptr;
    MidiDevice* device = shown ? shown->device() : nullptr;
    std::unique_ptr<PatchDump> patch =
        device ? device->createPatchDump(shown->dumpType()) : nullptr;
    if (!patch)
        return;
    patch->init();
    shown->addPatchDump(std::move(patch), -1);
    updateContents(true, false);
    contentsChanged(false);
    const int last = rows() - 1;
    setCurSel(last, {last});
    // The new row is shown before its editor opens over it.
    const Alive alive(*this);
    Application::repeatProcessEvents(2, true);
    if (alive)
        editName();
}

void VoicesListView::editName() {
    const PatchDump* patch = group() ? patchDumpAt(curSel()) : nullptr;
    if (patch != nullptr && patch->paramName().hasAddress())
        beginEdit(curSel(), m_library->getNameColumn(), -1);
}

void VoicesListView::editComments() {
    const PatchDump* patch = group() ? patchDumpAt(curSel()) : nullptr;
    if (patch != nullptr && !patch->empty())
        beginEdit(curSel(), m_library->getCommentColumn(), -1);
}

void VoicesListView::editCategory() {
    PatchDump* patch = group() ? patchDumpAt(curSel()) : nullptr;
    if (patch == nullptr || patch->empty() || !patch->paramCategory(false).hasAddress())
        return;
    // The device's category names; a choice in the menu gives the position of its entry.
    ParamInfo categories;
    categories.loadItems(patch->device(), patch->categorySection(true), 0, -1);
    if (!categories.hasItems())
        return;
    std::vector<std::string> names;
    for (const TableData& entry : *categories.items)
        names.push_back(entry.name);
    const std::string current = patch->printCategory(true);
    const auto own = std::find(names.begin(), names.end(), current);
    const int checked = own != names.end() ? int(own - names.begin()) : -1;

    const int row = curSel();
    const ui::Rect cell = itemRect(row, m_library->getCategoryColumn());
    const ui::Point at = ToScreen(viewportHandle(), ui::GetMenuPos(cell));
    const Library* shown = m_library;
    const Alive alive(*this);
    const int chosen = ParamMenu::getValue(m_window, at, categories, checked);
    // The menu ran a loop of its own, in which the list may have gone or moved on.
    if (!alive || m_library != shown || curSel() != row || patchDumpAt(row) != patch)
        return;
    if (chosen < 0 || size_t(chosen) >= names.size())
        return;
    const std::string& name = names[size_t(chosen)];
    if (name.empty() || name == current)
        return;
    patch->setCategoryText(name, true);
    contentsChanged(false);
}

void VoicesListView::onItemEdited(int row, int column, const std::string& text) {
    PatchDump* patch = group() ? patchDumpAt(row) : nullptr;
    if (patch == nullptr)
        return;
    if (column == m_library->getNameColumn()) {
        // As for a comment: the editor opened on the name as the list shows it, and a Return on
        // that text keeps the name field's bytes (Latin-1, NUL bytes) as they are.
        if (text == editorText(row, column))
            return;
        // Renaming an empty slot makes a new patch there.
        if (patch->empty())
            patch->init();
        if (patch->empty())
            return;
        patch->setParameterString(patch->paramName(), text);
        contentsChanged(false);
    } else if (column == m_library->getCommentColumn()) {
        // The editor opened on the comment as the list shows it, which is not its bytes where
        // they are no UTF-8: a Return on that text keeps the bytes.
        if (text == editorText(row, column))
            return;
        // The library file keeps 255 bytes of a comment; what is kept is what the user sees.
        const std::string comment(Archive::MfcStringPart(text));
        if (comment == patch->m_comment)
            return;
        patch->m_comment = comment;
        contentsChanged(false);
    }
}

void VoicesListView::selectedPatchesProperties() {
    const std::vector<PatchDump*> patches = selectedPatchDumps(false);
    if (patches.empty())
        return;
    const Alive alive(*this);
    if (runProperties(patches) && alive)
        contentsChanged(false);
}
