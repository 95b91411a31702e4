/*
 * Walks a library tree recursively and appends each patch group it meets to the list, which passes
 * itself as the vector to fill.
 */
#include "library/tree/PatchGroupList.h"

#include "library/tree/PatchGroup.h"

namespace {

void Collect(Library* node, std::vector<PatchGroup*>& groups) {
    if (auto* group = dynamic_cast<PatchGroup*>(node)) {
        groups.push_back(group);
        return;
    }
    for (const auto& child : node->children())
        Collect(child.get(), groups);
}

} // namespace

PatchGroupList::PatchGroupList(Library* library) {
    if (library)
        Collect(library, *this);
}
