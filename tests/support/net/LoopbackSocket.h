#pragma once

#include <string>
#include <utility>

namespace kvtest {

// A socket bound to an ephemeral port of 127.0.0.1; returns the fd and the port.
// Throws std::runtime_error when the socket cannot be made or bound.
std::pair<int, int> BindLoopback();

// Sends the whole text; stops quietly when the peer has gone.
void SendAll(int fd, const std::string& text);

} // namespace kvtest
