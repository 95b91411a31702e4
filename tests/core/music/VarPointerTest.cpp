/*
 * Checks a field object that reads and writes an integer at a given address, with a width chosen
 * at run time. A write keeps the low bytes of the value, and a read widens them again, unsigned
 * for one and two bytes.
 */
#include "core/music/VarPointer.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

struct WidthCase {
    int width;
    int write;
    int read;
};

class VarPointerWidths : public testing::TestWithParam<WidthCase> {};

TEST_P(VarPointerWidths, WriteKeepsTheLowBitsAndReadsBackAtTheWidth) {
    alignas(8) unsigned char record[9] = {};
    // The fill makes a stray write next to the field visible.
    std::memset(record, 0xAA, sizeof record);
    VarPointer field(record + 1, GetParam().width); // deliberately unaligned
    field = GetParam().write;
    EXPECT_EQ(static_cast<int>(field), GetParam().read);
    EXPECT_EQ(record[0], 0xAA) << "wrote before the field";
    // Width -1 stands for a whole int, so the guard byte then lies sizeof(int) further on.
    const std::size_t size = GetParam().width == -1 ? sizeof(int) : GetParam().width;
    EXPECT_EQ(record[1 + size], 0xAA) << "wrote past the field";
}

// 300 - 256 leaves 44 in one byte, 70000 - 65536 leaves 4464 in two, and -2 reads back as 65536 -
// 2.
INSTANTIATE_TEST_SUITE_P(Cases, VarPointerWidths,
                         testing::Values(WidthCase{1, 300, 44}, WidthCase{1, -1, 255},
                                         WidthCase{2, 70000, 4464}, WidthCase{2, -2, 65534},
                                         WidthCase{4, -5, -5}, WidthCase{4, 123456789, 123456789},
                                         WidthCase{-1, -7, -7}));

TEST(VarPointer, ByteFieldReadsUnsigned) {
    std::uint8_t byte = 0xFF;
    VarPointer field(&byte);
    EXPECT_EQ(static_cast<int>(field), 255);
    field = 300;
    EXPECT_EQ(byte, 44);
}

TEST(VarPointer, NullOrUnknownWidthReadsMinusOneAndWritesNothing) {
    VarPointer none;
    none = 5;
    EXPECT_EQ(static_cast<int>(none), -1);
    int value = 9;
    VarPointer odd(&value, 3);
    odd = 5;
    EXPECT_EQ(static_cast<int>(odd), -1);
    EXPECT_EQ(value, 9);
}

} // namespace
