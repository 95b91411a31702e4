/*
 * Checks that a resource packed during the build unpacks to the exact bytes of its plain source
 * and still parses as an ini file.
 */
#include "core/ini/IniFile.h"
#include "core/text/Compress.h"
#include "core/values/Buffer.h"

#include <gtest/gtest.h>

namespace {

// The build packs tests/core/text/data/resource_sample.ini with kv-pack-resource.
TEST(PackedResource, BuildToolOutputReadsBackAsThePlainText) {
    Buffer plain;
    ASSERT_TRUE(plain.fromFile(KV_PLAIN_SAMPLE));
    ASSERT_FALSE(plain.empty());
    Buffer packed;
    ASSERT_TRUE(packed.fromFile(KV_PACKED_SAMPLE));
    // A section name readable in the packed bytes would mean the file was merely copied.
    EXPECT_EQ(packed.readText(0).find("NOTES"), std::string::npos) << "the file is scrambled";
    const std::string text = StringDecompress(packed);
    EXPECT_EQ(text, std::string(plain.begin(), plain.end()));
    IniFile ini;
    ASSERT_TRUE(ini.addString(text));
    ASSERT_NE(ini.section("NOTES"), nullptr);
    EXPECT_EQ(ini.section("NOTES")->intValue(1), "C#-2");
}

} // namespace
