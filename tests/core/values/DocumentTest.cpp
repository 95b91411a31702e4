/*
 * Checks how a document gets to and from a file or a buffer, with a small document class whose
 * load, store and size estimate the tests can steer. The base class calls the overrides; the tests
 * then look at the return value, m_error, the message built from it, and the bytes on disk. Two
 * promises matter most: a store that fails leaves the previous file as it was, and a load that
 * fails says why. The file tests work in a scratch folder that belongs to the fixture.
 */
#include "core/values/Document.h"

#include "core/values/Archive.h"

#include "support/FileSizeLimit.h"
#include "support/ReadOnlyFolder.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A document of one name and a block of bytes, stored in the MFC layout.
class NotesDocument : public Document {
public:
    void clearDocument() override {
        name.clear();
        bytes.clear();
        ++clears;
    }
    // The layout must be set before the first read, since it decides how lengths are stored. An
    // empty name plays the part of contents the loader rejects: it leaves its own reason in
    // m_error, which the caller has to keep.
    bool loadDocument(Archive& ar) override {
        ++loads;
        ar.setMFC();
        ar >> name >> bytes;
        if (name.empty()) {
            m_error = reason;
            return false;
        }
        return true;
    }
    // Everything is written before failStore is reported, so toFile already holds complete output
    // and still must not put it in place of the old file.
    bool storeDocument(Archive& ar) override {
        ar.setMFC();
        ar << name << bytes;
        return !failStore;
    }
    // toFile weighs this figure against the free disk space before it stores.
    int64_t estimatedSize() override { return estimate; }

    std::string name;
    Buffer bytes;
    // Text that loadDocument leaves in m_error when it refuses the contents.
    std::string reason;
    bool failStore = false;
    int64_t estimate = 0;
    // The two counters run on over the life of the object, so a test that loads repeatedly has to
    // reset them itself.
    int clears = 0;
    int loads = 0;
};

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteWhole(const std::string& path, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

class DocumentFiles : public testing::Test {
protected:
    DocumentFiles() {
        doc.name = "Stage Piano";
        doc.bytes.fromString("F0 43 F7");
    }
    // Must stay declared before path, which is initialised from it.
    ScratchFolder folder;
    const std::string path = folder / "library.lib";
    NotesDocument doc;
};

} // namespace

TEST_F(DocumentFiles, StoresAndLoadsTheSameContents) {
    ASSERT_TRUE(doc.toFile(path));
    // One length byte (0x0B for 11 characters), the name, a four-byte count with the low byte
    // first, then 3 bytes: 1 + 11 + 4 + 3 = 19. The length is passed explicitly because the text
    // contains zero bytes.
    EXPECT_EQ(ReadWhole(path), std::string("\x0BStage Piano\x03\0\0\0\xF0\x43\xF7", 19));
    NotesDocument back;
    // A leftover warning from an earlier load must be gone after the next one.
    back.m_warnings = {{"Shown after an earlier load", "Notes"}};
    ASSERT_TRUE(back.fromFile(path));
    EXPECT_EQ(back.name, "Stage Piano");
    EXPECT_EQ(back.bytes.toString(), "F0 43 F7");
    EXPECT_TRUE(back.m_loading);
    EXPECT_EQ(back.m_error, "");
    EXPECT_TRUE(back.m_warnings.empty());
}

TEST_F(DocumentFiles, FailedStoreLeavesTheOldFileWhole) {
    WriteWhole(path, "old contents");
    doc.failStore = true;
    EXPECT_FALSE(doc.toFile(path));
    EXPECT_FALSE(doc.m_loading);
    EXPECT_EQ(ReadWhole(path), "old contents");
}

