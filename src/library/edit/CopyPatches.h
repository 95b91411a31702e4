#pragma once

#include "library/document/Dependencies.h"

class LibraryDoc;

// Copies the used patches (source numbers) of the source document into the target, level by
// level: each patch goes to a bank slot of the target that already holds the same patch, else
// to the first empty slot of its dump type (an empty source patch becomes the device's initial
// patch there); the copies of the level above (`copies`, may be null) are then rewritten to
// name those places, and the patches the placed ones use follow as the next level. A patch is
// placed once: `placed` (source number to target number) starts with the copied rows, and a
// later reference to a placed patch points at its place, so a chain that leads back ends.
// Slots running out show "Not all patches could be copied!"; the rest of that level is left
// out, the level is still rewritten and the next one still runs. The source document's
// dependency maps must describe its tree.
void copyBankPatches(LibraryDoc& source, LibraryDoc& target, Dependencies::DumpList* copies,
                     Dependencies::PatchSet patches, Dependencies::PatchMap placed = {});
