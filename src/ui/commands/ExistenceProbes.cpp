/*
 * Runs each probe on a detached thread and lets the caller wait for it up to a time limit. ask
 * finds or creates the path's record under the mutex, and the thread fills it, removes it from the
 * map and wakes the waiters. Results are not kept: once a probe has finished, the next ask for
 * that path starts a new one.
 */
#include "ui/commands/ExistenceProbes.h"

#include "core/files/Files.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace ui {

namespace {

// Written and read under the State mutex; an empty size with done set means the file is missing.
struct Pending {
    bool done = false;
    std::optional<uint64_t> size;
};

std::optional<uint64_t> ProbeFileSystem(const std::string& path) {
    if (!FileExists(path))
        return std::nullopt;
    return GetFileSize(path);
}

} // namespace

struct ExistenceProbes::State {
    std::mutex mutex;
    // One condition serves all paths, so every waiter is woken and checks its own record.
    std::condition_variable finished;
    std::map<std::string, std::shared_ptr<Pending>> running;
};

ExistenceProbes::ExistenceProbes(int waitMs, Probe probe)
    : m_state(std::make_shared<State>()), m_waitMs(waitMs),
      m_probe(probe ? std::move(probe) : Probe(ProbeFileSystem)) {}

ExistenceProbes::~ExistenceProbes() = default;

ExistenceProbes::Answer ExistenceProbes::ask(const std::string& path) {
    std::unique_lock lock(m_state->mutex);
    std::shared_ptr<Pending>& slot = m_state->running[path];
    if (!slot) {
        slot = std::make_shared<Pending>();
        try {
            // The thread holds the shared state and its record, never this object.
            std::thread([state = m_state, pending = slot, probe = m_probe, path] {
                // The probe runs without the lock, so a slow path does not block asks for others.
                std::optional<uint64_t> size = probe(path);
                std::lock_guard done(state->mutex);
                pending->size = size;
                pending->done = true;
                const auto it = state->running.find(path);
                if (it != state->running.end() && it->second == pending)
                    state->running.erase(it);
                state->finished.notify_all();
            }).detach();
        } catch (const std::system_error&) {
            // Without this, later asks would find the record and wait for a thread that never
            // started.
            m_state->running.erase(path);
            return {};
        }
    }
    // The wait releases the lock and the thread then erases the map entry, which would leave the
    // slot reference dangling; this copy keeps the record alive.
    const std::shared_ptr<Pending> pending = slot;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(m_waitMs);
    if (!m_state->finished.wait_until(lock, deadline, [&] { return pending->done; }))
        return {};
    // An empty file is Present with size 0, which differs from Missing.
    if (!pending->size)
        return {Answer::Missing, 0};
    return {Answer::Present, *pending->size};
}

bool ExistenceProbes::running(const std::string& path) const {
    std::lock_guard lock(m_state->mutex);
    return m_state->running.count(path) != 0;
}

} // namespace ui
