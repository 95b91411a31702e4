#include "midi/services/MidiSetupHook.h"

namespace {

MidiSetupHandler g_setupHandler;

} // namespace

void SetMidiSetupHandler(MidiSetupHandler handler) {
    g_setupHandler = std::move(handler);
}

void ShowMidiSetupDlg(MidiDevice& device) {
    // A copy, so that the dialog may install another handler while it is shown.
    if (MidiSetupHandler show = g_setupHandler)
        show(device);
}
