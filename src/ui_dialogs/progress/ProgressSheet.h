#pragma once

#include "midi/services/Progress.h"
#include "ui/dialogs/Dialog.h"

#include <memory>
#include <string>

namespace ui {
class Label;
class ProgressBar;
} // namespace ui

// The window of a progress run: a sheet without title bar on the current main window with the
// run's message line, its bar and a Cancel button. Cancel (its button, Escape or a close
// request) only asks the run to stop and never ends the sheet; the run closes it. A finished
// run stays shown for closeDelayMs before the sheet goes. The sheet holds the run while it
// lives and deletes itself once dismissed. Main thread.
class ProgressSheet : public ui::Dialog, public ProgressView {
public:
    static constexpr int closeDelayMs = 650;

    // Attaches itself as the run's view; shown when the run starts.
    explicit ProgressSheet(std::shared_ptr<ProgressDlg> run);
    ~ProgressSheet() override;

    bool onCloseWindow() override;
    bool done(int result) override;

    void showRun(const std::string& title) override;
    void setLabel(const std::string& text) override;
    void setBar(int minimum, int maximum, int value) override;
    void setBarValue(int value) override;
    void disableCancel() override;
    void closeRun() override;

    ui::Label& label() const { return *m_label; }
    ui::ProgressBar& bar() const { return *m_bar; }

private:
    std::shared_ptr<ProgressDlg> m_run;
    ui::Label* m_label = nullptr;
    ui::ProgressBar* m_bar = nullptr;
};

// Shows every progress run started from now on in a ProgressSheet, so the device transfers of
// the programs get their window. Called by the programs once their Application exists.
void InstallProgressSheets();
