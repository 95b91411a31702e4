#pragma once

#include "midi/ports/LoopbackMidiService.h"
#include "support/piano/KvPianoSound.h"
#include "support/piano/PianoInput.h"
#include "support/piano/PianoOutput.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kvtest {

// A VU73 or DA88 piano inside the test process. It owns a source and a destination of a
// loopback MIDI service, both named `name`: what the programs send to the destination is
// parsed and answered from the source as the piano would (identity, parameter memory, bulk
// dumps of the edit buffer and of the 160 stored sounds, sound selection by bank select and
// program change, store commands). It can be told to misbehave: stay silent, answer late, cut
// a dump short, corrupt a block, leave out, resize or repeat a block, put junk between and into
// messages, cut replies into small packets and take its time to load a selected sound. A test
// can hold the replies and release them when it wants them to arrive.
// Thread-safe: the programs' senders, the test thread and the reply thread may all call it.
//
// It reads and writes the frames with bytes of its own and splits its input with a splitter of
// its own; only the sound table is shared with the programs.
class SimulatedPiano {
public:
    enum class Model { VU73, DA88 };
    enum class Kind { Identity, Parameter, Bulk };

    SimulatedPiano(LoopbackMidiService& service, std::string name = "KV Piano",
                   Model model = Model::DA88);
    ~SimulatedPiano(); // removes its endpoints; replies not yet sent are dropped
    SimulatedPiano(const SimulatedPiano&) = delete;
    SimulatedPiano& operator=(const SimulatedPiano&) = delete;

    const std::string& name() const { return m_name; }

    // Identity: the model and the firmware byte (version 1 + byte / 10).
    void setModel(Model model);
    void setFirmwareByte(uint8_t byte);

    // Misbehaviour.
    void silence(Kind kind, int count); // no reply to the next count requests of a kind
    void truncate(int blocks);          // next bulk reply: only that many blocks, no footer
    void corrupt(int block);            // next bulk reply: wrong checksum in that block
    // Next bulk reply, header and footer kept, every message framed right with its count and
    // checksum: without that block; with that block's data cut or padded (zeros) to bytes; with
    // that block sent twice in a row.
    void dropBlock(int block);
    void resizeBlock(int block, size_t bytes);
    void repeatBlock(int block);
    void replyDelay(std::chrono::milliseconds delay); // every reply waits this long
    // Stray bytes and a foreign message before each system-exclusive reply, and a clock byte
    // (F8) inside it.
    void junkBetweenMessages(bool on);
    void packetSize(size_t bytes); // system-exclusive replies in packets of this size
    // After a program change the piano loads the selected sound for this long: until then the
    // edit buffer, as requests, changes, dumps and `editBuffer` see it, is the previous one.
    // Measured from the arrival of the program change to the arrival of a later message (both
    // arrive on the sending thread), so what counts is how long the programs waited, not how
    // the threads were scheduled. What reaches the edit buffer while it loads is lost when the
    // load ends. A new delay also applies to a load under way: 0 ends it at the next message.
    void loadDelay(std::chrono::milliseconds delay);

    // Order and lateness, without sleeps: while held, replies queue up; releasing sends them,
    // in order, and ends the hold.
    void holdReplies();
    void releaseReplies();
    // Waits until count requests of the kind have arrived in all; false when the time-out
    // passes first.
    bool waitForRequests(Kind kind, int count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Front panel.
    void edit(uint32_t address, int value); // stores; reports when transmit parameters is on
    void selectSound(int number);           // reports when transmit programs is on
    void powerCycle();                      // RAM and system from flash, sound 0 selected
    // Turns the knob of the controller to value (0 to 127, clamped): each parameter it moves
    // takes the value scaled onto the parameter's range, rounded; a section's voice knob picks
    // a voice of the section's table the same way. Reports the controller with the value when
    // transmit controllers is on. A controller that no knob sends does nothing.
    void turn(int controller, int value);

    // State.
    KvPianoSound editBuffer() const;
    KvPianoSound sound(int number) const;                 // RAM
    KvPianoSound storedSound(int number) const;           // flash
    void setSound(int number, const KvPianoSound& sound); // RAM and flash
    int systemValue(uint32_t address) const;
    int currentSound() const;
    // Every message received ("in ..."), sent ("out ...") and rejected ("reject ...: reason"),
    // hex bytes separated by spaces.
    std::vector<std::string> log() const;
    void clearLog();
    int count(Kind kind) const; // requests of that kind received
    // Waits until every reply due so far has been handed to the service and delivered (never
    // while replies are held).
    bool waitIdle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

private:
    using Clock = std::chrono::steady_clock;
    struct Load {
        int sound = 0;
        Clock::time_point started; // the program change's arrival
    };

    void receive(MidiPacketList packets);
    void handle(std::span<const uint8_t> message, Clock::time_point arrived);

    // m_mutex held from here on.
    void handleShort(std::span<const uint8_t> m, Clock::time_point arrived);
    void handleSysex(std::span<const uint8_t> m);
    void finishLoad(Clock::time_point now); // ends a load whose time has passed
    void handleKv(std::span<const uint8_t> m);
    void handleIdentity();
    void handleParamRequest(uint32_t address);
    void handleParamChange(uint32_t address, std::span<const uint8_t> value);
    void handleBulkRequest(uint32_t address);
    void handleBulk(std::span<const uint8_t> m);
    void handleBulkBlock(uint32_t address, std::span<const uint8_t> data);
    bool silenced(Kind kind);
    KvPianoSound* destination(uint32_t dest);
    std::optional<int> paramValue(uint32_t address) const;
    // Stores a value of the edit buffer or the system block, clamped to the parameter's range.
    void setValue(const KvParamDef& param, int value);
    void reject(std::span<const uint8_t> m, const std::string& reason);
    void send(std::vector<uint8_t> bytes, bool sysex);
    void sendParamChange(uint32_t address, int value);

    LoopbackMidiService& m_service;
    const std::string m_name;
    MidiEndpointRef m_source = 0;
    MidiEndpointRef m_destination = 0;
    PianoInput m_input; // guarded by m_inputMutex
    std::mutex m_inputMutex;

    mutable std::mutex m_mutex;
    Model m_model;
    uint8_t m_firmware = 5;
    KvPianoSound m_editBuffer;
    std::vector<KvPianoSound> m_ram, m_flash;
    std::array<uint8_t, 21> m_system{}, m_flashSystem{};
    int m_msb = 0x3F, m_lsb = 0, m_current = 0;
    bool m_transferOpen = false;
    uint32_t m_transferDest = 0;
    KvPianoSound m_staging;
    std::array<int, 3> m_silence{};
    int m_truncate = -1, m_corrupt = -1, m_drop = -1, m_resize = -1, m_repeat = -1;
    size_t m_resizeBytes = 0;
    std::array<int, 3> m_counts{};
    std::chrono::milliseconds m_delay{0}, m_loadDelay{0};
    std::optional<Load> m_load;
    bool m_junk = false;
    size_t m_packetSize = 0;
    std::vector<std::string> m_log;

    std::condition_variable m_requestArrived;
    std::unique_ptr<PianoOutput> m_output;
};

} // namespace kvtest
