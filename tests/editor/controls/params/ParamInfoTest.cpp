/*
 * Pins down how ParamInfo moves between three forms of one setting: the value, the text shown or
 * typed for it, and the data that stands for it in a message. Rows of literals feed the display,
 * parse, bit field and data conversions. Table supplies entries whose data differs from their
 * position, so a mix-up of the two shows. In both directions -1 stands for no value or no data. A
 * ParamInfo only points to its table, so the tests that use one declare it first and it outlives
 * the parameter.
 */
#include "editor/controls/params/ParamInfo.h"

#include "midi/banks/DeviceTable.h"

#include <climits>
#include <gtest/gtest.h>
#include <string>

namespace {

// A table whose entries stand for data other than their positions.
class Table : public DeviceTable {
public:
    // After the clear, positions 0 to 4 hold the data 10, 11, 7, 12 and 12. The repeated 12 lets a
    // lookup by data show which match wins.
    Table() : DeviceTable(nullptr, "a|b") {
        clear();
        emplace_back(10, "Grand Piano", "Pianos");
        emplace_back(11, "Pipe Organ", "Organs");
        emplace_back(7, "E. Piano", "Pianos");
        emplace_back(12, "Piano", "");
        emplace_back(12, "Strings", "");
    }
};

struct Shown {
    int offset, divide, multi;
    const char* prefix;
    const char* metric;
    int numbers, value;
    const char* text;
};

// max is opened to INT_MAX because displayValue() gives empty text above max, and the rows use
// values up to 99999.
ParamInfo Plain(const Shown& c) {
    ParamInfo param;
    param.max = INT_MAX;
    param.offset = c.offset;
    param.divide = c.divide;
    param.multi = c.multi;
    param.prefix = c.prefix;
    param.metric = c.metric;
    param.numbers = c.numbers;
    return param;
}

// The shown number is (value + offset) x multi / divide: 70 with offset -64 is 6, and the negative
// offset brings the plus sign. The decimals grow with divide: one for 10, two for 11 and 100,
// three for 101, four for 1001 and still four for 100000, where 99999 rounds to "1.0000". A multi
// of 0 and a divide of 0 or less count as 1. A numbers of 3 puts the value in front, padded to
// three digits.
TEST(ParamInfoDisplay, ShowsNumbersWithSignsDecimalsAndUnits) {
    const Shown cases[] = {
        {-64, 1, 1, "", "", 0, 60, "-4"},
        {-64, 1, 1, "", "", 0, 64, "0"},
        {-64, 1, 1, "", "", 0, 70, "+6"},
        {0, 1, 1, "", "", 0, 70, "70"},
        {5, 1, 1, "", "", 0, 70, "75"},
        {0, 10, 1, "", "", 0, 5, "0.5"},
        {0, 10, 1, "", "", 0, 20, "2.0"},
        {0, 2, 1, "", "", 0, 3, "1.5"},
        {-100, 100, 1, "", "", 0, 150, "+0.50"},
        {-100, 100, 1, "", "", 0, 50, "-0.50"},
        {-100, 100, 1, "", "", 0, 100, "0.00"},
        {0, 0, 1, "", "", 0, 7, "7"},
        {0, -5, 1, "", "", 0, 7, "7"},
        {0, 11, 1, "", "", 0, 11, "1.00"},
        {0, 101, 1, "", "", 0, 202, "2.000"},
        {0, 1001, 1, "", "", 0, 1001, "1.0000"},
        {0, 3, 2, "", "", 0, 299, "199.3"},
        {0, 100000, 1, "", "", 0, 99999, "1.0000"},
        {0, 1, 10, "", "", 0, 3, "30"},
        {0, 1, 0, "", "", 0, 3, "3"},
        {0, 10, 0, "", "", 0, 15, "1.5"},
        {0, 1, 1, "Vol", "dB", 0, 3, "Vol 3dB"},
        {-64, 10, 1, "Tune", "ct", 0, 69, "Tune +0.5ct"},
        {0, 1, 1, "", "", 3, 7, "007 7"},
        // (value + offset) x multi past 32 bits is shown whole, not wrapped.
        {0, 1, 65536, "", "", 0, 65536, "4294967296"},
        {INT_MIN, 1, 2, "", "", 0, 0, "-4294967296"},
    };
    for (const Shown& c : cases)
        EXPECT_EQ(Plain(c).displayValue(c.value), c.text)
            << "offset " << c.offset << " divide " << c.divide << " multi " << c.multi << " value "
            << c.value;
}

TEST(ParamInfoDisplay, ShowsNothingOutsideTheRange) {
    ParamInfo param;
    param.min = 2;
    param.max = 9;
    EXPECT_EQ(param.displayValue(2), "2");
    EXPECT_EQ(param.displayValue(9), "9");
    EXPECT_EQ(param.displayValue(1), "");
    EXPECT_EQ(param.displayValue(10), "");
}

TEST(ParamInfoDisplay, ShowsItemNamesWithTheirMetricButNoPrefix) {
    Table table;
    ParamInfo param;
    param.items = &table;
    param.max = 10;
    param.prefix = "Voice";
    param.metric = "!";
    EXPECT_EQ(param.displayValue(0), "Grand Piano!");
    // 5 is within max but past the five entries, and the plain number does not step in for the
    // missing name.
    EXPECT_EQ(param.displayValue(5), "");
    EXPECT_EQ(param.displayValue(-1), "");
    param.numbers = 3;
    EXPECT_EQ(param.displayValue(3), "012 Piano!");
    EXPECT_EQ(param.displayValue(5), "") << "beyond the table even with numbers";
    // The width comes first, then the position: position 2 holds the data 7, padded to two digits.
    // Position 9 has no entry.
    EXPECT_EQ(param.displayNumber(2, 2), "07");
    EXPECT_EQ(param.displayNumber(2, 9), "");
}

TEST(ParamInfoDisplay, AnEmptyTableCountsAsNone) {
    Table table;
    table.clear();
    ParamInfo param;
    param.items = &table;
    param.max = 127;
    EXPECT_FALSE(param.hasItems());
    EXPECT_EQ(param.displayValue(4), "4");
}

struct Field {
    int bit, bits, value, base, packed;
};

// Packing clears the field in rawData and puts the masked value there. With bit 2 and bits 2, the
// value 4 is cut to 0 and 0x7F loses 0x0C, which leaves 0x73. The last row ends at bit 30, the
// highest a field may use.
TEST(ParamInfoBits, PacksAndExtractsTheFieldOnly) {
    const Field cases[] = {
        {4, 3, 5, 0x0F, 0x5F},
        {0, 1, 1, 0x7E, 0x7F},
        {0, 1, 0, 0x7F, 0x7E},
        // A value wider than the field is cut to it: the neighbouring bits stay.
        {4, 3, 0xFF, 0x0F, 0x7F},
        {2, 2, 4, 0x7F, 0x73},
        {24, 7, 0x7F, 0x123456, 0x7F123456},
    };
    for (const Field& c : cases) {
        ParamInfo param;
        param.bit = c.bit;
        param.bits = c.bits;
        param.rawData = c.base;
        EXPECT_EQ(param.packPartial(c.value, nullptr), c.packed) << c.bit << "/" << c.bits;
        // The expected value is masked as well, since 0xFF in a field of three bits comes back as
        // 7.
        EXPECT_EQ(param.extractPartial(c.packed), c.value & int(param.fieldMask()));
    }
}

TEST(ParamInfoBits, WithoutAFieldTheWordPassesUnchanged) {
    ParamInfo param;
    param.rawData = 0x7F;
    // The whole word is the value here, so the 0x7F in rawData is replaced and not merged.
    EXPECT_EQ(param.packPartial(5, nullptr), 5);
    EXPECT_EQ(param.extractPartial(0x5F), 0x5F);
    param.bits = 3; // bits without bit is no field
    EXPECT_EQ(param.packPartial(5, nullptr), 5);
}

// An int with bit 31 set is negative and could not be told from the -1 that marks a failure, so
// bit + bits may not pass 31: 28 + 4 is 32 and is refused. A bit of -3 or a width of -1 is refused
// too.
TEST(ParamInfoBits, RefusesAFieldReachingBitThirtyOne) {
    const Field cases[] = {{31, 1, 1, 0, -1}, {28, 4, 1, 0, -1}, {0, 32, 1, 0, -1},
                           {40, 1, 1, 0, -1}, {-3, 2, 1, 0, -1}, {2, -1, 1, 0, -1}};
    for (const Field& c : cases) {
        ParamInfo param;
        param.bit = c.bit;
        param.bits = c.bits;
        EXPECT_EQ(param.packPartial(c.value, nullptr), -1) << c.bit << "/" << c.bits;
        EXPECT_EQ(param.extractPartial(0x7FFFFFFF), -1) << c.bit << "/" << c.bits;
        EXPECT_EQ(param.valueToData(c.value, nullptr), -1);
    }
}

TEST(ParamInfoBits, BitDataOfNoValueIsTheFullField) {
    ParamInfo param;
    param.bit = 4;
    param.bits = 3;
    param.rawData = 0x0F;
    // No value fills the three bits of the field, which gives 7. For 5, the data joins 5 << 4 with
    // the 0x0F of rawData.
    EXPECT_EQ(param.valueToBitData(-1), 7);
    EXPECT_EQ(param.valueToBitData(5), 5);
    EXPECT_EQ(param.valueToData(5, nullptr), 0x5F);
    EXPECT_EQ(param.dataToValue(0x5F), 5);
}

struct Conversion {
    bool inv, items;
    int value, data;
};

// An inverted value is stored as max - value, so 27 becomes 100, and -1 has to be caught before
// that or it would become 128. With a table the data is that of the entry. Each row runs both
// ways, so the data 12 is tried with position 3 only: position 4 holds it too but would not come
// back.
TEST(ParamInfoData, TurnsValuesIntoDataAndBack) {
    const Conversion cases[] = {
        {false, false, 0, 0},  {false, false, 99, 99}, {true, false, 0, 127},
        {true, false, 127, 0}, {true, false, 27, 100}, {false, true, 0, 10},
        {false, true, 2, 7},   {false, true, 3, 12},   {false, false, -1, -1},
        {true, false, -1, -1}, {false, true, -1, -1},
    };
    Table table;
    for (const Conversion& c : cases) {
        ParamInfo param;
        param.max = 127;
        param.inv = c.inv;
        param.items = c.items ? &table : nullptr;
        EXPECT_EQ(param.valueToData(c.value, nullptr), c.data) << c.value;
        EXPECT_EQ(param.dataToValue(c.data), c.value) << c.data;
    }
}

TEST(ParamInfoData, GivesNoDataOutsideTheTableAndNoValueForUnknownData) {
    Table table;
    ParamInfo param;
    param.items = &table;
    param.max = 4;
    EXPECT_EQ(param.valueToData(5, nullptr), -1);
    EXPECT_EQ(param.valueToData(-2, nullptr), -1);
    EXPECT_EQ(param.dataToValue(99), -1);
    EXPECT_EQ(param.dataToValue(12), 3) << "the first entry with the data wins";
}

TEST(ParamInfoData, AnInvertedValueAboveMaxGivesNoData) {
    ParamInfo param;
    param.max = 127;
    param.inv = true;
    // 127 - 128 is -1, the mark for no data.
    EXPECT_EQ(param.valueToData(128, nullptr), -1);
}

struct Typed {
    const char* text;
    int divide, multi, offset, value;
};

// The way back from the display is text x divide / multi - offset with the fraction dropped: "2.5"
// with 10 and -20 is 25 + 20 = 45. In binary, 0.29 x 100 falls just below 29 and must still give
// 29, while 0.297 must not rise to 30. "-1" means no value even where the sum would give -15.
// Trailing letters and numbers outside the int give -1.
TEST(ParamInfoParse, ReadsTypedNumbersBackIntoValues) {
    const Typed cases[] = {
        {"2.5", 10, 1, -20, 45},
        {"7", 1, 1, 0, 7},
        {"-4", 1, 1, -64, 60},
        {"+6", 1, 1, -64, 70},
        {"-1", 1, 1, 0, -1},
        {"-1", 10, 1, 5, -1},
        {"-1.0", 1, 1, 0, -1},
        {"12abc", 1, 1, 0, -1},
        {"", 1, 1, 0, -1},
        {"abc", 1, 1, 0, -1},
        {"30", 1, 10, 0, 3},
        {"30", 1, 0, 0, 30},
        {"1.5", 0, 1, 0, 1},
        {"7", -5, 1, 0, 7},
        // A number shown exactly reads as its value, though its binary product falls short.
        {"0.29", 100, 1, 0, 29},
        {"0.297", 100, 1, 0, 29},
        {"0.57", 100, 1, 0, 57},
        {"1.1", 10, 1, 0, 11},
        {"-0.29", 100, 1, 0, -29},
        {"199.3", 3, 2, 0, 298},
        {"1e30", 1, 1, 0, -1},
        {"-1e30", 1, 1, 0, -1},
    };
    for (const Typed& c : cases) {
        ParamInfo param;
        param.divide = c.divide;
        param.multi = c.multi;
        param.offset = c.offset;
        EXPECT_EQ(param.parseText(c.text, false), c.value)
            << '"' << c.text << "\" divide " << c.divide << " multi " << c.multi;
    }
}

struct Named {
    const char* text;
    bool byNumber;
    int value;
};

// A name matches from its start, with case and blanks ignored, and the first hit wins: "Pi" finds
// "Pipe Organ" before "Piano", while "Organ" finds nothing. With byNumber digits are compared with
// the data, so "12" is position 3, and text such as "Str" still goes by name.
TEST(ParamInfoParse, FindsTableEntriesByNameOrNumber) {
    const Named cases[] = {
        {"Pi", false, 1}, {"  gRAND p", false, 0}, {"e.piano", false, 2}, {"Organ", false, -1},
        {"", false, -1},  {" \t ", false, -1},     {"12", true, 3},       {"7", true, 2},
        {"99", true, -1}, {"12", false, -1},       {"Str", true, 4},      {"1 2", true, -1},
    };
    Table table;
    ParamInfo param;
    param.items = &table;
    param.max = 4;
    for (const Named& c : cases)
        EXPECT_EQ(param.parseText(c.text, c.byNumber), c.value) << '"' << c.text << '"';
}

// Typed digits beyond the int name no entry, whatever they would wrap to (2^32 + 7 wraps to
// the data of "E. Piano").
TEST(ParamInfoParse, ANumberBeyondTheIntNamesNoEntry) {
    Table table;
    ParamInfo param;
    param.items = &table;
    param.max = 4;
    EXPECT_EQ(param.parseText("0007", true), 2);
    // 2147483647 fits the int and fails only for want of an entry. The last text does not even fit
    // 64 bits.
    for (const char* text : {"4294967303", "2147483648", "2147483647", "99999999999999999999"})
        EXPECT_EQ(param.parseText(text, true), -1) << text;
}

struct Range {
    int size;
    bool nibbles;
    int max;
};

// A byte counts seven bits and a nibble four: size 4 gives 28 bits, while size 5 would need 35 and
// stops at INT_MAX. A max of -1 asks for this default. Size 255 is the most a uint8_t holds;
// shifting an int by 7 x 255 bits would be undefined, so the cap cannot come after a shift.
TEST(ParamInfoRange, TheDefaultMaxIsTheDataRangeCappedToThirtyOneBits) {
    const Range cases[] = {{1, false, 127},     {2, false, 16383},        {4, false, (1 << 28) - 1},
                           {5, false, INT_MAX}, {255, false, INT_MAX},    {1, true, 15},
                           {2, true, 255},      {7, true, (1 << 28) - 1}, {8, true, INT_MAX}};
    for (const Range& c : cases) {
        ParamInfo param;
        param.size = uint8_t(c.size);
        param.nibbles = c.nibbles;
        param.loadItems(nullptr, "", 3, -1);
        EXPECT_EQ(param.max, c.max) << c.size << (c.nibbles ? " nibbles" : "");
        EXPECT_EQ(param.min, 3);
    }
}

TEST(ParamInfoRange, AnExplicitMaxStaysAndAnEmptyNameKeepsTheTable) {
    Table table;
    ParamInfo param;
    param.items = &table;
    param.loadItems(nullptr, "", 1, 3);
    EXPECT_EQ(param.items, &table);
    EXPECT_EQ(param.min, 1);
    EXPECT_EQ(param.max, 3);
}

TEST(ParamInfoCopy, CopiesEveryFieldAndSharesTheTable) {
    Table table;
    ParamInfo param;
    param.address = 0x4A0008;
    // ParamInfo::offset hides MidiParam::offset, so the two get different numbers and a copy that
    // lost or mixed them would show.
    param.MidiParam::offset = 2;
    param.offset = -64;
    param.prefix = "Vol";
    param.items = &table;
    param.rawData = 0x55;
    ParamInfo copy;
    copy = param;
    EXPECT_EQ(copy.address, 0x4A0008u);
    EXPECT_EQ(copy.MidiParam::offset, 2);
    EXPECT_EQ(copy.offset, -64);
    EXPECT_EQ(copy.prefix, "Vol");
    EXPECT_EQ(copy.items, &table);
    EXPECT_EQ(copy.rawData, 0x55);
}

} // namespace
