/*
 * Pins down how settings are parsed and written as JSON, how they last from one program run to the
 * next, and where temporary files go. The Json tests work in memory, mostly by loading text,
 * reading values back and comparing the text written. The SettingsFile tests work on real files
 * below the folders of their fixture, which also collects the debug log. There a CoreApp in an
 * inner block stands for one program run: its end saves the settings and removes its temporary
 * folder, so what a run leaves behind is checked after the block.
 */
#include "core/app/Settings.h"
#include "core/app/CoreApp.h"
#include "core/app/Json.h"
#include "core/app/JsonParse.h"
#include "core/app/VDebug.h"
#include "core/files/FileLimits.h"
#include "core/files/Files.h"

#include "support/TestApp.h"

#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves this declaration to the program; Spawn() hands it on so that a child gets the
// environment of the test.
extern char** environ;

namespace {

// Gives an empty string when the file cannot be opened, which StartTime() relies on for a process
// that is gone.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces what the file held. The stream is a temporary, so the file is flushed and closed when
// the statement ends. The folder must exist already.
void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The second write of x changes its value to 7 but not its place, and an empty section name puts a
// key in the root object. The double 1 is written as 1.0, so that it reads back as a double and
// not as an integer.
TEST(Json, WritesPrettyWithFourSpacesInFirstWrittenOrder) {
    Json json;
    json.writeInt("Window", "x", 5);
    json.writeString("", "recent", "a;b");
    json.writeDouble("Window", "scale", 1);
    json.writeInt("Audio", "channel", 2);
    json.writeInt("Window", "x", 7);
    EXPECT_EQ(json.toString(), "{\n"
                               "    \"Window\": {\n"
                               "        \"x\": 7,\n"
                               "        \"scale\": 1.0\n"
                               "    },\n"
                               "    \"recent\": \"a;b\",\n"
                               "    \"Audio\": {\n"
                               "        \"channel\": 2\n"
                               "    }\n"
                               "}");
}

TEST(Json, AnEmptyDocumentIsWrittenAsTwoBraces) {
    Json json;
    EXPECT_EQ(json.toString(), "{}");
}

TEST(Json, ReadsOnlyValuesOfTheAskedType) {
    Json json;
    ASSERT_TRUE(json.loadString(R"({"s": {"int": 5, "dbl": 2.0, "str": "x", "big": 3000000000,
        "neg": -2147483648, "exp": 1e2}, "flat": 1, "notobj": 4})"));
    struct Case {
        const char* section;
        const char* key;
        int asInt;
        double asDouble;
        std::string asString;
    };
    // An integer and a double are separate kinds: 5 is no double and 2.0 is no integer. 3000000000
    // is past the range of int, so it gives the default for all three reads, while 1e2 counts as a
    // double because of its exponent. The smallest int is spelled as a subtraction because
    // 2147483648 alone does not fit an int.
    const Case cases[] = {
        {"s", "int", 5, -1.5, "d"},
        {"s", "dbl", -1, 2.0, "d"},
        {"s", "str", -1, -1.5, "x"},
        {"s", "big", -1, -1.5, "d"},
        {"s", "neg", -2147483647 - 1, -1.5, "d"},
        {"s", "exp", -1, 100.0, "d"},
        {"s", "missing", -1, -1.5, "d"},
        {"nosection", "int", -1, -1.5, "d"},
        {"", "flat", 1, -1.5, "d"},
        {"notobj", "x", -1, -1.5, "d"},
    };
    // The defaults -1, -1.5 and "d" occur nowhere in the text loaded, so a default cannot pass for
    // a value that was read.
    for (const auto& c : cases) {
        EXPECT_EQ(json.readInt(c.section, c.key, -1), c.asInt) << c.section << "/" << c.key;
        EXPECT_EQ(json.readDouble(c.section, c.key, -1.5), c.asDouble) << c.section << "/" << c.key;
        EXPECT_EQ(json.readString(c.section, c.key, "d"), c.asString) << c.section << "/" << c.key;
    }
}

// The new value takes the old place: k still stands before after, although it was written last.
TEST(Json, AWriteOfAnotherTypeReplacesTheValueInPlace) {
    Json json;
    json.writeInt("s", "k", 1);
    json.writeInt("s", "after", 2);
    json.writeString("s", "k", "text");
    EXPECT_EQ(json.readInt("s", "k", -1), -1);
    EXPECT_EQ(json.readString("s", "k", ""), "text");
    EXPECT_EQ(json.toString(), "{\n    \"s\": {\n        \"k\": \"text\",\n"
                               "        \"after\": 2\n    }\n}");
}

