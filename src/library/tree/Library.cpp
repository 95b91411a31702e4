/*
 * Holds the tree of libraries and answers questions about it: which group serves a bank, a name or
 * a dump type, and which slot holds or could take a patch. The lookups rest on two depth-first
 * walks: FindFirst stops at the first node that passes a test, FindInBankGroups at the first bank
 * group whose callback answers a patch. Both visit children in the order addChild appended them,
 * so the earlier of several matches wins. The nodes and patches answered stay owned by the tree.
 */
#include "library/tree/Library.h"

#include "library/tree/BankPatchGroup.h"
#include "library/tree/TypePatchGroup.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceBank.h"
#include "midi/device/MidiDevice.h"

#include <functional>

namespace {

// The first node of the subtree, the node itself first, for which the test holds.
const Library* FindFirst(const Library* node, const std::function<bool(const Library&)>& test) {
    if (test(*node))
        return node;
    for (const auto& child : node->children())
        if (const Library* found = FindFirst(child.get(), test))
            return found;
    return nullptr;
}

// Runs fn on every bank group of the subtree in depth-first order until it answers a patch.
Patch FindInBankGroups(const Library* node, const std::function<Patch(const BankPatchGroup&)>& fn) {
    if (const auto* group = dynamic_cast<const BankPatchGroup*>(node)) {
        const Patch found = fn(*group);
        // Patch::kNone means that this group has nothing and the walk goes on, so a callback
        // cannot deliver it as a result.
        if (found != Patch::kNone)
            return found;
    }
    for (const auto& child : node->children()) {
        const Patch found = FindInBankGroups(child.get(), fn);
        if (found != Patch::kNone)
            return found;
    }
    return Patch::kNone;
}

} // namespace

Library::Library(MidiDevice* device, std::string name)
    : MidiDeviceClient(device), m_name(std::move(name)) {}

Library::~Library() = default;

Library* Library::addChild(std::unique_ptr<Library> child) {
    // The vector holds pointers, so its growth does not move the nodes already handed out.
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

const Library* Library::childAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_children.size()))
        return nullptr;
    return m_children[static_cast<size_t>(row)].get();
}

BankPatchGroup* Library::getBankPatchGroup(uint16_t bank) const {
    const Library* found = FindFirst(this, [bank](const Library& node) {
        const auto* group = dynamic_cast<const BankPatchGroup*>(&node);
        return group && group->bank() == bank;
    });
    // The cast back succeeds because the test accepted bank groups only, and a null from FindFirst
    // stays null. The const_cast lets a const lookup hand out a group that can be edited.
    return const_cast<BankPatchGroup*>(dynamic_cast<const BankPatchGroup*>(found));
}

BankPatchGroup* Library::getBankPatchGroup(const std::string& text) const {
    const Library* found = FindFirst(this, [&text](const Library& node) {
        return dynamic_cast<const BankPatchGroup*>(&node) && node.name() == text;
    });
    return const_cast<BankPatchGroup*>(dynamic_cast<const BankPatchGroup*>(found));
}

TypePatchGroup* Library::getTypePatchGroup(int dumpType) const {
    const Library* found = FindFirst(this, [dumpType](const Library& node) {
        const auto* group = dynamic_cast<const TypePatchGroup*>(&node);
        return group && group->dumpType() == dumpType;
    });
    return const_cast<TypePatchGroup*>(dynamic_cast<const TypePatchGroup*>(found));
}

PatchGroup* Library::findPatchGroupOfType(int dumpType) const {
    const Library* found = FindFirst(this, [dumpType](const Library& node) {
        const auto* group = dynamic_cast<const PatchGroup*>(&node);
        // A group of the right type that has children is passed over, and the search goes on below
        // it.
        return node.children().empty() && group && group->dumpType() == dumpType;
    });
    return const_cast<PatchGroup*>(dynamic_cast<const PatchGroup*>(found));
}

const Library* Library::findFirstLeaf() const {
    return FindFirst(this, [](const Library& node) { return node.children().empty(); });
}

Library* Library::getLibrary(const std::string& text) {
    return const_cast<Library*>(
        FindFirst(this, [&text](const Library& node) { return node.name() == text; }));
}

PatchDump* Library::getPatchDump(Patch patch) const {
    // Patch 0x7F7F03 splits into bank 0x7F7F and row 3, the reverse of BankPatchGroup::patchOfRow.
    const BankPatchGroup* group = getBankPatchGroup(static_cast<uint16_t>(patch >> 8));
    return group ? group->patchDumpAt(static_cast<int>(patch & 0xFF)) : nullptr;
}

Patch Library::findPatchDump(const PatchDump* patch) const {
    // An empty patch has no sound to look for; findEmptySlotOfType serves the search for a free
    // slot.
    if (!patch || patch->empty())
        return Patch::kNone;
    // Taken once ahead of the walk, as they are the same for every slot compared.
    const uint64_t hash1 = patch->hash1(), hash2 = patch->hash2();
    const int kind = patch->type();
    return FindInBankGroups(this, [&](const BankPatchGroup& group) -> Patch {
        if (group.dumpType() != kind)
            return Patch::kNone;
        for (int row = 0; row < group.itemCount(); ++row) {
            const PatchDump* slot = group.patchDumpAt(row);
            if (!slot->empty() && slot->hash1() == hash1 && slot->hash2() == hash2)
                return group.patchOfRow(row);
        }
        return Patch::kNone;
    });
}

Patch Library::findEmptySlotOfType(int dumpType) const {
    return FindInBankGroups(this, [dumpType](const BankPatchGroup& group) -> Patch {
        if (group.dumpType() != dumpType)
            return Patch::kNone;
        for (int row = 0; row < group.itemCount(); ++row)
            if (group.patchDumpAt(row)->empty())
                return group.patchOfRow(row);
        return Patch::kNone;
    });
}

int Library::countNonEmptyPatches(const BankSet& banks) const {
    int total = 0;
    // A bank without a group in this tree adds nothing, and a bank listed twice is counted twice.
    for (const DeviceBank* bank : banks.banks())
        if (const BankPatchGroup* group = getBankPatchGroup(bank->m_bank))
            total += group->nonEmptyPatchesCount();
    return total;
}

qv::vector<std::string> Library::getBankNames(const DeviceBank& bank) const {
    const BankPatchGroup* group = getBankPatchGroup(bank.m_bank);
    // The bank number is tried first, then a group whose name equals the bank's name; the bank's
    // own names are the last choice.
    if (!group)
        group = getBankPatchGroup(bank.m_name);
    if (!group)
        return bank.m_names;
    qv::vector<std::string> names;
    // One entry per program of the bank, never more slots than the group has.
    for (int i = 0; i < bank.count(); ++i) {
        // Null past the group's last slot: a bank of 128 programs over a group of 100 slots ends
        // with 28 entries "(empty)".
        const PatchDump* patch = group->patchDumpAt(i);
        names.push_back(patch ? patch->fullName() : "(empty)");
    }
    return names;
}
