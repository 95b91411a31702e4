// Feeds arbitrary bytes, as they may arrive on the MIDI wire, through the message constructors,
// the layout analysis and every parameter reader and writer of the KV format.
#include "core/app/VDebug.h"
#include "device_kv/VorelSysex.h"
#include "midi/messages/Sysex.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace {

MidiParam ParamFrom(std::span<const uint8_t> bytes) {
    MidiParam param(uint32_t(bytes[0]) << 16 | uint32_t(bytes[1]) << 8 | bytes[2], bytes[3] & 0x1F,
                    (bytes[4] & 1) != 0);
    param.offset = bytes[4] >> 1;
    param.reversed = (bytes[4] & 0x80) != 0;
    return param;
}

void Exercise(Sysex& message, const MidiParam& param, int value) {
    (void)message.address();
    (void)message.isValidBulk();
    (void)message.isLastOfBulk();
    (void)message.model();
    (void)message.printAnalysis();
    (void)message.printColored();
    (void)message.getParameterData(param);
    (void)message.getParameterPatch(param);
    (void)message.getParameterString(param);
    (void)message.readDataText(value & 0x3F, param.size);
    (void)message.dataAt(value);
    message.setParameterData(param, value);
    message.setParameterPatch(param, Patch(uint32_t(value)));
    message.setParameterString(param, "N\xC3\xA9me");
    message.setDataAt(value & 0xFF, uint8_t(value));
    message.setAddress(uint32_t(value));
    message.updateChecksum();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstallVorelSysex();
    // Refused builds are logged; keep the log quiet so the fuzzer runs at speed.
    static const bool quiet = (qv::SetDebugLogSink([](std::string_view) {}), true);
    (void)quiet;
    if (size < 6)
        return 0;
    const std::span<const uint8_t> head(data, 6);
    const std::span<const uint8_t> body(data + 6, size - 6);
    const MidiParam param = ParamFrom(head);
    const int value = int(head[5]) << 4 | head[2];

    Sysex message(body);
    Exercise(message, param, value);

    // The same bytes framed as a KV message of the kind in the last head byte.
    std::vector<uint8_t> framed{0xF0, 0x43, head[5], MODEL_ID[0], MODEL_ID[1]};
    framed.insert(framed.end(), body.begin(), body.end());
    framed.push_back(0xF7);
    Sysex kv(framed);
    Exercise(kv, param, value);

    Sysex copy;
    copy.copySysex(message);
    copy.copyDataFromSysex(message, head[0] - 64, head[1] - 64, head[2] - 128);
    Buffer buffer;
    copy.toDataBuffer(buffer, head[3] - 1);
    copy.fromDataBuffer(buffer);

    Sysex built;
    if (built.createBulkDump(param.effectiveAddress(),
                             body.first(std::min<size_t>(body.size(), 64))))
        Exercise(built, param, value);
    if (built.createParamChange(param, value))
        Exercise(built, param, value);
    return 0;
}
