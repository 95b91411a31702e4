/*
 * Checks that a resource packed during the build unpacks to exactly the bytes of its plain source.
 */
#include "core/Buffer.h"
#include "core/Compress.h"

#include <gtest/gtest.h>

namespace {

// The build packs tests/core/data/resource_sample.ini with kv-pack-resource.
TEST(PackedResource, BuildToolOutputReadsBackAsThePlainText) {
    Buffer plain;
    ASSERT_TRUE(plain.fromFile(KV_PLAIN_SAMPLE));
    // Two empty files could compare equal and prove nothing.
    ASSERT_FALSE(plain.empty());
    Buffer packed;
    ASSERT_TRUE(packed.fromFile(KV_PACKED_SAMPLE));
    EXPECT_EQ(packed.readText(0).find("NOTES"), std::string::npos) << "the file is scrambled";
    EXPECT_EQ(StringDecompress(packed), std::string(plain.begin(), plain.end()));
}

} // namespace
