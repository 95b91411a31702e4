/*
 * Answers MIDI requests as a piano would, from state held in memory. Received bytes go through the
 * splitter under m_inputMutex, and each whole message is handled under m_mutex, taken second;
 * replies are queued for the output's thread. Sounds live in the edit buffer, in RAM and in flash,
 * which a store command fills from RAM and a power cycle reads back. A bulk transfer gathers in a
 * staging sound and reaches its destination only with the footer. A selected sound may take time
 * to load, so handlers and panel actions first end a load that is due.
 */
#include "support/piano/SimulatedPiano.h"

#include "core/values/Buffer.h"
#include "support/piano/PianoControllers.h"

#include <algorithm>

namespace kvtest {

namespace {

// The frame, as the piano knows it: F0 43 (kind | device 0) 7F 1C ... F7.
constexpr uint8_t kBulkDump = 0x00, kParamChange = 0x10, kBulkRequest = 0x20, kParamRequest = 0x30;
constexpr uint32_t kEditBuffer = 0x7F00;     // destination of the current sound
constexpr uint32_t kDumpHeader = 0x0E0000;   // OR destination
constexpr uint32_t kDumpFooter = 0x0F0000;   // OR destination
constexpr uint32_t kStoreCommand = 0x0D0000; // no data
constexpr uint32_t kGlobalStore = 0x0B2000;  // no data
constexpr uint8_t kClock = 0xF8;

// Joins the bytes 8 bits apart, not 7, so that the result compares directly with the constants
// above: 0E 7F 00 gives 0x0E7F00. The caller has to make sure that three bytes are there.
uint32_t Address3(std::span<const uint8_t> m, size_t pos) {
    return uint32_t{m[pos]} << 16 | uint32_t{m[pos + 1]} << 8 | m[pos + 2];
}

const std::vector<uint8_t> kJunk = {0x12, 0x34, 0xF7, 0xF0, 0x41, 0x10, 0x42, 0x12, 0xF7, 0x05};

} // namespace

SimulatedPiano::SimulatedPiano(LoopbackMidiService& service, std::string name, Model model)
    : m_service(service), m_name(std::move(name)), m_model(model) {
    for (int i = 0; i < KV_SOUNDS; ++i)
        m_ram.push_back(KvPianoSound::Factory(i));
    m_flash = m_ram;
    // The low byte of a system parameter's address is its offset in m_system; the other uses of
    // m_system index it the same way.
    for (const KvParamDef& p : KvSystemBlock().params)
        EncodeKvValue(p, p.init, std::span(m_system).subspan(p.address & 0xFF, p.size));
    m_flashSystem = m_system;
    m_editBuffer = m_ram[0];
    m_source = m_service.addSource(m_name);
    m_output = std::make_unique<PianoOutput>(m_service, m_source);
    // The destination comes last because receive() can run as soon as it exists, and it needs the
    // sounds, the system block and m_output.
    m_destination =
        m_service.addDestination(m_name, {}, [this](MidiPacketList packets) { receive(packets); });
}

SimulatedPiano::~SimulatedPiano() {
    m_service.removeEndpoint(m_destination);
    m_service.removeEndpoint(m_source);
    // The output, the last member, stops first of all members.
}

void SimulatedPiano::setModel(Model model) {
    std::lock_guard lock(m_mutex);
    m_model = model;
}

void SimulatedPiano::setFirmwareByte(uint8_t byte) {
    std::lock_guard lock(m_mutex);
    m_firmware = byte;
}

// The order of Kind's enumerators is the index into m_silence and m_counts. A new count replaces
// what is left of the old one, so 0 makes the piano answer again.
void SimulatedPiano::silence(Kind kind, int count) {
    std::lock_guard lock(m_mutex);
    m_silence[static_cast<size_t>(kind)] = count;
}

// A negative number turns the setting off, and 0 leaves nothing of the dump but its header.
void SimulatedPiano::truncate(int blocks) {
    std::lock_guard lock(m_mutex);
    m_truncate = blocks;
}

void SimulatedPiano::corrupt(int block) {
    std::lock_guard lock(m_mutex);
    m_corrupt = block;
}

void SimulatedPiano::dropBlock(int block) {
    std::lock_guard lock(m_mutex);
    m_drop = block;
}

void SimulatedPiano::resizeBlock(int block, size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_resize = block;
    m_resizeBytes = bytes;
}

void SimulatedPiano::repeatBlock(int block) {
    std::lock_guard lock(m_mutex);
    m_repeat = block;
}

void SimulatedPiano::replyDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    m_delay = delay;
}

