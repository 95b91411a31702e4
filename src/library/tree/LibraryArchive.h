#pragma once

#include <cstdint>
#include <string>

class Archive;
class PatchDump;

// The pieces of the library file that every group reads: section keys and counts, records, and
// passing over sections. Every count, size and length is checked against the bytes left before
// anything is read, skipped or allocated for it. One that is negative or claims more than the
// file holds is damage: the reader answers so and stops there, and the archive itself never
// fails, so that the next group can still scan the file from its start and keep what it finds.
namespace LibraryArchive {

// The fewest bytes a record takes: its size and its comment's length byte.
inline constexpr int kMinRecordSize = 5;
// The most records a type section gives: far more than any real library holds (10,000 sounds
// take 4.4 MB), yet a file of empty records cannot make millions of patches.
inline constexpr int kMaxSectionRecords = 100000;

// The model string at byte 0 (the read position is left after it; a model cut off fails the
// archive).
std::string ReadModel(Archive& archive);
// True when a section header can start here: false at the end of the file.
bool MoreSections(Archive& archive);
// A bank section's key; false when the file ends inside it.
bool ReadBank(Archive& archive, uint16_t& bank);
// A type section's key; false when the file ends inside it.
bool ReadName(Archive& archive, std::string& name);
// A section's record count; false when it is negative or the file ends inside it. A count
// larger than the records that follow is found out when a record is cut off.
bool ReadCount(Archive& archive, int& count);
// Passes over count records; false at the first record that is damaged.
bool SkipRecords(Archive& archive, int count);

enum class Record {
    Read,         // the patch holds the record
    Untranslated, // the record was whole but could not be translated for the device
    Damaged,      // the file is damaged here: its size is negative or it is cut off
};
// Reads one record into the patch, translating it from the file's model. A damaged record is
// not read: the patch and the read position stay as they were.
Record ReadRecord(Archive& archive, PatchDump& patch, const std::string& model);

} // namespace LibraryArchive
