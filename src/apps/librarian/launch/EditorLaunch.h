#pragma once

#include <string>

class MidiDevice;

// KV Editor as the librarian starts it: the program shipped beside the librarian, found by its
// name and started with an argument vector (never through a shell).

// The editor's program name, "%s Editor" with the device's model family ("KV Editor"); "MIDI
// Device Editor" for a device without a model name or no device. Where no session bus can be
// reached, a running editor is found by this name.
std::string getEditorProcessName(MidiDevice* device);

// The folder the editor is looked for in: the folder of the running program's executable (its
// real place, links followed), so that it is found however the librarian was started.
std::string EditorProgramFolder();

// The editor's executable in the folder: its program name in lower case with '-' for every
// character other than a letter or digit ("KV Editor" gives kv-editor), so that a model name can
// never lead the path out of the folder.
std::string EditorExecutablePath(const std::string& processName, const std::string& folder);

// Starts the editor with the path as the file to open; an empty path starts it without a file.
// A running editor gets the path through its single-instance hand-over, since the second start
// passes its file on. With onlyIfRunning and no editor running in this desktop session (its
// application id has no owner on the session bus), nothing happens. A missing
// editor shows "File not found!" with the executable's name and starts nothing. Returns at once;
// the started program is reaped when it ends. Main thread.
void startEditor(MidiDevice* device, const std::string& path, bool onlyIfRunning,
                 const std::string& folder = EditorProgramFolder());
