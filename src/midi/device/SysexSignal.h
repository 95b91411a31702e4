#pragma once

#include "core/app/Timer.h"
#include "midi/messages/MidiClient.h"
#include "midi/messages/Sysex.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <string>
#include <variant>
#include <vector>

class BulkDump;
class MidiInPort;
class MidiOutPort;

// Turns a request to the instrument and its reply into one blocking call. The requesting thread
// records what it waits for, sends the request and sleeps until the MIDI receive thread hands
// over the matching reply or the time-out passes. One request is pending at a time; a request
// started while another is pending replaces it, and the replaced one fails.
//
// Every request returns its failure value (empty text, -1, false) when the send fails, when no
// matching reply comes in time, or when another request replaced it: a result is only ever the
// reply to the request that asked for it.
class SysexSignal : public MidiDeviceClient {
public:
    struct NoRequest {};
    struct IdRequest {
        MidiInPort* port = nullptr; // the input the reply came from
        std::string model;
    };
    struct ParamRequest {
        MidiParam param;
        int value = -1;
    };
    struct ParamsRequest {
        std::vector<MidiParam> params;
        int index = -1;
    };
    struct BulkDumpRequest {
        BulkDump* dump = nullptr; // not owned
        bool append = false;
        uint32_t address = 0; // the address asked for; the reply must begin with its header
        bool started = false; // the reply's first message has been taken
    };
    using Request =
        std::variant<NoRequest, IdRequest, ParamRequest, ParamsRequest, BulkDumpRequest>;

    explicit SysexSignal(MidiDevice* device) : MidiDeviceClient(device) {}
    ~SysexSignal() override = default;

    // The model named by an identity reply that the device recognises; empty when none came
    // within the reply time-out or the request could not be sent. The name of the input port
    // that delivered the reply is stored through portName when given.
    std::string idRequest(MidiOutPort* out, std::string* portName = nullptr);
    // The parameter's value from the instrument's reply; -1 when none.
    int paramRequest(const MidiParam& param);
    // The position in params of the first parameter answered; -1 when none, or at once when
    // any request could not be sent.
    int paramsRequest(std::span<const MidiParam> params);
    // Receives the dump at the address into dump (replacing its messages at the first reply
    // message unless append); true only when the dump's last message arrived in time. On
    // failure the dump holds what came before the time-out (or its old messages).
    bool bulkRequest(BulkDump& dump, uint32_t address, bool append);

    // The hand-over from the receive thread.
    bool waitsId() const;
    bool waitsSysex() const;
    // Gives an identity reply to a pending identity request; false when none took it.
    bool onId(const std::string& model, MidiInPort& port);
    void onSysex(const Sysex& message, MidiInPort& port);

private:
    // Makes the request pending and returns its ticket.
    uint64_t begin(Request request);
    // Waits for the request of that ticket; true when its reply was stored in time. The
    // request stays pending (for reading the result) until `end`.
    bool wait(uint64_t ticket, int ms);
    // Ends the request of that ticket, unless another has replaced it.
    void end(uint64_t ticket);
    // Stores nothing but marks the pending request answered and wakes the waiting thread
    // (m_mutex held).
    void complete();
    void onBulk(BulkDumpRequest& request, const Sysex& message, MidiInPort& port);

    mutable std::mutex m_mutex; // guards m_request, m_ticket and m_answered
    Request m_request;
    uint64_t m_ticket = 0;
    bool m_answered = false;
    qv::waiter m_waiter;
};
