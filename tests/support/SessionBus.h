#pragma once

#include <optional>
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

// While it lives, this process's session bus is the one at the address (as a desktop session
// names it in DBUS_SESSION_BUS_ADDRESS); the variable as it was comes back at destruction.
class SessionBusAddress {
public:
    explicit SessionBusAddress(const std::string& address);
    ~SessionBusAddress();
    SessionBusAddress(const SessionBusAddress&) = delete;
    SessionBusAddress& operator=(const SessionBusAddress&) = delete;

private:
    std::optional<std::string> m_previous;
};

} // namespace kvtest
