#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui {

// Asks whether files exist (and their sizes) on short-lived threads and waits at most a limit
// for each answer, so that a hung volume never holds the caller up for long. A path whose probe
// has not finished gets no second thread: a later ask waits for the same probe, so a hung
// volume keeps at most one thread per path alive. The threads share only their own state, so
// the probes may outlive this object.
class ExistenceProbes {
public:
    // The size of an existing file; nothing for a missing one.
    using Probe = std::function<std::optional<uint64_t>(const std::string&)>;
    struct Answer {
        enum Kind { Missing, Present, Unknown };
        Kind kind = Unknown;
        uint64_t size = 0;
    };

    // The default probe checks the file system.
    explicit ExistenceProbes(int waitMs, Probe probe = {});
    ~ExistenceProbes();
    ExistenceProbes(const ExistenceProbes&) = delete;
    ExistenceProbes& operator=(const ExistenceProbes&) = delete;

    // The answer within the limit, else Unknown.
    Answer ask(const std::string& path);
    // True while a probe of the path runs.
    bool running(const std::string& path) const;

private:
    struct State;
    std::shared_ptr<State> m_state;
    int m_waitMs;
    Probe m_probe;
};

} // namespace ui
