#pragma once

#include "apps/editor/VorelEdit.h"
#include "core/app/Startup.h"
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

namespace kvtest {

// KV Editor's main window on GTK with its KV device connected to the simulated piano over the
// loopback service. The scenario runs once the window's first connection is over (the file
// handed over at start opened or the edit buffer read), then the window closes, which ends the
// loop. The device waits for the piano only as long as a reply may take, and not at all for a
// selected sound to load.
class EditorE2e : public testing::Test {
protected:
    EditorE2e();
    ~EditorE2e() override;

    // Runs the program with the scenario in its window; startFile is handed over as the
    // program's first argument when given.
    void run(std::function<void(VorelEdit&)> scenario, const std::string& startFile = {});
    // Ends the application and starts a new one over the same user folders, as the user quits
    // and starts the program again.
    void restart();
    MidiDevice& device() const;
    // Runs the loop until done() or the test's watchdog fires; done()'s last answer.
    bool until(const std::function<bool()>& done);
    // The messages the piano received, in its log's form without the direction.
    std::vector<std::string> received() const;
    // The destinations of the sound dumps the piano received ("7F 00": the edit buffer, "00 05":
    // user sound 5) and its store commands ("store"), in order.
    std::vector<std::string> dumpsAndStores() const;
    // The program changes the piano received.
    std::vector<std::string> programChanges() const;
    // The bulk requests the piano received.
    std::vector<std::string> bulkRequests() const;
    // The window is active and the display settled: XTest keys reach it.
    void readyForInput(VorelEdit& window);
    // A file in the test's folder with the bytes.
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const;

    // The modal window of the kind on top; null when another or none is.
    template <typename T>
    static T* modal() {
        return dynamic_cast<T*>(ui::getWindow(Application::instance()->activeDialogId()));
    }
    // Runs act once ready() holds, looked at every few milliseconds from whatever loop runs
    // then (a modal window's, a menu's): set up before the command that runs that loop.
    void once(std::function<bool()> ready, std::function<void()> act);
    // Answers the next message box with the ending, keeping its heading and text in said as
    // "heading|text".
    void answerBox(int ending);

    // Declared first: the device closes its ports on the loopback service when the application
    // ends.
    ScopedMidiService service;
    SimulatedPiano piano{*service};
    // Under the editor's own name, so it keeps its own settings file as the program does.
    GtkTestApp testApp{120000, std::string(kEditorProgram.name)};
    std::string folder;
    std::vector<std::string> said;

private:
    VorelEdit* m_window = nullptr;
    PendingActs m_acts;
};

} // namespace kvtest
