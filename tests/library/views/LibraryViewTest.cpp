/*
 * Checks how LibraryView makes documents for the device's library kinds, and how selectPatch turns
 * a patch number or a library name into a library and a row. The fixture gives the device its
 * library factory first, so createDocument can build real libraries. The view records each
 * selectLibrary call instead of showing anything, and the test compares the recorded pairs.
 */
#include "library/views/LibraryView.h"
#include "device_kv/Vorel.h"
#include "device_kv/VorelSysex.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/BankPatchGroup.h"
#include "support/ui/UiTestApp.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The librarian window as far as this class goes: it notes what it is asked to show.
class ShowingView : public LibraryView {
public:
    using LibraryView::LibraryView;

    Library* selectedLibrary() const override { return nullptr; }
    void selectLibrary(Library* library, int row) override { shown.emplace_back(library, row); }
    int currentRow() const override { return -1; }
    std::vector<int> selectedRows() const override { return {}; }
    void setCurSel(int) override {}
    // createDocument only returns the document; library() stays null until one is stored here.
    void take(std::unique_ptr<Document> doc) { m_document = std::move(doc); }

    std::vector<std::pair<Library*, int>> shown;
};

class LibraryViewTest : public testing::Test {
protected:
    LibraryViewTest() {
        InstallVorelSysex();
        device.setLibraryFactory(std::make_shared<Vorel_Libraries>());
    }

    kvtest::UiTestApp app;
    Vorel device;
};

TEST_F(LibraryViewTest, MakesTheDevicesLibraryKindsAsDocuments) {
    ShowingView view(&device);
    for (const int kind : {0, 1}) {
        auto doc = view.createDocument(kind);
        auto* library = dynamic_cast<LibraryDoc*>(doc.get());
        ASSERT_NE(library, nullptr) << kind;
        // Kind and library type are numbered differently: kind 0 gives type 2, kind 1 gives type
        // 1.
        EXPECT_EQ(library->library()->type(), kind == 0 ? 2 : 1);
    }
    EXPECT_EQ(view.createDocument(2), nullptr);
    EXPECT_EQ(view.library(), nullptr) << "no document yet";
    EXPECT_EQ(view.device(), &device);
}

TEST_F(LibraryViewTest, SelectPatchShowsTheGroupOfTheBankOrTheNamedLibrary) {
    ShowingView view(&device);
    view.take(view.createDocument(0));
    Library* sounds = view.library()->getBankPatchGroup(Vorel::USER_BANK);
    ASSERT_NE(sounds, nullptr);

    // The low byte 05 becomes the row, and the bytes above it, 7F7F, choose the bank's group.
    view.selectPatch(Patch(0x7F7F05));
    view.selectPatch(Patch(0x010203)); // no group of that bank
    view.selectPatch(sounds->name(), 3);
    // An unknown name still reaches selectLibrary, with null and the row unchanged.
    view.selectPatch("Nothing", 4);

    EXPECT_EQ(view.shown, (std::vector<std::pair<Library*, int>>{
                              {sounds, 5}, {nullptr, 3}, {sounds, 3}, {nullptr, 4}}));
}

} // namespace
