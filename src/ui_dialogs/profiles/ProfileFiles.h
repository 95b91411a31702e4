#pragma once

#include <string>
#include <string_view>
#include <vector>

// A typed profile name made safe as a file name inside the profile folder: ValidFilename, NUL
// bytes and leading dots removed. So no name holds a separator, is "." or "..", or makes a
// hidden file. Empty when nothing is left, and an empty name has no file.
std::string CleanProfileName(std::string_view name);

// The files of one kind of named profile: "<folder>/<name>.prf", one per profile, whose content
// belongs to the owner. Main thread only.
class ProfileFiles {
public:
    // "<config folder>/<program>/Profiles/<kind>", the program and the kind cleaned as names
    // (an empty kind leaves the last part out).
    static std::string FolderFor(const std::string& configFolder, const std::string& program,
                                 const std::string& kind);

    explicit ProfileFiles(std::string folder) : m_folder(std::move(folder)) {}

    const std::string& folder() const { return m_folder; }
    // Creates the folder with its missing parents; a failure shows only when a profile is saved.
    void createFolder() const;
    // The file for the cleaned name; empty when the name cleans to nothing.
    std::string fileFor(std::string_view name) const;
    // The file's name without folder and extension.
    static std::string nameOf(const std::string& path);
    // The names of the profile files in the folder, in the order the folder lists them. Files
    // whose name would lead to another file (hidden, other case of the extension) are left out;
    // empty when the folder is missing or cannot be read.
    std::vector<std::string> names() const;
    // A regular file (or a link to one) at the path.
    static bool exists(const std::string& path);
    // Makes the file ready for the owner to write the profile whole: a new file is created
    // empty (through a temporary file renamed into place); an existing profile file is left as
    // it is, once a temporary file could be made beside it. False when neither works, or when
    // something other than a file stands at the path.
    static bool prepare(const std::string& path);
    // Removes the profile file. True when nothing is left there (also when nothing was there);
    // false when the removal failed or something other than a file or a link stands there.
    static bool remove(const std::string& path);

private:
    std::string m_folder;
};
