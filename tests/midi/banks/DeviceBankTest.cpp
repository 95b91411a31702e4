/*
 * Tests how definition text becomes program banks and how a set of banks is walked, searched and
 * offered for selection. Reading a set from its section also registers its banks with the device,
 * which keeps one bank per number, so sets on the same device share them. The Navigation fixture
 * builds a fixed set of three banks, and SelectBanks adds a prompt handler that answers in place
 * of the user. A patch number holds the program in its low byte and the bank above it: 0x020007 is
 * program 7 of bank 0x0200.
 */
#include "midi/banks/DeviceBank.h"
#include "midi/banks/BankSet.h"

#include "BankTestDevice.h"
#include "midi/services/Prompts.h"

#include <gtest/gtest.h>

namespace {

using kvtest::BankTestDevice;

std::vector<std::string> Names(const DeviceBank& bank) {
    return bank.m_names;
}

// The part before the bar becomes the text the set keeps for the bank; the part after it is the
// bank's name and also the section holding its Total and program names. Three names are listed for
// a Total of 8, so the other five places are filled with "---".
TEST(BankSetReading, RegistersEachBankWithItsCountNamesAndText) {
    BankTestDevice device("[SET]\n=63,0,Sounds|Sounds A\n"
                          "[Sounds A]\nTotal=8\n=One\n=Two\n=Three\n");
    BankSet set(&device, "SET");
    ASSERT_EQ(set.banks().size(), 1u);
    DeviceBank* bank = device.getBank(0x3F00);
    ASSERT_EQ(bank, set.banks()[0]);
    EXPECT_EQ(bank->m_name, "Sounds A");
    EXPECT_EQ(Names(*bank),
              (std::vector<std::string>{"One", "Two", "Three", "---", "---", "---", "---", "---"}));
    EXPECT_EQ(set.text(bank), "Sounds");
}

// The high byte of a bank number is the MSB and the low byte the LSB, so 63,0 gives 0x3F00. The
// form with four hex digits packs them in 7-bit steps instead: 0x1F80 is 8064, which is 63 * 128 +
// 0, the same bank.
TEST(BankSetReading, ReadsEveryFormOfTheBankNumber) {
    struct Case {
        const char* items;
        uint16_t bank;
    };
    const Case cases[] = {
        {"=63,0,X\n", 0x3F00},         // MSB, LSB
        {"=1F80,X\n", 0x3F00},         // four hex digits of MSB * 128 + LSB
        {"=127,127,X\n", 0x7F7F},      //
        {"Hex=1\n=3F,01,X\n", 0x3F01}, // hexadecimal numbers
        {"=A|B|X\n", 0x0000},          // no number part: its position
        {"=y\n=X\n", 0x0001},          // position 1
        {"=5,X\n", 0x0500},            // one number and no second comma: LSB read from the name
    };
    for (const Case& c : cases) {
        BankTestDevice device(std::string("[SET]\n") + c.items + "[X]\nTotal=4\n");
        BankSet set(&device, "SET");
        ASSERT_FALSE(set.empty()) << c.items;
        // The case with two entries registers a bank for each, so the one under test is the last,
        // not the first.
        EXPECT_EQ(set.banks().back()->m_bank, c.bank) << c.items;
        EXPECT_EQ(set.banks().back()->m_name, "X") << c.items;
    }
}

// A count that is absent, unreadable, negative or zero falls back to 128, and the names in the
// section are still read from position 0.
TEST(BankSetReading, TotalMissingOrMalformedGivesABankOf128) {
    for (const char* total : {"", "Total=\n", "Total=12x\n", "Total=-5\n", "Total=0\n"}) {
        BankTestDevice device(std::string("[SET]\n=1,0,B\n[B]\n") + total + "=First\n");
        BankSet set(&device, "SET");
        ASSERT_EQ(set.banks().size(), 1u);
        EXPECT_EQ(set.banks()[0]->count(), 128) << total;
        EXPECT_EQ(set.banks()[0]->m_names[0], "First") << total;
    }
}

// The program has only the low byte of a patch number, so the last one a bank can hold is 0xFF; a
// larger count would run over into the bank bits.
TEST(BankSetReading, AHugeTotalIsCutToWhatAPatchCanName) {
    BankTestDevice device("[SET]\n=1,0,B\n[B]\nTotal=2000000000\n=First\n");
    BankSet set(&device, "SET");
    ASSERT_EQ(set.banks().size(), 1u);
    EXPECT_EQ(set.banks()[0]->count(), DeviceBank::kMaxPrograms);
    EXPECT_EQ(set.lastPatch(), 0x0100FFu);
}

// Both ends of an empty set are Patch::kNone, so a caller has to check for it before using them as
// patches.
TEST(BankSetReading, AMissingSectionGivesAnEmptySet) {
    BankTestDevice device;
    BankSet set(&device, "NOPE");
    EXPECT_TRUE(set.empty());
    EXPECT_EQ(set.firstPatch(), Patch::kNone);
    EXPECT_EQ(set.lastPatch(), Patch::kNone);
    EXPECT_EQ(set.totalPatchesCount(), 0);
}

// The bank number alone identifies a bank: the second call gets the first bank back, and its own
// name and count of 16 are dropped.
TEST(DeviceBanks, ARegisteredBankIsReturnedUnchangedWhateverNameAndTotal) {
    BankTestDevice device;
    DeviceBank* first = device.createBank("A", 0x0102, 8);
    DeviceBank* again = device.createBank("B", 0x0102, 16);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->m_name, "A");
    EXPECT_EQ(again->count(), 8);
}

