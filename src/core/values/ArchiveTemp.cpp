// Archive: temporary files owned by the archive.
#include "core/values/Archive.h"

#include "core/files/Files.h"
#include "core/text/Format.h"

#include <exception>

std::string Archive::writeTempFile(const std::string& prefix) {
    deleteTemp();
    closeFile();
    m_mode = Mode::Closed;
    m_pos = 0;
    m_failed = false;
    std::string path;
    qv::file created;
    try {
        path = CreateTempFile(qv::sprintf("%s_@.tmp", prefix), created);
    } catch (const std::exception&) {
        path.clear(); // the temporary folder cannot be read or made
    }
    if (path.empty())
        return {};
    // The handle goes into m_file and not m_output, so closeFile ends it with a plain fclose and
    // no replacing step.
    m_file = created.release();
    m_tempName = path;
    m_fileName = path;
    m_mode = Mode::WriteFile;
    return path;
}

bool Archive::readTempFile() {
    if (!isTemp()) {
        close();
        return false;
    }
    // open closes the current file first, which flushes a temporary file still being written
    // before it is read back.
    return open(m_tempName, true, FileLimit::Whole);
}

void Archive::deleteTemp() {
    if (!isTemp())
        return;
    // Whatever the archive has open is closed, temporary or not.
    close();
    DeleteFile(m_tempName);
    m_tempName.clear();
}
