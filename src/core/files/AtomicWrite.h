#pragma once

#include <cstdio>
#include <string>
#include <string_view>

// A file that replaces its target only once it is complete. open() creates a new temporary file
// exclusively in the target's folder; the caller writes through file() (and may seek in it);
// commit() flushes it to disk and renames it over the target. A target that is a symbolic link
// has its link target replaced, and an existing file keeps its permission bits. On any failure,
// and when the object ends or is discarded before commit(), the temporary file is removed and
// the old file stays whole. A failed step keeps the system's reason for it (error()).
class AtomicFile {
public:
    AtomicFile() = default;
    ~AtomicFile() { discard(); }
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Discards any file in progress first; false when no temporary file can be made.
    bool open(const std::string& path);
    bool isOpen() const { return m_file != nullptr; }
    std::FILE* file() const { return m_file; }
    // True when the whole file reached the disk and took the target's place.
    bool commit();
    void discard();
    // Why the last open() or commit() failed, in the system's words ("No space left on device",
    // "File too large"); empty after a success.
    const std::string& error() const { return m_error; }

private:
    std::FILE* m_file = nullptr;
    std::string m_error;
    std::string m_target;
    std::string m_tempPath;
};

// Writes the bytes as the whole file at path through an AtomicFile: false, with the old file
// whole and no temporary file left, when any step fails; reason, when given, then gets the
// system's words for the step that failed.
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* reason = nullptr);
