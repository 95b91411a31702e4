// Feeds arbitrary bytes to the library file reader as a live-set library (bank groups) and as
// a sound library (a type group) of the KV piano, then walks and stores what was read.
#include "core/app/VDebug.h"
#include "core/values/Archive.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"

#include <cstddef>
#include <cstdint>

namespace {

void Exercise(LibraryDoc& doc) {
    Library& root = *doc.library();
    (void)root.nonEmptyPatchesCount();
    Duplicates<PatchDumpItem> items;
    root.calcDuplicates(items);
    DuplicateItems<PatchDumpItem> found;
    items.calculate(found, nullptr);
    for (const auto& entry : found)
        (void)entry.item.group->itemText(entry.item.row, 0);
    Archive out;
    (void)doc.storeDocument(out);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        InstallVorelSysex();
        qv::SetDebugLogSink([](std::string_view) {});
        return true;
    }();
    (void)ready;
    static Vorel device;
    static const bool factory =
        (device.setLibraryFactory(std::make_shared<Vorel_Libraries>()), true);
    (void)factory;
    const Buffer bytes(ByteSpan(data, size));
    for (int kind : {0, 1}) {
        LibraryDoc doc(std::unique_ptr<Library>(device.createLibrary(kind)));
        if (doc.fromBuffer(bytes))
            Exercise(doc);
    }
    return 0;
}
