#pragma once

#include <functional>

class MidiDevice;

// The MIDI set-up dialog for a device: shown modally, it returns when the dialog closes. The
// dialogs install it; until one is installed, showing it does nothing. Main thread.
using MidiSetupHandler = std::function<void(MidiDevice& device)>;
void SetMidiSetupHandler(MidiSetupHandler handler);
void ShowMidiSetupDlg(MidiDevice& device);
