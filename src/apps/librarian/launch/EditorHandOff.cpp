#include "apps/librarian/launch/EditorHandOff.h"

#include "core/app/CoreApp.h"
#include "core/files/Files.h"
#include "core/text/Format.h"
#include "core/values/Buffer.h"
#include "midi/dumps/PatchDump.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Beside the program's own temporary folder, which goes when the program ends: a file must
// outlive the librarian when the editor reads it late.
std::string HandOffFolder() {
    CoreApp* app = CoreApp::instance();
    const std::string own = app != nullptr ? app->tempFolder() : std::string();
    if (own.empty())
        return {};
    return CreatePath(fs::path(own).parent_path().string() + "/editor-hand-off");
}

// Removes the files that no editor read in the keeping time; errors only leave them.
void RemoveOldFiles(const std::string& folder) {
    const auto oldest = fs::file_time_type::clock::now() - EditorHandOff::kKeepTime;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored) && it->last_write_time(ignored) < oldest && !ignored)
            fs::remove(it->path(), ignored);
    }
}

// A new file of the pattern in the hand-off folder holding the bytes, closed; its path, or empty
// (and no file left) when it could not be written whole.
std::string WriteNewFile(const std::string& pattern, const Buffer& bytes) {
    const std::string folder = HandOffFolder();
    if (folder.empty())
        return {};
    RemoveOldFiles(folder);
    qv::file out;
    const std::string path = CreateTempFileIn(folder, pattern, out);
    if (path.empty())
        return {};
    std::FILE* file = out.release();
    const size_t size = size_t(bytes.size());
    const bool written = size == 0 || std::fwrite(bytes.data(), 1, size, file) == size;
    // Closing flushes the bytes to the file before the editor, another process, opens it.
    if (std::fclose(file) != 0 || !written) {
        ::unlink(path.c_str());
        return {};
    }
    return path;
}

} // namespace

std::string EditorHandOff::writePatchEdit(Patch patch, const PatchDump& dump) {
    Buffer bytes;
    dump.toBuffer(bytes);
    return WriteNewFile(qv::sprintf("patchedit_%d__%d-@.tmp", uint32_t(patch), int(::getpid())),
                        bytes);
}

std::string EditorHandOff::writeUpdateMarker() {
    return WriteNewFile(qv::sprintf("--update_%d-@.tmp", int(::getpid())), Buffer());
}