// An array cannot hold a key, so the write puts an object in its place; the neighbour b must come
// through unchanged.
TEST(Json, ASectionThatIsNotAnObjectIsReplacedByTheNextWrite) {
    Json json;
    ASSERT_TRUE(json.loadString(R"({"a": 1, "s": [1, 2], "b": 2})"));
    json.writeInt("s", "k", 3);
    EXPECT_EQ(json.readInt("s", "k", 0), 3);
    EXPECT_EQ(json.readInt("", "b", 0), 2);
}

TEST(Json, RejectsTextThatIsNotAJsonObjectAndKeepsTheDocument) {
    Json json;
    json.writeInt("s", "k", 1);
    // The first text lacks its last brace but holds a k of 2, so a parser that stored values
    // before seeing the end would show up as a 2 in the read below.
    for (const char* text : {"{\"s\": {\"k\": 2}", "[1, 2]", "5", "", "{\"a\": NaN}"}) {
        EXPECT_FALSE(json.loadString(text)) << text;
        EXPECT_EQ(json.readInt("s", "k", 0), 1) << text;
    }
}

// An object holding "a": 2 nested that many levels deep, the root object counted.
std::string NestedText(int depth) {
    // The root object is one level and the arrays are the rest: a depth of 3 gives {"a": 2, "n":
    // [[]]}. The depth must be at least 2, since 1 leaves n without a value.
    return "{\"a\": 2, \"n\": " + std::string(size_t(depth - 1), '[') +
           std::string(size_t(depth - 1), ']') + "}";
}

