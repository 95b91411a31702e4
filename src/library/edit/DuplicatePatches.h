#pragma once

#include "library/tree/Library.h"
#include "midi/services/Duplicates.h"

#include <vector>

class LibraryDoc;
class PatchGroup;

// The duplicate search of the patch list: the non-empty patches of the rows of the group, in
// row order (rows outside the group are left out).
Duplicates<PatchDumpItem> FindDuplicatePatches(PatchGroup& group, const std::vector<int>& rows);

// Deletes the ticked duplicates: each ticked patch is emptied (all its messages removed), in
// bank and type groups alike, and the patches that used a deleted bank patch are pointed at the
// bank patch kept in its group (the last unticked bank member). A group that keeps no bank
// patch (every member ticked, or the kept one in a type group) leaves the users of its deleted
// patches as they are. Answers the number of patches emptied. The document's dependency maps
// are rebuilt first, so they describe the tree before the deletion.
int DeleteDuplicatePatches(LibraryDoc& document, const DuplicateItems<PatchDumpItem>& items);
