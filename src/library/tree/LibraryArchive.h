#pragma once

#include <string>

class Archive;
class PatchDump;

// The pieces of the library file that every group reads: section counts, records, and passing
// over sections. Every count and size is checked against the bytes left before anything is
// read, skipped or allocated for it; one that is negative or claims more than the file holds
// makes the archive fail (and go to its end), so reading stops there and never goes backwards.
namespace LibraryArchive {

// The fewest bytes a record takes: its size and its comment's length byte.
inline constexpr int kMinRecordSize = 5;

// The model string at byte 0 (the read position is left after it).
std::string ReadModel(Archive& archive);
// True when a section header can start here: false at the end of the file.
bool MoreSections(Archive& archive);
// A section's record count; false (archive failed) when it is negative or more records than
// the bytes left can hold.
bool ReadCount(Archive& archive, int& count);
// Passes over count records; false when a record is damaged.
bool SkipRecords(Archive& archive, int count);

enum class Record {
    Read,         // the patch holds the record
    Untranslated, // the record was whole but could not be translated for the device
    Damaged,      // the file is damaged here; the archive has failed
};
// Reads one record into the patch, translating it from the file's model.
Record ReadRecord(Archive& archive, PatchDump& patch, const std::string& model);

} // namespace LibraryArchive