void SimulatedPiano::junkBetweenMessages(bool on) {
    std::lock_guard lock(m_mutex);
    m_junk = on;
}

void SimulatedPiano::packetSize(size_t bytes) {
    std::lock_guard lock(m_mutex);
    m_packetSize = bytes;
}

void SimulatedPiano::loadDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    m_loadDelay = delay;
}

// m_mutex is not needed here: m_output is set once, in the constructor, and does its own locking.
void SimulatedPiano::holdReplies() {
    m_output->hold();
}

void SimulatedPiano::releaseReplies() {
    m_output->release();
}

// The counts run from construction and include silenced requests, so a count already reached
// returns at once. A waiter gets m_mutex only after handle() has released it, so the request that
// completed the count has been dealt with, its reply queued, when this returns true.
bool SimulatedPiano::waitForRequests(Kind kind, int count, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_requestArrived.wait_for(lock, timeout,
                                     [&] { return m_counts[static_cast<size_t>(kind)] >= count; });
}

void SimulatedPiano::edit(uint32_t address, int value) {
    std::lock_guard lock(m_mutex);
    const KvParamDef* param = FindKvParam(address);
    if (!param)
        return;
    // A load that is due has to end before the change; otherwise the next message would end it and
    // overwrite the edited value.
    finishLoad(Clock::now());
    setValue(*param, value);
    // The switch is read after the change, so an edit of the switch itself obeys its new setting.
    // The value is read back because setValue() may have clamped it.
    if (m_system[KV_TX_PARAMS & 0xFF] == 1)
        sendParamChange(address, *paramValue(address));
}

void SimulatedPiano::selectSound(int number) {
    std::lock_guard lock(m_mutex);
    if (number < 0 || number >= KV_SOUNDS)
        return;
    m_current = number;
    // The bank is kept in step with the panel, so that a program change arriving without a bank
    // select picks from the page of this sound.
    m_msb = 0x3F;
    m_lsb = number / KV_SLOTS;
    m_load.reset(); // the front panel loads at once
    m_editBuffer = m_ram[static_cast<size_t>(number)];
    if (m_system[KV_TX_PROGRAMS & 0xFF] != 1)
        return;
    const uint8_t ch = m_system[KV_RCV_CHANNEL & 0xFF];
    // The bank bytes have to go out before the program change, since a receiver applies the bank
    // only when the program change arrives.
    send({static_cast<uint8_t>(0xB0 | ch), 0, 0x3F}, false);
    send({static_cast<uint8_t>(0xB0 | ch), 32, static_cast<uint8_t>(m_lsb)}, false);
    send({static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(number % KV_SLOTS)}, false);
}

void SimulatedPiano::turn(int controller, int value) {
    std::lock_guard lock(m_mutex);
    const int section = PianoVoiceKnobSection(controller);
    const std::vector<uint32_t>& params = PianoControllerParams(controller);
    if (section < 0 && params.empty())
        return;
    // Clamping keeps the scaled result within the range and the reported value a valid data byte.
    // For a range of 0 to 10, a value of 64 gives (640 + 63) / 127 = 5, while 0 and 127 give
    // exactly 0 and 10.
    const int v = std::clamp(value, 0, 127);
    // The knob's 128 steps spread over the range; adding half a step rounds to the nearest.
    const auto scaled = [v](int min, int max) { return min + (v * (max - min) + 63) / 127; };
    finishLoad(Clock::now());
    // Entry 4 of the section's row serves as the number of voices, so the value 127 lands on the
    // last index.
    if (section >= 0)
        m_editBuffer.setVoice(section, scaled(0, KV_VOICE_TABLES[section][4] - 1));
    for (uint32_t address : params) {
        const KvParamDef* param = FindKvParam(address);
        setValue(*param, scaled(param->min, param->max));
    }
    if (m_system[KV_TX_CONTROLLERS & 0xFF] != 1)
        return;
    const uint8_t ch = m_system[KV_RCV_CHANNEL & 0xFF];
    send({static_cast<uint8_t>(0xB0 | ch), static_cast<uint8_t>(controller),
          static_cast<uint8_t>(v)},
         false);
}

