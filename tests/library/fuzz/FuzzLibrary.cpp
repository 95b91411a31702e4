// Feeds arbitrary bytes to the library file reader as a live-set library (bank groups) and as
// a sound library (a type group) of the KV piano, then walks what was read and checks that it
// saves, and that what it saves loads back whole and saves to the same bytes again.
#include "core/app/VDebug.h"
#include "core/values/Archive.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/PatchGroup.h"
#include "library/tree/PatchGroupList.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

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
}

void Fail(const char* what, const LibraryDoc& doc) {
    std::fprintf(stderr, "%s (%s)\n", what, doc.m_error.c_str());
    std::abort();
}

// What the document holds, group by group: each patch's message bytes and comment.
std::string Content(LibraryDoc& doc) {
    std::string content;
    for (const PatchGroup* group : PatchGroupList(doc.library())) {
        content += group->name() + '\n';
        for (int row = 0; row < group->itemCount(); ++row) {
            const PatchDump& patch = *group->patchDumpAt(row);
            Buffer bytes;
            patch.toBuffer(bytes);
            content.append(bytes.begin(), bytes.end());
            content += '|' + patch.m_comment + '\n';
        }
    }
    return content;
}

Buffer Stored(LibraryDoc& doc) {
    Archive out;
    if (!doc.storeDocument(out))
        Fail("what was loaded could not be saved", doc);
    Buffer bytes;
    out.toBuffer(bytes);
    return bytes;
}

void RoundTrip(Vorel& device, int kind, LibraryDoc& doc) {
    const Buffer saved = Stored(doc);
    LibraryDoc again(std::unique_ptr<Library>(device.createLibrary(kind)));
    if (!again.fromBuffer(saved) || again.m_recovered)
        Fail("what was saved does not load back whole", again);
    if (Content(again) != Content(doc) || Stored(again) != saved)
        Fail("what was saved loads back as something else", again);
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
        if (!doc.fromBuffer(bytes))
            continue;
        Exercise(doc);
        RoundTrip(device, kind, doc);
    }
    return 0;
}
