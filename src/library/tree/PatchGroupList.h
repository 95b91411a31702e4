#pragma once

#include <vector>

class Library;
class PatchGroup;

// The patch groups of a tree in depth-first order (not owned): a group is taken without
// visiting its children, any other node is descended into. No library gives an empty list.
class PatchGroupList : public std::vector<PatchGroup*> {
public:
    explicit PatchGroupList(Library* library);
};
