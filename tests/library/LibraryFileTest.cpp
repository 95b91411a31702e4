/*
 * Checks the library file format from both ends: bytes built by hand are loaded into a document,
 * and documents built in memory are stored, compared and loaded again. A file is a model name
 * followed by sections keyed by a bank number or a group name, and each section is a count and
 * that many records. The fixture supplies the fake device, builds documents of either kind and
 * gathers the warnings of every load in one list. Most tests run a table of cases through a store
 * or a load, then look at names, comments, the error text and the recovered flag.
 */
#include "FakeLibraryDevice.h"
#include "core/files/FileLimits.h"
#include "core/files/Files.h"
#include "core/values/Archive.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryArchive.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/TypePatchGroup.h"
#include "support/FileSizeLimit.h"
#include "support/ScratchFolder.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

using kvtest::FakeLibraryDevice;
using kvtest::FakePatch;
using kvtest::MakePatch;
using Bytes = std::vector<uint8_t>;

// Library file bytes, written by hand.
class FileBytes {
public:
    // The model is encoded like any other string; the separate name only shows which field a test
    // is writing.
    FileBytes& model(const std::string& text) { return string(text); }
    // One length byte, then the characters without a terminator. "KV" becomes 02 4B 56. The size
    // is narrowed to eight bits, so a text of more than 255 bytes would get a length that does not
    // match it.
    FileBytes& string(const std::string& text) {
        m_bytes.push_back(uint8_t(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Low byte first, so the bank number 0x0100 is written as 00 01.
    FileBytes& u16(uint16_t value) {
        m_bytes.push_back(uint8_t(value));
        m_bytes.push_back(uint8_t(value >> 8));
        return *this;
    }
    // Four bytes, lowest first. The value goes through uint32_t before the shift, so a negative
    // one gives its two's complement bytes: -1 becomes FF FF FF FF. The damage cases use this for
    // negative counts and sizes.
    FileBytes& i32(int32_t value) {
        for (int i = 0; i < 4; ++i)
            m_bytes.push_back(uint8_t(uint32_t(value) >> (8 * i)));
        return *this;
    }
    FileBytes& raw(const Bytes& bytes) {
        m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end());
        return *this;
    }
    // A record of the patch's bytes (none: an empty record) and the comment.
    FileBytes& record(const Bytes& message, const std::string& comment = "") {
        // The size counts only the message, not the comment. With no message and no comment the
        // record is five zero bytes: four for the size and one for the comment's length.
        return i32(int32_t(message.size())).raw(message).string(comment);
    }
    // Drops bytes from the end of what has been built so far, to imitate a file that stops early.
    // The count must not exceed the current size, as the unsigned subtraction would wrap.
    FileBytes& cut(size_t bytes) {
        m_bytes.resize(m_bytes.size() - bytes);
        return *this;
    }
    const Bytes& bytes() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// A file that cannot be opened gives an empty result rather than an error, so a test that depends
// on a data file checks the size first.
Bytes ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes a save would produce, without touching the disk. A failed store marks the test as
// failed but does not stop it, and the comparison that follows still runs.
Bytes Stored(LibraryDoc& doc) {
    Archive archive;
    EXPECT_TRUE(doc.storeDocument(archive));
    Buffer bytes;
    archive.toBuffer(bytes);
    return Bytes(bytes.begin(), bytes.end());
}

// Every test gets a new fixture, so the device, the format and the list of warnings start afresh.
// Within one test the warnings pile up from load to load.
class LibraryFile : public testing::Test {
protected:
    // Registers a pointer to the fixture's own member, which TearDown takes back before that
    // member is destroyed.
    void SetUp() override { SetSysexFormat(&m_format); }
    void TearDown() override { SetSysexFormat(nullptr); }

    // The warning of a damaged file, as the fixture records it.
    static std::string DamageWarning(int read) {
        return "Damaged File|This library file is damaged: " + std::to_string(read) +
               " records could be read before the damage.\r\nThe library opens as an untitled "
               "copy, so that the file stays as it is.";
    }
    // The bytes of one whole patch with this name, ready to be put into a record. The names
    // matter: the fake device refuses to convert the one called "Bad" from another model.
    Bytes Message(const std::string& name, Patch part0 = 0x7F7F7F) {
        Buffer bytes;
        MakePatch(m_device, name, part0)->toBuffer(bytes);
        return Bytes(bytes.begin(), bytes.end());
    }
    // A document of the device's bank groups (kind 0) or its type group "Patches" (kind 1).
    std::unique_ptr<LibraryDoc> Doc(int kind) {
        // The document takes ownership of the tree that the device creates, while the device stays
        // with the fixture and outlives every document a test makes.
        return std::make_unique<LibraryDoc>(std::unique_ptr<Library>(m_device.createLibrary(kind)));
    }
    // Loads the bytes and takes the warnings of the load, as a window's completion does.
    bool Load(LibraryDoc& doc, const Bytes& bytes) {
        // The error is cleared before the load, so what it holds afterwards comes from this load.
        // The document's warnings are moved to the fixture as "title|message" and then emptied, so
        // a second load of the same document does not report them twice.
        Buffer buffer;
        buffer.assign(bytes.begin(), bytes.end());
        doc.m_error.clear();
        const bool ok = doc.fromBuffer(buffer);
        for (const Document::Warning& warning : doc.m_warnings)
            m_warnings.push_back(warning.title + "|" + warning.message);
        doc.m_warnings.clear();
        return ok;
    }
    // Valid only for a document of kind 0, whose root has the banks as children. The cast is
    // unchecked, so i must name an existing child and that child must be a bank group.
    BankPatchGroup& Bank(LibraryDoc& doc, int i) {
        return static_cast<BankPatchGroup&>(*doc.library()->children()[size_t(i)]);
    }
    // In a document of kind 1 the root itself is the type group, with no folder above it.
    TypePatchGroup& Types(LibraryDoc& doc) { return static_cast<TypePatchGroup&>(*doc.library()); }
    // Reads column 0 as the list displays it, so an empty slot shows up as "(empty)" and still
    // takes its place in the result.
    std::vector<std::string> Names(const Library& group) {
        std::vector<std::string> names;
        for (int row = 0; row < group.itemCount(); ++row)
            names.push_back(group.itemText(row, 0));
        return names;
    }

    kvtest::TestApp m_app;
    kvtest::LibraryTestFormat m_format;
    FakeLibraryDevice m_device{"KV"};
    std::vector<std::string> m_warnings;
};

// Compares with stored sample files instead of loading back, because a mistake made alike in
// writing and reading would cancel out in a round trip.
TEST_F(LibraryFile, BankAndTypeSectionsAreStoredByteForByteAsTheWorkedLayouts) {
    const Bytes message = ReadFile(KV_LIBRARY_DATA "/layout1.slib");
    ASSERT_EQ(message.size(), 43u);
    // The first record's message starts at 13: the model takes 3 bytes, the bank number 2, the
    // count 4 and the message size 4. It is 20 bytes long and so ends before 33.
    const Bytes twenty(message.begin() + 13, message.begin() + 33);

    LibraryDoc banks(std::make_unique<LibraryFolder>(&m_device, "Live"));
    auto* group = static_cast<BankPatchGroup*>(
        banks.library()->addChild(std::make_unique<BankPatchGroup>(&m_device, 0x7F7F)));
    // Adding a null patch gives an empty entry, which is then filled from the raw bytes, so the
    // sample's own message goes back into the file unchanged.
    group->addPatchDump(nullptr)->fromBuffer(Buffer(ByteSpan(twenty.data(), twenty.size())));
    group->patchDumpAt(0)->m_comment = "Warm";
    // The second entry stays empty and still takes a record of 5 bytes. With the message ending at
    // 33 and "Warm" taking 5 bytes, that brings the file to its 43.
    group->addPatchDump(nullptr);
    EXPECT_EQ(Stored(banks), ReadFile(KV_LIBRARY_DATA "/layout1.slib"));

    // The same message and comment under a type group, whose section is keyed by the group's name
    // where the bank section has a number.
    LibraryDoc types(std::make_unique<TypePatchGroup>(&m_device, "Sound Library", 7));
    Types(types).addPatchDump(nullptr)->fromBuffer(Buffer(ByteSpan(twenty.data(), twenty.size())));
    Types(types).patchDumpAt(0)->m_comment = "Warm";
    EXPECT_EQ(Stored(types), ReadFile(KV_LIBRARY_DATA "/layout2.slib"));
}

// The second store must equal the first byte for byte, which covers slot positions, comments and
// empty entries without listing them one by one.
TEST_F(LibraryFile, WhatIsSavedLoadsBackTheSame) {
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        auto doc = Doc(kind);
        if (kind == 0) {
            // The patch goes to slot 1 and not to slot 0, so a load that packed the patches
            // together would change the bytes.
            Bank(*doc, 0).patchDumpAt(1)->copyPatchDump(*MakePatch(m_device, "One", 0x020003));
            Bank(*doc, 1).patchDumpAt(3)->m_comment = "only a comment";
        } else {
            Types(*doc).addPatchDump(MakePatch(m_device, "One"))->m_comment = "first";
            Types(*doc).addPatchDump(nullptr);
        }
        const Bytes bytes = Stored(*doc);
        auto again = Doc(kind);
        ASSERT_TRUE(Load(*again, bytes)) << again->m_error;
        EXPECT_EQ(Stored(*again), bytes);
        EXPECT_TRUE(m_warnings.empty()) << "a file of the device's own model warns of nothing";
    }
    // The equal bytes above would not show a comment that both stores lost, so this part looks at
    // the loaded slot itself.
    auto doc = Doc(0);
    Bank(*doc, 1).patchDumpAt(3)->m_comment = "only a comment";
    ASSERT_TRUE(Load(*doc, Stored(*doc)));
    EXPECT_TRUE(Bank(*doc, 1).patchDumpAt(3)->empty());
    EXPECT_EQ(Bank(*doc, 1).patchDumpAt(3)->m_comment, "only a comment")
        << "an empty slot keeps its comment through a save and a load";
}

// A group looks through the sections for its own key, takes the first match and passes over the
// others. Every file here is well formed, so each load must succeed even when the group finds
// nothing.
TEST_F(LibraryFile, SectionsAreFoundByTheScanRules) {
    const Bytes a = Message("A"), b = Message("B"), other = Message("C");
    struct Case {
        const char* what;
        int kind;
        Bytes file;
        std::vector<std::string> first; // names of the first group (bank A or the type group)
    };
    // What the list shows for a slot or a record without a patch.
    const std::string e = "(empty)";
    // Bank A answers to 0x0100, and 0x0300 belongs to no bank of this device. A bank has four
    // slots, so a section of five records A, B, C, A, B fills them with the first four and drops
    // the last. A type group has no fixed slots: it grows to the number of records, and an empty
    // record counts as one. A bank number of 0 or an empty name stops the search, so the valid
    // section after it is not found.
    const std::vector<Case> cases = {
        {"a file of only the model is an empty library",
         0,
         FileBytes().model("KV").bytes(),
         {e, e, e, e}},
        {"a type group reads no patches from it", 1, FileBytes().model("KV").bytes(), {}},
        {"a bank section of zero records leaves every slot empty",
         0,
         FileBytes().model("KV").u16(0x0100).i32(0).bytes(),
         {e, e, e, e}},
        {"another bank's section is passed over",
         0,
         FileBytes()
             .model("KV")
             .u16(0x0300)
             .i32(1)
             .record(other, "x")
             .u16(0x0100)
             .i32(1)
             .record(a)
             .bytes(),
         {"A", e, e, e}},
        {"the first section of a bank wins",
         0,
         FileBytes().model("KV").u16(0x0100).i32(1).record(a).u16(0x0100).i32(1).record(b).bytes(),
         {"A", e, e, e}},
        {"records past the last slot are ignored",
         0,
         FileBytes()
             .model("KV")
             .u16(0x0100)
             .i32(5)
             .record(a)
             .record(b)
             .record(other)
             .record(a)
             .record(b)
             .bytes(),
         {"A", "B", "C", "A"}},
        {"bank 0 ends the scan",
         0,
         FileBytes().model("KV").u16(0).u16(0x0100).i32(1).record(a).bytes(),
         {e, e, e, e}},
        {"another name's section is passed over",
         1,
         FileBytes()
             .model("KV")
             .string("Other")
             .i32(1)
             .record(other)
             .string("Patches")
             .i32(2)
             .record(a)
             .record(b)
             .bytes(),
         {"A", "B"}},
        {"the first section of a name wins",
         1,
         FileBytes()
             .model("KV")
             .string("Patches")
             .i32(1)
             .record(a)
             .string("Patches")
             .i32(1)
             .record(b)
             .bytes(),
         {"A"}},
        {"an empty name ends the scan",
         1,
         FileBytes().model("KV").string("").string("Patches").i32(1).record(a).bytes(),
         {}},
        {"empty records of a type section are patches too",
         1,
         FileBytes().model("KV").string("Patches").i32(2).record({}).record(a).bytes(),
         {e, "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = Doc(c.kind);
        ASSERT_TRUE(Load(*doc, c.file)) << doc->m_error;
        // Without the cast the two branches would be unrelated group types with no common type.
        // With it both are seen as the base class, and the reference binds to the group itself,
        // not to a copy.
        const Library& group = c.kind == 0 ? static_cast<Library&>(Bank(*doc, 0)) : Types(*doc);
        EXPECT_EQ(Names(group), c.first);
    }
}

// The alias works in one direction: a group "Normal Voices" accepts a section "Voices", but a
// group "Voices" does not accept "Normal Voices".
TEST_F(LibraryFile, VoicesAreReadByNormalVoicesButNotTheOtherWayRound) {
    const Bytes a = Message("A");
    for (auto [group, section, read] : {std::tuple{"Normal Voices", "Voices", true},
                                        std::tuple{"Voices", "Normal Voices", false}}) {
        LibraryDoc doc(std::make_unique<TypePatchGroup>(&m_device, group, 7));
        // The load succeeds in both directions, since a section that belongs to no group is passed
        // over and is no error. Only the number of patches tells the two apart.
        ASSERT_TRUE(Load(doc, FileBytes().model("KV").string(section).i32(1).record(a).bytes()));
        EXPECT_EQ(Types(doc).itemCount(), read ? 1 : 0) << group << " reading " << section;
    }
}

TEST_F(LibraryFile, CommentsAreSimplifiedAndCutToWholeCharacters) {
    auto doc = Doc(1);
    // Each run of blanks, tabs and line breaks comes back as a single space, and the blanks at
    // both ends go.
    Types(*doc).addPatchDump(MakePatch(m_device, "A"))->m_comment = "  two\tlines\n\nand  spaces ";
    // 254 letters, then a two-byte character across the 255-byte limit, then more.
    const std::string longComment = std::string(254, 'x') + "\xC3\xA9" + std::string(44, 'y');
    // 254 letters, 2 bytes for the accented character and 44 letters. This makes sure the
    // character really occupies bytes 255 and 256.
    ASSERT_EQ(longComment.size(), 300u);
    Types(*doc).addPatchDump(MakePatch(m_device, "B"))->m_comment = longComment;
    Types(*doc).addPatchDump(MakePatch(m_device, "C"))->m_comment = "after";
    auto again = Doc(1);
    ASSERT_TRUE(Load(*again, Stored(*doc))) << again->m_error;
    ASSERT_EQ(Types(*again).itemCount(), 3);
    EXPECT_EQ(Types(*again).patchDumpAt(0)->m_comment, "two lines and spaces");
    // Keeping 255 bytes would leave half of the character, so the cut moves back to 254.
    EXPECT_EQ(Types(*again).patchDumpAt(1)->m_comment, std::string(254, 'x'))
        << "cut before the character that would not fit whole";
    // If the length byte and the number of comment bytes written did not agree, the reader would
    // start the next record at the wrong place. The third patch shows that it does not.
    EXPECT_EQ(Types(*again).itemText(2, 0), "C");
    EXPECT_EQ(Types(*again).patchDumpAt(2)->m_comment, "after") << "the next record is intact";
}

// A name keeps 8 seven-bit characters, each character beyond ASCII one "?"; a comment keeps
// 255 bytes, and a character across byte 255 goes whole. What a saved library reads back is
// what the list shows, whatever the width of the character at the cut.
TEST_F(LibraryFile, NamesAndCommentsCutAtTheirStoredLengthKeepWholeCharacters) {
    // U+00E9, U+20AC and U+1F3B9; U+0939 has the lowest lead byte of three-byte characters.
    const std::string two = "\xC3\xA9", three = "\xE2\x82\xAC", four = "\xF0\x9F\x8E\xB9";
    const std::string lowThree = "\xE0\xA4\xB9";
    const auto x = [](size_t n) { return std::string(n, 'x'); };
    // Columns of the list as itemText counts them. They also tell the loop below which field of
    // the patch to set.
    const int name = 0, comment = 3;
    // For a name, "Pianol" plus one character plus "XY" is nine characters; the special one
    // becomes a single "?" whatever its byte length, and the eighth place goes to "X". For a
    // comment bytes count: 253 letters and a two-byte character make exactly 255 and stay, while
    // 254 letters and the same character make 256, so the character goes and 254 remain.
    const struct {
        const char* what;
        int column;
        std::string typed;
        std::string seen;
    } cases[] = {
        {"two bytes before the cut", name, "Pianol" + two + "XY", "Pianol?X"},
        {"three bytes before the cut", name, "Pianol" + three + "XY", "Pianol?X"},
        {"three bytes from the lowest lead before the cut", name, "Pianol" + lowThree + "XY",
         "Pianol?X"},
        {"four bytes before the cut", name, "Pianol" + four + "XY", "Pianol?X"},
        {"two bytes at the cut", name, "Pianola" + two + "Z", "Pianola?"},
        {"three bytes at the cut", name, "Pianola" + three + "Z", "Pianola?"},
        {"four bytes at the cut", name, "Pianola" + four + "Z", "Pianola?"},
        {"two bytes ending at the limit", comment, x(253) + two + "yy", x(253) + two},
        {"two bytes, one past the limit", comment, x(254) + two + "yy", x(254)},
        {"three bytes ending at the limit", comment, x(252) + three + "yy", x(252) + three},
        {"three bytes, one past the limit", comment, x(253) + three + "yy", x(253)},
        {"three bytes, two past the limit", comment, x(254) + three + "yy", x(254)},
        {"four bytes ending at the limit", comment, x(251) + four + "yy", x(251) + four},
        {"four bytes, one past the limit", comment, x(252) + four + "yy", x(252)},
        {"four bytes, two past the limit", comment, x(253) + four + "yy", x(253)},
        {"four bytes, three past the limit", comment, x(254) + four + "yy", x(254)},
    };
    for (const auto& c : cases) {
        auto doc = Doc(1);
        PatchDump* patch = Types(*doc).addPatchDump(MakePatch(m_device, "A"));
        if (c.column == name)
            patch->setName(c.typed);
        else
            patch->m_comment = c.typed;
        // A second patch after the one being cut. Its name and comment come back intact only if
        // the first record was written with the right lengths.
        Types(*doc).addPatchDump(MakePatch(m_device, "Next"))->m_comment = "after";
        auto again = Doc(1);
        ASSERT_TRUE(Load(*again, Stored(*doc))) << c.what << ": " << again->m_error;
        ASSERT_EQ(Types(*again).itemCount(), 2) << c.what;
        EXPECT_EQ(Types(*again).itemText(0, c.column), c.seen) << c.what;
        EXPECT_EQ(Types(*again).itemText(1, name), "Next") << c.what;
        EXPECT_EQ(Types(*again).itemText(1, comment), "after") << c.what;
    }
}

// The length byte of a section name can count to 255 at most, so the file cannot hold all 300
// characters. The group has to look for its name in the shortened form that was stored, or it
// would pass over its own section.
TEST_F(LibraryFile, AGroupWithANameTooLongForTheFileStillFindsItsSection) {
    const std::string name = std::string(300, 'n');
    LibraryDoc doc(std::make_unique<TypePatchGroup>(&m_device, name, 7));
    Types(doc).addPatchDump(MakePatch(m_device, "Kept"));
    const Bytes bytes = Stored(doc);
    LibraryDoc again(std::make_unique<TypePatchGroup>(&m_device, name, 7));
    ASSERT_TRUE(Load(again, bytes)) << again.m_error;
    EXPECT_EQ(Names(Types(again)), std::vector<std::string>{"Kept"});
}

// Without a model nothing else in the file can be interpreted, so the load fails outright. This
// differs from damage further on, where the load succeeds with what could be read.
TEST_F(LibraryFile, FilesWithoutAWholeModelAreRefusedAndLeaveTheLibraryEmpty) {
    struct Case {
        const char* what;
        Bytes file;
        const char* error;
    };
    // An empty model is a single zero byte, refused although a valid bank section follows. In the
    // cut file the length byte still says 2 but only "K" is left.
    const std::vector<Case> cases = {
        {"no model", FileBytes().model("").u16(0x0100).i32(1).record(Message("A")).bytes(),
         "Illegal file"},
        {"a file cut inside the model", FileBytes().model("KV").cut(1).bytes(), "Illegal file"},
        {"an empty file", {}, "The file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = Doc(0);
        // Puts a patch in place first, so that an empty library afterwards proves the failed load
        // cleared it.
        Bank(*doc, 0).patchDumpAt(0)->copyPatchDump(*MakePatch(m_device, "Before"));
        EXPECT_FALSE(Load(*doc, c.file));
        EXPECT_EQ(doc->m_error, c.error);
        // Recovered stands for a library opened from a damaged file, so a refused file must not
        // set it.
        EXPECT_FALSE(doc->m_recovered);
        if (!c.file.empty()) // an empty buffer is refused before the document is asked to load
            EXPECT_EQ(doc->library()->nonEmptyPatchesCount(), 0);
        EXPECT_TRUE(m_warnings.empty());
    }
}

// The model is the first thing a library file holds; a text or another file read as one gives
// whatever its first byte counts off, which is no model's name.
TEST_F(LibraryFile, AModelThatIsNotAShortPrintableNameMakesTheFileIllegal) {
    // The first byte is "S", which as a length is 83. The text is longer than that, so the model
    // is complete and must be refused for its length and its line breaks, not because the file
    // ends too soon.
    const std::string text = "Sound Library / 1 My Grand\n  Comments: warm, for the evening set\n"
                             "Sound Library / 2 Strings\n  Comments: slow attack\n";
    // A valid section follows every model, so only the model decides whether the file is accepted.
    const auto withBank = [this](const std::string& model) {
        return FileBytes().model(model).u16(0x0100).i32(1).record(Message("A")).bytes();
    };
    struct Case {
        const char* what;
        Bytes file;
        bool library;
    };
    // The two cases of 32 and 33 letters pin the length limit from both sides. Blanks, brackets
    // and hyphens are printable and therefore allowed.
    const std::vector<Case> cases = {
        {"a text file", Bytes(text.begin(), text.end()), false},
        {"a control character", withBank("KV\n"), false},
        {"a byte beyond ASCII", withBank("Fl\xC3\xBCgel"), false},
        {"longer than a name", withBank(std::string(33, 'M')), false},
        {"the longest name", withBank(std::string(32, 'M')), true},
        {"spaces and signs", withBank("X-5 Stage (v2)"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture gathers warnings across loads, so those of an accepted model would otherwise
        // be counted against the next case.
        m_warnings.clear();
        auto doc = Doc(0);
        EXPECT_EQ(Load(*doc, c.file), c.library);
        if (c.library) {
            EXPECT_EQ(Names(Bank(*doc, 0))[0], "A");
            continue;
        }
        EXPECT_EQ(doc->m_error, "Illegal file");
        EXPECT_TRUE(m_warnings.empty()) << "no conversion is offered";
    }
}

// Damage does not make the load fail. Each group keeps the records it read whole, the document is
// marked as recovered and one warning gives the total over all groups.
TEST_F(LibraryFile, ADamagedFileKeepsWhatEachGroupReadBeforeTheDamageAndSaysSo) {
    const Bytes a = Message("A"), b = Message("B"), c = Message("C"), d = Message("D");
    // Stops after the bank number, so each case can add its own count and records, or cut into
    // what is already there.
    const auto bankA = [&] { return FileBytes().model("KV").u16(0x0100); };
    // The intact file of two banks with two patches each, used whole as the control case and
    // shortened for the damage in the second bank.
    const auto both = [&] {
        return bankA().i32(2).record(a, "one").record(b).u16(0x0200).i32(2).record(c).record(d);
    };
    const auto types = [&] { return FileBytes().model("KV").string("Patches"); };
    // Takes the builder by value and returns it, since the result has to outlive the call.
    const auto emptyRecords = [](FileBytes bytes, int count) {
        for (int i = 0; i < count; ++i)
            bytes.record({});
        return bytes;
    };
    // The largest number of records a type group takes from one section.
    constexpr int kMost = LibraryArchive::kMaxSectionRecords;
    const std::string e = "(empty)";
    const std::vector<std::string> none = {e, e, e, e};
    struct Case {
        const char* what;
        int kind;
        Bytes file;
        // The names of bank A and bank B (kind 0), or of the type group (kind 1).
        std::vector<std::vector<std::string>> groups;
        // Zero and -1 are different: zero means that damage was found before the first record was
        // complete, and the warning still appears.
        int read; // the records read, as the warning says; -1: no damage to be seen
    };
    // A record counts only when its comment is whole too. Cutting 10 bytes after the comment "one"
    // removes its 4 bytes and 6 of the message; cutting 1 byte only shortens the comment, and both
    // give 0. Cutting 3 bytes from the full file spoils only "D", so the total is 2 + 1 = 3. A
    // file that ends exactly between two sections cannot be told from a complete one. Records in a
    // passed-over section are not counted, yet a bad size there stops the search. A count that is
    // too large costs nothing already read.
    const std::vector<Case> cases = {
        {"a whole file", 0, both().bytes(), {{"A", "B", e, e}, {"C", "D", e, e}}, -1},
        {"cut inside the first bank number", 0, bankA().cut(1).bytes(), {none, none}, 0},
        {"cut inside the first count", 0, bankA().i32(2).cut(2).bytes(), {none, none}, 0},
        {"cut inside the first record's message",
         0,
         bankA().i32(2).record(a, "one").cut(10).bytes(),
         {none, none},
         0},
        {"cut inside the first record's comment",
         0,
         bankA().i32(2).record(a, "one").cut(1).bytes(),
         {none, none},
         0},
        {"cut after the first record",
         0,
         bankA().i32(2).record(a, "one").bytes(),
         {{"A", e, e, e}, none},
         1},
        {"cut inside the second bank number",
         0,
         bankA().i32(2).record(a).record(b).u16(0x0200).cut(1).bytes(),
         {{"A", "B", e, e}, none},
         2},
        {"cut between the groups, which reads as a whole file of one group",
         0,
         bankA().i32(2).record(a).record(b).bytes(),
         {{"A", "B", e, e}, none},
         -1},
        {"cut inside the second group's records",
         0,
         both().cut(3).bytes(),
         {{"A", "B", e, e}, {"C", e, e, e}},
         3},
        {"a negative count, which the second group cannot pass either",
         0,
         bankA().i32(-1).record(a).u16(0x0200).i32(1).record(c).bytes(),
         {none, none},
         0},
        {"a count larger than the file holds",
         0,
         bankA().i32(0x7FFFFFFF).record(a).bytes(),
         {{"A", e, e, e}, none},
         1},
        {"a negative size",
         0,
         bankA().i32(2).record(a).i32(-20).raw(b).string("").bytes(),
         {{"A", e, e, e}, none},
         1},
        {"a huge size in a passed-over section",
         0,
         FileBytes()
             .model("KV")
             .u16(0x0300)
             .i32(1)
             .i32(0x40000000)
             .raw(a)
             .string("")
             .u16(0x0100)
             .i32(1)
             .record(a)
             .bytes(),
         {none, none},
         0},
        {"a count beyond the records that follow",
         1,
         types().i32(3).record(a).record(b).bytes(),
         {{"A", "B"}},
         2},
        {"a huge size",
         1,
         types().i32(2).record(a).i32(0x7FFFFFF0).raw(b).string("").bytes(),
         {{"A"}},
         1},
        {"cut inside a comment",
         1,
         types().i32(2).record(a).record(b, "comment").cut(3).bytes(),
         {{"A"}},
         1},
        {"cut inside a section name", 1, types().cut(3).bytes(), {{}}, 0},
        {"more records than a type section may give, the surplus being damage",
         1,
         emptyRecords(types().i32(kMost + 1), kMost + 1).bytes(),
         {std::vector<std::string>(size_t(kMost), e)},
         kMost},
        {"a comment longer than the file in a passed-over section",
         1,
         FileBytes().model("KV").string("Other").i32(1).i32(0).u16(0x00FF).bytes(),
         {{}},
         0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        m_warnings.clear();
        // A patch is already there before the load, in slot 2 of bank A or as the type group's
        // only entry. The expected names do not contain "Before", so a load that kept old content
        // would fail.
        auto doc = Doc(test.kind);
        if (test.kind == 0)
            Bank(*doc, 0).patchDumpAt(2)->copyPatchDump(*MakePatch(m_device, "Before"));
        else
            Types(*doc).addPatchDump(MakePatch(m_device, "Before"));
        // True for the damaged files as well; only the flag and the warning tell them from whole
        // ones.
        ASSERT_TRUE(Load(*doc, test.file)) << doc->m_error;
        std::vector<std::vector<std::string>> groups;
        if (test.kind == 0)
            groups = {Names(Bank(*doc, 0)), Names(Bank(*doc, 1))};
        else
            groups = {Names(Types(*doc))};
        EXPECT_EQ(groups, test.groups);
        // Holds for 0 as well, where nothing could be read and the library opens empty but still
        // as a recovered one.
        EXPECT_EQ(doc->m_recovered, test.read >= 0);
        const std::vector<std::string> warned =
            test.read < 0 ? std::vector<std::string>{}
                          : std::vector<std::string>{DamageWarning(test.read)};
        EXPECT_EQ(m_warnings, warned);
    }
}

// Three records behave in three ways: "Good" is converted, "Bad" is read but cannot be converted,
// and "Cut" lacks its comment and the last byte of its message.
TEST_F(LibraryFile, ADamagedFileOfAnotherModelIsAnnouncedThenConvertedAsFarAsItReads) {
    auto doc = Doc(1);
    ASSERT_TRUE(Load(*doc, FileBytes()
                               .model("Other")
                               .string("Patches")
                               .i32(3)
                               .record(Message("Good"))
                               .record(Message("Bad"))
                               .record(Message("Cut"))
                               .cut(2)
                               .bytes()));
    EXPECT_EQ(Names(Types(*doc)), std::vector<std::string>{"Good"});
    EXPECT_TRUE(doc->m_recovered);
    // The order is fixed: first the announcement of the other model, then the patches left out,
    // and last the damage.
    ASSERT_EQ(m_warnings.size(), 3u);
    EXPECT_EQ(m_warnings[0], "Other File|This library is for the Other!\r\nKV Librarian will "
                             "convert it to KV format.");
    EXPECT_EQ(m_warnings[1], "Other File|1 patches of this library could not be converted to KV "
                             "format and were left out.");
    // The damage warning counts records read, not patches kept. "Good" and "Bad" make 2, although
    // only one patch is in the library.
    EXPECT_EQ(m_warnings[2], DamageWarning(2)) << "the record left out was read whole";
}

// Two bank groups each read a section from this file, but the announcement belongs to the file and
// must not be repeated for each group.
TEST_F(LibraryFile, AnotherModelIsAnnouncedOnce) {
    auto doc = Doc(0);
    const Bytes file = FileBytes()
                           .model("VU73")
                           .u16(0x0100)
                           .i32(2)
                           .record(Message("A"))
                           .record(Message("B"))
                           .u16(0x0200)
                           .i32(1)
                           .record(Message("C"))
                           .bytes();
    ASSERT_TRUE(Load(*doc, file)) << doc->m_error;
    ASSERT_EQ(m_warnings.size(), 1u);
    EXPECT_EQ(m_warnings[0], "VU73 File|This library is for the VU73!\r\nKV Librarian will convert "
                             "it to KV format.");
    // Two patches from the first section and one from the second, so the conversion reached both
    // groups.
    EXPECT_EQ(doc->library()->nonEmptyPatchesCount(), 3);
}

// A failed conversion is handled differently by the two kinds of group. A type group drops the
// entry and the list closes up, while a bank keeps the slot, because position is part of what a
// bank stores.
TEST_F(LibraryFile, RecordsThatCannotBeConvertedAreLeftOutAndReported) {
    const Bytes file = FileBytes()
                           .model("Other")
                           .string("Patches")
                           .i32(3)
                           .record(Message("Good 1"))
                           .record(Message("Bad"))
                           .record(Message("Good 2"))
                           .bytes();
    auto types = Doc(1);
    ASSERT_TRUE(Load(*types, file)) << types->m_error;
    EXPECT_EQ(Names(Types(*types)), (std::vector<std::string>{"Good 1", "Good 2"}))
        << "the records after a failed one are read";
    EXPECT_EQ(types->untranslatedCount(), 1);
    // The first of the two is the announcement of the other model.
    ASSERT_EQ(m_warnings.size(), 2u);
    EXPECT_EQ(m_warnings[1], "Other File|1 patches of this library could not be converted to KV "
                             "format and were left out.");

    auto banks = Doc(0);
    ASSERT_TRUE(Load(*banks, FileBytes()
                                 .model("Other")
                                 .u16(0x0100)
                                 .i32(2)
                                 .record(Message("Bad"), "kept")
                                 .record(Message("Good"))
                                 .bytes()));
    // The slot is empty but its comment is kept, and "Good" stays in slot 1 instead of moving up.
    EXPECT_TRUE(Bank(*banks, 0).patchDumpAt(0)->empty()) << "no half-converted sound in the slot";
    EXPECT_EQ(Bank(*banks, 0).patchDumpAt(0)->m_comment, "kept");
    EXPECT_EQ(Bank(*banks, 0).itemText(1, 0), "Good");
    EXPECT_EQ(banks->untranslatedCount(), 1);
}

TEST_F(LibraryFile, ASaveThatCannotBeWrittenFailsAndKeepsTheOldFile) {
    ScratchFolder folder;
    const std::string path = folder / "library.slibfake";
    // Forty records take at least 5 bytes each, so the file is well over the limit of 100 bytes
    // set below.
    auto doc = Doc(1);
    for (int i = 0; i < 40; ++i)
        Types(*doc).addPatchDump(MakePatch(m_device, "P" + std::to_string(i)));
    ASSERT_TRUE(doc->toFile(path));
    const Bytes before = ReadFile(path);
    // Makes the document differ from the file, so a save that got through would show in the
    // comparison.
    Types(*doc).addPatchDump(MakePatch(m_device, "More"));
    {
        // The limit lasts until the end of this block, so the reads and saves after it run without
        // it.
        kvtest::FileSizeLimit limit(100);
        // If the limit could not be set, the save would succeed and the test would prove nothing,
        // so it stops here.
        ASSERT_TRUE(limit.active());
        EXPECT_FALSE(doc->toFile(path));
    }
    EXPECT_EQ(ReadFile(path), before);
    // A folder that does not exist is the other way to fail: here the file cannot even be created.
    EXPECT_FALSE(doc->toFile(folder / "missing/library.slibfake"));

    // The old file is not only unchanged but still loads with its 40 patches, without the one
    // added later.
    auto loaded = Doc(1);
    ASSERT_TRUE(loaded->fromFile(path)) << loaded->m_error;
    EXPECT_EQ(Types(*loaded).itemCount(), 40);
}

// An empty name or bank 0 ends the search for sections, so a group saved under such a key would
// hide itself and everything after it. The save is refused before the existing file is replaced.
TEST_F(LibraryFile, GroupsWhoseKeyWouldEndTheFileAreNotSavedAndTheOldFileStays) {
    ScratchFolder folder;
    const std::string path = folder / "library.slibfake";
    const std::string typeError = "A group without a name, or whose name starts with the byte 00 "
                                  "or FF, cannot be saved in a library file";
    struct Case {
        const char* what;
        // A function and not a tree, because a document takes ownership of its tree and a
        // successful case needs two: one to save and one to load into.
        std::function<std::unique_ptr<Library>()> tree;
        std::string error; // empty: saved, and loads back with its patch
    };
    // The first group, "Piano", has a valid name, so the check has to look beyond the first group
    // of the folder.
    const auto types = [this](const std::string& second) {
        // The name is captured by value. The parameter refers to a temporary that is gone by the
        // time the case calls the function.
        return [this, second] {
            auto folder = std::make_unique<LibraryFolder>(&m_device, "Types");
            for (const std::string& name : {std::string("Piano"), second}) {
                auto* group = static_cast<TypePatchGroup*>(
                    folder->addChild(std::make_unique<TypePatchGroup>(&m_device, name, 7)));
                group->addPatchDump(MakePatch(m_device, "P"));
            }
            return std::unique_ptr<Library>(std::move(folder));
        };
    };
    // Names containing a zero byte are built with an explicit length, as a plain literal would end
    // at that byte. Only the first byte matters: "S", 00, "trings" is saved and loads back.
    const std::vector<Case> cases = {
        {"an empty name", types(""), typeError},
        {"a name starting with 00", types(std::string("\0Strings", 8)), typeError},
        {"a name starting with FF", types("\xFFStrings"), typeError},
        {"a name of only 00", types(std::string(1, '\0')), typeError},
        {"a name with 00 after its first letter", types(std::string("S\0trings", 8)), ""},
        {"bank 0",
         [this] {
             auto folder = std::make_unique<LibraryFolder>(&m_device, "Banks");
             static_cast<PatchGroup*>(
                 folder->addChild(std::make_unique<BankPatchGroup>(&m_device, 0)))
                 ->addPatchDump(MakePatch(m_device, "Zero"));
             return std::unique_ptr<Library>(std::move(folder));
         },
         "A group of bank 0 cannot be saved in a library file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes the old file anew, since a case that saves successfully replaces it.
        auto old = Doc(1);
        Types(*old).addPatchDump(MakePatch(m_device, "Old"));
        ASSERT_TRUE(old->toFile(path));
        const Bytes before = ReadFile(path);

        LibraryDoc doc(c.tree());
        EXPECT_EQ(doc.toFile(path), c.error.empty());
        EXPECT_EQ(doc.m_error, c.error);
        if (!c.error.empty()) {
            EXPECT_EQ(ReadFile(path), before);
            continue;
        }
        // The new tree already holds a patch in each of its two groups. The load replaces them, so
        // the count is 2 and not 4.
        LibraryDoc again(c.tree());
        ASSERT_TRUE(again.fromFile(path)) << again.m_error;
        EXPECT_EQ(again.library()->nonEmptyPatchesCount(), 2);
    }
}

TEST_F(LibraryFile, AFileLargerThanTheLimitIsRefusedUnread) {
    ScratchFolder folder;
    // The limit itself must be accepted and one byte more refused.
    for (const uint64_t size : {FileLimit::Library, FileLimit::Library + 1}) {
        SCOPED_TRACE(size);
        // The model, then zeros: bank 0 at once, so a file read whole is an empty library.
        const std::string path = folder.sparseFile("big.slibfake", size);
        // An empty path means that the large file could not be made, and there is nothing to test.
        ASSERT_FALSE(path.empty());
        {
            // Opened for reading and writing together, which keeps the existing content. Opening
            // for writing alone would truncate the file and lose its size.
            std::fstream out(path, std::ios::in | std::ios::out | std::ios::binary);
            out.write("\x02KV", 3);
        }
        auto doc = Doc(0);
        // The patch must be gone in both cases: at the limit because an empty library was loaded,
        // and above it because a refused load leaves the library empty.
        Bank(*doc, 0).patchDumpAt(0)->copyPatchDump(*MakePatch(m_device, "Before"));
        const bool loaded = doc->fromFile(path);
        EXPECT_EQ(doc->library()->nonEmptyPatchesCount(), 0);
        if (size <= FileLimit::Library) {
            EXPECT_TRUE(loaded) << doc->m_error;
            continue;
        }
        EXPECT_FALSE(loaded);
        // The message names the actual size and the limit, and both are built from the same values
        // as the case.
        EXPECT_EQ(doc->m_error, "The file is too large (" + std::to_string(size) +
                                    " bytes, at most " + std::to_string(FileLimit::Library) + ")");
    }
}

// The size is brought to the exact byte with a single huge message, which is quicker than adding
// thousands of patches.
TEST_F(LibraryFile, ALibraryWhoseFileWouldPassTheLimitIsNotSaved) {
    ScratchFolder folder;
    for (const uint64_t size : {FileLimit::Library, FileLimit::Library + 1}) {
        SCOPED_TRACE(size);
        const std::string path = folder / "library.slibfake";
        auto doc = Doc(1);
        Types(*doc).addPatchDump(MakePatch(m_device, "Old"));
        // A small file is written in each round. After the first round the path holds a file of
        // the full permitted size, which this save replaces.
        ASSERT_TRUE(doc->toFile(path));
        const Bytes before = ReadFile(path);
        // The model (3 bytes), the section name (8), the count (4), then one record of one
        // message: its size (4), its bytes and an empty comment (1).
        Buffer message;
        // The other parts take 3 + 8 + 4 + 4 + 1 = 20 bytes, so the message fills the rest of the
        // wanted size.
        message.resize(int(size - 20));
        // F0 and F7 are the first and last byte of a MIDI system exclusive message; the bytes
        // between them keep the value that resize gave them.
        message.front() = 0xF0;
        message.back() = 0xF7;
        // Removes "Old", so that the file has one record and the sum above holds.
        doc->library()->clear();
        Types(*doc).addPatchDump(nullptr)->push_back(Sysex(std::move(message)));

        const bool saved = doc->toFile(path);
        if (size <= FileLimit::Library) {
            EXPECT_TRUE(saved) << doc->m_error;
            // Confirms the sum of 20 bytes as well: if it were off, the case one byte larger would
            // not lie exactly past the limit.
            EXPECT_EQ(GetFileSize(path), size);
            continue;
        }
        EXPECT_FALSE(saved);
        EXPECT_EQ(doc->m_error, "The library is too large to be saved (" + std::to_string(size) +
                                    " bytes, at most " + std::to_string(FileLimit::Library) + ")");
        // The refused save left the small file as it was, though the document in memory no longer
        // matches it.
        EXPECT_EQ(ReadFile(path), before);
    }
}

} // namespace
