#include "library/tree/TypePatchGroup.h"

#include "core/text/Format.h"
#include "core/values/Archive.h"
#include "library/tree/LibraryArchive.h"

#include <algorithm>

void TypePatchGroup::clear() {
    patches().list().clear();
    resetLoadCounts();
}

void TypePatchGroup::removeEmptyPatches() {
    auto& list = patches().list();
    std::erase_if(list, [](const std::unique_ptr<PatchDump>& patch) { return patch->empty(); });
}

namespace {

// The name as a file gives it back: cut to what a string holds, and ended at a byte that ends
// a string.
std::string_view StoredName(const std::string& name) {
    const std::string_view stored = Archive::MfcStringPart(name);
    return stored.substr(0, stored.find_first_of(std::string_view("\0\xFF", 2)));
}

} // namespace

bool TypePatchGroup::isOwnSection(const std::string& section) const {
    // A name too long for a string, or with a byte that ends a string, still finds its own
    // section.
    return section == StoredName(name()) || (name() == "Normal Voices" && section == "Voices");
}

std::string TypePatchGroup::storeError() const {
    if (!StoredName(name()).empty())
        return {};
    return "A group without a name, or whose name starts with the byte 00 or FF, cannot be saved "
           "in a library file";
}

bool TypePatchGroup::fromArchive(Archive& archive, const std::string& model) {
    clear();
    // The first section of the group's name wins; an empty name (or the end) ends the scan.
    const auto next = [this](Archive& in) {
        std::string section;
        if (!LibraryArchive::ReadName(in, section))
            return Section::Damaged;
        if (section.empty())
            return Section::End;
        return isOwnSection(section) ? Section::Own : Section::Other;
    };
    scanFile(archive, next, [&] {
        onLoadName();
        return loadGroup(archive, model);
    });
    return true;
}

bool TypePatchGroup::loadGroup(Archive& archive, const std::string& model) {
    int count = 0;
    if (!LibraryArchive::ReadCount(archive, count))
        return false;
    // Records past the most a section gives are damage; those before it are kept.
    const int read = std::min(count, LibraryArchive::kMaxSectionRecords);
    for (int i = 0; i < read; ++i) {
        std::unique_ptr<PatchDump> patch = makePatch();
        if (!patch) {
            // The device makes no patch of this type: nothing can hold the rest.
            if (!LibraryArchive::SkipRecords(archive, 1))
                return false;
            countRead();
            countUntranslated();
            continue;
        }
        const auto result = LibraryArchive::ReadRecord(archive, *patch, model);
        if (result == LibraryArchive::Record::Damaged)
            return false;
        countRead();
        if (result == LibraryArchive::Record::Untranslated)
            countUntranslated();
        else
            addPatchDump(std::move(patch));
    }
    return read == count;
}

void TypePatchGroup::toArchive(Archive& archive) const {
    archive.writeString(name());
    writeSection(archive);
}

std::string TypePatchGroup::printNames() const {
    return printRows([](int row) { return qv::sprintf("%4d", row + 1); });
}
