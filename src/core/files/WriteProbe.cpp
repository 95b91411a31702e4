#include "core/files/WriteProbe.h"

#include "core/files/AtomicWrite.h"
#include "core/files/Files.h"

#include <cerrno>
#include <cstring>
#include <unistd.h>

std::string CannotWriteFileAt(const std::string& path) {
    // An existing file is only asked: opening it for writing would truncate it before the save
    // is known to succeed.
    if (FileExists(path)) {
        if (!PathIsFile(path))
            return std::strerror(EISDIR);
        if (::access(path.c_str(), W_OK) != 0)
            return std::strerror(errno);
    }
    // The save makes a new file beside the target and renames it over it, so the folder must
    // take a new file; the file's own write bit does not tell. The probe makes that temporary
    // file as the save would and removes it.
    AtomicFile probe;
    probe.open(path);
    return probe.error();
}

std::string WithReason(const std::string& message, const std::string& reason) {
    return reason.empty() ? message : message + "\n\n" + reason;
}
