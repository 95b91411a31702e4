#include "core/values/Archive.h"
#include "midi/smf/MidiDocument.h"

#include <cstddef>
#include <cstdint>

// Reads any bytes as a MIDI file: it must load or fail cleanly, and what loads must store.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MIDI_Document doc;
    Buffer bytes(ByteSpan(data, size));
    Archive ar;
    ar.fromBuffer(bytes);
    if (doc.loadDocument(ar)) {
        Archive out;
        doc.storeDocument(out);
        doc.printStatus();
        doc.printCurrentMidiTime();
    }
    return 0;
}
