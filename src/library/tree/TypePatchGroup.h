#pragma once

#include "library/tree/PatchGroup.h"

// A group of patches of one dump type, appended, inserted and removed freely; its section in
// the library file is keyed by its name.
class TypePatchGroup : public PatchGroup {
public:
    using PatchGroup::PatchGroup;

    int type() const override { return 1; }
    // Deletes all its patches.
    void clear() override;
    // Every patch counts, empty or not.
    int nonEmptyPatchesCount() const override { return itemCount(); }
    void removeEmptyPatches() override;
    // Scans the file from its start for the first section of its name ("Voices" too when the
    // group is "Normal Voices") and reads it; other sections are passed over. Damage ends the
    // scan (damaged) and leaves the patches read before it; always true, so that a folder's
    // other groups read as well.
    bool fromArchive(Archive& archive, const std::string& model) override;
    // Name, count, one record per patch.
    void toArchive(Archive& archive) const override;
    // A name that a file gives back empty (none, or one starting with the byte 00 or FF) would
    // end every scan at this section.
    std::string storeError() const override;
    std::string printNames() const override;

    // Called when the group's section is found, before it is read.
    virtual void onLoadName() {}
    // Reads a section body: the count, then one record per patch. A record that cannot be
    // translated is left out and counted (untranslatedCount), and reading goes on; false when
    // the section is damaged (the patches read before stay). A count past
    // LibraryArchive::kMaxSectionRecords is damage after that many records.
    bool loadGroup(Archive& archive, const std::string& model);

private:
    bool isOwnSection(const std::string& name) const;
};
