/*
 * Feeds small candidates with forced keys through the duplicate finder and checks which of them
 * come out as groups of copies. Candidates are first gathered in buckets by their first key;
 * inside a bucket the second key and then the contents decide who is a copy. The result is a flat
 * list of rows with a group number and a tick, on which the selection calls work. The last test
 * passes a progress run along and cancels another beforehand.
 */
#include "midi/services/Duplicates.h"
#include "support/TestApp.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// A candidate whose first key is given, so that collisions can be forced, and whose text
// decides whether two candidates really are copies.
struct Candidate {
    int id = 0;
    uint64_t key = 0;
    // Second key: candidates that share the first key but differ here are no copies, even with
    // equal text.
    uint64_t kind = 1;
    std::string text;

    uint64_t hash1() const { return key; }
    uint64_t hash2() const { return kind; }
    bool sameAs(const Candidate& other) const { return text == other.text; }
};

struct Shown {
    int id;
    int group;
    bool checked;
    bool operator==(const Shown&) const = default;
};

// Adds in the given order, since that order decides the group numbers and which copy stays
// unticked, and reduces the rows to comparable values.
std::vector<Shown> Calculate(const std::vector<Candidate>& candidates) {
    Duplicates<Candidate> duplicates;
    for (const Candidate& c : candidates)
        duplicates.add(c);
    DuplicateItems<Candidate> items;
    duplicates.calculate(items, nullptr);
    std::vector<Shown> shown;
    for (const auto& entry : items)
        shown.push_back({entry.item.id, entry.group, entry.checked});
    return shown;
}

TEST(Duplicates, GroupsKeepTheFirstUntickedAndFollowTheOrderOfTheirFirstMember) {
    // Rows 0, 2, 5 are copies, 1 and 4 are copies, 3 is alone.
    const std::vector<Shown> shown = Calculate({{0, 7, 1, "a"},
                                                {1, 9, 1, "b"},
                                                {2, 7, 1, "a"},
                                                {3, 8, 1, "c"},
                                                {4, 9, 1, "b"},
                                                {5, 7, 1, "a"}});
    // Key 7 gives group 1 because row 0 came before row 1; row 3 has no copy and so no row.
    const std::vector<Shown> expected = {
        {0, 1, false}, {2, 1, true}, {5, 1, true}, {1, 2, false}, {4, 2, true}};
    EXPECT_EQ(shown, expected);
}

TEST(Duplicates, ACollisionOfBothKeysNeverMakesDifferentItemsCopies) {
    // Same keys, different contents: nothing may be proposed for deletion...
    EXPECT_TRUE(Calculate({{0, 5, 1, "x"}, {1, 5, 1, "y"}}).empty());
    // ...and within a colliding bucket the real copies still pair up.
    const std::vector<Shown> shown =
        Calculate({{0, 5, 1, "x"}, {1, 5, 1, "y"}, {2, 5, 1, "y"}, {3, 5, 1, "x"}});
    // All four share one bucket, yet x and y form separate groups, x first because row 0 holds it.
    const std::vector<Shown> expected = {{0, 1, false}, {3, 1, true}, {1, 2, false}, {2, 2, true}};
    EXPECT_EQ(shown, expected);
}

TEST(Duplicates, TheSecondKeySplitsABucket) {
    EXPECT_TRUE(Calculate({{0, 5, 1, "x"}, {1, 5, 2, "x"}}).empty());
}

TEST(Duplicates, SizeCountsDistinctFirstKeys) {
    Duplicates<Candidate> duplicates;
    EXPECT_TRUE(duplicates.empty());
    for (uint64_t key : {3, 4, 3, 3})
        duplicates.add({0, key, 1, ""});
    EXPECT_EQ(duplicates.size(), 2);
}

TEST(DuplicateItems, SelectAllTicksEveryCopyAndSelectNoneClearsThem) {
    DuplicateItems<Candidate> items;
    for (int group : {1, 1, 1, 2, 2})
        items.push_back({Candidate{}, group, false});
    // Row 0 opens its group, so selecting the duplicates must also take this tick away.
    items[0].checked = true;
    items.selectAllDuplicates();
    EXPECT_EQ(items.selectedItems(), (std::vector<int>{1, 2, 4}));
    items.selectNone();
    EXPECT_TRUE(items.selectedItems().empty());
}

TEST(Duplicates, AProgressRunGetsOneStepPerBucketAndACancelKeepsTheGroupsFoundSoFar) {
    kvtest::TestApp app;
    Duplicates<Candidate> duplicates;
    for (const Candidate& c :
         std::vector<Candidate>{{0, 1, 1, "a"}, {1, 1, 1, "a"}, {2, 2, 1, "b"}})
        duplicates.add(c);

    auto run = std::make_shared<ProgressDlg>();
    // Two distinct first keys make two steps, so the run completes only if both buckets report.
    run->start("Find Duplicates", duplicates.size(), {});
    DuplicateItems<Candidate> items;
    duplicates.calculate(items, run.get());
    EXPECT_EQ(run->messages().at(1), "Calculating duplicates...");
    EXPECT_TRUE(run->isCompleted());
    EXPECT_EQ(items.size(), 2u);

    auto cancelled = std::make_shared<ProgressDlg>();
    cancelled->start("Find Duplicates", duplicates.size(), {});
    cancelled->cancel();
    // A row left from before: the calculation must empty the list even when it is cancelled at
    // once.
    items.push_back({Candidate{}, 9, true});
    duplicates.calculate(items, cancelled.get());
    EXPECT_TRUE(items.empty());
}

} // namespace
