/*
 * Checks the recently used lists, which live as one profile string and are shown through a fixed
 * set of menu slots. Adding or removing an entry rewrites the stored list and refreshes the slots,
 * while toRegistry only needs populate afterwards to show its entries. The file variant also asks
 * a probe for each path's size, and the probe runs on another thread so that a hung volume cannot
 * block the menu. HeldProbe makes such a hang on demand; tests wait for its threads with a
 * deadline and release them at the end.
 */
#include "ui/commands/MruMenu.h"
#include "core/app/CoreApp.h"
#include "core/files/Files.h"

#include "support/ui/UiTestApp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

using Strings = qv::vector<std::string>;

// A probe that answers only when released, as a hung volume would until it comes back.
struct HeldProbe {
    // Held through a shared_ptr that each probe function copies, so a probe thread still waiting
    // can use the mutex and condition after the HeldProbe itself has gone.
    struct Shared {
        std::mutex mutex;
        std::condition_variable released;
        bool open = false;
        // Atomic because probe threads raise it before they take the mutex and the test thread
        // reads it without locking.
        std::atomic<int> calls{0};
    };
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();

    ui::ExistenceProbes::Probe probe() const {
        return [s = shared](const std::string&) -> std::optional<uint64_t> {
            // Counted before the wait, so started() sees a probe that is hanging and not just one
            // that has answered.
            ++s->calls;
            std::unique_lock lock(s->mutex);
            // The predicate covers a release that came before the wait: open is already true and
            // the probe passes straight through.
            s->released.wait(lock, [&] { return s->open; });
            return 2048;
        };
    }
    // Waits up to seconds until n probes have started; true when they did.
    bool started(int n) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Polls with a deadline, so a probe that does not start fails the test instead of hanging
        // it.
        while (shared->calls.load() < n && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return shared->calls.load() >= n;
    }
    void release() const {
        std::lock_guard lock(shared->mutex);
        // The gate stays open from here on, which lets later probes on the same HeldProbe answer
        // at once.
        shared->open = true;
        shared->released.notify_all();
    }
};

// Present files are 1 MB, every other path is missing.
ui::ExistenceProbes::Probe SizesProbe() {
    // Tells files apart by the word "present" anywhere in the path, so no test needs a real file
    // on disk.
    return [](const std::string& path) -> std::optional<uint64_t> {
        if (path.find("present") == std::string::npos)
            return std::nullopt;
        return 1024 * 1024;
    };
}

class MruMenuTest : public testing::Test {
protected:
    kvtest::UiTestApp testApp;
    // Declared after testApp because members are built in order, and the instance has to exist
    // before it is dereferenced here.
    CoreApp& core = *CoreApp::instance();

    Strings stored(const std::string& key) const { return core.readProfileStrings("", key); }
    // The texts of the visible slots, in order.
    static Strings shown(const ui::Menu& menu) {
        // Hidden slots remain in items(), so visibility has to be checked to get what a user would
        // see.
        Strings texts;
        for (const auto& item : menu.items())
            if (item->command()->visible)
                texts.push_back(item->command()->text);
        return texts;
    }
};

TEST_F(MruMenuTest, AnAddedEntryGoesToTheTopOnceAndAFullListDropsItsLast) {
    ui::MruMenu menu(3, "Recent");
    for (const char* entry : {"a", "b", "c"})
        menu.addItem(entry);
    EXPECT_EQ(stored("Recent"), (Strings{"c", "b", "a"}));
    // An entry already listed moves instead of being added twice: c, b, a becomes a, c, b.
    menu.addItem("a");
    EXPECT_EQ(stored("Recent"), (Strings{"a", "c", "b"}));
    // The list is full at three, so the new entry pushes out the last one: a, c, b becomes d, a,
    // c.
    menu.addItem("d");
    EXPECT_EQ(stored("Recent"), (Strings{"d", "a", "c"}));
    EXPECT_EQ(shown(menu), (Strings{"d", "a", "c"}));
    EXPECT_EQ(core.readProfileString("", "Recent", ""), "d;a;c");
}

