#pragma once

#include <string>
#include <sys/types.h>

namespace kvtest {

// A private session message bus, as a desktop session has one; ended at destruction. The
// address is empty when the bus could not be started.
class SessionBus {
public:
    SessionBus();
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    const std::string& address() const { return m_address; }

private:
    pid_t m_pid = 0;
    std::string m_address;
};

} // namespace kvtest
