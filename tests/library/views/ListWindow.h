#pragma once

#include "../FakeLibraryDevice.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/LibraryFolder.h"
#include "library/tree/TypePatchGroup.h"
#include "library/views/DependencyOptions.h"
#include "library/views/LibraryView.h"
#include "library/views/VoicesListView.h"
#include "support/ui/FakeListView.h"
#include "ui_dialogs/messages/MessageBoxFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace kvtest {

using Log = std::vector<std::string>;
using Names = std::vector<std::string>;
using Rows = std::vector<int>;

// What a window logs at the end of a change: the list repainted or rebuilt, the document
// marked, an undo snapshot.
inline const Log kFinished{"refresh", "modified", "snapshot"};
inline const Log kRebuilt{"rebuild", "modified", "snapshot"};

// A librarian window around one patch list, as the librarian's main window builds it: the
// selection it reports is the list's, its refresh rebuilds or repaints the list, and it logs
// the end of every change ("rebuild" or "refresh", "modified", "snapshot") and every request
// the list makes of it, in order.
class ListWindow : public LibraryView {
public:
    ListWindow(MidiDevice& device, DependencyOptions* options);
    ~ListWindow() override;

    Library* selectedLibrary() const override { return list->library(); }
    int currentRow() const override { return list->curSel(); }
    std::vector<int> selectedRows() const override { return list->selectedRows(); }
    void setCurSel(int row) override { list->setCurSel(row, {row}); }
    void selectLibrary(Library* library, int row) override;
    void updateView(bool rebuild) override;
    void setDocumentModified(bool modified) override;
    void undoCheck() override { log.push_back("snapshot"); }

    // The document becomes the window's; the list shows the library.
    void show(std::unique_ptr<LibraryDoc> doc, Library* library);
    // Shows a new document of the kind, as File > New does (the document stamp moves on), with
    // the list on its root library. The document shown before goes to the caller, alive, so
    // that work still holding on to it changes it rather than freed memory.
    std::unique_ptr<Document> showNew(int kind);
    // Selects the rows with the first one current (none: nothing selected).
    void select(const std::vector<int>& rows);
    FakeListView& table() const;

    std::unique_ptr<VoicesListView> list;
    std::vector<std::string> log;
};

// The fake library device (patches with two parts and a category), its documents and a window
// of each kind of list on the fake platform, with the message boxes' means to answer questions.
class ListFixture : public MessageBoxFixture {
protected:
    ListFixture();
    ~ListFixture() override;

    // The folder "Banks" of bank A (0x0100) and bank B (0x0200) with as many empty slots.
    std::unique_ptr<LibraryDoc> BankDoc(int slotsA = 10, int slotsB = 4);
    // The type group "Patches" with a patch of each name.
    std::unique_ptr<LibraryDoc> TypeDoc(const std::vector<std::string>& names);
    static BankPatchGroup& A(LibraryDoc& doc);
    static PatchGroup& Group(LibraryDoc& doc);

    void Put(PatchGroup& group, int row, const std::string& name, Patch part0 = 0x7F7F7F,
             Patch part1 = 0x7F7F7F);
    // The name of every row; "-" for an empty patch.
    static std::vector<std::string> RowNames(const PatchGroup& group);
    // Shows a bank document in the window with bank A in the list; the document's dependencies
    // are calculated. Answers bank A.
    BankPatchGroup& ShowBanks(ListWindow& window, std::unique_ptr<LibraryDoc> doc);
    PatchGroup& ShowTypes(ListWindow& window, const std::vector<std::string>& names);
    // Answers the box the next step raises with the result and notes "heading|text".
    void answer(int result);

    LibraryTestFormat format;
    FakeLibraryDevice device;
    DependencyOptions options;
    ListWindow view{device, &options};
    std::vector<std::string> asked;
};

} // namespace kvtest
