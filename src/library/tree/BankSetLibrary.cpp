#include "library/tree/BankPatchGroup.h"
#include "midi/banks/BankSet.h"

// The bank set of a library tree: one bank per bank group, listed under its folder's name.

void BankSet::load(Library* library) {
    clear();
    loadLibrary(library, {});
}

void BankSet::loadLibrary(Library* library, const std::string& text) {
    if (!library)
        return;
    if (!library->children().empty()) {
        for (const auto& child : library->children())
            loadLibrary(child.get(), library->name());
        return;
    }
    if (library->type() != 0)
        return;
    const auto* group = static_cast<const BankPatchGroup*>(library);
    addBank(library->device(), group->bank(), {}, text, group->itemCount());
}
