#pragma once

#include <functional>
#include <string>

// What the device needs of the program around it, until the program's dialogs and event pump
// exist: the warning box, and the event pump for fixed waits.

// Shows a warning to the user; without a handler the text goes to the debug output.
using WarningHandler = std::function<void(const std::string& text)>;
void SetWarningHandler(WarningHandler handler);
void ShowDeviceWarning(const std::string& text);

// Waits ms milliseconds; on the main thread the event queue keeps running meanwhile, in slices
// of at most 20 ms, with at least one pass. On any other thread it only sleeps. The program's
// event pump does the wait once it is installed.
void RepeatProcessEvents(int ms);
// Installs the event pump that RepeatProcessEvents hands its waits to (null: the built-in one).
using EventPump = void (*)(int ms);
void SetEventPump(EventPump pump);
