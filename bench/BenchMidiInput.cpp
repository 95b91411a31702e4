// The receive path of an input port: what a backend's receive thread does with every packet,
// from the service's dispatch through the port's reassembly to the device. The figures to hold
// it against: a DIN MIDI cable (31,250 baud, ten bits a byte) carries 3,125 bytes/s, about
// 1,000 three-byte messages/s, and a USB-MIDI instrument such as the piano sends no faster.
// The goal is 100 times that on one core (312,500 bytes/s), without allocating: the counter
// "allocs" gives the allocations per iteration.
#include "midi/ports/IMidiPortDevice.h"
#include "midi/ports/MidiInPort.h"
#include "midi/ports/MidiInputParser.h"
#include "midi/ports/MidiPortList.h"
#include "midi/ports/MidiReadDispatch.h"
#include "midi/ports/MidiWire.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

namespace {

std::atomic<long> g_allocations{0};

} // namespace

// Every allocation of the process passes here, so that a benchmark can count its own. None of
// these is inlined: GCC would see malloc() and free() meet operator delete and operator new at
// the call sites and take them for mismatched pairs (-Wmismatched-new-delete).
[[gnu::noinline]] void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Counts the allocations made from its construction until report.
class AllocationCount {
public:
    AllocationCount() : m_start(g_allocations.load()) {}
    void report(benchmark::State& state) const {
        state.counters["allocs"] =
            benchmark::Counter(static_cast<double>(g_allocations.load() - m_start),
                               benchmark::Counter::kAvgIterations);
    }

private:
    long m_start;
};

// A system-exclusive message of the size, as a dump block would be: F0, data, F7.
std::vector<uint8_t> Dump(size_t size) {
    std::vector<uint8_t> dump(size);
    for (size_t i = 0; i < size; ++i)
        dump[i] = static_cast<uint8_t>(i * 7 % 0x80);
    dump.front() = 0xF0;
    dump.back() = 0xF7;
    return dump;
}

// Takes what the parser or the port hands on and keeps only a count.
struct CountingSink : MidiInputSink, IMidiPortDevice {
    void onShortMessage(uint32_t message) override { shortMessages += message != 0; }
    void onSysex(std::span<const uint8_t> message) override { sysexBytes += message.size(); }
    void drvReceive(MidiInPort&, MidiMessage message) override { onShortMessage(message.word()); }
    void drvReceive(MidiInPort&, std::span<const uint8_t> sysex) override { onSysex(sysex); }
    void waitSysex(const Buffer&) override {}
    int rcvChannel() const override { return 0; }
    int deviceId() const override { return 0; }

    size_t shortMessages = 0;
    size_t sysexBytes = 0;
};

// A service with one source whose packets the benchmark hands on itself, through the dispatch
// that the backends' receive threads use.
class DirectService : public MidiService {
public:
    static constexpr MidiPortRef kPort = 1;

    std::vector<MidiEndpoint> sources() override { return {{1, "Bench", ""}}; }
    std::vector<MidiEndpoint> destinations() override { return {}; }
    bool createClient(const std::string&) override { return true; }
    MidiPortRef createInputPort(const std::string&, MidiReadProc read) override {
        m_dispatch.add(kPort, std::move(read));
        return kPort;
    }
    MidiPortRef createOutputPort(const std::string&) override { return 0; }
    bool connectSource(MidiPortRef, MidiEndpointRef source) override { return source == 1; }
    void disconnectSource(MidiPortRef, MidiEndpointRef) override {}
    void disposePort(MidiPortRef port) override { m_dispatch.remove(port); }
    bool send(MidiPortRef, MidiEndpointRef, MidiPacketList) override { return false; }

    // As a backend's receive thread: one packet per call, as one sequencer event gives one.
    void receive(const std::vector<MidiPacket>& packets) {
        for (const MidiPacket& packet : packets)
            m_dispatch.deliver(kPort, {&packet, 1});
    }

private:
    MidiReadDispatch m_dispatch;
};

// An input port open on a direct service, with a counting device.
struct OpenInput {
    OpenInput() : service(std::make_shared<DirectService>()), port(&sink) {
        UseMidiService(service);
        InitMidiPorts();
        port.setName("Bench");
        if (!port.open())
            std::abort();
    }
    ~OpenInput() {
        port.close();
        UseMidiService(nullptr);
    }

    std::shared_ptr<DirectService> service;
    CountingSink sink;
    MidiInPort port;
};

void SetRates(benchmark::State& state, size_t bytes, size_t messages) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * messages));
}

// The reassembly alone: a dump block in the 256-byte pieces the sequencer delivers it in.
void BM_ParserReassemblesADump(benchmark::State& state) {
    const auto dump = Dump(static_cast<size_t>(state.range(0)));
    const auto packets = CutIntoPackets(dump, kMaxPacketBytes);
    MidiInputParser parser;
    CountingSink sink;
    AllocationCount allocations;
    for (auto _ : state) {
        for (const MidiPacket& packet : packets)
            parser.parse(packet.bytes, &sink);
    }
    allocations.report(state);
    benchmark::DoNotOptimize(sink.sysexBytes);
    SetRates(state, dump.size(), 1);
}
BENCHMARK(BM_ParserReassemblesADump)->Arg(16)->Arg(256)->Arg(4096);

// Hands the bytes, cut into packets of the size, to an open input port again and again; the
// bytes hold the given number of messages.
void ReceiveThroughAPort(benchmark::State& state, const std::vector<uint8_t>& bytes,
                         size_t packetSize, size_t messages) {
    const auto packets = CutIntoPackets(bytes, packetSize);
    OpenInput input;
    AllocationCount allocations;
    for (auto _ : state)
        input.service->receive(packets);
    allocations.report(state);
    const size_t handedOn = input.sink.shortMessages + (input.sink.sysexBytes ? 1 : 0);
    if (handedOn == 0 || input.sink.sysexBytes % bytes.size() != 0)
        state.SkipWithError("the port did not hand on what it was given");
    SetRates(state, bytes.size(), messages);
}

// The whole receive path of a dump block: dispatch, port, reassembly, device.
void BM_InputPortReceivesADump(benchmark::State& state) {
    ReceiveThroughAPort(state, Dump(static_cast<size_t>(state.range(0))), kMaxPacketBytes, 1);
}
BENCHMARK(BM_InputPortReceivesADump)->Arg(16)->Arg(256)->Arg(4096);

// Live playing: notes of three bytes, each in a packet of its own.
void BM_InputPortReceivesNotes(benchmark::State& state) {
    constexpr size_t kNotes = 64;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < kNotes; ++i)
        bytes.insert(bytes.end(), {0x90, static_cast<uint8_t>(i), 0x64});
    ReceiveThroughAPort(state, bytes, 3, kNotes);
}
BENCHMARK(BM_InputPortReceivesNotes);

} // namespace
