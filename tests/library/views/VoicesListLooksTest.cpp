/*
 * Checks what the voices list answers for its rows: text colours, tips, icons, selection mode and
 * name editing. One fixture fills a bank with patches that play each other and puts it in a
 * window; the other runs the same kind of window over the KV piano's own libraries. The tests
 * question the list directly, without painting it. The colouring options belong to the fixture and
 * the window holds a pointer to them, so a test can change them while a document is shown.
 */
#include "ListWindow.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/kv/KvLibraries.h"
#include "midi/dumps/PatchDump.h"

#include <gtest/gtest.h>

namespace kvtest {
namespace {

// Three distinct colours, so a case that picks the wrong relation cannot match by accident.
const Color kUsed = Color::fromRgb(200, 0, 0);
const Color kUses = Color::fromRgb(0, 200, 0);
const Color kBoth = Color::fromRgb(0, 0, 200);

// Bank A: 0 "User" plays 1; 1 "Middle" plays 2; 2 "Leaf"; 3 "Plain"; 4 empty; 5 empty but
// played by 6 "Ghost"; 7 "Ring" and 8 "Round" play each other.
class VoicesListLooks : public ListFixture {
protected:
    VoicesListLooks() {
        auto doc = BankDoc();
        BankPatchGroup& a = A(*doc);
        // The last argument is the patch that this one plays: 0x010000 for bank A plus the slot,
        // so 0x010001 is slot 1.
        Put(a, 0, "User", 0x010001);
        Put(a, 1, "Middle", 0x010002);
        Put(a, 2, "Leaf");
        Put(a, 3, "Plain");
        Put(a, 6, "Ghost", 0x010005);
        Put(a, 7, "Ring", 0x010008);
        Put(a, 8, "Round", 0x010007);
        ShowBanks(view, std::move(doc));
        options = {true, kUsed, kUses, kBoth};
    }
    // The qualified call goes past the voices list's own itemColor() to the base list's, which
    // gives the plain colour to compare with.
    Color text() const { return view.list->NListView::itemColor(0, 0); }
    Color faded() const {
        Color c = text();
        // The cast cuts off the fraction: an alpha of 255 becomes 80.
        c.setAlpha(int(float(c.alpha()) * 0.3137255f));
        return c;
    }
};

TEST_F(VoicesListLooks, TextColoursFollowEmptinessThenDependencies) {
    // The float factor has to agree with 80/255 in whole numbers, because the fading expectations
    // rest on faded().
    ASSERT_EQ(faded().alpha(), text().alpha() * 80 / 255);
    struct Case {
        const char* what;
        int row;
        Color expected;
    };
    // Emptiness is decided before dependencies. Row 1 is played by row 0 and plays row 2, so it
    // takes the colour for both; row 5 is played by row 6 but holds no patch, so it fades.
    const Case cases[] = {
        {"uses another only", 0, kUses},
        {"uses and is used", 1, kBoth},
        {"is used only", 2, kUsed},
        {"neither", 3, text()},
        {"empty slot", 4, faded()},
        {"empty slot that is used: faded, not coloured", 5, faded()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.list->itemColor(c.row, 1), c.expected) << c.what;

    // No document is shown again after this change: the list reads the options each time it is
    // asked for a colour.
    options.colorize = false;
    EXPECT_EQ(view.list->itemColor(1, 0), text()) << "colouring off";
    EXPECT_EQ(view.list->itemColor(4, 0), faded()) << "colouring off still fades";

    // A null options pointer is allowed and means no dependency colours.
    ListWindow bare(device, nullptr);
    ShowBanks(bare, BankDoc());
    Put(*static_cast<PatchGroup*>(bare.list->library()), 0, "User", 0x010001);
    // The patch went in after the document was shown, so the dependencies are worked out again
    // here. Otherwise the plain colour could merely mean that no dependency was known yet.
    bare.libraryDoc()->dependencies().calculate();
    EXPECT_EQ(bare.list->itemColor(0, 0), text()) << "without options";
}

TEST_F(VoicesListLooks, TypeGroupsFadeEmptyPatchesButNeverTakeDependencyColours) {
    PatchGroup& types = ShowTypes(view, {"User"});
    Put(types, 0, "User", 0x010001);
    // A null dump adds a row without a patch, here row 1.
    types.addPatchDump(nullptr);
    EXPECT_EQ(view.list->itemColor(0, 0), text());
    EXPECT_EQ(view.list->itemColor(1, 0), faded());
    view.list->setLibrary(nullptr);
    EXPECT_EQ(view.list->itemColor(0, 0), text()) << "no library";
}

TEST_F(VoicesListLooks, TipsListWhatAPatchUsesAndWhatUsesItLevelByLevel) {
    // A line of a tip: the patch's number and its name with the category.
    auto line = [this](int row) {
        // Row 7 gives 0x010007, the same number that the fixture uses to refer to that slot.
        const Patch patch(0x010000 | uint32_t(row));
        return device.printPatch(patch) + " " +
               view.libraryDoc()->library()->getPatchDump(patch)->fullName();
    };
    // These lines are built while the bank is still shown, because line() reads the view's current
    // document, which ShowTypes() replaces at the end.
    const std::string user = line(0), middle = line(1), leaf = line(2), ring = line(7),
                      round = line(8);
    struct Case {
        int row;
        int column;
        std::string tip;
    };
    // Each level is indented two spaces more: row 0 plays Middle, which plays Leaf. Uses come
    // before users, and a direction without entries is left out. Column 1 of a row that has
    // dependencies gives no tip.
    const Case cases[] = {
        {0, 0, "Uses:\n  " + middle + "\n    " + leaf},
        {1, 0, "Uses:\n  " + leaf + "\nUsed by:\n  " + user},
        {2, 0, "Used by:\n  " + middle + "\n    " + user},
        {3, 0, "No dependencies"},
        {1, 1, ""},
        // Two patches that play each other end the tip instead of repeating it.
        {7, 0, "Uses:\n  " + round + "\n    " + ring + "\nUsed by:\n  " + round + "\n    " + ring},
    };
    for (const Case& c : cases)
        EXPECT_EQ(view.list->itemTip(c.row, c.column), c.tip) << c.row << "," << c.column;

    ShowTypes(view, {"User"});
    EXPECT_EQ(view.list->itemTip(0, 0), "") << "a type group has no tips";
}

TEST_F(VoicesListLooks, IconsAreTheFolderTheDocumentOrThePatchs) {
    EXPECT_EQ(view.list->itemIconIndex(0), 3);
    EXPECT_EQ(view.list->itemIconIndex(4), 3) << "an empty slot is still a patch";
    // Neither -1 nor 99 is a row of the bank, and both fall back to the document's icon.
    EXPECT_EQ(view.list->itemIconIndex(-1), 1);
    EXPECT_EQ(view.list->itemIconIndex(99), 1) << "no patch there";
    view.list->setLibrary(view.library());
    EXPECT_EQ(view.list->itemIconIndex(0), 0) << "folder rows";
    view.list->setLibrary(nullptr);
    EXPECT_EQ(view.list->itemIconIndex(0), -1);
}

TEST_F(VoicesListLooks, AFolderListsItsGroupsInOneRowSelectionWithoutDrops) {
    view.list->setLibrary(view.library());
    EXPECT_EQ(view.list->rows(), 2);
    EXPECT_EQ(view.list->itemText(1, 0), view.library()->itemText(1, 0));
    EXPECT_EQ(view.list->selectionMode(), 1);
    EXPECT_FALSE(view.list->isDragDropEnabled());
    EXPECT_FALSE(view.list->enableSort(0));
    // The same list goes from folder to bank, so the mode and the drops that the folder switched
    // off have to come back.
    view.list->setLibrary(&A(*view.libraryDoc()));
    EXPECT_EQ(view.list->selectionMode(), 2);
    EXPECT_TRUE(view.list->isDragDropEnabled());
    EXPECT_EQ(view.list->typeAheadColumn, std::optional<int>(0));
    view.list->setLibrary(nullptr);
    EXPECT_EQ(view.list->rows(), 0);
    EXPECT_EQ(view.list->typeAheadColumn, std::nullopt);
}

// The list over the KV piano's own libraries.
class VoicesListKv : public testing::Test {
protected:
    VoicesListKv() {
        InstallVorelSysex();
        // The members are built before this body runs, so the window exists already; the documents
        // are created later, in the tests.
        piano.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    }

    // The order matters: the window takes the piano and the address of the colours, so it is
    // declared last and destroyed first.
    ScopedFakePainting painting;
    UiTestApp app;
    Vorel piano;
    DependencyOptions colours{true, kUsed, kUses, kBoth};
    ListWindow window{piano, &colours};
};

// The KV piano's libraries answer that they have no dependencies: no tips at all.
TEST_F(VoicesListKv, TheKvLibrariesShowNoTips) {
    auto doc = window.createDocument(0);
    ASSERT_NE(doc, nullptr);
    // The pointer is taken before the document is handed to the window. Only ownership moves, not
    // the object, so it stays valid.
    Library* bank = static_cast<LibraryDoc&>(*doc).library()->children().front().get();
    window.show(std::unique_ptr<LibraryDoc>(static_cast<LibraryDoc*>(doc.release())), bank);
    ASSERT_EQ(window.list->bankPatchGroup(), bank);
    // Without a row, an empty tip would prove nothing.
    ASSERT_GT(window.list->rows(), 0);
    EXPECT_EQ(window.list->itemTip(0, 0), "");
}

TEST_F(VoicesListKv, ASoundsNameTakesFifteenSevenBitCharacters) {
    auto doc = window.createDocument(1);
    ASSERT_NE(doc, nullptr);
    Library* sounds = static_cast<LibraryDoc&>(*doc).library();
    window.show(std::unique_ptr<LibraryDoc>(static_cast<LibraryDoc*>(doc.release())), sounds);
    window.list->newPatch();
    ASSERT_EQ(window.list->rows(), 1);
    window.list->endEdit();
    const int name = sounds->getNameColumn();
    struct Case {
        std::string text;
        std::string stored;
    };
    // The first name is cut after 15 characters, at "Del". In the second, the two UTF-8 bytes of
    // one letter become a single question mark, so replacement goes by character and not by byte.
    const Case cases[] = {
        {"Grand Piano Deluxe Edition", "Grand Piano Del"},
        {"Fl\xC3\xBCgel", "Fl?gel"},
    };
    for (const Case& c : cases) {
        window.list->itemEdited(0, name, c.text);
        EXPECT_EQ(window.list->patchDumpAt(0)->name(), c.stored);
    }

    // A KV sound has no category: the menu never opens and nothing changes.
    window.log.clear();
    window.list->setCurSel(0, {0});
    window.list->editCategory();
    EXPECT_TRUE(window.log.empty());
}

} // namespace
} // namespace kvtest