// A NUL with more bytes behind the object, a byte-order mark cut short, or nesting far deeper
// than settings ever go is what a damaged file looks like; a whole byte-order mark and blanks
// after the object are fine.
TEST(Json, RefusesANulAfterTheObjectACutByteOrderMarkAndDeepNesting) {
    using namespace std::string_literals;
    struct Case {
        const char* what;
        std::string text;
        bool taken;
    };
    // The s suffix matters for the texts with a NUL: it takes the length from the literal, where a
    // conversion from a plain char pointer would stop at the NUL and test a shorter text.
    const Case cases[] = {
        {"nesting as deep as settings may go", NestedText(kMaxJsonDepth), true},
        {"one level deeper", NestedText(kMaxJsonDepth + 1), false},
        {"twenty thousand levels", NestedText(20000), false},
        {"a NUL and bytes after the object", "{\"a\": 2}\0{\"junk\": 1}"s, false},
        {"a NUL alone after the object", "{\"a\": 2}\0"s, false},
        {"a NUL before the object's end", "{\"a\": 2\0}"s, false},
        {"the first byte of a byte-order mark", "\xEF{\"a\": 2}"s, false},
        {"two bytes of a byte-order mark", "\xEF\xBB{\"a\": 2}"s, false},
        {"a whole byte-order mark", "\xEF\xBB\xBF{\"a\": 2}"s, true},
        {"blanks after the object", "{\"a\": 2} \r\n\t"s, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json json;
        // The document starts with an a of 1 and each text carries an a of 2, so one read tells
        // whether the text was taken or the old document kept.
        json.writeInt("", "a", 1);
        EXPECT_EQ(json.loadString(c.text), c.taken);
        EXPECT_EQ(json.readInt("", "a", 0), c.taken ? 2 : 1);
    }
}

// A refused write leaves what was there: k stays 1.5 and n is never made, so its read gives the
// default.
TEST(Json, RefusesNumbersThatAreNotFinite) {
    Json json;
    // Swallows whatever the refused writes log; the sink is reset before the checks.
    qv::SetDebugLogSink([](std::string_view) {});
    json.writeDouble("s", "k", 1.5);
    json.writeDouble("s", "k", std::numeric_limits<double>::infinity());
    json.writeDouble("s", "n", std::nan(""));
    qv::SetDebugLogSink({});
    EXPECT_EQ(json.readDouble("s", "k", 0), 1.5);
    EXPECT_EQ(json.readDouble("s", "n", 0), 0);
    // JSON has no spelling for infinity or NaN, so one that got into the document would make the
    // written text unreadable.
    Json back;
    EXPECT_TRUE(back.loadString(json.toString()));
}

TEST(Json, StringsWithEscapesAndBytesRoundTrip) {
    Json json;
    // The NUL is added as a string of length one because a literal converted to a string ends at
    // its first NUL. The last two bytes are one UTF-8 character, and the same text serves as key
    // and as value.
    const std::string odd =
        "quote \" back \\ tab \t nl \n nul " + std::string(1, '\0') + " \xC3\xA9";
    json.writeString("s", odd, odd);
    Json back;
    ASSERT_TRUE(back.loadString(json.toString()));
    EXPECT_EQ(back.readString("s", odd, ""), odd);
    // The name s belongs to an object here, so no string is found under it.
    EXPECT_EQ(json.findString("s"), std::nullopt);
}

// Large numbers that are not integers of 64 bits are read as doubles; each must read back as the
// value it was written as, so a file saved again stays the same.
TEST(Json, NumbersWrittenBackReadAsTheSameValues) {
    // The list holds the edges of the number kinds: the smallest signed and the largest unsigned
    // integer of 64 bits, 2^53 + 1, which a double cannot hold, and values too small for a double.
    for (const char* number :
         {"4444444421000000004401721", "0.1", "1e308", "2.2250738585072014e-308",
          "123456789012345678901234567890", "9007199254740993", "0e-57", "1e-400", "-1e-400", "-0",
          "-9223372036854775808", "18446744073709551615"}) {
        Json json;
        ASSERT_TRUE(json.loadString(std::string("{\"n\":") + number + "}")) << number;
        const std::string written = json.toString();
        Json back;
        ASSERT_TRUE(back.loadString(written)) << number;
        // Compares two written texts and not the input, since a number may change its spelling on
        // the first write: 1e-400 becomes 0.0. From then on the text must stay the same.
        EXPECT_EQ(back.toString(), written) << number;
    }
}

TEST(Json, NumbersKeepTheirKindAndNearestValue) {
    Json json;
    ASSERT_TRUE(
        json.loadString(R"({"s":{"i":-7,"big":18446744073709551615,"d":0.1,"tiny":1e-400}})"));
    // As a double, the big number would round up to 18446744073709551616, so finding its exact
    // digits shows that it stayed an integer. The tiny one rounds to zero and is written as 0.0.
    EXPECT_EQ(json.readInt("s", "i", 0), -7);
    EXPECT_NE(json.toString().find("18446744073709551615"), std::string::npos);
    EXPECT_NE(json.toString().find("0.1"), std::string::npos);
    EXPECT_NE(json.toString().find("0.0"), std::string::npos);
    // Too large is treated unlike too small: 1e400 has no finite double near it, so the whole text
    // is refused. A point without a digit after it is not valid JSON.
    EXPECT_FALSE(json.loadString(R"({"huge":1e400})"));
    EXPECT_FALSE(json.loadString(R"({"bad":1.})"));
}

TEST(Json, ADeeplyNestedFileIsRefusedWithoutExhaustingTheStack) {
    Json json;
    // The brackets all match, so the depth is the only ground for refusing this text.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(json.loadString(deep));
}

// Gives a test its own user folders and collects the debug log lines in the order they come. A
// CoreApp made in a test body ends before the fixture does, so what it logs while saving still
// lands in log.
class SettingsFile : public testing::Test {
protected:
    SettingsFile() {
        qv::SetDebugLogSink([this](std::string_view s) { log.emplace_back(s); });
    }
    // The sink holds a pointer to this fixture, so it must go before log is destroyed; members die
    // only after this body has run.
    ~SettingsFile() override { qv::SetDebugLogSink({}); }

    // Spells out the expected path instead of asking Settings for it, so a change of location
    // makes the tests fail. Each program has its own folder and file.
    std::string settingsPath(const std::string& program = "KV Librarian") const {
        return folders.configHome() + "/Edrin Talvo/" + program + "/config.txt";
    }

    kvtest::ScopedUserFolders folders;
    std::vector<std::string> log;
};

TEST_F(SettingsFile, RoundTripsThroughShutDownAndStart) {
    {
        // The end of this block saves the file, and the second CoreApp below reads it.
        CoreApp app("KV Librarian");
        app.writeProfileInt("Window", "width", 800);
        app.writeProfileDouble("Window", "scale", 2);
        app.writeProfileString("", "device", "KV \"73\"");
        // Lists come back split at semicolons, so "/b;c" returns as two entries and this list of
        // three as four. A list of one empty string cannot be told from an empty list.
        app.writeProfileStrings("", "recent", {"/a", "", "/b;c"});
        app.writeProfileStrings("", "empty", {});
        app.writeProfileStrings("", "oneEmpty", {""});
    }
    ASSERT_TRUE(std::filesystem::exists(settingsPath()));
    CoreApp app("KV Librarian");
    EXPECT_EQ(app.readProfileInt("Window", "width", 0), 800);
    EXPECT_EQ(app.readProfileDouble("Window", "scale", 0), 2.0);
    // The kind survives the file as well: scale was given as 2 but stored as a double, so an
    // integer read gives its default, and the other way round for width.
    EXPECT_EQ(app.readProfileInt("Window", "scale", -1), -1);
    EXPECT_EQ(app.readProfileDouble("Window", "width", -1), -1);
    EXPECT_EQ(app.readProfileString("", "device", ""), "KV \"73\"");
    EXPECT_EQ(app.readProfileStrings("", "recent"), (qv::vector<std::string>{"/a", "", "/b", "c"}));
    EXPECT_TRUE(app.readProfileStrings("", "empty").empty());
    EXPECT_TRUE(app.readProfileStrings("", "oneEmpty").empty());
    EXPECT_TRUE(app.readProfileStrings("", "missing").empty());
}

// The CoreApp is a temporary that ends with its statement, and that end writes the file.
TEST_F(SettingsFile, AnIntegerInANewSectionGivesThatFileText) {
    { CoreApp("KV Editor").writeProfileInt("Section", "key", 5); }
    EXPECT_EQ(ReadText(settingsPath("KV Editor")),
              "{\n    \"Section\": {\n        \"key\": 5\n    }\n}");
    EXPECT_FALSE(std::filesystem::exists(settingsPath("KV Librarian")));
}

TEST_F(SettingsFile, ABrokenFileStartsWithDefaultsIsKeptAsideAndLogged) {
    std::filesystem::create_directories(folders.configHome() + "/Edrin Talvo/KV Librarian");
    // The closing brace of the root object is missing, so nothing is taken from the file, not even
    // the complete Window section.
    const std::string broken = "{\"Window\": {\"width\": 800}";
    WriteText(settingsPath(), broken);
    {
        CoreApp app("KV Librarian");
        EXPECT_EQ(app.readProfileInt("Window", "width", 1), 1);
        app.writeProfileInt("Window", "height", 600);
    }
    // The old bytes must survive unchanged under the new name, while the exit writes a fresh,
    // valid file under the usual one.
    EXPECT_EQ(ReadText(settingsPath() + ".bad"), broken);
    Json written;
    EXPECT_TRUE(written.loadString(ReadText(settingsPath())));
    EXPECT_EQ(written.readInt("Window", "height", 0), 600);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("config.txt.bad"), std::string::npos);
}

