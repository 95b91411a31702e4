#pragma once

#include <string>

class Library;
class LibraryHost;

// The file operations of a librarian window over its whole library. Main thread.

// The name the text export proposes: the document's path with the extension of its file name
// changed to ".txt", or ".txt" added when the file name has none; a '.' in a folder name does
// not count. Empty for an empty path.
std::string ExportFileName(const std::string& documentPath);
// The text of the export: each patch group's printNames in tree order, nothing between them,
// in UTF-8: every text readable and on its row (ShownOnOneLine), whatever its bytes.
std::string ExportText(Library& library);
// Asks for a text file (proposing ExportFileName) and writes the export to it through a
// temporary file; a failed write shows "Cannot save file" with the path and the system's reason
// for the step that failed (a full disk too) and leaves an old file whole. Nothing for a cancelled
// prompt, or when the window went or came to show another document meanwhile.
void ExportText(LibraryHost& host);
// Asks for a text file of hex bytes and sends its valid bulk messages to the device in order,
// up to the first failed send; other messages are skipped. A file that is not hex text, or is
// larger than a dump file may be, sends nothing, silently. Refused, with a warning, while a
// transfer holds the device; nothing when the window went or came to show another document
// while the prompt ran.
void SendSysex(LibraryHost& host);