// The failure keeps the system's reason for the box, also where the write itself fails (the
// disk fills up, a file grows past the system's bound); the old file stays and nothing is left
// beside it.
TEST_F(DocumentFiles, StoreThatCannotWriteReportsFailureWithItsReason) {
    WriteWhole(path, "old contents");
    const std::string locked = kvtest::LockableFolder(folder.path());
    ASSERT_FALSE(locked.empty());
    const struct {
        kvtest::FailingWrite write;
        rlim_t sizeLimit; // the most bytes a file may take while the store runs; 0: no bound
    } cases[] = {
        {{path + "/inside-a-file", false, "Not a directory"}, 0},
        {{folder / "missing-folder/x.lib", false, "No such file or directory"}, 0},
        {{locked + "/x.lib", true, "Permission denied"}, 0},
        {{path, false, "File too large"}, 8},
    };
    for (const auto& c : cases) {
        const kvtest::RefusedWrite refused(c.write, locked);
        // A case whose write would not be refused here proves nothing, so it is passed over.
        if (refused.unrefused())
            continue;
        std::optional<kvtest::FileSizeLimit> limit;
        if (c.sizeLimit != 0) {
            // The document needs 19 bytes, so a bound of 8 keeps the store from completing.
            limit.emplace(c.sizeLimit);
            ASSERT_TRUE(limit->active());
        }
        EXPECT_FALSE(doc.toFile(c.write.path));
        // The bound is lifted right after the store, so that it cannot disturb the checks or the
        // output of the test program.
        limit.reset();
        EXPECT_EQ(doc.m_error, c.write.reason) << c.write.path;
    }
    EXPECT_EQ(ReadWhole(path), "old contents");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so the names are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"library.lib", "locked"}));
}

TEST_F(DocumentFiles, StoreRefusesWhenTheDiskIsTooFull) {
    WriteWhole(path, "old contents");
    // More than a disk can hold, yet far enough from the largest value that adding to it does not
    // overflow at once.
    doc.estimate = INT64_MAX / 2;
    EXPECT_FALSE(doc.toFile(path));
    EXPECT_EQ(doc.m_error, "There is not enough available disk space");
    EXPECT_EQ(ReadWhole(path), "old contents");
    doc.estimate = 0;
    EXPECT_TRUE(doc.toFile(path));
    EXPECT_EQ(doc.m_error, "");
}

TEST_F(DocumentFiles, AFileLargerThanADocumentMayBeIsRefusedUnreadWithItsSize) {
    // One byte over the limit: 268435456 is 256 MiB. The file is sparse, so it has this size
    // without filling the disk. That loads stays 0 shows the size is judged before the loader
    // runs.
    const std::string big = folder.sparseFile("big.lib", FileLimit::Document + 1);
    ASSERT_FALSE(big.empty());
    EXPECT_FALSE(doc.fromFile(big));
    EXPECT_EQ(doc.loads, 0);
    EXPECT_EQ(doc.m_error, "The file is too large (268435457 bytes, at most 268435456)");
    EXPECT_EQ(doc.docErrorMessage(big), "Error loading file\n\nbig.lib\n\nThe file is too large "
                                        "(268435457 bytes, at most 268435456)!");
}