// Uses Settings directly because the results of load() and save() are the point here.
TEST_F(SettingsFile, ABrokenFileThatCannotBeMovedAsideIsNeverOverwritten) {
    // A folder holding the name for the broken file makes the move fail.
    std::filesystem::create_directories(settingsPath() + ".bad");
    const std::string broken = "{\"Window\": {\"width\": 800}";
    WriteText(settingsPath(), broken);
    Settings settings("Edrin Talvo", "KV Librarian");
    EXPECT_EQ(settings.path(), settingsPath());
    EXPECT_FALSE(settings.load());
    // The write itself is accepted in memory; it is save() that must refuse, because the file on
    // disk is still the only copy of the old settings.
    settings.writeInt("Window", "height", 600);
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(ReadText(settingsPath()), broken);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("will not be saved"), std::string::npos);
}

TEST_F(SettingsFile, AFileWithBytesBehindANulIsKeptAsideAsDamaged) {
    using namespace std::string_literals;
    std::filesystem::create_directories(folders.configHome() + "/Edrin Talvo/KV Librarian");
    // The object before the NUL is complete, so a reader that stopped there would accept the file
    // and lose the bytes behind it at the next save.
    const std::string damaged = "{\"Window\": {\"width\": 800}}\0\0\x01garbage"s;
    WriteText(settingsPath(), damaged);
    Settings settings("Edrin Talvo", "KV Librarian");
    EXPECT_FALSE(settings.load());
    EXPECT_EQ(settings.readInt("Window", "width", 1), 1);
    EXPECT_EQ(ReadText(settings.brokenPath()), damaged);
    // The move happens in load() already, before any save.
    EXPECT_FALSE(std::filesystem::exists(settingsPath()));
}

