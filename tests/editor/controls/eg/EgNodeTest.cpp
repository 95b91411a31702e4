/*
 * Checks how a nodes text is parsed into EgNode entries and how an EgValue is shown and scaled,
 * without making a control. The text separates nodes with '|' and their fields with ';', in the
 * order name, label, time and level, where the last two hold word=number settings. The parsing
 * tests compare those settings through ValueView, while the value tests fill an EgValue by hand
 * and call its conversions.
 */
#include "editor/controls/eg/EgNode.h"
#include "midi/messages/Iter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

constexpr uint32_t kNone = MidiParam::kNoAddress;

// The settings of one value that the nodes text decides.
struct ValueView {
    // These defaults are what an empty field of a first node gives, so a case names just the
    // settings that differ from them.
    uint32_t address = kNone;
    bool adjustable = false;
    int watch = 0;
    int min = 0;
    int max = 127;
    int offset = 0;
    int defaultValue = 0;
    bool inv = false;
    int size = 1;

    // Comparing all members means that a setting changed by mistake fails a case even when the
    // case does not name it.
    bool operator==(const ValueView&) const = default;
};

ValueView View(const EgValue& v) {
    return {v.param.address, v.adjustable, v.watch,          v.min, v.max, v.offset,
            v.defaultValue,  v.inv,        int(v.param.size)};
}

// GoogleTest prints a failed comparison with this operator. The address is shown in hexadecimal,
// as the nodes text writes it, and std::dec has to follow because std::hex stays in force on the
// stream.
std::ostream& operator<<(std::ostream& out, const ValueView& v) {
    return out << "{address " << std::hex << v.address << std::dec << " adjustable " << v.adjustable
               << " watch " << v.watch << " " << v.min << ".." << v.max << " offset " << v.offset
               << " default " << v.defaultValue << " inv " << v.inv << " size " << v.size << "}";
}