// Banks 0x0100 and 0x0101 go with their set, so pointers to them must not be used afterwards; the
// bank of the other set stays.
TEST(DeviceBanks, DeletingASetRemovesItsBanksFromTheDevice) {
    BankTestDevice device("[SET]\n=1,0,A\n=1,1,B\n[OTHER]\n=2,0,C\n");
    device.loadBankSet("SET");
    device.loadBankSet("OTHER");
    ASSERT_NE(device.getBank(0x0100), nullptr);
    device.deleteBankSet("SET");
    EXPECT_EQ(device.getBank(0x0100), nullptr);
    EXPECT_EQ(device.getBank(0x0101), nullptr);
    EXPECT_NE(device.getBank(0x0200), nullptr);
}

// The three kinds of unusable name differ: "(empty)" leaves the earlier name in place, while an
// empty string or an ignored name replaces it with "---". Position 9 lies outside the 4 programs
// and changes nothing, nor does it lengthen the list.
TEST(DeviceBanks, SetNameKeepsEmptyDumpsAndMarksUnusableNames) {
    BankTestDevice device;
    device.ignored = {"Blank"};
    DeviceBank* bank = device.createBank("A", 0x0100, 4);
    bank->setName(0, "Piano");
    bank->setName(0, "(empty)");
    bank->setName(1, "Piano");
    bank->setName(1, "");
    bank->setName(2, "Pad");
    bank->setName(2, "Blank");
    bank->setName(9, "Beyond");
    EXPECT_EQ(Names(*bank), (std::vector<std::string>{"Piano", "---", "---", "---"}));
}

// An ignored name still takes its position, so Third stays program 2 and does not move up; the
// blank line takes none. The count passed is 0, and the size of 3 comes from Total.
TEST(DeviceBanks, IgnoredNamesInTheDefinitionsStayUnnamed) {
    BankTestDevice device("[A]\nTotal=3\n=Keep\n=Blank\n\n=Third\n");
    // Set before the bank is created, because that is when the names are read and checked.
    device.ignored = {"Blank"};
    EXPECT_EQ(Names(*device.createBank("A", 0x0100, 0)),
              (std::vector<std::string>{"Keep", "---", "Third"}));
}

