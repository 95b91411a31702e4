/*
 * Checks how a combo box model maps texts to item indexes, with a subclass that records the values
 * reported through its change hook.
 */
#include "midi/services/ValueComboModel.h"

#include <gtest/gtest.h>

namespace {

class CountingCombo : public ValueComboModel {
public:
    std::vector<int32_t> reported;

private:
    void onValueChanged(int32_t value) override { reported.push_back(value); }
};

TEST(ValueComboModel, SelectsTheFirstEqualItemAndReportsOnlyChanges) {
    CountingCombo combo;
    combo.setItems({"(none)", "Port 1", "Port 1", "port 2"});
    EXPECT_EQ(combo.value(), -1);
    combo.selectText("Port 1", "unused");
    // The first of the two equal items wins; selecting the same text again adds no second report.
    EXPECT_EQ(combo.value(), 1);
    EXPECT_EQ(combo.shownText(), "Port 1");
    combo.selectText("Port 1", "unused");
    EXPECT_EQ(combo.reported, (std::vector<int32_t>{1}));
}

TEST(ValueComboModel, ShowsTheFallbackWhenNoItemMatchesExactly) {
    CountingCombo combo;
    combo.setItems({"(none)", "Port 2"});
    combo.selectText("port 2", "port 2 (not present)");
    EXPECT_EQ(combo.value(), -1);
    EXPECT_EQ(combo.shownText(), "port 2 (not present)");
    // The value was -1 already, yet switching to the fallback text is reported.
    EXPECT_EQ(combo.reported, (std::vector<int32_t>{-1}));
}

TEST(ValueComboModel, KeepsItsValueWhenTheItemsChange) {
    CountingCombo combo;
    combo.setItems({"a", "b"});
    combo.selectText("b", "");
    combo.setItems({"c"});
    // Index 1 now lies past the single item: the value stays, and its text reads as empty.
    EXPECT_EQ(combo.value(), 1);
    EXPECT_EQ(combo.itemText(1), "");
    EXPECT_EQ(combo.itemText(-1), "");
    EXPECT_EQ(combo.itemText(0), "c");
}

} // namespace
