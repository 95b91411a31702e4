#pragma once

#include "library/tree/ChangeTracker.h"
#include "library/tree/Library.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A leaf of the library tree that holds patches of one dump type, which the device makes
// (`createPatchDump`). It owns its patches.
class PatchGroup : public Library {
public:
    PatchGroup(MidiDevice* device, std::string name, int dumpType);
    ~PatchGroup() override;

    int dumpType() const { return m_dumpType; }
    // The patch at the row; null for a row outside the group.
    PatchDump* patchDumpAt(int row) const;
    // Takes the patch and inserts it before the row (-1: appends). Without a patch the device
    // makes a new empty one of the group's dump type; null when it makes none.
    PatchDump* addPatchDump(std::unique_ptr<PatchDump> patch, int row = -1);
    // Gathers the patches of the rows as one block at the drop row, in their order, remembering
    // where every patch went (see ChangeTracker); drop becomes the block's first row. True when
    // any patch moved.
    bool reorganize(int& drop, const std::vector<int>& rows);
    ChangeTracker& patches() { return m_patches; }
    const ChangeTracker& patches() const { return m_patches; }

    int itemCount() const override { return m_patches.size(); }
    int totalPatchesCount() const override { return m_patches.size(); }
    void calcDuplicates(Duplicates<PatchDumpItem>& items) override;
    // The group's text for the text export.
    virtual std::string printNames() const = 0;
    // Why the group's section, once written, could not be read back (its key would end the
    // sections of the file); empty when it can.
    virtual std::string storeError() const = 0;

    // Passes over one section body of a library file (a count, then its records); false when
    // the section is damaged (a negative count or size, or a record cut off).
    static bool skipGroup(Archive& archive);
    // What the last load found, cleared with the group: the records of its section that were
    // whole, those of them left out because they could not be translated for the device's
    // model, and whether the scan ran into damage (before or inside its section) and stopped.
    int recordsRead() const { return m_read; }
    int untranslatedCount() const { return m_untranslated; }
    bool damaged() const { return m_damaged; }

protected:
    // A new empty patch of the group's dump type, or null.
    std::unique_ptr<PatchDump> makePatch() const;
    // What the key of the next section of the file says.
    enum class Section { End, Own, Other, Damaged };
    // Scans the library file from its start: reads section keys with `next`, passes over the
    // sections of other keys and reads the first of its own with `load` (false: damaged); a key
    // that ends the sections (or the end of the file) ends the scan. Damage ends it too and is
    // remembered (damaged); what was read before stays.
    void scanFile(Archive& archive, const std::function<Section(Archive&)>& next,
                  const std::function<bool()>& load);
    // Writes a section body: the count, then one record per patch.
    void writeSection(Archive& archive) const;
    // The export text: the group's name, then a line for each non-empty patch (the row's number
    // column as `number` gives it, the full name and the comment, joined by two tabs), then
    // "\n". Each text is written on its line (ShownOnOneLine): a line end, a tab or a Unicode
    // line or paragraph separator stored in a name or comment never splits a row.
    std::string printRows(const std::function<std::string(int row)>& number) const;
    // Counts a whole record of the last load, and one that could not be translated for the
    // device.
    void countRead() { ++m_read; }
    void countUntranslated() { ++m_untranslated; }
    void resetLoadCounts();

private:
    int m_dumpType;
    ChangeTracker m_patches;
    int m_read = 0;
    int m_untranslated = 0;
    bool m_damaged = false;
};