// Two banks of 128 and 8 programs and one of 4, in set order.
class Navigation : public testing::Test {
protected:
    Navigation() {
        set.addBank(&device, 0x0100, "Big", "G", 128);
        set.addBank(&device, 0x0200, "Small", "G", 8);
        set.addBank(&device, 0x0300, "Tiny", "H", 4);
    }
    // Declared before the set, so it is destroyed after it and outlives the set that refers to its
    // banks.
    BankTestDevice device;
    BankSet set;
};

// Stepping past either end of a bank moves to the neighbouring bank in set order, and past either
// end of the set to the other end. A patch whose bank is not in the set restarts at the first
// patch in both directions.
TEST_F(Navigation, NextAndPreviousPatchWalkAndWrapInSetOrder) {
    struct Case {
        uint32_t from, next, prev;
    };
    const Case cases[] = {
        {0x010000, 0x010001, 0x030003}, // first of the first bank: back to the last of the last
        {0x01007F, 0x020000, 0x01007E}, // last of a bank: on to the next bank
        {0x020007, 0x030000, 0x020006},
        {0x030003, 0x010000, 0x030002}, // last of the last bank: round to the first
        {0x020000, 0x020001, 0x01007F},
        {0x050005, 0x010000, 0x010000}, // a bank not in the set: the first patch
        {Patch::kNone, 0x010000, 0x010000},
        {0x020050, 0x030000, 0x020007}, // a program beyond its bank never walks further out
    };
    for (const Case& c : cases) {
        EXPECT_EQ(set.nextPatch(Patch(c.from)), c.next) << std::hex << c.from;
        EXPECT_EQ(set.prevPatch(Patch(c.from)), c.prev) << std::hex << c.from;
    }
}

// The bank is already registered by the fixture, so this second set shares it. With nowhere else
// to go, a bank step returns the same bank and leaves the patch as it was.
TEST_F(Navigation, AOneBankSetWrapsWithinItsBank) {
    BankSet one;
    one.addBank(&device, 0x0200, "Small", "", 8);
    EXPECT_EQ(one.nextPatch(Patch(0x020007)), 0x020000u);
    EXPECT_EQ(one.prevPatch(Patch(0x020000)), 0x020007u);
    EXPECT_EQ(one.nextBank(0x0200), 0x0200);
    EXPECT_EQ(one.patchOfNextBank(Patch(0x020003)), 0x020003u);
}

// A program too high for the target bank is lowered to its last one: program 100 becomes 7 in the
// bank of 8 and 3 in the bank of 4. A bank outside the set is returned unchanged.
TEST_F(Navigation, BankStepsKeepTheProgramWithinTheTargetBank) {
    EXPECT_EQ(set.nextBank(0x0100), 0x0200);
    EXPECT_EQ(set.prevBank(0x0100), 0x0300);
    EXPECT_EQ(set.nextBank(0x0300, true), 0x0100);
    // Passing false turns the step round, so this goes back from 0x0300 to 0x0200, and
    // patchOfNextBank below goes from 0x0200 to 0x0100.
    EXPECT_EQ(set.nextBank(0x0300, false), 0x0200);
    EXPECT_EQ(set.nextBank(0x0900), 0x0900);
    EXPECT_EQ(set.patchOfNextBank(Patch(0x010064)), 0x020007u); // 100 into 8 programs
    EXPECT_EQ(set.patchOfPrevBank(Patch(0x010064)), 0x030003u);
    EXPECT_EQ(set.patchOfNextBank(Patch(0x020005), false), 0x010005u);
    EXPECT_EQ(set.patchOfNextBank(Patch(0x090064)), 0x090064u); // not in the set: up to 127
}

