#include "HistoryFixture.h"

namespace {

using kvtest::HistoryTest;

TEST_F(HistoryTest, DefaultsFillTheListOnlyWhileNothingIsStored) {
    HistoryCombo* combo = add(new HistoryCombo(window));
    EXPECT_FALSE(combo->arrowButton().isVisible());
    combo->setupHistory("names", 16, {"a", "b"});
    EXPECT_TRUE(combo->arrowButton().isVisible());
    EXPECT_EQ(offered(*combo), (Entries{"a", "b"}));
    // Defaults are offered but are not history, so reading gives nothing and the settings stay
    // untouched.
    EXPECT_EQ(combo->readHistory(), Entries{});
    EXPECT_EQ(stored("names"), "<none>");
    combo->setItem("c");
    EXPECT_EQ(stored("names"), "c");
    // The first value set replaces the defaults; they are not appended after it.
    EXPECT_EQ(offered(*combo), (Entries{"c"}));
}

TEST_F(HistoryTest, DefaultsHoldingABarAreOfferedWhole) {
    HistoryCombo* combo = add(new HistoryCombo(window));
    combo->setupHistory("k", 16, {"Bass|Piano", "Organ"});
    EXPECT_EQ(offered(*combo), (Entries{"Bass|Piano", "Organ"}));
}

TEST_F(HistoryTest, TheListIsTheWholeHistoryWhateverIsTyped) {
    HistoryCombo* combo = add(new HistoryCombo(window));
    store("names", "Piano|Organ");
    combo->setupHistory("names", 16);
    // Neither entry starts with "zz", so a list filtered by the text would be empty.
    combo->showCompleter("zz");
    EXPECT_TRUE(combo->completer().isWindowVisible());
    EXPECT_EQ(combo->completer().list().items, (Entries{"Piano", "Organ"}));
}

TEST_F(HistoryTest, SettingAValueMovesItToTheHeadWithoutRepeatsWithinTheLimit) {
    // Each row gives the stored text, the limit, the value set and the text stored afterwards.
    // With "a|b|c" and a limit of 3, "d" goes to the head and "c" falls off the end, giving
    // "d|a|b"; "b" is only moved, so nothing is lost. A limit of 0 or below keeps every entry.
    const struct {
        std::string before;
        int maximum;
        std::string value;
        std::string after;
    } cases[] = {
        {"", 16, "a", "a"},
        {"a", 16, "a", "a"},
        {"a|b|c", 16, "b", "b|a|c"},
        {"a|b|c", 16, "c", "c|a|b"},
        {"a|b|c", 3, "d", "d|a|b"},
        {"a|b|c", 3, "b", "b|a|c"},
        {"a|b|c|d", 2, "e", "e|a"},
        {"a|b|c", 1, "d", "d"},
        {"a|b|c", 0, "d", "d|a|b|c"},
        {"a|b|c", -1, "d", "d|a|b|c"},
        // Repeats stored by hand vanish, and equal means byte for byte.
        {"a|b|a|b", 16, "c", "c|a|b"},
        {"Piano|piano", 16, "PIANO", "PIANO|Piano|piano"},
        // An empty piece is kept once.
        {"a||b||c", 16, "d", "d|a||b|c"},
        // Entries holding the separator survive.
        {"x|y", 16, "a|b", "\\a\\|b|x|y"},
        {"\\a\\|b|x", 16, "x", "\\x|a\\|b"},
        {"\\a\\|b|x", 16, "a|b", "\\a\\|b|x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.before + " + " + c.value);
        HistoryCombo* combo = add(new HistoryCombo(window));
        // The cases share one key, so this replaces what the case before left. The empty text of
        // the first row reads as no entries, which is why "a" is then stored alone.
        store("k", c.before);
        combo->setupHistory("k", c.maximum);
        combo->setItem(c.value);
        EXPECT_EQ(combo->text(), c.value);
        EXPECT_EQ(stored("k"), c.after);
    }
}

TEST_F(HistoryTest, SettingAValueShowsItAndReportsTheChange) {
    HistoryCombo* combo = add(new HistoryCombo(window));
    combo->setupHistory("k", 16);
    std::vector<std::string> changes;
    combo->textChanged.connect([&changes](const std::string& text) { changes.push_back(text); });
    combo->setItem("Strings");
    EXPECT_EQ(combo->text(), "Strings");
    EXPECT_EQ(changes, (Entries{"Strings"}));
    // An empty value changes nothing.
    combo->setItem("");
    EXPECT_EQ(combo->text(), "Strings");
    EXPECT_EQ(changes, (Entries{"Strings"}));
    EXPECT_EQ(stored("k"), "Strings");
}

TEST_F(HistoryTest, TwoSeparatorsInARowGiveAnEmptyRow) {
    HistoryCombo* combo = add(new HistoryCombo(window));
    store("k", "a||b");
    combo->setupHistory("k", 16);
    EXPECT_EQ(combo->readHistory(), (Entries{"a", "", "b"}));
    EXPECT_EQ(offered(*combo), (Entries{"a", "", "b"}));
}

TEST_F(HistoryTest, AnEntryHoldingABarComesBackWholeInAnotherCombo) {
    HistoryCombo* first = add(new HistoryCombo(window));
    first->setupHistory("k", 16);
    first->setItem("Bass|Piano split");
    first->setItem("Organ");
    // The two combos share nothing but the key, so the entry with the bar has to survive being
    // joined into the stored text and split again.
    HistoryCombo* second = add(new HistoryCombo(window));
    second->setupHistory("k", 16);
    EXPECT_EQ(second->readHistory(), (Entries{"Organ", "Bass|Piano split"}));
    EXPECT_EQ(offered(*second), (Entries{"Organ", "Bass|Piano split"}));
}

TEST_F(HistoryTest, AnEmptyKeyKeepsNoHistory) {
    HistoryCombo* combo = add(new HistoryCombo(window));
    // Something is stored under the empty key itself, so that a read or a write that went through
    // to the settings would show.
    store("", "stored");
    combo->setupHistory("", 16, {"a", "b"});
    EXPECT_EQ(combo->readHistory({"a"}), Entries{});
    combo->setItem("x");
    EXPECT_EQ(combo->text(), "x");
    combo->writeHistory({"y"});
    EXPECT_EQ(stored(""), "stored");
    // With no key even the defaults given to setupHistory() are not offered.
    EXPECT_EQ(offered(*combo), Entries{});
    combo->setFirstItem();
    EXPECT_EQ(combo->text(), "x");
}

TEST_F(HistoryTest, TheFirstStoredEntryBecomesTheTextAndTheHistoryStays) {
    HistoryCombo* combo = add(new HistoryCombo(window));
    combo->setupHistory("k", 16, {"default"});
    combo->setText("typed");
    // Defaults are not stored entries.
    combo->setFirstItem();
    EXPECT_EQ(combo->text(), "typed");
    // Stored after setupHistory(), yet the next call finds it: setFirstItem() reads the settings
    // each time and does not rely on what was there at setup.
    store("k", "b|a");
    combo->setFirstItem();
    EXPECT_EQ(combo->text(), "b");
    EXPECT_EQ(stored("k"), "b|a");
}

TEST_F(HistoryTest, WritingAHistoryStoresTheEntriesAsGiven) {
    HistoryCombo* combo = add(new HistoryCombo(window));
    // Before setupHistory() there is no key, and the limit is 16.
    EXPECT_EQ(combo->historyKey(), "");
    EXPECT_EQ(combo->historyMaximum(), 16);
    combo->setupHistory("k", 4);
    combo->writeHistory({"b", "b", ""});
    // Unlike setItem(), writing keeps repeats; the bar at the end stands for the last, empty
    // entry.
    EXPECT_EQ(stored("k"), "b|b|");
    EXPECT_EQ(combo->readHistory(), (Entries{"b", "b", ""}));
    combo->writeHistory({});
    EXPECT_EQ(stored("k"), "");
    // An empty stored text is not the same as an absent key: it is a history without entries, so
    // the default is not used.
    EXPECT_EQ(combo->readHistory({"default"}), Entries{});
}

} // namespace
