// Feeds arbitrary bytes, as a damaged sound file, sysex text or library file may hold them,
// through the readers of the sound dump and the operations that walk its messages.
#include "core/app/VDebug.h"
#include "core/values/Archive.h"
#include "device_kv/SoundDump.h"
#include "device_kv/VorelSysex.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

void Exercise(Sound_Dump& dump) {
    (void)dump.name();
    (void)dump.fullName();
    (void)dump.dumpInfo();
    (void)dump.hash1();
    (void)dump.toString(40);
    Buffer data;
    dump.toDataBuffer(data);
    dump.fromDataBuffer(data);
    dump.setName("Fuzz");
    Sound_Dump part;
    part.copyDumpPart(dump, 1, 3);
    (void)dump.automaticTranslation(part, "Old", "KV");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InstallVorelSysex();
    static const bool quiet = (qv::SetDebugLogSink([](std::string_view) {}), true);
    (void)quiet;
    const Buffer bytes(ByteSpan(data, size));

    Sound_Dump dump;
    dump.fromBuffer(bytes);
    Exercise(dump);

    dump.fromString(std::string_view(reinterpret_cast<const char*>(data), size));
    Exercise(dump);

    for (auto format : {Archive::Normal, Archive::MFC}) {
        Archive archive;
        archive.setFormat(format);
        archive.fromBuffer(bytes);
        Sound_Dump record;
        (void)record.fromArchive(archive, "KV");
        Exercise(record);
    }
    return 0;
}
