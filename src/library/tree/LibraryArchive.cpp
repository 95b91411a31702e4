#include "library/tree/LibraryArchive.h"

#include "core/values/Archive.h"
#include "midi/dumps/PatchDump.h"

namespace LibraryArchive {

std::string ReadModel(Archive& archive) {
    archive.seek(0);
    return archive.readString();
}

bool MoreSections(Archive& archive) {
    return !archive.failed() && archive.remaining() > 0;
}

bool ReadCount(Archive& archive, int& count) {
    count = 0;
    if (!archive.checkCount(4))
        return false;
    archive >> count;
    // A negative count gives a negative byte count, which is refused as well.
    if (!archive.checkCount(int64_t{count} * kMinRecordSize)) {
        count = 0;
        return false;
    }
    return true;
}

bool SkipRecords(Archive& archive, int count) {
    for (int i = 0; i < count; ++i) {
        int size = 0;
        if (!archive.checkCount(4))
            return false;
        archive >> size;
        // The size and the comment's length byte are checked before each skip, so a skip never
        // goes backwards or past the end.
        if (!archive.checkCount(size) || (archive.skip(size), !archive.checkCount(1)))
            return false;
        uint8_t length = 0;
        archive >> length;
        if (!archive.checkCount(length))
            return false;
        archive.skip(length);
    }
    return true;
}

Record ReadRecord(Archive& archive, PatchDump& patch, const std::string& model) {
    if (!archive.checkCount(kMinRecordSize))
        return Record::Damaged;
    const bool translated = patch.fromArchive(archive, model);
    if (archive.failed())
        return Record::Damaged;
    return translated ? Record::Read : Record::Untranslated;
}

} // namespace LibraryArchive
