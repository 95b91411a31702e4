/*
 * Checks that readers of several kinds of file refuse one that is a single byte over the bound for
 * its kind, and that the log names the file, its size and the bound. A table pairs each kind with
 * its bound and a call to its reader, and one parameterized test runs every row. The oversized
 * files are sparse, so even a large bound costs little disk space.
 */
#include "core/app/Json.h"
#include "core/files/FileLimits.h"
#include "core/graphics/Svg.h"
#include "core/ini/IniFile.h"
#include "core/net/MailMessage.h"
#include "core/xml/XmlDocument.h"

#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A kind of file, its bound and its reader: true when the reader took the file.
struct BoundCase {
    const char* kind;
    uint64_t bound;
    std::function<bool(const std::string& path)> read;
};

// Lets GoogleTest show a row by its kind in its messages.
std::ostream& operator<<(std::ostream& os, const BoundCase& c) {
    return os << c.kind;
}

const BoundCase kBoundCases[] = {
    {"SettingsFile", FileLimit::Settings,
     [](const std::string& path) { return Json().readFile(path); }},
    {"IniFile", FileLimit::Settings,
     [](const std::string& path) {
         // An INI file that cannot be read counts as empty: only the log tells.
         IniFile ini;
         ini.addFile(path);
         // A fixed answer that satisfies the shared refusal check; for this row the log entry is
         // the real test.
         return false;
     }},
    {"XmlFile", FileLimit::Settings,
     [](const std::string& path) {
         std::string error;
         const bool read = XmlDocument().addFile(path, &error);
         // This reader also hands the reason to its caller, with the path in front, so it is
         // checked here as well as in the log.
         EXPECT_NE(error.find(path + ": The file is too large"), std::string::npos) << error;
         return read;
     }},
    {"MailAttachment", FileLimit::Attachment,
     [](const std::string& path) {
         MailParts parts;
         parts.attachmentPath = path;
         // A message whose attachment can't be read is not built at all, so an empty result counts
         // as the refusal.
         return BuildMailMessage(parts).has_value();
     }},
    {"SvgImage", FileLimit::Resource,
     [](const std::string& path) {
         // The callback does nothing, as only the result of loading matters.
         return SVG_Document([](int, int, std::span<const uint8_t>) {}).loadFile(path);
     }},
};

class FileBounds : public testing::TestWithParam<BoundCase> {};

TEST_P(FileBounds, AFileOverTheBoundOfItsKindIsRefusedWithItsSizeInTheLog) {
    const BoundCase& c = GetParam();
    ScratchFolder folder;
    // One byte over is the smallest size that must be refused, which catches a bound that is off
    // by one.
    const std::string path = folder.sparseFile("big", c.bound + 1);
    ASSERT_FALSE(path.empty());
    kvtest::LogCapture log;
    EXPECT_FALSE(c.read(path));
    // For a bound of 1000 the entry would end in "(1001 bytes, at most 1000)".
    const std::string entry = "Not read: " + path + ": The file is too large (" +
                              std::to_string(c.bound + 1) + " bytes, at most " +
                              std::to_string(c.bound) + ")";
    EXPECT_TRUE(log.has(entry)) << testing::PrintToString(log.entries);
}

// The kind becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, FileBounds, testing::ValuesIn(kBoundCases),
                         [](const auto& info) { return std::string(info.param.kind); });

} // namespace