// Sounds and system values not stored to flash are lost, and an open bulk transfer is abandoned,
// so its remaining blocks are rejected. The log, the request counts and the misbehaviour settings
// stay as they are.
void SimulatedPiano::powerCycle() {
    std::lock_guard lock(m_mutex);
    m_ram = m_flash;
    m_system = m_flashSystem;
    m_msb = 0x3F;
    m_lsb = 0;
    m_current = 0;
    m_load.reset();
    m_editBuffer = m_ram[0];
    m_transferOpen = false;
}

KvPianoSound SimulatedPiano::editBuffer() const {
    std::lock_guard lock(m_mutex);
    // A const method cannot end the load, so it returns what finishLoad() would copy. Here the
    // time is that of the call, not of a message's arrival.
    if (m_load && Clock::now() >= m_load->started + m_loadDelay)
        return m_ram[static_cast<size_t>(m_load->sound)];
    return m_editBuffer;
}

// A number out of range throws std::out_of_range; a negative one turns into a huge index and is
// caught the same way.
KvPianoSound SimulatedPiano::sound(int number) const {
    std::lock_guard lock(m_mutex);
    return m_ram.at(static_cast<size_t>(number));
}

KvPianoSound SimulatedPiano::storedSound(int number) const {
    std::lock_guard lock(m_mutex);
    return m_flash.at(static_cast<size_t>(number));
}

// The edit buffer keeps its content even when this is the current sound, but a load still under
// way will pick up the new one, as it copies from RAM when it ends.
void SimulatedPiano::setSound(int number, const KvPianoSound& sound) {
    std::lock_guard lock(m_mutex);
    m_ram.at(static_cast<size_t>(number)) = sound;
    m_flash.at(static_cast<size_t>(number)) = sound;
}

// Gives -1 when no parameter starts at the address.
int SimulatedPiano::systemValue(uint32_t address) const {
    std::lock_guard lock(m_mutex);
    return paramValue(address).value_or(-1);
}

int SimulatedPiano::currentSound() const {
    std::lock_guard lock(m_mutex);
    return m_current;
}

std::vector<std::string> SimulatedPiano::log() const {
    std::lock_guard lock(m_mutex);
    return m_log;
}

void SimulatedPiano::clearLog() {
    std::lock_guard lock(m_mutex);
    m_log.clear();
}

int SimulatedPiano::count(Kind kind) const {
    std::lock_guard lock(m_mutex);
    return m_counts[static_cast<size_t>(kind)];
}

bool SimulatedPiano::waitIdle(std::chrono::milliseconds timeout) {
    return m_output->waitIdle(timeout);
}

void SimulatedPiano::receive(MidiPacketList packets) {
    // Called on the sending thread: the time of arrival is the time the programs sent it.
    const Clock::time_point arrived = Clock::now();
    // Held for the whole packet list, so that the bytes of two senders cannot mix within it and
    // break each other's messages.
    std::lock_guard lock(m_inputMutex);
    for (const MidiPacket& packet : packets)
        m_input.feed(packet.bytes, [&](std::span<const uint8_t> m) { handle(m, arrived); });
}

void SimulatedPiano::handle(std::span<const uint8_t> m, Clock::time_point arrived) {
    std::lock_guard lock(m_mutex);
    m_log.push_back("in " + PrintBuffer(m));
    // This comes before the message is acted on, so that the message meets the right sound: with a
    // load delay of 50 ms, one arriving 60 ms after the program change sees the new sound, one
    // arriving after 40 ms the previous one.
    finishLoad(arrived);
    if (m[0] == 0xF0)
        handleSysex(m);
    else
        handleShort(m, arrived);
}

