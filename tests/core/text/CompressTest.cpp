/*
 * Covers Compress and Decompress, the string pair StringCompress and StringDecompress, which also
 * scrambles the stream, and ScrambleBytes by itself. Round trips must give back the exact text.
 * Cut, damaged or foreign input must give an empty result or the part inflated so far.
 */
#include "core/text/Compress.h"

#include <gtest/gtest.h>

#include <random>

namespace {

ByteSpan BytesOf(std::string_view text) {
    return ByteSpan(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// About six in seven characters are a, b or c and the rest arbitrary bytes, so the text shrinks
// but leaves a stream long enough to cut or damage. The fixed seed gives the same text on every
// run.
std::string NoisyText(size_t size) {
    std::mt19937 random(7);
    std::string text(size, '\0');
    for (char& c : text)
        c = static_cast<char>(random() % 7 == 0 ? random() : 'a' + random() % 3);
    return text;
}

class ResourceTextRoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(ResourceTextRoundTrip, GivesBackExactlyTheText) {
    const Buffer packed = StringCompress(GetParam());
    EXPECT_EQ(StringDecompress(packed), GetParam());
}

// The explicit length 6 keeps the zero bytes, as the string would otherwise end at the first one.
INSTANTIATE_TEST_SUITE_P(Cases, ResourceTextRoundTrip,
                         testing::Values(std::string(), std::string("[NOTES]\n=C-2\n"),
                                         std::string("a\0b\0\0c", 6), std::string(1, '\0'),
                                         NoisyText(20000), std::string(300000, 'x')));

TEST(Compress, EmptyInputIsTheEightByteEmptyStream) {
    const Buffer stream = Compress({});
    EXPECT_EQ(stream.size(), 8);
    // Header and checksum are written even for no data, so the empty stream is not an empty
    // buffer; Decompress accepts both.
    EXPECT_EQ(stream.toString(), "78 9C 03 00 00 00 00 01");
    EXPECT_TRUE(Decompress(stream).empty());
    EXPECT_TRUE(Decompress({}).empty());
    EXPECT_EQ(StringDecompress({}), "");
}

TEST(Compress, InflationStopsAtTheStreamEnd) {
    Buffer stream = Compress(BytesOf("payload"));
    // The last two junk bytes look like the start of another stream and still must not be
    // inflated.
    const uint8_t junk[] = {1, 2, 3, 0x78, 0x9C};
    stream.insert(stream.end(), std::begin(junk), std::end(junk));
    EXPECT_EQ(Decompress(stream), Buffer(BytesOf("payload")));
}

TEST(Compress, CutStreamGivesTheTextUpToTheCut) {
    const std::string text = NoisyText(50000);
    const Buffer stream = Compress(BytesOf(text));
    const std::string part = DecompressT<std::string>(stream.subspan(0, stream.size() / 2));
    EXPECT_GT(part.size(), 0u);
    EXPECT_LT(part.size(), text.size());
    // Comparing inside EXPECT_TRUE keeps thousands of unreadable bytes out of a failure message.
    EXPECT_TRUE(part == text.substr(0, part.size()));
}

TEST(Compress, ForeignBytesGiveAnEmptyOrPartialText) {
    EXPECT_EQ(StringDecompress(BytesOf("[Plain]\nx=1\n")), "");
    Buffer otherKey = Compress(BytesOf("secret text"));
    // A stream scrambled with a different key fails just like the unscrambled one below.
    ScrambleBytes(otherKey, ScrambleKey{9, 9, 9, 9, 9, 9, 9, 9});
    EXPECT_EQ(StringDecompress(otherKey), "");
    EXPECT_EQ(StringDecompress(Compress(BytesOf("unscrambled"))), "");
}

TEST(Compress, CorruptDataKeepsWhatWasInflatedBeforeIt) {
    const std::string text = NoisyText(40000);
    Buffer stream = Compress(BytesOf(text));
    // This byte lies in the compressed data, ahead of the four checksum bytes, so inflation has
    // produced text before it gets here.
    stream[stream.size() - 10] ^= 0xFF;
    const std::string part = DecompressT<std::string>(stream);
    // Bytes decoded after the damage may be wrong; those before it are the text.
    ASSERT_GE(part.size(), 1000u);
    EXPECT_TRUE(part.compare(0, 1000, text, 0, 1000) == 0);
    stream[0] ^= 0xFF;
    EXPECT_EQ(DecompressT<std::string>(stream), "") << "a bad header gives nothing";
}

TEST(Scramble, IsItsOwnInverseAndWorksBytewise) {
    Buffer bytes;
    for (int i = 0; i < 40; ++i)
        bytes.push_back(static_cast<uint8_t>(i * 13));
    const Buffer original = bytes;
    ScrambleBytes(bytes);
    EXPECT_NE(bytes, original);
    // The position in the buffer picks one of the eight key bytes: 19 % 8 is 3, but alone in a
    // buffer the same byte is at position 0. In the tail taken from 16 it is at index 3 again.
    Buffer single(original.subspan(19, 1));
    ScrambleBytes(single);
    EXPECT_NE(bytes[19], single[0]) << "byte 19 scrambles with key byte 3, not key byte 0";
    Buffer tail(original.subspan(16));
    ScrambleBytes(tail);
    EXPECT_EQ(tail[3], bytes[19]) << "position 16 starts the key again";
    for (int i = 0; i < original.size(); ++i)
        EXPECT_NE(bytes[i], original[i]) << "no key byte leaves its bytes unchanged, byte " << i;
    ScrambleBytes(bytes);
    EXPECT_EQ(bytes, original);
}

TEST(Scramble, KeyBytesBelowTwoFlipTheLowestBit) {
    // Key bytes 0 and 1 both act as 1: 0x10 becomes 0x11 under 0, and 0x11 becomes 0x10 under 1.
    // Key byte 2 is used as it is, turning 0 into 2. The ninth byte meets key byte 0 again, so
    // 0x30 becomes 0x31.
    Buffer bytes{0x10, 0x11, 0x20, 0x21, 0, 0, 0, 0, 0x30};
    ScrambleBytes(bytes, ScrambleKey{0, 1, 0, 1, 2, 2, 2, 2});
    EXPECT_EQ(bytes, (Buffer{0x11, 0x10, 0x21, 0x20, 2, 2, 2, 2, 0x31}));
}

} // namespace
