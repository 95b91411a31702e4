#pragma once

#include "core/app/Signal.h"
#include "midi/messages/MidiMessage.h"

#include <set>
#include <string>

class LibraryHost;

// The transfers the patch list asks its window for: the patches of the selected rows (or their
// children) with a sheet title, through two signals the window connects to ReceivePatches and
// TransmitPatches. A row's patch is bank << 8 | row in a bank group and 0xFFFFFF in a type
// group. Main thread.
class PatchListRequests {
public:
    explicit PatchListRequests(LibraryHost& host) : m_host(host) {}

    qv::signal<std::set<Patch>, std::string> receiveRequest;
    qv::signal<std::set<Patch>, std::string> transmitRequest;

    // The selected rows that have a slot, empty ones too; "Receive Patches", also for none.
    void receiveSelectedPatches();
    // The selected rows with a non-empty dump; "Transmit Patches".
    void transmitSelectedPatches();
    // The children of the selected non-empty patches, after the user agreed; nothing when
    // there are none or the user cancelled.
    void receiveChildren();
    void transmitChildren();

    // The patches of the selected rows: those with a slot, or only those with a non-empty dump.
    std::set<Patch> selectedPatches(bool withEmpty) const;

private:
    void requestChildren(const char* verb, const std::string& title,
                         qv::signal<std::set<Patch>, std::string>& request);

    LibraryHost& m_host;
};