// The box says why the file could not be opened, in the system's words, as a failed save does.
TEST_F(DocumentFiles, AFileThatCannotBeOpenedFailsWithTheSystemsReason) {
    ASSERT_TRUE(doc.toFile(path));
    const std::string noread = folder / "noread.slibkv";
    ASSERT_TRUE(doc.toFile(noread));
    ASSERT_EQ(::chmod(noread.c_str(), 0), 0);
    ASSERT_EQ(::chmod(folder.path().c_str(), 0755), 0); // the ordinary user gets through
    const struct {
        std::string path;
        bool asOrdinaryUser; // root reads a file of mode 000
        std::string message;
    } cases[] = {
        {noread, true, "Error loading file\n\nnoread.slibkv\n\nPermission denied!"},
        {folder / "missing.lib", false,
         "Error loading file\n\nmissing.lib\n\nNo such file or directory!"},
        {path + "/inside", false, "Error loading file\n\ninside\n\nNot a directory!"},
    };
    for (const auto& c : cases) {
        // Lives until the end of the loop pass, so it covers both the trial open and the load that
        // follows.
        std::optional<kvtest::OrdinaryUser> user;
        if (c.asOrdinaryUser)
            user.emplace();
        if (const int fd = ::open(c.path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
            ::close(fd); // this user reads a file of mode 000: the case shows nothing
            continue;
        }
        NotesDocument loaded;
        EXPECT_FALSE(loaded.fromFile(c.path));
        EXPECT_EQ(loaded.loads, 0);
        EXPECT_EQ(loaded.docErrorMessage(c.path), c.message);
    }
}

TEST_F(DocumentFiles, LoaderFailureClearsTheDocumentAndKeepsItsReason) {
    doc.reason = "Wrong model.";
    // Also in a file that is damaged besides (a byte count far beyond its end): the loader's
    // reason says more than "Illegal file".
    for (const std::string& bytes :
         {std::string("\0\0\0\0\0", 5), std::string("\0\xFF\xFF\xFF\x7F", 5)}) {
        WriteWhole(path, bytes);
        // One failed load clears the document exactly twice, so the counter starts from 0 for each
        // of the two files.
        doc.clears = 0;
        EXPECT_FALSE(doc.fromFile(path));
        EXPECT_EQ(doc.clears, 2);
        EXPECT_EQ(doc.m_error, "Wrong model.");
        EXPECT_EQ(doc.docErrorMessage(path), "Error loading file\n\nlibrary.lib\n\nWrong model!");
    }
}

TEST_F(DocumentFiles, DamagedFileIsAnIllegalFile) {
    // A valid name followed by a byte count far beyond the end of the file.
    WriteWhole(path, std::string("\x02OK\xFF\xFF\xFF\x7F\x01", 8));
    // The loader itself succeeds here, because the name "OK" is not empty. The failure comes from
    // the archive, whose byte count of 0x7FFFFFFF cannot be met, and the name already read is
    // cleared again.
    EXPECT_FALSE(doc.fromFile(path));
    EXPECT_EQ(doc.m_error, "Illegal file");
    EXPECT_EQ(doc.name, "");
    EXPECT_TRUE(doc.bytes.empty());
}

TEST(Document, ErrorMessageEndsTheReasonWithOneExclamationMark) {
    NotesDocument doc;
    const std::pair<std::string, std::string> reasons[] = {
        {"Out of memory", "\n\nOut of memory!"},
        {"Bad header!!", "\n\nBad header!"},
        {"Bad header...", "\n\nBad header!"},
        {"", ""},
    };
    for (const auto& [reason, tail] : reasons) {
        doc.m_error = reason;
        // Trailing dots and exclamation marks are all cut before one mark is added, and an empty
        // reason adds neither blank lines nor a mark. A new document is not loading, hence the
        // word "saving", and of the path just the file name is shown.
        EXPECT_EQ(doc.docErrorMessage("/a/b/song.mid"), "Error saving file\n\nsong.mid" + tail);
    }
}

TEST(Document, ShowDocErrorUsesTheInstalledBoxUnlessAborted) {
    std::vector<std::pair<std::string, std::string>> shown;
    Document::setErrorBox([&](const std::string& message, const std::string& title) {
        shown.emplace_back(message, title);
    });
    NotesDocument doc;
    doc.m_loading = true;
    doc.showDocError("/x/bank.lib");
    doc.m_abort = true;
    doc.showDocError("/x/bank.lib");
    // The box holds a reference to the local list, so it is removed before the test ends, and
    // ahead of the ASSERT, which may return early.
    Document::setErrorBox(nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].first, "Error loading file\n\nbank.lib");
    EXPECT_EQ(shown[0].second, "Document Error");
}

TEST(Document, FromBufferLoadsFromMemoryAndRefusesAnEmptyBuffer) {
    NotesDocument doc;
    EXPECT_FALSE(doc.fromBuffer(Buffer()));
    EXPECT_EQ(doc.loads, 0);
    EXPECT_EQ(doc.m_error, "The file is empty");
    Buffer bytes;
    // Length 2 and "AB", a count of 1 with the low byte first, then the single byte 7F.
    bytes.fromString("02 41 42 01 00 00 00 7F");
    EXPECT_TRUE(doc.fromBuffer(bytes));
    EXPECT_EQ(doc.name, "AB");
    // Unlike fromFile, loading from a buffer does not clear the document first.
    EXPECT_EQ(doc.clears, 0);
    // The count now promises 9 bytes where one is left, so the load must fail.
    bytes.fromString("02 41 42 09 00 00 00 7F");
    EXPECT_FALSE(doc.fromBuffer(bytes));
}
