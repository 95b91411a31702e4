#pragma once

#include "midi/messages/MidiMessage.h"

#include <chrono>
#include <string>

class PatchDump;

// The files a librarian window hands to the editor, in a folder beside the program's own
// temporary folder. The editor reads its file late (its start and the hand-over are
// asynchronous, and it first waits for the piano), so a file is kept until it is older than
// kKeepTime: the next write, a window's close and the program's end leave it, and the write
// after that time removes it. Every file is complete and closed when its path is returned, so
// the editor can read it at once. Main thread.
class EditorHandOff {
public:
    // How long a file is kept for an editor that has not read it yet.
    static constexpr std::chrono::hours kKeepTime{1};

    // patchedit_<patch>__<process>-<n>.tmp holding the dump's messages back to back, as the
    // editor sends them to the edit buffer; the editor selects the patch first unless it is
    // 16777215 (a patch of a type group). Empty, and no file left, when it cannot be created or
    // written whole.
    std::string writePatchEdit(Patch patch, const PatchDump& dump);
    // The empty --update_<process>-<n>.tmp that tells the editor to re-read the edit buffer the
    // librarian has just filled. Empty when it cannot be created.
    std::string writeUpdateMarker();
};
