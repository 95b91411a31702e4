#pragma once

#include "midi/ports/IMidiPortDevice.h"
#include "support/midi/MidiPacketRecorder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

// A device for port tests: records what the input ports hand it, answers the output ports'
// questions as told, and writes every call into an event log ("canSend 90 3C 64",
// "onSend B0 7B 00", "wait F0 01 F7", "patch 1 00 00 05" ...).
class FakePortDevice : public IMidiPortDevice {
public:
    explicit FakePortDevice(MidiEventLog* log = nullptr) : m_log(log ? log : &m_ownLog) {}

    // What the input ports delivered, as hex text, in order.
    std::vector<std::string> received() const;
    // Waits until at least count messages have been delivered; false on time-out.
    bool waitForReceived(size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    MidiEventLog& log() { return *m_log; }

    void drvReceive(MidiInPort& port, MidiMessage message) override;
    void drvReceive(MidiInPort& port, std::span<const uint8_t> sysex) override;
    bool canSend(MidiOutPort& port, MidiMessage& message, SendMethod method) override;
    bool canSend(MidiOutPort& port, Sysex& message, SendMethod method) override;
    bool canSend(MidiOutPort& port, Patch& patch, int& channel, SendMethod method) override;
    void onSend(MidiOutPort& port, MidiMessage message) override;
    void onSend(MidiOutPort& port, const Sysex& message) override;
    void onSend(MidiOutPort& port, Patch patch, int& channel) override;
    void waitSysex(const Buffer& sent) override;
    int rcvChannel() const override { return receiveChannel; }
    int deviceId() const override { return id; }

    std::atomic<bool> refuse{false};           // canSend answers false
    std::function<void(MidiMessage&)> rewrite; // canSend changes short messages so
    std::function<void(Patch&, int&)> rewritePatch;
    std::function<void(const Buffer&)> onWait; // runs inside waitSysex
    int receiveChannel = 0;
    int id = 0;

private:
    void record(std::string message);

    MidiEventLog m_ownLog;
    MidiEventLog* m_log;
    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<std::string> m_received;
};

// Hex text of a short message, only the bytes its status takes.
std::string ShortMessageText(MidiMessage message);
