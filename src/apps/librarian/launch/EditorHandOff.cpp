#include "apps/librarian/launch/EditorHandOff.h"

#include "core/text/Format.h"
#include "core/values/Buffer.h"
#include "midi/dumps/PatchDump.h"

std::string EditorHandOff::writePatchEdit(Patch patch, const PatchDump& dump) {
    const std::string path =
        m_archive.writeTempFile(qv::sprintf("%s_%d_", "patchedit", uint32_t(patch)));
    if (path.empty())
        return {};
    Buffer bytes;
    dump.toBuffer(bytes);
    m_archive.writeData(bytes);
    return finish(path);
}

std::string EditorHandOff::writeUpdateMarker() {
    return finish(m_archive.writeTempFile("--update"));
}

std::string EditorHandOff::finish(const std::string& path) {
    if (path.empty())
        return {};
    // Closing flushes the bytes to the file before the editor, another process, opens it.
    m_archive.close();
    if (m_archive.failed()) {
        m_archive.deleteTemp();
        return {};
    }
    return path;
}
