#pragma once

#include "core/graphics/Color.h"
#include "core/text/StringUtils.h"
#include "core/values/Variant.h"
#include "midi/messages/MidiClient.h"
#include "midi/messages/MidiMessage.h"
#include "midi/services/Duplicates.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Archive;
class BankPatchGroup;
class BankSet;
class DeviceBank;
class PatchDump;
class PatchGroup;
class TypePatchGroup;
namespace ui {
class Painter;
struct Rect;
} // namespace ui

// What a group hands to the duplicate search: the row of a patch and its group. The keys are
// the patch's; two items are the same sound only when their data bytes are equal, message by
// message, so a hash collision never proposes a different sound for deletion.
struct PatchDumpItem {
    int row = -1;
    PatchGroup* group = nullptr;

    // The patch at the row; null when the group has none there.
    PatchDump* dump() const;
    // The hash of the data bytes, and the dump type (0 without a patch).
    uint64_t hash1() const;
    uint64_t hash2() const;
    // Equal data spans, message for message, byte for byte (both without a patch: equal).
    bool sameAs(const PatchDumpItem& other) const;
};

// A node of the library tree: a folder of child libraries or a group of patches. Every node is
// also the list model the patch list shows when the node is selected (rows, columns, header
// texts and widths, cell texts and colours); the defaults here depend on the node's kind
// (`type`). Every node of one tree serves the same device; a node owns its children.
// Lookups search depth-first, the node itself first, and answer null or 0xFFFFFF when nothing
// matches. Nothing here shows a message.
class Library : public MidiDeviceClient {
public:
    Library(MidiDevice* device, std::string name);
    ~Library() override;
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::vector<std::unique_ptr<Library>>& children() const { return m_children; }
    // Appends the child and answers it.
    Library* addChild(std::unique_ptr<Library> child);

    // List model.
    virtual int itemCount() const = 0;
    virtual int columns() const;
    virtual std::string headerText(int column) const;
    // In UI units; 0 for the column that takes the remaining width.
    virtual int headerWidth(int column) const;
    // The cell's text as the list shows it; a patch's name and comment readable whatever their
    // bytes (ShownAsUtf8), so not always the name or the comment itself.
    virtual std::string itemText(int row, int column) const;
    virtual std::optional<Color> itemColor(int /*row*/, int /*column*/) const { return {}; }
    virtual std::optional<Color> rowBkColor(int /*row*/) const { return {}; }
    virtual int getNameColumn() const { return 0; }
    virtual int getCategoryColumn() const;
    virtual int getNumberColumn() const { return 1; }
    virtual int getCommentColumn() const;
    virtual bool canSort(int column) const;
    virtual bool isValueColumn(int /*column*/) const { return false; }
    virtual Variant itemValue(int /*row*/, Patch /*patch*/) const { return {}; }
    virtual std::string rowMimeData(int /*row*/) const { return {}; }
    // False: the list draws the cell itself.
    virtual bool onDrawItem(ui::Painter& /*painter*/, const ui::Rect& /*rect*/, int /*row*/,
                            int /*column*/) {
        return false;
    }

    // 0 bank group, 1 type group, 2 folder of bank groups, 3 folder of type groups, 4 other folder.
    virtual int type() const = 0;
    // Keeps the tree's shape: type groups drop their patches, bank groups empty their slots.
    virtual void clear() = 0;
    virtual int totalPatchesCount() const = 0;
    virtual int nonEmptyPatchesCount() const = 0;
    virtual void removeEmptyPatches() {}
    // Library file (see LibraryDoc): reads this node's sections; false stops a folder's reading.
    virtual bool fromArchive(Archive& archive, const std::string& model) = 0;
    virtual void toArchive(Archive& archive) const = 0;
    // Adds the non-empty patches to the search in tree order.
    virtual void calcDuplicates(Duplicates<PatchDumpItem>& items) = 0;
    virtual std::string editBufferName() const { return "Edit Buffer"; }
    virtual bool editBufferSendPC() const { return true; }
    virtual bool hasDepends() const { return true; }
    virtual bool hasEditBuffer() const { return true; }
    virtual bool typesCompatible(int target, int source) const { return target == source; }
    // The names of the device bank's programs as the library holds them: one entry per program
    // of the bank, "(empty)" for an empty slot and for a program the group has no slot for;
    // the bank's own names when the library has no group of that bank.
    virtual qv::vector<std::string> getBankNames(const DeviceBank& bank) const;

    // Lookups.
    BankPatchGroup* getBankPatchGroup(uint16_t bank) const;
    BankPatchGroup* getBankPatchGroup(const std::string& name) const;
    TypePatchGroup* getTypePatchGroup(int dumpType) const;
    // Only nodes without children are candidates.
    PatchGroup* findPatchGroupOfType(int dumpType) const;
    const Library* findFirstLeaf() const;
    Library* getLibrary(const std::string& name);
    // The first bank group of the patch's bank decides; null when its slot does not exist.
    PatchDump* getPatchDump(Patch patch) const;
    // The patch of a non-empty bank slot of the same dump type with equal hashes.
    Patch findPatchDump(const PatchDump* patch) const;
    Patch findEmptySlotOfType(int dumpType) const;
    int countNonEmptyPatches(const BankSet& banks) const;

protected:
    // The node of the row in a folder's list: its child.
    const Library* childAt(int row) const;

private:
    std::string m_name;
    std::vector<std::unique_ptr<Library>> m_children;
};
