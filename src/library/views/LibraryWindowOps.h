#pragma once

class LibraryHost;

// The search and the duplicate removal of a librarian window over its whole library. Both run
// a modal dialog over the window; main thread only.

// Lists every patch of the library's groups in the patch browser; OK shows the row taken over
// last in its own group. Nothing for a library without groups, Cancel, OK before any row was
// taken over, or a window closed or showing another document meanwhile.
void SearchLibrary(LibraryHost& host);
// Finds the patches of the library whose data are equal and lets the user tick the copies to
// delete; OK empties them, drops them from type groups (bank slots stay, empty) and ends the
// change. Only "No duplicates found" when there are none; Cancel, OK with nothing ticked, or a
// window closed or showing another document by then, changes nothing.
void RemoveDuplicates(LibraryHost& host);