TEST_F(MruMenuTest, RemovingAnUnlistedEntryStoresTheListUnchanged) {
    ui::MruMenu menu(4, "Recent");
    // Writes the list directly, in the given order, without the move to the top that addItem does.
    menu.toRegistry({"a", "b"});
    menu.removeItem("x");
    EXPECT_EQ(stored("Recent"), (Strings{"a", "b"}));
    menu.removeItem("a");
    EXPECT_EQ(stored("Recent"), (Strings{"b"}));
    EXPECT_EQ(shown(menu), (Strings{"b"}));
}

TEST_F(MruMenuTest, AnEmptyStoredPieceHidesItsSlotAndEverySlotAfterIt) {
    core.writeProfileString("", "Recent", "a;;b");
    ui::MruMenu menu(4, "Recent");
    menu.populate();
    // The stored text splits into "a", "" and "b". The empty piece ends the visible run, so "b"
    // stays hidden although it is stored.
    EXPECT_EQ(shown(menu), (Strings{"a"}));
    ui::MruMenu unset(4, "Nothing");
    unset.populate();
    EXPECT_TRUE(shown(unset).empty());
}

TEST_F(MruMenuTest, NumberedSlotsCarryTheirNumberAndALongStoredListIsCut) {
    ui::MruMenu menu(10, "Recent");
    menu.numbered = true;
    Strings many;
    for (int i = 1; i <= 12; ++i)
        many.push_back("e" + std::to_string(i));
    core.writeProfileStrings("", "Recent", many);
    // Twelve entries are stored but the menu has room for ten, so reading drops e11 and e12.
    EXPECT_EQ(menu.fromRegistry().size(), 10u);
    menu.populate();
    EXPECT_EQ(menu.items()[0]->command()->text, "&1 e1");
    EXPECT_EQ(menu.items()[9]->command()->text, "1&0 e10");
    // The slot's data keeps the bare entry, while its text carries the number and mnemonic marker.
    EXPECT_EQ(menu.dataAt(9).toString(), "e10");
}

