#pragma once

class LibraryHost;

// The librarian's Receive All and Transmit All commands: the user ticks the banks to transfer
// in the bank dialog, and the transfer runs over them. A live-set library (kind 0) offers its
// own banks, remembered under the key "all" for both commands; a sound library (kind 1) offers
// the device's bank set "SOUNDS_ALL" for Receive All, remembered under "live", and has no
// Transmit All. Nothing happens when no bank is ticked or the dialog is cancelled. Main thread.
void ReceiveAllCommand(LibraryHost& host);
void TransmitAllCommand(LibraryHost& host);
