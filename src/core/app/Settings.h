#pragma once

#include "core/app/Json.h"
#include "core/text/StringUtils.h"

#include <string>

// The program's settings file (config.txt in its own folder below the
// company's configuration folder) and the document read from it. Reads and
// writes touch only the document; the file is written whole by save().
class Settings {
public:
    // Computes the file path below the user's configuration folder and creates
    // its folder (a failure shows later, when save() fails).
    Settings(const std::string& company, const std::string& name);

    // Reads the file again. A document that parses replaces the one in memory.
    // A file that exists but cannot be parsed is logged and moved aside to
    // "config.txt.bad" so that the next save does not destroy it; the document
    // in memory stays. False unless the file was read.
    bool load();
    // Writes the document to the file, whole; false on failure (the old file
    // then stays as it was). A new file is readable and writable by the user
    // alone; an existing file keeps its permissions. Does nothing when a broken file could not be
    // moved aside, so the user's file is never overwritten.
    bool save();
    // Deletes the file, then reads it again (so the document keeps its content).
    void clear();

    const std::string& path() const { return m_path; }
    // Where a broken file is kept.
    std::string brokenPath() const { return m_path + ".bad"; }

    int readInt(const std::string& section, const std::string& key, int def) const {
        return m_json.readInt(section, key, def);
    }
    void writeInt(const std::string& section, const std::string& key, int value) {
        m_json.writeInt(section, key, value);
    }
    double readDouble(const std::string& section, const std::string& key, double def) const {
        return m_json.readDouble(section, key, def);
    }
    void writeDouble(const std::string& section, const std::string& key, double value) {
        m_json.writeDouble(section, key, value);
    }
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& def) const {
        return m_json.readString(section, key, def);
    }
    void writeString(const std::string& section, const std::string& key, const std::string& value) {
        m_json.writeString(section, key, value);
    }
    // The stored string split at every separator, empty items kept; an empty
    // or missing string gives no items.
    qv::vector<std::string> readStrings(const std::string& section, const std::string& key,
                                        char separator) const;
    void writeStrings(const std::string& section, const std::string& key,
                      const qv::vector<std::string>& list, const std::string& separator);

    const Json& json() const { return m_json; }

private:
    std::string m_path;
    Json m_json;
    bool m_keepFile = false;
};