// A file a start took, with a width of 800, padded with blanks before its last brace to the
// size given (no smaller than the file itself).
std::string PaddedTo(const std::string& members, size_t size) {
    // The text has 25 characters when members is empty. A size of 40 then adds 14 blanks and the
    // brace, 40 in all; a size of 0 adds only the brace. The comparison keeps the unsigned
    // subtraction from wrapping around.
    const std::string text = "{\"Window\": {\"width\": 800}" + members;
    return text + std::string(size > text.size() + 1 ? size - text.size() - 1 : 0, ' ') + "}";
}

// An array of zeros in a section, in a file a quarter of the reader's bound: written back
// indented, each zero takes a line of its own, some seven times its room in the file read, so
// only the unindented text stays inside the bound.
std::string WideArray() {
    // Each zero takes two bytes with its comma, which makes a quarter of the bound. Indented, it
    // takes 15: a line break, 12 blanks, the zero and the comma, which comes to nearly twice the
    // bound.
    const size_t zeros = FileLimit::Settings / 8;
    std::string members = ", \"Wide\": {\"list\": [0";
    members.reserve(2 * zeros + 16);
    for (size_t i = 1; i < zeros; ++i)
        members += ",0";
    return PaddedTo(members + "]}", 0);
}

// A file without blanks whose save, with the height a start adds and even unindented, is one
// byte longer than a start reads.
std::string OneBytePastTheBoundOnceSaved() {
    const std::string head = R"({"Window":{"width":800)";
    const std::string added = R"(,"height":600)";
    const std::string rest = R"(},"pad":")";
    const std::string tail = R"("})";
    // Counts the 13 bytes of the added height, though the file returned leaves them out. That file
    // is therefore 12 bytes below the bound and can be read, and saving it with the height gives
    // the bound plus one.
    const size_t fixed = head.size() + added.size() + rest.size() + tail.size();
    return head + rest + std::string(FileLimit::Settings + 1 - fixed, 'a') + tail;
}

// What a start reads, its exit saves so that the next start reads it again, unindented when
// indenting would take it past what a start reads; a file the writer would make larger than a
// start reads in any form stays as it was, and is said to in the log.
TEST_F(SettingsFile, WhatAStartReadsIsSavedSoThatTheNextStartReadsIt) {
    struct Case {
        const char* what;
        std::string text;
        bool saved;
    };
    // The file padded to the bound can be saved because its blanks are not part of the document
    // and vanish when it is written.
    const Case cases[] = {
        {"a few settings", PaddedTo("", 0), true},
        {"nesting as deep as settings may go",
         PaddedTo(", \"n\": " + std::string(size_t(kMaxJsonDepth - 1), '[') +
                      std::string(size_t(kMaxJsonDepth - 1), ']'),
                  0),
         true},
        {"a file of the reader's bound", PaddedTo("", FileLimit::Settings), true},
        {"a wide array that indenting takes past the reader's bound", WideArray(), true},
        {"a file whose save is one byte past the reader's bound", OneBytePastTheBoundOnceSaved(),
         false},
    };
    std::filesystem::create_directories(folders.configHome() + "/Edrin Talvo/KV Librarian");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A text above the bound would be refused on reading, and the case would no longer test
        // the save.
        ASSERT_LE(c.text.size(), FileLimit::Settings);
        WriteText(settingsPath(), c.text);
        // Each case must start with an empty log, since the last check counts its lines.
        log.clear();
        {
            CoreApp app("KV Librarian");
            ASSERT_EQ(app.readProfileInt("Window", "width", 0), 800);
            app.writeProfileInt("Window", "height", 600);
        }
        // A file moved aside would mean that the first start or the save took it for damaged.
        EXPECT_FALSE(std::filesystem::exists(settingsPath() + ".bad"));
        const CoreApp next("KV Librarian");
        EXPECT_EQ(next.readProfileInt("Window", "width", 0), 800) << "the settings were reset";
        EXPECT_EQ(next.readProfileInt("Window", "height", 0), c.saved ? 600 : 0);
        if (c.saved) {
            // Compares documents and not file texts, because the file may be indented or not.
            // Comparing inside EXPECT_TRUE keeps a failure from printing both texts, which can be
            // very long.
            Json expected, written;
            ASSERT_TRUE(expected.loadString(c.text));
            expected.writeInt("Window", "height", 600);
            ASSERT_TRUE(written.loadString(ReadText(settingsPath())));
            EXPECT_TRUE(written.toString() == expected.toString()) << "not read back the same";
            continue;
        }
        EXPECT_TRUE(ReadText(settingsPath()) == c.text) << "the file read was not kept";
        // Exactly one line: the failed save reports itself once, and the next start, which reads
        // the same file, adds nothing.
        ASSERT_EQ(log.size(), 1u) << testing::PrintToString(log);
        EXPECT_NE(log[0].find("not saved"), std::string::npos) << log[0];
        EXPECT_NE(log[0].find(settingsPath()), std::string::npos) << log[0];
    }
}

