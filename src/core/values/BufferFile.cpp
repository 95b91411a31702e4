#include "core/files/AtomicWrite.h"
#include "core/files/QvFile.h"
#include "core/values/Buffer.h"

#include <optional>

bool Buffer::fromFile(const std::string& path) {
    qv::file file(path, "rb");
    if (!file.is_open())
        return false;
    const std::optional<std::string> bytes = file.read_all();
    if (!bytes)
        return false;
    assign(bytes->begin(), bytes->end());
    return true;
}

bool Buffer::toFile(const std::string& path) const {
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(data()), Base::size()));
}
