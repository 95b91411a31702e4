#pragma once

#include "core/values/Document.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kvtest {

// Holds a loading document inside its load until the test releases it, and tells the test when
// a load has entered. A held load also ends when its document is aborted.
class LoadGate {
public:
    void enter(const Document& document) {
        std::unique_lock lock(m_mutex);
        ++m_entered;
        m_changed.notify_all();
        // The abort flag is set without a notification; it is looked at every millisecond.
        while (!m_open && !document.m_abort)
            m_changed.wait_for(lock, std::chrono::milliseconds(1));
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    int entered() {
        std::lock_guard lock(m_mutex);
        return m_entered;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_entered = 0;
    bool m_open = false;
};

} // namespace kvtest
