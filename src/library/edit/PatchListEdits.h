#pragma once

#include "library/edit/PatchClipboard.h"
#include "library/tree/Library.h"
#include "midi/services/Duplicates.h"

#include <string>
#include <vector>

class LibraryDoc;
class PatchGroup;

// The operations of the patch list that rearrange, bring in and copy the patches of a group of
// its document, without the list: each takes the document, the group shown and the rows the
// list gives, and answers what the list does next. Every operation does nothing (an empty
// change) when its precondition does not hold. Main thread only.

// What the list does after an operation.
struct ListChange {
    // The document changed: refresh the list, mark the document modified, take an undo
    // snapshot.
    bool finish = false;
    // The list's rows must be rebuilt (patches were added).
    bool rebuild = false;
    // The rows to select, the first one current; empty: the selection stays.
    std::vector<int> select;
};

// Sorts the whole group by a column (direction 0 ascending, 1 descending); references to moved
// bank slots are rewritten. Finished only when a patch moved.
ListChange SortByColumn(LibraryDoc& document, PatchGroup& group, int column, int direction);

// Sorts the patches of the rows (empty slots included) among those rows, ascending by the
// column, empty patches last; unselected rows stay. References to moved bank slots are
// rewritten. Always finished, also when the order was already sorted.
ListChange SortSelected(LibraryDoc& document, PatchGroup& group, const std::vector<int>& rows,
                        int column);

// A chosen file that was not imported, or not all of it, and why in the user's words.
struct SkippedFile {
    std::string path;
    std::string reason;
};

// Imports sound files from the current row on (none: the end of a type group, slot 0 of a bank
// group): each file is read within the size limit of sound files, split into its valid bulk
// messages and those into the group's patches (PatchDump::splitPatches); every whole patch is
// imported, in file order, at the next row. A patch of another model than `model` is
// translated (the initial patch of `model` takes its data). A patch that is not whole is never
// imported: the initial patch would fill its gaps; nor is one with a message whose checksum
// fails (a damaged file), which the library would store as valid. Files that cannot be read, hold
// no patch of a model or whose translation fails are skipped; a bank group without a slot left
// stops the import. Each file not imported, or not wholly, is noted in `skipped` when given.
// Imported patches have empty comments. Finished and selected when any was imported.
ListChange ImportFiles(LibraryDoc& document, PatchGroup& group, int currentRow,
                       const std::vector<std::string>& paths, const std::string& model,
                       std::vector<SkippedFile>* skipped = nullptr);

// Pastes the clipboard's copies from the current row on (none: slot 0 of a bank group, the end
// of a type group); a bank group's slots are overwritten until they run out (with a warning), a
// type group gets them inserted. The clipboard keeps its content.
ListChange PastePatches(LibraryDoc& document, PatchGroup& group, int currentRow,
                        const PatchClipboard& clipboard);

// True when the clipboard holds copies from a bank group of this window's document and the
// shown group is a bank group whose rows from the current row on do not overlap the rows the
// copies came from.
bool AllowSwap(const PatchClipboard& clipboard, const PatchClipboard::WindowHandle& window,
               const LibraryDoc& document, const PatchGroup& group, int currentRow);

// Exchanges the clipboard's copies with the patches from the current row on (none: row 0),
// slot by slot, empty slots included: the i-th copy goes to row current + i, the patch that
// stood there to the i-th row the copies came from; references follow the exchange. The
// clipboard is empty afterwards whenever the swap was allowed; when it is not, nothing happens.
ListChange SwapPatches(LibraryDoc& document, PatchGroup& group, int currentRow,
                       PatchClipboard& clipboard, const PatchClipboard::WindowHandle& window);

// After the ticked duplicates were chosen: deletes them (DeleteDuplicatePatches) and drops the
// emptied patches of a type group. Finished when any was ticked.
ListChange RemoveDuplicatePatches(LibraryDoc& document, PatchGroup& group,
                                  const DuplicateItems<PatchDumpItem>& items);

// A drop of the source list's rows onto the target list: both groups hold a patch and their
// first patches are of the same dump type.
bool AcceptsDrop(const PatchGroup* source, const PatchGroup* target);

// Moves the rows as one block, in their order, to the drop row (-1 or past the end: the end);
// references to moved bank slots are rewritten. The moved rows are selected wherever they end.
ListChange DropMove(LibraryDoc& document, PatchGroup& group, const std::vector<int>& rows,
                    int dropRow);

// Copies the non-empty patches of the source rows from another list to the drop row (-1: row
// 0) on: a bank group's slots are overwritten, a type group gets insertions.
ListChange DropCopy(LibraryDoc& document, PatchGroup& group, int dropRow, LibraryDoc& source,
                    PatchGroup& sourceGroup, const std::vector<int>& rows);
