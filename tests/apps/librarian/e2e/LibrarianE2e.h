#pragma once

#include "apps/librarian/VorelLib.h"
#include "core/graphics/Geometry.h"
#include "library/views/AnsweringPrompts.h"
#include "midi/services/Progress.h"
#include "support/SessionBus.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/PendingActs.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"
#include "ui/app/Application.h"
#include "ui/dialogs/Dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MidiDevice;
class PatchDump;
class PatchGroup;
class Sysex;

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
    // May run again after restart().
    void run(std::function<void(VorelLib&)> scenario);
    MidiDevice& device() const;
    // Ends the application and starts a new one over the same user folders, as the user quits
    // and starts the program again.
    void restart();
    // Runs the loop until done() or the test's watchdog fires; done()'s last answer.
    bool until(const std::function<bool()>& done);
    // Runs the loop until every transfer so far has ended and the device is free.
    bool transfersEnded();
    // The names the list shows, row by row.
    static std::vector<std::string> shownNames(const VorelLib& window);
    // The list shows the library's first folder (a live set's user bank).
    static void openFirstFolder(VorelLib& window);
    // The user bank group of a live-set library.
    static PatchGroup& userGroup(VorelLib& window);
    // A sound dump of the device holding the piano's factory sound, renamed when a name is
    // given.
    std::unique_ptr<PatchDump> sound(int factory, const std::string& name = {}) const;
    // The messages the piano received, in its log's form without the direction.
    std::vector<std::string> received() const;
    // The destinations of the sound dumps the piano received ("00 02": user sound 2) and its
    // store commands ("store"), in order.
    std::vector<std::string> dumpsAndStores() const;
    // Receive All of the piano's live set into the window, its user bank then shown.
    void receiveLiveSet(VorelLib& window);
    // The sounds the piano holds beyond its factory ones are all alike: each gets a name of its
    // own, so that no two of them are copies.
    void nameEverySound();

    // The window is active, its list laid out and focused and the display settled: XTest keys
    // reach the list, and the row's cell can be clicked.
    void readyForInput(VorelLib& window);
    // The screen point of the centre of the row's name cell, the row scrolled into view.
    static ui::Point rowOnScreen(const VorelLib& window, int row);

    // A stand-in editor in the folder, set as the window's editor: a script that adds a line
    // with its arguments to its record at every start. Returns the record's path.
    std::string stubEditor(VorelLib& window, const std::string& folder);
    // The record's lines, one per start so far.
    static std::vector<std::string> starts(const std::string& record);

    // The modal window of the kind on top; null when another or none is.
    template <typename T>
    static T* modal() {
        return dynamic_cast<T*>(ui::getWindow(Application::instance()->activeDialogId()));
    }
    // Runs act once ready() holds, looked at every few milliseconds from whatever loop runs
    // then (a modal window's, a menu's): set up before the command that runs that loop, and
    // never waiting in a loop of its own below it. The watchdog ends a wait that never ends.
    void once(std::function<bool()> ready, std::function<void()> act);
    // Once a modal window of the kind is on top, acts on it.
    template <typename T>
    void whenUp(std::function<void(T&)> act) {
        once([] { return modal<T>() != nullptr; }, [act = std::move(act)] { act(*modal<T>()); });
    }
    // Answers the next message box with the ending, keeping its heading and text in said as
    // "heading|text".
    void answerBox(int ending);

    // A desktop session of the test's own, where no editor runs: the librarian finds a running
    // editor on the session bus, so no editor elsewhere on the machine counts.
    SessionBus sessionBus;
    SessionBusAddress sessionBusAddress{sessionBus.address()};
    // Declared first of the rest: the device closes its ports on the loopback service when the
    // application ends.
    ScopedMidiService service;
    SimulatedPiano piano{*service};
    // Sees every system-exclusive message the device sends, on the sending thread, before it
    // leaves; false refuses the send. Set and cleared while no run is going; declared before
    // the application, whose device keeps it.
    std::function<bool(const Sysex&)> beforeSysex;
    // A whole scenario of transfers with the piano, given the time it needs on loaded cores.
    GtkTestApp testApp{120000};
    AnsweringPrompts prompts;
    std::vector<std::shared_ptr<ProgressDlg>> runs;
    std::vector<std::string> said;

private:
    ProgressShowHandler m_previousRuns;
    PendingActs m_acts;
};

} // namespace kvtest