TEST(EgNodesText, ReadsNodesValuesAndInheritance) {
    struct Case {
        const char* what;
        std::string text;
        size_t count;
        size_t at; // the node looked at
        std::string name, label;
        ValueView time, level;
    };
    // Addresses are read as hexadecimal without a prefix, while the other numbers need one:
    // max=0x1F gives 31. A negative offset also sets the default, to the value shown as zero:
    // offset=-64 gives 64, and offset=-100 in the range 0..10 would give 100 and is held at 10.
    // Among the odd numbers, min=-5 gives 0 while default=-3 keeps its sign.
    const Case cases[] = {
        {"two fields: name and label, values without address or adjustment",
         "attack;A",
         1,
         0,
         "attack",
         "A",
         {},
         {}},
        {"empty pieces are nodes with nothing set", "|", 2, 1, "", "", {}, {}},
        {"fields trimmed, the fifth ignored",
         " a ; b ;; address=10 ; address=11",
         1,
         0,
         "a",
         "b",
         {},
         {.address = 0x10, .adjustable = true}},
        {"a later node takes the first node's size, range, offset, default and inversion but not "
         "its address",
         "x;X;address=20 size=2 min=2 max=0x1F;address=21 offset=-64 inv=1|y;Y;;adjust=1",
         2,
         1,
         "y",
         "Y",
         {.min = 2, .max = 31, .size = 2},
         {.adjustable = true, .offset = -64, .defaultValue = 64, .inv = true}},
        {"a watch before the address is reset by it, a watch after it stays",
         "w;W;watch=-1 address=30;address=31 watch=1",
         1,
         0,
         "w",
         "W",
         {.address = 0x30, .adjustable = true},
         {.address = 0x31, .adjustable = true, .watch = 1}},
        {"default and adjust reset the watch too",
         "w;W;watch=1 default=9;watch=-1 adjust=1",
         1,
         0,
         "w",
         "W",
         {.defaultValue = 9},
         {.adjustable = true}},
        {"malformed words and numbers are ignored or read as 0",
         "m;M;min=-5 max=1x default=-3 junk a=b=c =;offset=2 max=0xg1",
         1,
         0,
         "m",
         "M",
         {.min = 0, .max = 0, .defaultValue = -3},
         {.max = 1, .offset = 2}},
        {"the default a negative offset gives is held inside the range",
         "d;D;;min=0 max=10 offset=-100",
         1,
         0,
         "d",
         "D",
         {},
         {.max = 10, .offset = -100, .defaultValue = 10}},
        {"an empty address still makes the value adjustable",
         "e;E;address=;",
         1,
         0,
         "e",
         "E",
         {.adjustable = true},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto nodes = ParseEgNodes(c.text, Iter());
        // This has to stop the test on a mismatch, since the index below relies on the count.
        ASSERT_EQ(nodes.size(), c.count);
        const EgNode& node = nodes[c.at];
        EXPECT_EQ(node.name, c.name);
        EXPECT_EQ(node.label, c.label);
        EXPECT_EQ(View(node.time), c.time);
        EXPECT_EQ(View(node.level), c.level);
        // Parsing fills in the default but leaves the current value at -1, which stands for unset.
        EXPECT_EQ(node.time.value, -1);
        EXPECT_EQ(node.level.value, -1);
    }
    // A lone separator gives two nodes, so the empty text is a case of its own and not one node
    // with nothing set.
    EXPECT_TRUE(ParseEgNodes("", Iter()).empty()) << "an empty text gives no nodes";
}

TEST(EgNodesText, TheSubEnvelope) {
    const auto nodes = ParseEgNodes(
        ";;adjust=0 default=0;adjust=0 default=0|attack;A;address=501218;adjust=0 default=127|"
        "decay;D;address=501216;address=501217|hold;S;adjust=0 default=64;watch=-1|"
        "release;R;address=501219;adjust=0 default=0",
        Iter());
    ASSERT_EQ(nodes.size(), 5u);
    // Index 0 is the unnamed start node, so attack is 1, decay 2, hold 3 and release 4.
    EXPECT_EQ(nodes[1].time.param.address, 0x501218u);
    EXPECT_FALSE(nodes[1].level.adjustable);
    EXPECT_EQ(nodes[1].level.defaultValue, 127);
    EXPECT_EQ(nodes[2].level.param.address, 0x501217u);
    EXPECT_EQ(nodes[3].level.watch, -1);
    EXPECT_FALSE(nodes[3].level.hasAddress());
    EXPECT_EQ(nodes[4].label, "R");
}

TEST(EgNodesText, AnAddressFollowsTheIterator) {
    const auto nodes = ParseEgNodes("a;A;address=5012x8;", Iter(2));
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_EQ(nodes[0].time.param.address, 0x501228u);
    EgValue copy = nodes[0].time;
    // The value keeps the address pattern and not just its result, so a copy can be resolved
    // again: the x of 5012x8 becomes 2 at first and 0 here.
    copy.param.parseItAddress(Iter(0));
    EXPECT_EQ(copy.param.address, 0x501208u);
}

TEST(EgValueText, ShownAroundTheOffset) {
    struct Case {
        int offset;
        bool adjustable;
        int value;
        std::string shown;
    };
    // The text is the value plus the offset: 65 - 64 shows as +1 and 63 - 64 as -1. The plus sign
    // belongs to the negative offset, since 0 + 1 shows as a plain 1. A value of -1 is unset and
    // gives dashes instead of -65.
    for (const Case& c : {Case{-64, true, 64, "0"}, Case{-64, true, 65, "+1"},
                          Case{-64, true, 63, "-1"}, Case{-64, true, -1, "--"},
                          Case{0, false, 5, "--"}, Case{0, true, 5, "5"}, Case{1, true, 0, "1"}}) {
        EgValue v;
        v.offset = c.offset;
        v.adjustable = c.adjustable;
        v.value = c.value;
        EXPECT_EQ(v.toString(), c.shown) << "offset " << c.offset << " value " << c.value;
    }
}

TEST(EgValueText, FractionsRunFromTheShownZeroToEitherEnd) {
    struct Case {
        int min, max, offset, value;
        double fraction;
        int back; // the value the fraction gives again
    };
    // Each side of the shown zero has its own scale. With the offset -64, 127 lies 63 of 63 steps
    // above and gives 1.0, while 0 lies 64 of 64 steps below and gives -1.0. The range 0..0 has no
    // width to divide by and gives 1.0.
    for (const Case& c :
         {Case{0, 127, -64, 127, 1.0, 127}, Case{0, 127, -64, 0, -1.0, 0},
          Case{0, 127, -64, 64, 0.0, 64}, Case{0, 127, 0, 0, 0.0, 0}, Case{0, 100, 0, 50, 0.5, 50},
          Case{0, 0, 0, 0, 1.0, 0}, Case{10, 20, -10, 10, 0.0, 10}}) {
        EgValue v;
        v.min = c.min;
        v.max = c.max;
        v.offset = c.offset;
        v.value = c.value;
        EXPECT_DOUBLE_EQ(v.fraction(), c.fraction) << c.min << ".." << c.max << " at " << c.value;
        EXPECT_EQ(v.fromFraction(c.fraction), c.back);
    }
}

TEST(EgValueText, HoldAndInitAreTheSameNode) {
    EXPECT_TRUE(equivalent_name("HOLD", "INIT"));
    EXPECT_TRUE(equivalent_name("INIT", "HOLD"));
    EXPECT_TRUE(equivalent_name("A", "A"));
    EXPECT_FALSE(equivalent_name("A", "D"));
    EXPECT_FALSE(equivalent_name("HOLD", "S"));
}

} // namespace
