#pragma once

#include "midi/ports/LoopbackMidiService.h"

#include <memory>

// Makes a fresh loopback service the MIDI service of the process for the life of the object,
// then goes back to the default.
class ScopedMidiService {
public:
    ScopedMidiService() : m_service(std::make_shared<LoopbackMidiService>()) {
        UseMidiService(m_service);
    }
    ~ScopedMidiService() { UseMidiService(nullptr); }
    ScopedMidiService(const ScopedMidiService&) = delete;
    ScopedMidiService& operator=(const ScopedMidiService&) = delete;

    LoopbackMidiService& operator*() const { return *m_service; }
    LoopbackMidiService* operator->() const { return m_service.get(); }

private:
    std::shared_ptr<LoopbackMidiService> m_service;
};
