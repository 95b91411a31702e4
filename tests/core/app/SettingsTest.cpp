#include "core/app/Settings.h"
#include "core/app/CoreApp.h"
#include "core/app/Json.h"
#include "core/app/VDebug.h"
#include "core/files/Files.h"

#include "support/TestApp.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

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
    for (const auto& c : cases) {
        EXPECT_EQ(json.readInt(c.section, c.key, -1), c.asInt) << c.section << "/" << c.key;
        EXPECT_EQ(json.readDouble(c.section, c.key, -1.5), c.asDouble) << c.section << "/" << c.key;
        EXPECT_EQ(json.readString(c.section, c.key, "d"), c.asString) << c.section << "/" << c.key;
    }
}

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
    for (const char* text : {"{\"s\": {\"k\": 2}", "[1, 2]", "5", "", "{\"a\": NaN}"}) {
        EXPECT_FALSE(json.loadString(text)) << text;
        EXPECT_EQ(json.readInt("s", "k", 0), 1) << text;
    }
}

TEST(Json, RefusesNumbersThatAreNotFinite) {
    Json json;
    qv::SetDebugLogSink([](std::string_view) {});
    json.writeDouble("s", "k", 1.5);
    json.writeDouble("s", "k", std::numeric_limits<double>::infinity());
    json.writeDouble("s", "n", std::nan(""));
    qv::SetDebugLogSink({});
    EXPECT_EQ(json.readDouble("s", "k", 0), 1.5);
    EXPECT_EQ(json.readDouble("s", "n", 0), 0);
    Json back;
    EXPECT_TRUE(back.loadString(json.toString()));
}

TEST(Json, StringsWithEscapesAndBytesRoundTrip) {
    Json json;
    const std::string odd =
        "quote \" back \\ tab \t nl \n nul " + std::string(1, '\0') + " \xC3\xA9";
    json.writeString("s", odd, odd);
    Json back;
    ASSERT_TRUE(back.loadString(json.toString()));
    EXPECT_EQ(back.readString("s", odd, ""), odd);
    EXPECT_EQ(json.findString("s"), std::nullopt);
}

TEST(Json, ADeeplyNestedFileIsParsedWithoutExhaustingTheStack) {
    Json json;
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_TRUE(json.loadString(deep));
}

class SettingsFile : public testing::Test {
protected:
    SettingsFile() {
        qv::SetDebugLogSink([this](std::string_view s) { log.emplace_back(s); });
    }
    ~SettingsFile() override { qv::SetDebugLogSink({}); }

    std::string settingsPath(const std::string& program = "KV Librarian") const {
        return folders.configHome() + "/Edrin Talvo/" + program + "/config.txt";
    }

    kvtest::ScopedUserFolders folders;
    std::vector<std::string> log;
};

TEST_F(SettingsFile, RoundTripsThroughShutDownAndStart) {
    {
        CoreApp app("KV Librarian");
        app.writeProfileInt("Window", "width", 800);
        app.writeProfileDouble("Window", "scale", 2);
        app.writeProfileString("", "device", "KV \"73\"");
        app.writeProfileStrings("", "recent", {"/a", "", "/b;c"});
        app.writeProfileStrings("", "empty", {});
        app.writeProfileStrings("", "oneEmpty", {""});
    }
    ASSERT_TRUE(std::filesystem::exists(settingsPath()));
    CoreApp app("KV Librarian");
    EXPECT_EQ(app.readProfileInt("Window", "width", 0), 800);
    EXPECT_EQ(app.readProfileDouble("Window", "scale", 0), 2.0);
    EXPECT_EQ(app.readProfileInt("Window", "scale", -1), -1);
    EXPECT_EQ(app.readProfileDouble("Window", "width", -1), -1);
    EXPECT_EQ(app.readProfileString("", "device", ""), "KV \"73\"");
    EXPECT_EQ(app.readProfileStrings("", "recent"), (qv::vector<std::string>{"/a", "", "/b", "c"}));
    EXPECT_TRUE(app.readProfileStrings("", "empty").empty());
    EXPECT_TRUE(app.readProfileStrings("", "oneEmpty").empty());
    EXPECT_TRUE(app.readProfileStrings("", "missing").empty());
}

