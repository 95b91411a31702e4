#pragma once

#include <memory>
#include <optional>
#include <string>

// The settings document: a JSON object of sections (objects) holding keys with
// int, double or string values; an empty section name means the root itself.
// Members keep the order in which they were first written. Reads give the
// default for a missing section or key and for a value of another type; a
// section or root that is not an object counts as missing and is replaced by
// the next write there.
class Json {
public:
    Json();
    ~Json();
    Json(const Json&) = delete;
    Json& operator=(const Json&) = delete;

    // Reads and parses the whole file; false when it is missing, unreadable or
    // not a JSON object, and then the document keeps its content (an empty
    // object when it had none).
    bool readFile(const std::string& path);
    // Parses the text; the document is replaced only when the text is a JSON object.
    bool loadString(const std::string& text);
    // Writes the document whole, pretty-printed, through a temporary file and a
    // rename; without indents when indented it would pass what readFile reads.
    // False when even then it would pass that, or when the write fails, leaving
    // any old file untouched.
    bool writeFile(const std::string& path) const;
    // The pretty-printed text: 4-space indents, no newline after the last brace.
    std::string toString() const;

    // A 32-bit integer stored by an int write, else the default.
    int readInt(const std::string& section, const std::string& key, int def) const;
    // A number stored as floating point, else the default (an integer gives the default).
    double readDouble(const std::string& section, const std::string& key, double def) const;
    std::string readString(const std::string& section, const std::string& key,
                           const std::string& def) const;

    void writeInt(const std::string& section, const std::string& key, int value);
    // A value that is not finite would end the written text early: it is
    // refused (the write does nothing and is logged).
    void writeDouble(const std::string& section, const std::string& key, double value);
    void writeString(const std::string& section, const std::string& key, const std::string& value);

    // The root member of that name when it is a string.
    std::optional<std::string> findString(const std::string& key) const;
    // Copies the object at index of the root array of that name into item, whose root it
    // becomes; false (item untouched) when there is no such array or the entry is missing or
    // not an object.
    bool readArrayItem(const std::string& key, int index, Json& item) const;

    struct impl;

private:
    std::unique_ptr<impl> m_impl;
};
