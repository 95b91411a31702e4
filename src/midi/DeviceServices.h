#pragma once

#include <functional>
#include <string>

class MidiClient;

// What the device needs of the program around it, until the program's hub and dialogs exist:
// the client that hears every item the device sends and receives, the warning box, and the
// event pump for fixed waits.

// The program's MIDI hub; null while none is set (every item is then let through and no one
// is told). Set and read on the main thread; the send hooks read it on the sending thread.
MidiClient* DeviceHub();
void SetDeviceHub(MidiClient* hub);

// Shows a warning to the user; without a handler the text goes to the debug output.
using WarningHandler = std::function<void(const std::string& text)>;
void SetWarningHandler(WarningHandler handler);
void ShowDeviceWarning(const std::string& text);

// Waits ms milliseconds; on the main thread the event queue keeps running meanwhile, in slices
// of at most 20 ms, with at least one pass. On any other thread it only sleeps.
void RepeatProcessEvents(int ms);
