#pragma once

#include <cstdint>

class Library;
class LibraryHost;
class MidiDevice;

// The piano's edit buffer and the patch list of a librarian window: selecting the current
// patch on the piano, sending its dump into the edit buffer, reading the edit buffer into the
// list. The names in the texts are the library's edit-buffer name ("Edit Buffer"). The list's
// rows are read on the main thread before a run starts; the progress sheet is modal, so they
// stay as read while the worker runs. Main thread.

// What selecting a row of a group on the piano needs, read on the main thread so that a worker
// can send it.
struct ProgramChangeTarget {
    // A bank group: the patch of the row is bank << 8 | row.
    bool isBank = false;
    uint16_t bank = 0;
    // A type group: the kind of the row's dump (-1: the row holds none).
    int dumpType = -1;
};
// The target for a row of the library (null, or a folder: nothing to select).
ProgramChangeTarget ProgramChangeTargetOf(const Library* library, int row);
// Selects the row's patch on the piano: for a bank group the mode the bank needs, bank select
// and program change on the receive channel; for a type group the device's selection of the
// dump's kind. Row -1 sends nothing. False only when the device cannot report its mode. Any
// thread.
bool SendProgramChange(MidiDevice& device, const ProgramChangeTarget& target, int row);
// The same for the row of the library the host's list shows.
bool SendProgramChange(LibraryHost& host, int row);

// Selects the current row's patch (when the library asks for it) and sends its dump into the
// edit buffer; on success the host hears of it (onSentToEditBuffer). Nothing starts for a
// folder, no current row or an empty dump. Fails with "Error sending to Edit Buffer!".
void SendToEditBuffer(LibraryHost& host);
// Reads the edit buffer into the current slot of a bank group, or as a new dump after the
// current row of a type group (at the end without one), which then becomes the current row.
// Nothing starts for a folder or a bank group without a current slot. A failed receive
// ("Receive timeout!") changes nothing.
void ReceiveFromEditBuffer(LibraryHost& host);
