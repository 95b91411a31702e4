#include "library/tree/TypePatchGroup.h"

#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "library/tree/LibraryArchive.h"

#include <algorithm>

void TypePatchGroup::clear() {
    patches().list().clear();
    resetUntranslated();
}

void TypePatchGroup::removeEmptyPatches() {
    auto& list = patches().list();
    std::erase_if(list, [](const std::unique_ptr<PatchDump>& patch) { return patch->empty(); });
}

bool TypePatchGroup::isOwnSection(const std::string& section) const {
    return section == name() || (name() == "Normal Voices" && section == "Voices");
}

bool TypePatchGroup::fromArchive(Archive& archive, const std::string& model) {
    clear();
    LibraryArchive::ReadModel(archive);
    // The first section of the group's name wins; an empty name (or the end) ends the scan.
    while (LibraryArchive::MoreSections(archive)) {
        const std::string section = archive.readString();
        if (archive.failed())
            return false;
        if (section.empty())
            break;
        if (isOwnSection(section)) {
            onLoadName();
            return loadGroup(archive, model);
        }
        if (!skipGroup(archive))
            return false;
    }
    return !archive.failed();
}

bool TypePatchGroup::loadGroup(Archive& archive, const std::string& model) {
    int count = 0;
    if (!LibraryArchive::ReadCount(archive, count))
        return false;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<PatchDump> patch = makePatch();
        if (!patch) {
            // The device makes no patch of this type: nothing can hold the rest.
            countUntranslated();
            if (!LibraryArchive::SkipRecords(archive, 1))
                return false;
            continue;
        }
        const auto result = LibraryArchive::ReadRecord(archive, *patch, model);
        if (result == LibraryArchive::Record::Damaged)
            return false;
        if (result == LibraryArchive::Record::Untranslated)
            countUntranslated();
        else
            addPatchDump(std::move(patch));
    }
    return true;
}

void TypePatchGroup::toArchive(Archive& archive) const {
    archive.writeString(name());
    archive << itemCount();
    for (const auto& patch : patches().list())
        patch->toArchive(archive);
}

std::string TypePatchGroup::printNames() const {
    std::string text = qv::sprintf("%s\n\n", name());
    for (int row = 0; row < itemCount(); ++row) {
        const PatchDump* patch = patchDumpAt(row);
        if (patch && !patch->empty())
            text += qv::sprintf("%4d\t\t%s\t\t%s\n", row + 1, patch->fullName(), patch->m_comment);
    }
    return text + "\n";
}
