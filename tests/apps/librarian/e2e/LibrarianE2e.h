#pragma once

#include "apps/librarian/VorelLib.h"
#include "library/views/AnsweringPrompts.h"
#include "midi/services/Progress.h"
#include "support/gtk/GtkTestApp.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MidiDevice;

namespace kvtest {

// The librarian's library on GTK with the program's KV device connected to the simulated piano
// over the loopback service: the first window runs the test's scenario from the event queue and
// closes after it, which ends the loop. The bank dialog and the file prompts are answered by
// the test, the transfers run headless and are kept to be watched, and the device waits for
// the piano only as long as a reply may take, never for the pauses a real piano needs.
class LibrarianE2e : public testing::Test {
protected:
    LibrarianE2e();
    ~LibrarianE2e() override;

    // Runs the application with the scenario in its first window, once the piano is connected.
    void run(std::function<void(VorelLib&)> scenario);
    MidiDevice& device() const;
    // Runs the loop until done() or the test's watchdog fires; done()'s last answer.
    bool until(const std::function<bool()>& done);
    // Runs the loop until every transfer so far has ended and the device is free.
    bool transfersEnded();
    // The names the list shows, row by row.
    static std::vector<std::string> shownNames(const VorelLib& window);
    // The list shows the library's first folder (a live set's user bank).
    static void openFirstFolder(VorelLib& window);

    // Declared first: the device closes its ports on the loopback service when the application
    // ends.
    ScopedMidiService service;
    SimulatedPiano piano{*service};
    GtkTestApp testApp;
    AnsweringPrompts prompts;
    std::vector<std::shared_ptr<ProgressDlg>> runs;

private:
    ProgressShowHandler m_previousRuns;
};

} // namespace kvtest
