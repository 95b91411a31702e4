#pragma once

#include "core/CoreApp.h"
#include "midi/DeviceServices.h"
#include "midi/LoopbackMidiService.h"
#include "support/QueuePump.h"
#include "support/TestApp.h"
#include "support/piano/SimulatedPiano.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace kvtest {

// What a test needs around a device and the simulated piano: the application core (the test
// thread is the main thread), a loopback MIDI service made current, the piano on it, and the
// warnings the device showed.
class PianoRig {
public:
    PianoRig() : service(std::make_shared<LoopbackMidiService>()), piano(*service) {
        UseMidiService(service);
        SetWarningHandler([this](const std::string& text) {
            std::lock_guard lock(m_mutex);
            m_warnings.push_back(text);
        });
    }
    ~PianoRig() {
        SetWarningHandler({});
        UseMidiService(nullptr);
    }
    PianoRig(const PianoRig&) = delete;
    PianoRig& operator=(const PianoRig&) = delete;

    std::vector<std::string> warnings() const {
        std::lock_guard lock(m_mutex);
        return m_warnings;
    }

    TestApp app{"KV Test"};
    std::shared_ptr<LoopbackMidiService> service;
    SimulatedPiano piano;

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_warnings;
};

} // namespace kvtest
