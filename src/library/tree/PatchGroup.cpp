/*
 * Holds the patches of a group and the steps that concrete groups share for loading, saving and
 * text export. For a load, scanFile walks the sections of the file: the `next` callback consumes a
 * key and classifies it, and the `load` callback reads the body of the group's own section. Rows
 * are plain list positions, so inserting or reorganizing changes which patch a row means.
 */
#include "library/tree/PatchGroup.h"

#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "core/values/Archive.h"
#include "library/tree/LibraryArchive.h"
#include "library/tree/Reorganize.h"
#include "midi/device/MidiDevice.h"

PatchGroup::PatchGroup(MidiDevice* device, std::string name, int dumpType)
    : Library(device, std::move(name)), m_dumpType(dumpType) {}

// The patches go before the children and the name, which the base deletes.
PatchGroup::~PatchGroup() {
    m_patches.list().clear();
}

PatchDump* PatchGroup::patchDumpAt(int row) const {
    if (row < 0 || row >= m_patches.size())
        return nullptr;
    return m_patches.list()[static_cast<size_t>(row)].get();
}

std::unique_ptr<PatchDump> PatchGroup::makePatch() const {
    return device() ? device()->createPatchDump(m_dumpType) : nullptr;
}

PatchDump* PatchGroup::addPatchDump(std::unique_ptr<PatchDump> patch, int row) {
    if (!patch)
        patch = makePatch();
    if (!patch)
        return nullptr;
    auto& list = m_patches.list();
    // Taken before the move empties `patch`; the patch object itself stays at the same address in
    // the list.
    PatchDump* held = patch.get();
    if (row < 0 || row > static_cast<int>(list.size()))
        list.push_back(std::move(patch));
    else
        list.insert(list.begin() + row, std::move(patch));
    return held;
}

bool PatchGroup::reorganize(int& drop, const std::vector<int>& rows) {
    // The order must be remembered before the move, as calculateChanges works out afterwards what
    // changed. Example: A B C D E with drop 2 and rows 0 and 3 becomes B A D C E, and drop becomes
    // 1.
    m_patches.remember();
    qv::reorganize(m_patches.list(), drop, rows);
    return m_patches.calculateChanges();
}

void PatchGroup::calcDuplicates(Duplicates<PatchDumpItem>& items) {
    for (int row = 0; row < m_patches.size(); ++row) {
        // Empty slots stay out, or they would be reported as duplicates of one another.
        const PatchDump* patch = patchDumpAt(row);
        if (patch && !patch->empty())
            items.add({row, this});
    }
}

bool PatchGroup::skipGroup(Archive& archive) {
    int count = 0;
    return LibraryArchive::ReadCount(archive, count) && LibraryArchive::SkipRecords(archive, count);
}

void PatchGroup::resetLoadCounts() {
    m_read = 0;
    m_untranslated = 0;
    m_damaged = false;
}

void PatchGroup::scanFile(Archive& archive, const std::function<Section(Archive&)>& next,
                          const std::function<bool()>& load) {
    // The model precedes the section keys, so it has to be consumed first.
    LibraryArchive::ReadModel(archive);
    while (LibraryArchive::MoreSections(archive)) {
        switch (next(archive)) {
        case Section::End:
            return;
        case Section::Own:
            m_damaged = !load();
            return;
        case Section::Damaged:
            m_damaged = true;
            return;
        case Section::Other:
            // `next` has read only the key; the body must be passed over so that the next read
            // starts at a key.
            if (!skipGroup(archive)) {
                m_damaged = true;
                return;
            }
            break;
        }
    }
}

void PatchGroup::writeSection(Archive& archive) const {
    // The count must match the records that follow, since a reader relies on it to find the next
    // section. Empty patches are written too.
    archive << itemCount();
    for (const auto& patch : m_patches.list())
        patch->toArchive(archive);
}

std::string PatchGroup::printRows(const std::function<std::string(int row)>& number) const {
    std::string text = qv::sprintf("%s\n\n", ShownOnOneLine(name()));
    for (int row = 0; row < itemCount(); ++row) {
        const PatchDump* patch = patchDumpAt(row);
        // Skipped rows still use up their number, so the printed numbers can have gaps.
        if (patch && !patch->empty())
            text += qv::sprintf("%s\t\t%s\t\t%s\n", number(row), ShownOnOneLine(patch->fullName()),
                                ShownOnOneLine(patch->m_comment));
    }
    return text + "\n";
}