// The end itself counts as finished, so a delay of 0 ends a load at once. The sound is copied from
// RAM now, not when it was selected, so changes made to it in between are included.
void SimulatedPiano::finishLoad(Clock::time_point now) {
    if (!m_load || now < m_load->started + m_loadDelay)
        return;
    m_editBuffer = m_ram[static_cast<size_t>(m_load->sound)];
    m_load.reset();
}

void SimulatedPiano::handleShort(std::span<const uint8_t> m, Clock::time_point arrived) {
    const uint8_t status = m[0], kind = status & 0xF0;
    // Messages on another channel are ignored without a reject entry in the log.
    if ((status & 0x0F) != m_system[KV_RCV_CHANNEL & 0xFF])
        return;
    // A bank select is only remembered; the program change applies it. The splitter delivers three
    // bytes for B0 and two for C0, so the indices below are in range.
    if (kind == 0xB0 && m[1] == 0)
        m_msb = m[2];
    else if (kind == 0xB0 && m[1] == 32)
        m_lsb = m[2];
    else if (kind == 0xC0 && m_msb == 0x3F && m_lsb < KV_PAGES && m[1] < KV_SLOTS) {
        // The current number changes at once, while the edit buffer waits for the load. A second
        // program change replaces a load still under way and starts its time anew.
        m_current = m_lsb * KV_SLOTS + m[1];
        m_load = Load{m_current, arrived};
        finishLoad(arrived);
    }
}

void SimulatedPiano::handleSysex(std::span<const uint8_t> m) {
    if (m.size() == 6 && m[1] == 0x7E && m[3] == 0x06 && m[4] == 0x01)
        return handleIdentity();
    // Ten bytes are the shortest frame with a full address, which lets handleKv() read up to m[8]
    // unchecked. Frames for another device number are ignored without a log entry.
    if (m.size() >= 10 && m[1] == 0x43 && m[3] == 0x7F && m[4] == 0x1C && (m[2] & 0x0F) == 0)
        return handleKv(m);
}

void SimulatedPiano::handleKv(std::span<const uint8_t> m) {
    const int kind = m[2] & 0x70;
    // Bulk dumps branch off before the type byte is checked, because they carry their byte count
    // in m[5] and m[6] and the type byte only in m[7].
    if (kind == kBulkDump)
        return handleBulk(m);
    if (m[5] != 0x08)
        return reject(m, "type byte");
    const uint32_t address = Address3(m, 6);
    if (kind == kParamRequest && m.size() == 10)
        return handleParamRequest(address);
    if (kind == kBulkRequest && m.size() == 10)
        return handleBulkRequest(address);
    // Nine bytes precede the value and F7 follows it, so a 12-byte message carries a value of two
    // bytes.
    if (kind == kParamChange && m.size() > 10)
        return handleParamChange(address, m.subspan(9, m.size() - 10));
    reject(m, "length");
}

// Each request handler calls this once, before any other check, so silenced and rejected requests
// count too. The count goes up before the silence is looked at, which lets a test wait for a
// request that gets no answer.
bool SimulatedPiano::silenced(Kind kind) {
    ++m_counts[static_cast<size_t>(kind)];
    m_requestArrived.notify_all();
    int& left = m_silence[static_cast<size_t>(kind)];
    if (left <= 0)
        return false;
    --left;
    m_log.push_back("silent");
    return true;
}

void SimulatedPiano::handleIdentity() {
    if (silenced(Kind::Identity))
        return;
    const uint8_t member = m_model == Model::VU73 ? 0x59 : 0x5A;
    send({0xF0, 0x7E, 0x7F, 0x06, 0x02, 0x43, 0x00, 0x44, member, 0x06, m_firmware, 0x00, 0x00,
          0x00, 0xF7},
         true);
}

