#pragma once

// A control that opens the section of its launch record in a panel dialog for the value it
// shows (the edit control); a button that launches the same section lets it open the dialog.
class IPanelLauncher {
public:
    virtual ~IPanelLauncher() = default;
    // Brings the control's open dialog to the front, or opens a new one; may run a modal loop.
    virtual void showPanelDlg() = 0;
};