// Entries holding ";" are kept; lists that the plain form carries are stored as before, and
// values stored before read as they always did.
TEST_F(MruMenuTest, EveryEntryIsKeptAndPlainStoredListsReadAsBefore) {
    // An entry with a ";" switches the whole list to an escaped form: the text starts with a
    // backslash, and a backslash or ";" inside an entry gets one in front. Thus /a\b;c.syx is
    // stored as \/a\\b\;c.syx. The first case has no ";" in its entries and stays a plain join.
    const struct {
        Strings entries;
        std::string stored;
    } cases[] = {
        {{"/a/x.syx", "/b/y.syx"}, "/a/x.syx;/b/y.syx"},
        {{"/a/x;y.syx", "/b/y.syx"}, "\\/a/x\\;y.syx;/b/y.syx"},
        {{"/a\\b;c.syx"}, "\\/a\\\\b\\;c.syx"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        ui::MruMenu menu(4, "Recent");
        menu.toRegistry(c.entries);
        EXPECT_EQ(core.readProfileString("", "Recent", ""), c.stored);
        EXPECT_EQ(menu.fromRegistry(), c.entries);
        menu.populate();
        EXPECT_EQ(shown(menu), c.entries);
    }
    // None of these begins with a backslash, so they have to read exactly as a plain split at ";",
    // empty pieces included.
    for (const char* before : {"a;b;c", "a;;b", ";a", "x|y;z"}) {
        SCOPED_TRACE(before);
        core.writeProfileString("", "Old", before);
        EXPECT_EQ(ui::MruMenu(8, "Old").fromRegistry(), qv::s_to_strings(before, ';'));
    }
}

TEST_F(MruMenuTest, AnEntryHoldingTheSeparatorMovesAndGoesAsAWhole) {
    ui::MruMenu menu(3, "Recent");
    for (const char* entry : {"a", "b;c", "d"})
        menu.addItem(entry);
    // Splitting at the ";" would leave "b" and "c" as separate entries; here the whole entry moves
    // from the middle to the top.
    menu.addItem("b;c");
    EXPECT_EQ(menu.fromRegistry(), (Strings{"b;c", "d", "a"}));
    std::vector<std::string> chosen;
    menu.selected.connect([&](const std::string& entry) { chosen.push_back(entry); });
    // No populate is needed first, since addItem has already refreshed the slots.
    menu.items()[0]->command()->triggered();
    EXPECT_EQ(chosen, (std::vector<std::string>{"b;c"}));
    menu.removeItem("b;c");
    EXPECT_EQ(menu.fromRegistry(), (Strings{"d", "a"}));
    EXPECT_EQ(core.readProfileString("", "Recent", ""), "d;a");
}

TEST_F(MruMenuTest, ChoosingASlotEmitsItsEntry) {
    ui::MruMenu menu(3, "Recent");
    menu.toRegistry({"first", "second"});
    menu.populate();
    std::vector<std::string> chosen;
    menu.selected.connect([&](const std::string& entry) { chosen.push_back(entry); });
    menu.items()[1]->command()->triggered();
    EXPECT_EQ(chosen, (std::vector<std::string>{"second"}));
}

TEST_F(MruMenuTest, ARelativeAndAnAbsolutePathToOneFileGiveOneEntry) {
    ui::MruFileMenu menu(4, "MRU", SizesProbe());
    menu.addItem("bank.syx");
    // The first call already stored the absolute form, so this one finds the same entry and the
    // list keeps a single line.
    menu.addItem(GetAbsolutePath("bank.syx"));
    EXPECT_EQ(stored("MRU"), (Strings{GetAbsolutePath("bank.syx")}));
}

TEST_F(MruMenuTest, FileSlotsShowTheSizeOrASpaceForAMissingFile) {
    ui::MruFileMenu menu(4, "MRU", SizesProbe());
    menu.toRegistry({"/music/present.syx", "/music/gone.syx"});
    menu.populate();
    EXPECT_EQ(menu.items()[0]->command()->text, "/music/present.syx");
    // SizesProbe reports 1024 * 1024 bytes, shown as 1.00 MB. The missing file below gets a single
    // space rather than an empty suffix.
    EXPECT_EQ(menu.items()[0]->command()->suffix, "1.00 MB");
    EXPECT_EQ(menu.items()[1]->command()->suffix, " ");
}

TEST_F(MruMenuTest, AnUndecidedProbeShowsHyphensAndAHungVolumeKeepsOneThreadPerEntry) {
    HeldProbe held;
    {
        ui::MruFileMenu menu(4, "MRU", held.probe(), 1);
        menu.toRegistry({"/hung/a.syx", "/hung/b.syx"});
        menu.populate();
        EXPECT_EQ(menu.items()[0]->command()->suffix, "--");
        EXPECT_EQ(menu.items()[1]->command()->suffix, "--");
        // The probes run on other threads and may not have begun when populate returns. Waiting
        // for both makes the later count of two meaningful.
        ASSERT_TRUE(held.started(2));
        // Asking again while the first probes hang must not start more threads, so the count stays
        // at one per path.
        menu.populate();
        menu.populate();
        EXPECT_EQ(menu.items()[0]->command()->suffix, "--");
        EXPECT_EQ(held.shared->calls.load(), 2) << "one probe per entry while they hang";
    }
    // The menu is gone; its probes finish without it.
    held.release();
}

// Waits up to seconds for the probe of the path to end; true when it did.
bool Finishes(const ui::ExistenceProbes& probes, const std::string& path) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (probes.running(path) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    return !probes.running(path);
}

TEST_F(MruMenuTest, AFinishedProbeLetsTheNextAskStartAFreshOne) {
    HeldProbe held;
    ui::ExistenceProbes probes(1, held.probe());
    // The gate is still shut, so the probe cannot have an answer and ask returns without one.
    EXPECT_EQ(probes.ask("/v/a").kind, ui::ExistenceProbes::Answer::Unknown);
    held.release();
    ASSERT_TRUE(Finishes(probes, "/v/a"));
    // The answer is ignored because it depends on thread timing; what counts is that the finished
    // probe made way for a second call.
    probes.ask("/v/a");
    ASSERT_TRUE(Finishes(probes, "/v/a"));
    EXPECT_EQ(held.shared->calls.load(), 2);

    // The gate is open by now and the wait allowed is long, so the probe's own answer of 2048
    // comes back from ask itself.
    ui::ExistenceProbes patient(10000, held.probe());
    const auto answer = patient.ask("/v/a");
    EXPECT_EQ(answer.kind, ui::ExistenceProbes::Answer::Present);
    EXPECT_EQ(answer.size, 2048u);
}

} // namespace
