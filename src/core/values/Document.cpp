#include "core/values/Document.h"

#include "core/app/SystemInfo.h"
#include "core/app/VDebug.h"
#include "core/files/AtomicWrite.h"
#include "core/files/Files.h"
#include "core/text/Format.h"
#include "core/values/Archive.h"

#include <algorithm>
#include <new>
#include <string_view>
#include <utility>

namespace {

constexpr uint64_t kSpareSpace = 1048576;

// Free bytes for the user on the volume of the path (or of its folder when the file does not
// exist yet); 0 when unknown.
uint64_t FreeSpaceAt(const std::string& path) {
    return GetFreeDiskSpace(FileExists(path) ? path : GetParentPath(path));
}

Document::ErrorBox& ErrorBoxSlot() {
    static Document::ErrorBox box;
    return box;
}

Document::WarningBox& WarningBoxSlot() {
    static Document::WarningBox box;
    return box;
}

// The reason with one exclamation mark for its end; empty without one.
std::string Exclaimed(std::string_view reason) {
    while (!reason.empty() && (reason.back() == '!' || reason.back() == '.'))
        reason.remove_suffix(1);
    return reason.empty() ? std::string() : qv::sprintf("%s!", reason);
}

} // namespace

void Document::setErrorBox(ErrorBox box) {
    ErrorBoxSlot() = std::move(box);
}

void Document::setWarningBox(WarningBox box) {
    WarningBoxSlot() = std::move(box);
}

void Document::showWarnings(const std::vector<Warning>& warnings) {
    for (const Warning& warning : warnings) {
        if (WarningBoxSlot())
            WarningBoxSlot()(warning.message, warning.title);
        else
            VDebug() << warning.title << ": " << warning.message;
    }
}

bool Document::load(Archive& ar) {
    try {
        if (loadDocument(ar) && !ar.failed())
            return true;
        if (ar.failed() && m_error.empty())
            m_error = "Illegal file";
    } catch (const std::bad_alloc&) {
        m_error = "Out of memory";
    }
    clearDocument();
    return false;
}

bool Document::fromFile(const std::string& path) {
    m_abort = false;
    return fromFileKeepingAbort(path);
}

bool Document::fromFileKeepingAbort(const std::string& path) {
    m_loading = true;
    m_error.clear();
    m_warnings.clear();
    m_recovered = false;
    clearDocument();
    Archive ar;
    // A file that another program holds under a lease is waited for until the load stops.
    if (!ar.readFile(path, maxFileSize(), &m_abort)) {
        m_error = ar.openError();
        return false;
    }
    return load(ar);
}

bool Document::toFile(const std::string& path) {
    m_loading = false;
    m_error.clear();
    m_abort = false;
    const uint64_t space = FreeSpaceAt(path);
    const int64_t estimate = estimatedSize();
    if (space != 0 && space < uint64_t(std::max<int64_t>(estimate, 0)) + kSpareSpace) {
        m_error = "There is not enough available disk space";
        return false;
    }
    // The document goes to memory first so that the file is replaced only when all of it is
    // there; a failed store leaves the old file whole.
    Archive ar;
    validateFile();
    if (!storeDocument(ar) || ar.failed())
        return false;
    Buffer bytes;
    ar.toBuffer(bytes);
    if (std::string error = savedSizeError(uint64_t(bytes.size())); !error.empty()) {
        m_error = std::move(error);
        return false;
    }
    // The box tells the user why, in the system's words: the failed step's own reason, since a
    // disk that fills during the write still passes any check made before it.
    std::string reason;
    if (!WriteFileAtomically(
            path,
            std::string_view(reinterpret_cast<const char*>(bytes.data()), size_t(bytes.size())),
            &reason)) {
        m_error = std::move(reason);
        return false;
    }
    checkFileInvariants();
    return true;
}

bool Document::fromBuffer(const Buffer& buffer) {
    if (buffer.empty()) {
        m_error = "The file is empty";
        return false;
    }
    Archive ar;
    ar.fromBuffer(buffer);
    return loadDocument(ar) && !ar.failed();
}

std::string Document::docErrorMessage(const std::string& path) const {
    const std::string reason = Exclaimed(m_error);
    std::string message =
        qv::sprintf("Error %s file\n\n%s", m_loading ? "loading" : "saving", GetFileName(path));
    if (!reason.empty())
        message += "\n\n" + reason;
    return message;
}

std::string Document::docErrorLine(const std::string& path) const {
    const std::string reason = Exclaimed(m_error);
    return reason.empty() ? GetFileName(path) : GetFileName(path) + ": " + reason;
}

void Document::showDocError(const std::string& path) {
    if (!m_abort)
        showErrorBox(docErrorMessage(path));
}

void Document::showErrorBox(const std::string& message) {
    if (ErrorBoxSlot())
        ErrorBoxSlot()(message, "Document Error");
}
