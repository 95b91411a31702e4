#include "core/app/Json.h"
#include "core/files/Files.h"
#include "core/files/QvFile.h"
#include "core/graphics/Svg.h"
#include "core/ini/IniFile.h"
#include "core/values/Archive.h"
#include "core/values/Buffer.h"
#include "core/values/Document.h"
#include "core/xml/XmlDocument.h"

#include "support/FifoTrap.h"
#include "support/LeaseHolder.h"
#include "support/LogCapture.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// A document that takes any bytes; it is never reached when the file is refused.
class AnyDocument : public Document {
public:
    void clearDocument() override {}
    bool loadDocument(Archive&) override { return true; }
    bool storeDocument(Archive&) override { return true; }
};

// A reader of a user's file, whether it took the file at path, and a text it takes.
struct FifoCase {
    const char* reader;
    std::function<bool(const std::string& path)> read;
    const char* text = "bytes";
};

std::ostream& operator<<(std::ostream& os, const FifoCase& c) {
    return os << c.reader;
}

const FifoCase kFifoCases[] = {
    {"ReadFile", [](const std::string& path) { return qv::read_file(path, 1000).has_value(); }},
    {"FileToString", [](const std::string& path) { return !qv::file_to_string(path).empty(); }},
    {"Buffer", [](const std::string& path) { return Buffer().fromFile(path); }},
    {"Archive", [](const std::string& path) { return Archive().readFile(path); }},
    {"Document", [](const std::string& path) { return AnyDocument().fromFile(path); }},
    {"SettingsFile", [](const std::string& path) { return Json().readFile(path); }, "{\"a\": 1}"},
    {"IniFile", [](const std::string& path) { return IniFile().addFile(path); }, "[a]\nb=1\n"},
    {"XmlFile", [](const std::string& path) { return XmlDocument().addFile(path); }, "<root/>"},
    {"SvgImage",
     [](const std::string& path) {
         return SVG_Document([](int, int, std::span<const uint8_t>) {}).loadFile(path);
     },
     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1\" height=\"1\"/>"},
    {"CopiedFile", [](const std::string& path) { return CopyFile(path, path + ".copy", false); }},
};

class FifoInPlaceOfAFile : public testing::TestWithParam<FifoCase> {};

// A named pipe opened for reading waits for a writer: a reader that opened it the plain way
// would stop its thread (the window, or a loader that a quit then waits for) until one came.
TEST_P(FifoInPlaceOfAFile, IsRefusedWithoutWaitingForAWriter) {
    ScratchFolder folder;
    FifoTrap fifo(folder / "sounds.allkv");
    ASSERT_TRUE(fifo.made());
    kvtest::LogCapture log;
    bool taken = true;
    EXPECT_TRUE(fifo.returnsWithoutAWriter([&] { taken = GetParam().read(fifo.path()); }));
    EXPECT_FALSE(taken);
}

INSTANTIATE_TEST_SUITE_P(Readers, FifoInPlaceOfAFile, testing::ValuesIn(kFifoCases),
                         [](const auto& info) { return std::string(info.param.reader); });

class LeasedFile : public testing::TestWithParam<FifoCase> {};

// A file server that lets another machine cache a file (Samba's kernel oplocks, an NFS server's
// delegations) holds a lease on it: an open that does not wait fails at once, where the plain
// open waits until the lease is given up. A regular file is opened waiting, as ever.
TEST_P(LeasedFile, IsReadOnceTheLeaseIsGivenUp) {
    ScratchFolder folder;
    const std::string path = folder / "sounds.allkv";
    LeaseHolder holder(path, GetParam().text);
    ASSERT_TRUE(holder.holds()) << "no write lease on a file in " << folder.path();
    kvtest::LogCapture log;
    EXPECT_TRUE(GetParam().read(path)) << testing::PrintToString(log.entries);
    EXPECT_TRUE(holder.gaveUp());
}

INSTANTIATE_TEST_SUITE_P(Readers, LeasedFile, testing::ValuesIn(kFifoCases),
                         [](const auto& info) { return std::string(info.param.reader); });

TEST(FifoFile, OpensAtOnceAndIsNoFileToReadWhole) {
    ScratchFolder folder;
    FifoTrap fifo(folder / "pipe");
    ASSERT_TRUE(fifo.made());
    kvtest::LogCapture log;
    qv::file in;
    bool opened = false;
    bool fits = true;
    EXPECT_TRUE(fifo.returnsWithoutAWriter([&] {
        opened = in.open(fifo.path(), "rb");
        fits = in.fits(1000);
    }));
    EXPECT_TRUE(opened);
    EXPECT_FALSE(fits);
    EXPECT_EQ(in.error(), "It is not a regular file");
    AnyDocument document;
    EXPECT_TRUE(fifo.returnsWithoutAWriter([&] { document.fromFile(fifo.path()); }));
    EXPECT_EQ(document.docErrorMessage(fifo.path()),
              "Error loading file\n\npipe\n\nIt is not a regular file!");
}

} // namespace
