// Reads arbitrary bytes as an archive in both layouts, every kind of value in an order chosen
// by the input, as a damaged library or MIDI file would be read.
#include "core/values/Archive.h"
#include "core/values/Variant.h"

#include <cstddef>
#include <cstdint>

namespace {

void ReadOne(Archive& ar, uint8_t op) {
    Buffer buffer;
    switch (op % 16) {
    case 0: {
        int v;
        ar >> v;
        break;
    }
    case 1: {
        uint16_t v;
        ar >> v;
        break;
    }
    case 2:
        ar.readString();
        break;
    case 3:
        ar >> buffer;
        break;
    case 4: {
        Date d;
        ar >> d;
        break;
    }
    case 5: {
        DateTime t;
        ar >> t;
        break;
    }
    case 6: {
        Currency c;
        ar >> c;
        break;
    }
    case 7:
        ar.readVarLength();
        break;
    case 8:
        ar.readFloat80();
        break;
    case 9:
        ar.read_pstring();
        break;
    case 10:
        ar.readText(int(ar.readValue(1)) - 1);
        break;
    case 11:
        ar.skipBuffer();
        break;
    case 12:
        ar.readData(buffer, int(ar.readValue(4)));
        break;
    case 13: {
        Variant v;
        v.fromArchive(ar);
        v.toString();
        v.isEmpty();
        break;
    }
    case 14:
        ar.readPad(int(ar.readValue(1)) + 1);
        break;
    default:
        ar.read_mfc_string();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first bytes choose the layout and the order of reads; the rest is the archive.
    const size_t ops = std::min<size_t>(data[0] % 32 + 1, size - 1);
    Buffer bytes;
    bytes.insert(bytes.end(), data + 1 + ops, data + size);
    Archive ar;
    ar.fromBuffer(bytes);
    ar.setFormat(data[1] & 1 ? Archive::MFC : Archive::Normal);
    for (size_t i = 0; i < ops * 4 && !ar.eof(); ++i)
        ReadOne(ar, data[1 + i % ops] >> 1 ^ uint8_t(i));
    return 0;
}
