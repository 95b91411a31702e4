/*
 * Holds the one MIDI service of the process, created on first request under a lock, so that two
 * first callers cannot each open one.
 */
#include "midi/ports/MidiService.h"

#include "midi/ports/alsa/AlsaMidiService.h"

#include <mutex>

namespace {

std::mutex g_serviceMutex;
std::shared_ptr<MidiService> g_service;

} // namespace

std::shared_ptr<MidiService> CurrentMidiService() {
    std::lock_guard lock(g_serviceMutex);
    if (!g_service)
        g_service = std::make_shared<AlsaMidiService>();
    return g_service;
}

void UseMidiService(std::shared_ptr<MidiService> service) {
    std::lock_guard lock(g_serviceMutex);
    g_service = std::move(service);
}