TEST_F(Navigation, FirstAndLastPatches) {
    EXPECT_EQ(set.firstPatch(), 0x010000u);
    EXPECT_EQ(set.lastPatch(), 0x030003u);
    EXPECT_EQ(set.firstPatchOfBank(0x0200), 0x020000u);
    EXPECT_EQ(set.lastPatchOfBank(0x0200), 0x020007u);
    // A bank the set does not hold is taken to have 128 programs, hence 0x7F as the last.
    EXPECT_EQ(set.lastPatchOfBank(0x7F00), 0x7F007Fu);
    EXPECT_EQ(set.totalPatchesCount(), 140);
}

// "Pad" is in two banks, and the search returns the one in the earlier bank of the set. The "---"
// placeholder is not passed on as a name: it reads as an empty string, like a patch that does not
// exist.
TEST_F(Navigation, NamesAndSearchFollowSetOrder) {
    device.getBank(0x0200)->setName(3, "Pad");
    device.getBank(0x0300)->setName(1, "Pad");
    EXPECT_EQ(set.patchName(Patch(0x020003)), "Pad");
    EXPECT_EQ(set.patchName(Patch(0x020004)), ""); // "---"
    EXPECT_EQ(set.patchName(Patch(0x020050)), ""); // beyond the bank
    EXPECT_EQ(set.patchName(Patch(0x090000)), ""); // not in the set
    EXPECT_EQ(set.findPatch("Pad"), 0x020003u);
    EXPECT_EQ(set.findPatch("Lead"), Patch::kNone);
}

// Adding the number again appends a fourth entry to the set but creates no new bank: the new text
// replaces the old one, while the name and the count of 3 are ignored.
TEST_F(Navigation, ABankAddedTwiceKeepsTheLaterText) {
    set.addBank(&device, 0x0100, "Ignored", "Later", 3);
    EXPECT_EQ(set.banks().size(), 4u);
    EXPECT_EQ(set.text(device.getBank(0x0100)), "Later");
    EXPECT_EQ(device.getBank(0x0100)->count(), 128);
}

class SelectBanks : public Navigation {
protected:
    // The installed handler captures this fixture, so it is removed before the fixture is gone.
    ~SelectBanks() override { SetPromptHandlers({}); }
    // Installs a handler that records the offered items, checks the arguments passed on from
    // select() and returns the given positions as the ticked ones. The positions are captured by
    // value because the handler runs after this call has returned.
    void answer(std::vector<int> positions) {
        PromptHandlers handlers;
        handlers.pathItems = [this, positions](const std::string& icon, const auto& items,
                                               const std::string& title, const std::string&,
                                               bool several, const std::string& key) {
            asked = items;
            EXPECT_EQ(icon, "up.png");
            EXPECT_EQ(title, "Transmit All");
            EXPECT_TRUE(several);
            EXPECT_EQ(key, "all");
            return positions;
        };
        SetPromptHandlers(handlers);
    }
    BankSet select() const {
        return set.selectBanks("up.png", "Transmit All", "Select banks to transmit:", "all");
    }
    std::vector<std::pair<std::string, std::string>> asked;
};

// The result follows the order of the answer, not of the set: position 2 gives 0x0300, then 0
// gives 0x0100. Position 7 is beyond the three banks and is skipped. The texts are not carried
// over to the chosen set.
TEST_F(SelectBanks, OffersEachBankUnderItsTextAndReturnsTheTickedOnesInOrder) {
    answer({2, 0, 7});
    const BankSet chosen = select();
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(asked, (Pairs{{"G", "Big"}, {"G", "Small"}, {"H", "Tiny"}}));
    ASSERT_EQ(chosen.banks().size(), 2u);
    EXPECT_EQ(chosen.banks()[0]->m_bank, 0x0300);
    EXPECT_EQ(chosen.banks()[1]->m_bank, 0x0100);
    EXPECT_TRUE(chosen.m_texts.empty());
}

TEST_F(SelectBanks, NothingTickedOrCancelledGivesAnEmptySet) {
    answer({});
    EXPECT_TRUE(select().empty());
    // With no handler installed nobody can answer, which counts as choosing nothing.
    SetPromptHandlers({});
    EXPECT_TRUE(select().empty());
}

} // namespace
