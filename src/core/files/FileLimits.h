#pragma once

#include <climits>
#include <cstdint>

// The largest file of each kind that is read into memory: a bigger one is refused, with its
// size in the error, before any of it is read. Each is far above what the programs write.
namespace FileLimit {
inline constexpr uint64_t MiB = uint64_t(1) << 20;
// The most a Buffer (counted in int) can hold; the bound of any file read into one.
inline constexpr uint64_t Whole = INT32_MAX;
// Settings (JSON), INI and XML files, instrument definitions, bank and table name files.
inline constexpr uint64_t Settings = 16 * MiB;
// System-exclusive files of sounds and banks (a sound takes some hundred bytes).
inline constexpr uint64_t Dump = 16 * MiB;
// Standard MIDI files.
inline constexpr uint64_t MidiFile = 16 * MiB;
// Other documents read through an archive.
inline constexpr uint64_t Document = 256 * MiB;
// The librarian's library files. The largest real library (10,000 sounds) takes 4.4 MB; a load
// takes many times the file's size in memory, up to some 75 times for a file of another model
// made of the smallest records, each of which is converted into a whole sound. This bound keeps
// such a file under 1 GB.
inline constexpr uint64_t Library = 10 * MiB;
// Files shipped with the programs: the font, packed texts, images.
inline constexpr uint64_t Resource = 64 * MiB;
// A file sent with a mail.
inline constexpr uint64_t Attachment = 16 * MiB;
} // namespace FileLimit