void SimulatedPiano::setValue(const KvParamDef& param, int value) {
    // With the low byte masked off, any address in the system block's page matches; the others
    // belong to the edit buffer.
    if ((param.address & 0xFFFF00) != KvSystemBlock().address) {
        m_editBuffer.setValue(param.address, value);
        return;
    }
    EncodeKvValue(param, std::clamp(value, param.min, param.max),
                  std::span(m_system).subspan(param.address & 0xFF, param.size));
}

std::optional<int> SimulatedPiano::paramValue(uint32_t address) const {
    if ((address & 0xFFFF00) != KvSystemBlock().address)
        return m_editBuffer.value(address);
    const KvParamDef* param = FindKvParam(address);
    if (!param)
        return std::nullopt;
    return DecodeKvValue(*param, std::span(m_system).subspan(address & 0xFF, param->size));
}

void SimulatedPiano::handleParamRequest(uint32_t address) {
    if (silenced(Kind::Parameter))
        return;
    const auto value = paramValue(address);
    if (!value) {
        m_log.push_back("reject parameter request: no parameter starts there");
        return;
    }
    sendParamChange(address, *value);
}

// The address must be one that starts a parameter; both callers have already found a value there.
void SimulatedPiano::sendParamChange(uint32_t address, int value) {
    const KvParamDef* param = FindKvParam(address);
    std::vector<uint8_t> m{0xF0,
                           0x43,
                           kParamChange,
                           0x7F,
                           0x1C,
                           0x08,
                           static_cast<uint8_t>(address >> 16),
                           static_cast<uint8_t>((address >> 8) & 0x7F),
                           static_cast<uint8_t>(address & 0x7F)};
    // Makes room for the value after the nine bytes above; F7 can be added only once the value is
    // in place.
    m.resize(m.size() + param->size);
    EncodeKvValue(*param, value, std::span(m).subspan(9));
    m.push_back(0xF7);
    send(std::move(m), true);
}

void SimulatedPiano::handleParamChange(uint32_t address, std::span<const uint8_t> value) {
    const KvParamDef* param = FindKvParam(address);
    if (!param || value.size() != param->size) {
        m_log.push_back("reject parameter change: no parameter of that size");
        return;
    }
    int v = DecodeKvValue(*param, value);
    const bool name = address >= KV_NAME_ADDRESS && address < KV_NAME_ADDRESS + KV_NAME_LENGTH;
    // Name characters outside 20 to 7E are stored as spaces, so a received 7F becomes 20. This
    // holds for received changes only, not for edit().
    if (name && (v < 0x20 || v > 0x7E))
        v = ' ';
    setValue(*param, v);
}

void SimulatedPiano::handleBulkRequest(uint32_t address) {
    if (silenced(Kind::Bulk))
        return;
    const uint32_t dest = address & 0xFFFF;
    const KvPianoSound* sound = nullptr;
    if ((address & 0xFF0000) == kDumpHeader)
        sound = destination(dest);
    if (!sound) {
        m_log.push_back("reject bulk request: no such destination");
        return;
    }
    const KvPianoSound copy = *sound;
    send(KvBulkMessage(kDumpHeader | dest, {}), true);
    const auto& blocks = KvSoundBlocks();
    // With truncate(3) and dropBlock(1), the reply is the header and blocks 0 and 2, without a
    // footer. The settings go by block index, so -1 matches none.
    const int count = m_truncate >= 0 ? std::min<int>(m_truncate, static_cast<int>(blocks.size()))
                                      : static_cast<int>(blocks.size());
    for (int i = 0; i < count; ++i) {
        if (i == m_drop)
            continue;
        std::vector<uint8_t> data = copy.block(static_cast<size_t>(i));
        // Resizing comes before framing, so the count and checksum fit the altered data and only
        // the block's size is wrong.
        if (i == m_resize)
            data.resize(m_resizeBytes, 0);
        auto m = KvBulkMessage(blocks[static_cast<size_t>(i)].address, data);
        // The checksum is the last byte before F7. Flipping its lowest bit makes it wrong but
        // leaves its top bit alone, so it still passes as a data byte.
        if (i == m_corrupt)
            m[m.size() - 2] ^= 0x01;
        if (i == m_repeat)
            send(m, true);
        send(std::move(m), true);
    }
    if (m_truncate < 0)
        send(KvBulkMessage(kDumpFooter | dest, {}), true);
    // The settings last for one dump, even when a block index matched nothing. A silenced or
    // rejected request returns earlier and leaves them for the next.
    m_truncate = m_corrupt = m_drop = m_resize = m_repeat = -1;
}

