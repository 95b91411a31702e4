#pragma once

#include "midi/messages/MidiMessage.h"

#include <set>
#include <string>

class BankSet;
class LibraryHost;

// Receive and transmit of library patches between a librarian window's document and the
// device. Each operation takes the device for its run (a second run, on any window, is refused
// with a warning), checks the connection, counts its work and runs it on a progress worker,
// one patch per step; the completion runs on the main thread once the sheet has closed. The
// first failure ends a run with "Receive timeout!" or "Error transmitting patch!" (patches for
// a run of more than one step); what was transferred before stays, and so it does after a
// cancel. A receive whose window comes to show another document meanwhile stops, puts nothing
// into that document, marks nothing and tells the user (TransferRun). Main thread.

// Every program of the banks into the library: a bank group's slots are replaced, a type group
// of the bank's dump kind gets the non-empty sounds appended; banks without either are
// skipped. The names go to the device's banks. The completion refreshes, marks the document
// and takes one undo snapshot when a step was taken.
void ReceiveAll(LibraryHost& host, const BankSet& banks);
// Every non-empty slot of the bank groups of the banks; the completion tells the device to
// store its patches when a step was taken.
void TransmitAll(LibraryHost& host, const BankSet& banks);
// The patches into their dumps (a patch the library holds no dump for only takes its step);
// the completion marks the document and takes one undo snapshot when a step was taken, then
// offers the children of the received patches as a second run, which ends the same way.
void ReceivePatches(LibraryHost& host, const std::set<Patch>& patches, const std::string& title);
// The non-empty dumps of the patches; the completion offers their children as a second run,
// and the last run of the chain tells the device to store its patches.
void TransmitPatches(LibraryHost& host, const std::set<Patch>& patches, const std::string& title);
