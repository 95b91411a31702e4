#pragma once

#include "midi/hub/MidiApp.h"
#include "ui/dialogs/Dialog.h"

// A dialog that works for the program's device (the hub's, fixed when it is made), drawn with
// the application's own colours. Main thread only.
class MidiDlg : public ui::Dialog, public MidiDeviceClient {
public:
    explicit MidiDlg(WindowId__* parent);
    ~MidiDlg() override;

    int colorSettingsId() const override { return 0; }
};
