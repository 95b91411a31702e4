/*
 * Checks the modal pickers for several items and for a single one, and the ticks that the first
 * kind keeps in the profile. Each test queues the user's actions with whenUp and then calls the
 * prompt, which stays in its modal loop while the queued work reads or changes the controls and
 * ends the dialog. Ticks are stored under the prompt's last argument, one entry per item position,
 * so calls with the same name see each other's ticks.
 */
#include "ui_dialogs/items/ItemPrompts.h"

#include "ui_dialogs/items/ItemsFixture.h"
#include "ui_dialogs/items/NCheckListCtrl.h"
#include "ui_dialogs/values/ValueCombo.h"

#include <string>
#include <vector>

namespace kvtest {
namespace {

using ItemPromptsTest = ItemsFixture;

// Valid positions are 0 to 3; the preselection of 4 further down is the first one outside.
const std::vector<std::string> kPatches{"Grand", "Upright", "Organ", "Strings"};

std::vector<bool> Ticks(const NCheckListCtrl& list) {
    std::vector<bool> out;
    for (int i = 0; i < list.rows(); ++i)
        out.push_back(list.checked(i));
    return out;
}

TEST_F(ItemPromptsTest, CancelReturnsNothingButTheNextCallShowsTheTicksAsTheUserLeftThem) {
    std::vector<bool> firstTicks;
    whenUp(
        [&] {
            auto& list = framed<NCheckListCtrl>();
            firstTicks = Ticks(list);
            list.setChecked(2, false);
        },
        ui::ModalCancel);
    // The true argument is the tick of entries with nothing stored, so all four start ticked.
    // Cancel gives an empty result, yet entry 2 is written as 0 and the others as 1.
    EXPECT_TRUE(ui::PromptItems("bank.png", kPatches, "Banks", "Pick", true, "Pick").empty());
    EXPECT_EQ(firstTicks, std::vector<bool>(4, true));
    EXPECT_EQ(remembered("Pick", 2), 0);
    EXPECT_EQ(remembered("Pick", 3), 1);

    std::vector<bool> secondTicks;
    whenUp([&] { secondTicks = Ticks(framed<NCheckListCtrl>()); }, ui::ModalOk);
    // The stored 0 of entry 2 now wins over the default of true, which leaves 0, 1 and 3.
    EXPECT_EQ(ui::PromptItems("bank.png", kPatches, "Banks", "Pick", true, "Pick"),
              (std::vector<int>{0, 1, 3}));
    EXPECT_EQ(secondTicks, (std::vector<bool>{true, true, false, true}));
}

TEST_F(ItemPromptsTest, AllThenNoneLeavesEveryEntryUntickedAndWritesZeroForEach) {
    std::vector<bool> afterAll;
    whenUp(
        [&] {
            clickAll();
            afterAll = Ticks(framed<NCheckListCtrl>());
            clickNone();
        },
        ui::ModalOk);
    // With a default of false, the four ticks seen in between can only come from the "All" link.
    EXPECT_TRUE(ui::PromptItems("", kPatches, "Banks", "Pick", false, "Pick").empty());
    EXPECT_EQ(afterAll, std::vector<bool>(4, true));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(remembered("Pick", i), 0) << i;
}

TEST_F(ItemPromptsTest, TicksFollowPositionsAndKeysBeyondTheListStayUntouched) {
    // Entry 1 ticks "B" in the list of three; entry 7 has no row there and must keep its value.
    testApp.app().writeProfileInt("Pick", "1", 1);
    testApp.app().writeProfileInt("Pick", "7", 1);
    std::vector<bool> ticks;
    whenUp([&] { ticks = Ticks(framed<NCheckListCtrl>()); }, ui::ModalOk);
    EXPECT_EQ(ui::PromptItems("", {"A", "B", "C"}, "T", "L", false, "Pick"), (std::vector<int>{1}));
    EXPECT_EQ(ticks, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(remembered("Pick", 7), 1);
}

TEST_F(ItemPromptsTest, PickersOfOneNameShareTheirSizeKey) {
    std::string key;
    // The dialog is only up during the modal loop, so its key is copied out there.
    whenUp([&] { key = dialog()->persistKey(); }, ui::ModalCancel);
    ui::PromptItems("", kPatches, "Banks", "Pick", true, "Banks");
    EXPECT_EQ(key, "ItemSelect.Banks");
}

TEST_F(ItemPromptsTest, AnEmptyListEndsWithOkAsAnEmptyChoice) {
    whenUp([] {}, ui::ModalOk);
    EXPECT_TRUE(ui::PromptItems("", {}, "T", "L", true, "Empty").empty());
    // The queued work ends one dialog only, so it is queued again for the second prompt.
    whenUp([] {}, ui::ModalOk);
    EXPECT_EQ(ui::PromptItem("T", "L", {}, 0), "");
}

TEST_F(ItemPromptsTest, PromptItemReturnsThePreselectedOrPickedTextOnlyOnOk) {
    struct Case {
        int preselect;
        int picked; // -1: the user picks nothing
        int result;
        std::string expected;
    };
    const std::vector<Case> cases{
        {1, -1, ui::ModalOk, "Upright"}, {-1, -1, ui::ModalOk, ""},   {4, -1, ui::ModalOk, ""},
        {-1, 2, ui::ModalOk, "Organ"},   {1, 3, ui::ModalCancel, ""},
    };
    for (const Case& c : cases) {
        // Neither a position nor the -1 for no choice, so work that never ran shows up as a
        // failure.
        int shown = -2;
        whenUp(
            [&] {
                auto& combo = first<ValueCombo>();
                shown = combo.value();
                if (c.picked >= 0)
                    combo.setValue(c.picked, "");
            },
            c.result);
        EXPECT_EQ(ui::PromptItem("Instrument", "Choose", kPatches, c.preselect), c.expected)
            << c.preselect << " " << c.picked;
        EXPECT_EQ(shown, c.preselect >= 0 && c.preselect < 4 ? c.preselect : -1) << c.preselect;
    }
}

} // namespace
} // namespace kvtest
