#pragma once

#include "core/values/Archive.h"
#include "midi/messages/MidiMessage.h"

#include <string>

class PatchDump;

// The one file a librarian window hands to the editor at a time, in the program's private
// temporary folder. Each write first deletes the window's previous file; the last one is deleted
// when the hand-off ends with its window. Every file is complete and closed when its path is
// returned, so the editor can read it at once. Main thread.
class EditorHandOff {
public:
    EditorHandOff() = default;
    // Deletes the last file written.
    ~EditorHandOff() = default;
    EditorHandOff(const EditorHandOff&) = delete;
    EditorHandOff& operator=(const EditorHandOff&) = delete;

    // patchedit_<patch>__<n>.tmp holding the dump's messages back to back, as the editor sends
    // them to the edit buffer; the editor selects the patch first unless it is 16777215 (a patch
    // of a type group). Empty, and no file left, when it cannot be created or written whole.
    std::string writePatchEdit(Patch patch, const PatchDump& dump);
    // The empty --update_<n>.tmp that tells the editor to re-read the edit buffer the librarian
    // has just filled. Empty when it cannot be created.
    std::string writeUpdateMarker();

private:
    // Closes the new file; its path, or empty (and the file deleted) when it failed.
    std::string finish(const std::string& path);

    Archive m_archive;
};
