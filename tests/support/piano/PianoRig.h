#pragma once

#include "core/app/CoreApp.h"
#include "midi/services/DeviceServices.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"
#include "support/midi/ScopedMidiService.h"
#include "support/piano/SimulatedPiano.h"

#include <mutex>
#include <string>
#include <vector>

namespace kvtest {

// What a test needs around a device and the simulated piano: the application core (the test
// thread is the main thread), a loopback MIDI service made current, the piano on it, and the
// warnings the device showed.
class PianoRig {
public:
    PianoRig() {
        SetWarningHandler([this](const std::string& text) {
            std::lock_guard lock(m_mutex);
            m_warnings.push_back(text);
        });
    }
    ~PianoRig() { SetWarningHandler({}); }
    PianoRig(const PianoRig&) = delete;
    PianoRig& operator=(const PianoRig&) = delete;

    std::vector<std::string> warnings() const {
        std::lock_guard lock(m_mutex);
        return m_warnings;
    }

    TestApp app{"KV Test"};
    ScopedMidiService service;
    SimulatedPiano piano{*service};

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_warnings;
};

} // namespace kvtest