// The settings may hold a mail password.
TEST_F(SettingsFile, ANewFileIsPrivateAndAnExistingFileKeepsItsPermissions) {
    { CoreApp("KV Librarian").writeProfileInt("a", "b", 1); }
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(settingsPath()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    // Adds read access for the group, which a new file does not get, so a save that made the file
    // afresh with the default permissions would be noticed.
    fs::permissions(settingsPath(), shared);
    { CoreApp("KV Librarian").writeProfileInt("a", "b", 2); }
    EXPECT_EQ(fs::status(settingsPath()).permissions(), shared);
    // Shows that the second run did write the file; without that, unchanged permissions would
    // prove nothing.
    EXPECT_NE(ReadText(settingsPath()).find("2"), std::string::npos);
}

// A first start is no error, so it neither logs nor leaves a file kept aside.
TEST_F(SettingsFile, AMissingFileStartsWithDefaultsQuietly) {
    CoreApp app("KV Librarian");
    EXPECT_EQ(app.readProfileString("a", "b", "default"), "default");
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(std::filesystem::exists(settingsPath() + ".bad"));
}

TEST_F(SettingsFile, ConfigFolderIsSharedAndTempFolderIsPerProgram) {
    std::string config[2], temp[2];
    const char* names[2] = {"KV Librarian", "KV Editor"};
    for (int i = 0; i < 2; ++i) {
        CoreApp app(names[i]);
        config[i] = app.configFolder();
        temp[i] = app.tempFolder();
        // The folders are checked while the program runs, because its temporary folder goes away
        // with it. Later only the path strings are compared.
        EXPECT_TRUE(std::filesystem::is_directory(config[i]));
        EXPECT_TRUE(std::filesystem::is_directory(temp[i]));
    }
    EXPECT_EQ(config[0], folders.configHome() + "/Edrin Talvo");
    EXPECT_EQ(config[0], config[1]);
    EXPECT_NE(temp[0], temp[1]);
    // The last part of the path belongs to the process, so its parent is the folder of the
    // program.
    EXPECT_EQ(GetParentPathRel(temp[0]), folders.runtimeDir() + "/Edrin Talvo/KV Librarian");
}

TEST_F(SettingsFile, TempFilesGoToTheCoresTempFolderWhileItExists) {
    std::string folder;
    {
        CoreApp app("KV Editor");
        folder = app.tempFolder();
        // GetTempFilePath() is a free function that is not handed the core, yet it must use the
        // folder of the one that is alive.
        EXPECT_EQ(GetParentPath(GetTempFilePath("x_@.tmp")), folder);
    }
    EXPECT_NE(GetParentPath(GetTempFilePath("x_@.tmp")), folder);
}

// The start time of a process, field 22 of /proc/<pid>/stat (after the name in parentheses,
// which may itself hold spaces and parentheses); empty when the process is gone.
std::string StartTime(pid_t pid) {
    // Searches for the last parenthesis, because the name may hold some itself: in "7 (a) b) S 1"
    // the fields go on after the second one.
    const std::string stat = ReadText("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos)
        return {};
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    // The first word after the name is field 3, so the loop starts at 3 and leaves field 22 in the
    // variable when it ends.
    for (int n = 3; n <= 22 && fields >> field; ++n) {
    }
    return field;
}

// The temporary folder name of a process: its id and its start time, so that a later process
// with the same id does not count as the same one.
std::string ProcessFolderName(pid_t pid) {
    // Must be called while the process still has its entry in /proc; afterwards the part behind
    // the dash is empty.
    return std::to_string(pid) + "-" + StartTime(pid);
}

// Takes the arguments by value because posix_spawn wants writable strings; the pointers in argv
// stay valid until the call returns. The first argument must be a full path, as PATH is not
// searched. Returns -1 on failure, and otherwise the caller has to wait for the child.
pid_t Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    return ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0 ? pid : -1;
}

// A child process that runs until the object ends.
class LiveChild {
public:
    LiveChild() : m_pid(Spawn({"/bin/sleep", "600"})) {}
    ~LiveChild() {
        // The check is vital: kill() with -1, the value of a failed start, would signal every
        // process the user may signal. Waiting afterwards removes the zombie.
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    pid_t pid() const { return m_pid; }

private:
    pid_t m_pid;
};

// The folder name of a child that has run and ended (its start time read while it was a zombie).
std::string EndedProcessFolderName() {
    const pid_t pid = Spawn({"/bin/true"});
    siginfo_t info{};
    // WNOWAIT reports the end but leaves the child a zombie, so its start time can still be read;
    // the waitpid() further down then lets it go. An empty result means that the child could not
    // be started or awaited.
    if (pid <= 0 || ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOWAIT) != 0)
        return {};
    const std::string name = ProcessFolderName(pid);
    ::waitpid(pid, nullptr, 0);
    return name;
}

TEST_F(SettingsFile, EachProcessHasItsOwnTempFolderRemovedWhenTheCoreEnds) {
    const std::string program = folders.runtimeDir() + "/Edrin Talvo/KV Editor";
    std::string own;
    {
        CoreApp app("KV Editor");
        own = app.tempFolder();
        EXPECT_EQ(own, program + "/" + ProcessFolderName(::getpid()));
        ASSERT_TRUE(std::filesystem::is_directory(own));
        // A folder with a file inside makes sure that the removal goes down into subfolders.
        std::filesystem::create_directory(own + "/inner");
        WriteText(own + "/inner/x.tmp", "x");
        WriteText(own + "/ul_0.tmp", "x");
    }
    EXPECT_FALSE(std::filesystem::exists(own));
    // Only the folder of the process goes; the one of the program may hold those of other running
    // processes.
    EXPECT_TRUE(std::filesystem::is_directory(program));
}

TEST_F(SettingsFile, TheFirstTempFolderCallRemovesOnlyTheFoldersOfEndedProcesses) {
    namespace fs = std::filesystem;
    const std::string program = folders.runtimeDir() + "/Edrin Talvo/KV Editor";
    LiveChild live;
    ASSERT_GT(live.pid(), 0);
    const std::string ended = EndedProcessFolderName();
    ASSERT_FALSE(ended.empty());
    // Has the id and the true start time of a live process, so it must be left alone. The next
    // name differs from it only in the start time.
    const std::string running = program + "/" + ProcessFolderName(live.pid());
    // The id of a running process with another start time: an ended process whose id was reused.
    const std::string reused = program + "/" + std::to_string(live.pid()) + "-1";
    const std::string outside = folders.runtimeDir() + "/outside";
    for (const std::string& folder : {running, reused, program + "/" + ended, outside})
        fs::create_directories(folder);
    WriteText(running + "/ul_3.tmp", "x");
    WriteText(reused + "/ul_1.tmp", "x");
    WriteText(outside + "/precious.txt", "x");
    // A link in a leftover folder is removed, never followed.
    fs::create_directory_symlink(outside, program + "/" + ended + "/link");
    // Neither this file nor the folder below has a name made of an id and a start time, so the
    // cleanup must leave both.
    WriteText(program + "/notes.txt", "x");
    fs::create_directory(program + "/not-a-process");

    CoreApp app("KV Editor");
    // Called for its cleanup alone; the path it returns is not needed.
    app.tempFolder();
    EXPECT_TRUE(fs::exists(running + "/ul_3.tmp"));
    EXPECT_FALSE(fs::exists(reused));
    EXPECT_FALSE(fs::exists(program + "/" + ended));
    EXPECT_TRUE(fs::exists(outside + "/precious.txt"));
    EXPECT_TRUE(fs::exists(program + "/notes.txt"));
    EXPECT_TRUE(fs::exists(program + "/not-a-process"));
}

} // namespace
