/*
 * Moves a buffer's bytes from and to whole files through the shared file helpers.
 */
#include "core/files/AtomicWrite.h"
#include "core/files/QvFile.h"
#include "core/values/Buffer.h"

#include <algorithm>
#include <optional>

bool Buffer::fromFile(const std::string& path, uint64_t maxSize) {
    // A caller's bound can tighten FileLimit::Whole but never raise it.
    const std::optional<std::string> bytes =
        qv::read_file(path, std::min(maxSize, FileLimit::Whole));
    if (!bytes)
        return false;
    assign(bytes->begin(), bytes->end());
    return true;
}

bool Buffer::toFile(const std::string& path, std::string* reason) const {
    // Base::size() gives the length as size_t, without size()'s narrowing to int.
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(data()), Base::size()), reason);
}
