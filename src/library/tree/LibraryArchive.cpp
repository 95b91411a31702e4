/*
 * Reads keys, counts and records from a library file, measuring names and records against the
 * bytes left before taking them. SkipRecords and ReadRecord both rely on RecordLength, which sizes
 * a record and puts the read position back. Calls follow the layout of a section: its key, its
 * count, then that many records.
 */
#include "library/tree/LibraryArchive.h"

#include "core/values/Archive.h"
#include "midi/dumps/PatchDump.h"

namespace LibraryArchive {

namespace {

// The bytes the record at the read position takes (size, message bytes, comment), or -1 when
// its size is negative or it does not end before the end of the file. The position stays.
int64_t RecordLength(Archive& archive) {
    const int64_t left = archive.remaining();
    if (left < kMinRecordSize)
        return -1;
    const int64_t start = archive.pos();
    int size = 0;
    archive >> size;
    int64_t length = -1;
    // Widened to 64 bits so that a size near the int limit cannot overflow the sum. Size 100 with
    // a 7-byte comment takes 4 + 100 + 1 + 7 = 112 bytes.
    if (size >= 0 && int64_t{size} + kMinRecordSize <= left) {
        archive.skip(size);
        uint8_t comment = 0;
        archive >> comment;
        if (int64_t{size} + kMinRecordSize + comment <= left)
            length = int64_t{size} + kMinRecordSize + comment;
    }
    archive.seek(start);
    return length;
}

} // namespace

std::string ReadModel(Archive& archive) {
    archive.seek(0);
    return archive.readString();
}

bool MoreSections(Archive& archive) {
    return !archive.failed() && archive.remaining() > 0;
}

bool ReadBank(Archive& archive, uint16_t& bank) {
    bank = 0;
    if (archive.remaining() < 2)
        return false;
    archive >> bank;
    return true;
}

bool ReadName(Archive& archive, std::string& name) {
    name.clear();
    const int64_t left = archive.remaining();
    if (left < 1)
        return false;
    const int64_t start = archive.pos();
    uint8_t length = 0;
    archive >> length;
    // Goes back because readString takes the length byte itself; a length of 20 needs 21 bytes
    // left.
    archive.seek(start);
    if (int64_t{length} + 1 > left)
        return false;
    name = archive.readString();
    return true;
}

bool ReadCount(Archive& archive, int& count) {
    count = 0;
    if (archive.remaining() < 4)
        return false;
    archive >> count;
    if (count < 0) {
        count = 0;
        return false;
    }
    return true;
}

bool SkipRecords(Archive& archive, int count) {
    for (int i = 0; i < count; ++i) {
        const int64_t length = RecordLength(archive);
        if (length < 0)
            return false;
        archive.skip(length);
    }
    return true;
}

Record ReadRecord(Archive& archive, PatchDump& patch, const std::string& model) {
    // Measured first, so that a false from the patch's own fromArchive can be taken as a failed
    // translation and not as a cut-off record.
    if (RecordLength(archive) < 0)
        return Record::Damaged;
    return patch.fromArchive(archive, model) ? Record::Read : Record::Untranslated;
}

} // namespace LibraryArchive
