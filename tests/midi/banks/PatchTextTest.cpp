/*
 * Checks the texts printed for patches, banks and programs. A patch is split into bank and
 * program; the bank's name, less the device's model name, is joined to a program number counted
 * from 1, and a bank without a name is printed as its two numbers.
 */
#include "BankTestDevice.h"
#include "midi/banks/DeviceBank.h"

#include <gtest/gtest.h>

namespace {

using kvtest::BankTestDevice;

TEST(PatchText, BaseTextsOfPatchesAndBanks) {
    BankTestDevice device("[SET]\n=1,0,Test User\n=1,1,Piano\n=1,2,Test\n=1,3,Tester\n");
    device.loadBankSet("SET");
    struct Case {
        uint32_t patch;
        std::string patchText, number;
    };
    const Case cases[] = {
        {0x010000, "User:001", "User:001"},       // the model removed and the rest trimmed
        {0x01017F, "Piano:128", "Piano:128"},     // no model in the name
        {0x010205, ":006", ":006"},               // a name equal to the model
        {0x010300, "er:001", "er:001"},           // every occurrence of the model goes
        {0x7F0000, "127/000:001", "127/000:001"}, // a bank the definitions do not name
    };
    for (const Case& c : cases) {
        EXPECT_EQ(device.printPatch(Patch(c.patch)), c.patchText) << std::hex << c.patch;
        EXPECT_EQ(device.printPatchNumber(Patch(c.patch)), c.number) << std::hex << c.patch;
    }
    EXPECT_EQ(device.printBankNumber(0x0100), "001/000");
    EXPECT_EQ(device.printProgram(Patch(0x7F)), "128");
    EXPECT_EQ(device.printProgramNumber(Patch(0)), "001");
}

TEST(PatchText, NoPatchPrintsNothing) {
    BankTestDevice device;
    // Each value has the top bit set in at least one of its three bytes, which no 7-bit MIDI value
    // can have.
    for (uint32_t patch : {0xFFFFFFu, 0x800000u, 0x008000u, 0x000080u})
        EXPECT_EQ(device.printPatch(Patch(patch)), "") << std::hex << patch;
}

TEST(PatchText, WithoutAModelTheGenericNameIsRemoved) {
    BankTestDevice device("[SET]\n=1,0,MIDI Device Bank\n", "");
    device.loadBankSet("SET");
    EXPECT_EQ(device.printBank(0x0100), "Bank");
}

TEST(PatchText, ProgramNumbersInEveryStyle) {
    struct Case {
        int n;
        int style;
        const char* text;
    };
    // Styles 3 and 4 use letters for groups of 16: 21 is 1 * 16 + 5, so B06. Styles 5 and 6 use
    // groups of 64 split into eights: 21 is 0, 2 and 5, so A36. Unknown styles such as 7 and -1
    // give the plain number counted from 0.
    const Case cases[] = {
        {21, 0, "021"},       {21, 1, "022"},  {21, 2, "22"},        {21, 3, "B06"},
        {21, 4, "022 (B06)"}, {21, 5, "A36"},  {21, 6, "022 (A36)"}, {127, 3, "H16"},
        {127, 5, "B88"},      {0, 3, "A01"},   {0, 5, "A11"},        {21, 7, "21"},
        {21, -1, "21"},       {127, 1, "128"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            MidiDevice::PrintProgram(c.n, static_cast<MidiDevice::ProgramNumberType>(c.style)),
            c.text)
            << c.n << " style " << c.style;
}

} // namespace