TEST_F(SettingsFile, AnIntegerInANewSectionGivesThatFileText) {
    { CoreApp("KV Editor").writeProfileInt("Section", "key", 5); }
    EXPECT_EQ(ReadText(settingsPath("KV Editor")),
              "{\n    \"Section\": {\n        \"key\": 5\n    }\n}");
    EXPECT_FALSE(std::filesystem::exists(settingsPath("KV Librarian")));
}

TEST_F(SettingsFile, ABrokenFileStartsWithDefaultsIsKeptAsideAndLogged) {
    std::filesystem::create_directories(folders.configHome() + "/Edrin Talvo/KV Librarian");
    const std::string broken = "{\"Window\": {\"width\": 800}";
    WriteText(settingsPath(), broken);
    {
        CoreApp app("KV Librarian");
        EXPECT_EQ(app.readProfileInt("Window", "width", 1), 1);
        app.writeProfileInt("Window", "height", 600);
    }
    EXPECT_EQ(ReadText(settingsPath() + ".bad"), broken);
    Json written;
    EXPECT_TRUE(written.loadString(ReadText(settingsPath())));
    EXPECT_EQ(written.readInt("Window", "height", 0), 600);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("config.txt.bad"), std::string::npos);
}

TEST_F(SettingsFile, ABrokenFileThatCannotBeMovedAsideIsNeverOverwritten) {
    // A folder holding the name for the broken file makes the move fail.
    std::filesystem::create_directories(settingsPath() + ".bad");
    const std::string broken = "{\"Window\": {\"width\": 800}";
    WriteText(settingsPath(), broken);
    Settings settings("Edrin Talvo", "KV Librarian");
    EXPECT_EQ(settings.path(), settingsPath());
    EXPECT_FALSE(settings.load());
    settings.writeInt("Window", "height", 600);
    EXPECT_FALSE(settings.save());
    EXPECT_EQ(ReadText(settingsPath()), broken);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.front().find("will not be saved"), std::string::npos);
}

// The settings may hold a mail password.
TEST_F(SettingsFile, ANewFileIsPrivateAndAnExistingFileKeepsItsPermissions) {
    { CoreApp("KV Librarian").writeProfileInt("a", "b", 1); }
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(settingsPath()).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    const fs::perms shared = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(settingsPath(), shared);
    { CoreApp("KV Librarian").writeProfileInt("a", "b", 2); }
    EXPECT_EQ(fs::status(settingsPath()).permissions(), shared);
    EXPECT_NE(ReadText(settingsPath()).find("2"), std::string::npos);
}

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
        EXPECT_TRUE(std::filesystem::is_directory(config[i]));
        EXPECT_TRUE(std::filesystem::is_directory(temp[i]));
    }
    EXPECT_EQ(config[0], folders.configHome() + "/Edrin Talvo");
    EXPECT_EQ(config[0], config[1]);
    EXPECT_NE(temp[0], temp[1]);
    EXPECT_EQ(temp[0], folders.runtimeDir() + "/Edrin Talvo/KV Librarian");
}

TEST_F(SettingsFile, TempFilesGoToTheCoresTempFolderWhileItExists) {
    std::string folder;
    {
        CoreApp app("KV Editor");
        folder = app.tempFolder();
        EXPECT_EQ(GetParentPath(GetTempFilePath("x_@.tmp")), folder);
    }
    EXPECT_NE(GetParentPath(GetTempFilePath("x_@.tmp")), folder);
}

TEST_F(SettingsFile, TheFirstTempFolderCallDeletesLeftoverTmpFilesOnly) {
    const std::string folder = folders.runtimeDir() + "/Edrin Talvo/KV Editor";
    std::filesystem::create_directories(folder);
    WriteText(folder + "/old.tmp", "x");
    WriteText(folder + "/keep.txt", "x");
    CoreApp app("KV Editor");
    EXPECT_EQ(app.tempFolder(), folder);
    EXPECT_FALSE(std::filesystem::exists(folder + "/old.tmp"));
    EXPECT_TRUE(std::filesystem::exists(folder + "/keep.txt"));
    WriteText(folder + "/new.tmp", "x");
    app.tempFolder();
    EXPECT_TRUE(std::filesystem::exists(folder + "/new.tmp"));
}

} // namespace