// Returns a pointer into the piano's own state, to be used only while m_mutex is held, or null for
// an unknown destination. The high byte is the page and the low byte the slot: 0x0102 is page 1,
// slot 2, at index KV_SLOTS + 2.
KvPianoSound* SimulatedPiano::destination(uint32_t dest) {
    if (dest == kEditBuffer)
        return &m_editBuffer;
    const uint32_t page = dest >> 8, slot = dest & 0xFF;
    if (page < KV_PAGES && slot < KV_SLOTS)
        return &m_ram[page * KV_SLOTS + slot];
    return nullptr;
}

void SimulatedPiano::handleBulk(std::span<const uint8_t> m) {
    if (m.size() < 13 || m[7] != 0x08)
        return reject(m, "bulk frame");
    // The count has 14 bits, seven to a byte: 01 02 means 130. It covers the type byte, the
    // address and the data, and nine bytes lie outside it, so a message without data has count 4
    // and size 13.
    const size_t count = size_t{m[5]} << 7 | m[6];
    if (count + 9 != m.size())
        return reject(m, "count");
    if (KvChecksum(m.subspan(7, m.size() - 9)) != m[m.size() - 2])
        return reject(m, "checksum");
    const uint32_t address = Address3(m, 8);
    const auto data = m.subspan(11, m.size() - 13);
    if (address == kStoreCommand) {
        // Stores all RAM sounds at once. Changes made only in the edit buffer are not among them.
        m_flash = m_ram;
        return;
    }
    if (address == kGlobalStore) {
        m_flashSystem = m_system;
        return;
    }
    const uint32_t high = address & 0xFF0000, dest = address & 0xFFFF;
    if (high == kDumpHeader && data.empty() && destination(dest)) {
        m_transferOpen = true;
        m_transferDest = dest;
        // Staging starts from the destination's present content, so a block that is not sent keeps
        // its value. A second header starts the transfer over.
        m_staging = *destination(dest);
        return;
    }
    if (high == kDumpFooter) {
        const bool commit = m_transferOpen && dest == m_transferDest && data.empty();
        // Closed whether or not the footer fits, so after a wrong footer the staged blocks are
        // dropped and a correct one that follows is rejected too.
        m_transferOpen = false;
        if (!commit)
            return reject(m, "footer without its transfer");
        *destination(dest) = m_staging;
        return;
    }
    handleBulkBlock(address, data);
}

void SimulatedPiano::handleBulkBlock(uint32_t address, std::span<const uint8_t> data) {
    const auto index = KvPianoSound::BlockIndex(address);
    // The index is tested before it is used. A rejected block leaves the transfer open, so the
    // footer still commits the blocks that were accepted.
    if (!m_transferOpen || !index || m_staging.block(*index).size() != data.size()) {
        m_log.push_back("reject bulk block: no transfer, unknown block or wrong size");
        return;
    }
    m_staging.block(*index).assign(data.begin(), data.end());
}

void SimulatedPiano::reject(std::span<const uint8_t> m, const std::string& reason) {
    m_log.push_back("reject " + PrintBuffer(m) + ": " + reason);
}

void SimulatedPiano::send(std::vector<uint8_t> bytes, bool sysex) {
    // Logged before the junk goes in and when the message is queued, so the log shows the plain
    // reply even while it is delayed or held.
    m_log.push_back("out " + PrintBuffer(bytes));
    if (sysex && m_junk) {
        // A clock byte may come anywhere, also inside a system-exclusive message.
        bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2), kClock);
        bytes.insert(bytes.begin(), kJunk.begin(), kJunk.end());
    }
    // Channel messages always leave in one packet (0); only system-exclusive ones are cut up.
    m_output->send(std::move(bytes), m_delay, sysex ? m_packetSize : 0);
}

} // namespace kvtest
