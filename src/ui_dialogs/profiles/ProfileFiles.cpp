/*
 * Turns profile names into file paths in one folder and lists, prepares and removes those files. A
 * name passes through CleanProfileName() before it becomes part of a path, and names() returns
 * just those names that fileFor() leads back to the same file. The object holds nothing but the
 * folder's path, so each call looks at the disk afresh.
 */
#include "ui_dialogs/profiles/ProfileFiles.h"

#include "core/files/AtomicWrite.h"
#include "core/files/Files.h"

#include <boost/filesystem/exception.hpp>

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kExtension = "prf";

} // namespace

std::string CleanProfileName(std::string_view name) {
    std::string clean = ValidFilename(name);
    std::erase(clean, '\0');
    // Dots go after the NUL bytes, so that a dot uncovered by their removal goes too. In a name of
    // dots alone the search gives npos, which erases the whole name.
    clean.erase(0, clean.find_first_not_of('.'));
    return clean;
}

std::string ProfileFiles::FolderFor(const std::string& configFolder, const std::string& program,
                                    const std::string& kind) {
    std::string folder = configFolder + "/" + CleanProfileName(program) + "/Profiles";
    const std::string cleanKind = CleanProfileName(kind);
    if (!cleanKind.empty())
        folder += "/" + cleanKind;
    return folder;
}

void ProfileFiles::createFolder() const {
    CreatePath(m_folder);
}

std::string ProfileFiles::fileFor(std::string_view name) const {
    const std::string clean = CleanProfileName(name);
    if (clean.empty())
        return {};
    return m_folder + "/" + clean + "." + kExtension;
}

std::string ProfileFiles::nameOf(const std::string& path) {
    return GetFileTitle(path);
}

std::vector<std::string> ProfileFiles::names() const {
    qv::vector<std::string> paths;
    try {
        paths = EnumFiles(m_folder, {kExtension}, false);
    } catch (const boost::filesystem::filesystem_error&) {
        return {};
    }
    std::vector<std::string> out;
    for (const std::string& path : paths) {
        std::string name = nameOf(path);
        // Only names that lead back to this very file can be loaded again.
        const std::string file = fileFor(name);
        // fileFor() writes the extension in lower case, so "a.PRF" would lead to "a.prf" and is
        // skipped.
        if (!file.empty() && GetFileName(file) == GetFileName(path))
            out.push_back(std::move(name));
    }
    return out;
}

bool ProfileFiles::exists(const std::string& path) {
    return !path.empty() && PathIsFile(path);
}

bool ProfileFiles::prepare(const std::string& path) {
    if (path.empty())
        return false;
    if (!FileExists(path))
        return WriteFileAtomically(path, {});
    // The old profile stays until the owner's whole-file write replaces it.
    AtomicFile probe;
    // The probe is only opened and gets no content; it shows whether a later write could make its
    // temporary file here.
    return exists(path) && probe.open(path);
}

bool ProfileFiles::remove(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // Looks at a link itself, not its target, so a link whose target is gone still counts as
    // present and can be removed.
    const fs::file_status status = fs::symlink_status(path, error);
    // Tested before the error, because a missing path may set the error code as well.
    if (status.type() == fs::file_type::not_found)
        return true;
    if (error || !(fs::is_regular_file(status) || fs::is_symlink(status)))
        return false;
    // If the file disappears after the check above, remove() returns false without an error, and
    // so does this function.
    return fs::remove(path, error) && !error;
}
