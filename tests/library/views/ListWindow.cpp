/*
 * Runs a real VoicesListView inside a window for tests and writes the list's requests and the
 * window's updates to a log. The fixture builds bank or type documents and hands them to the
 * window, which keeps the document while the list points into its library. Whoever replaces the
 * document must therefore keep the old one alive until the list has moved on.
 */
#include "ListWindow.h"

#include "midi/dumps/PatchDump.h"
#include "ui_dialogs/edits/ViewAccess.h"

namespace kvtest {

ListWindow::ListWindow(MidiDevice& device, DependencyOptions* options) : LibraryView(&device) {
    list = std::make_unique<VoicesListView>(*this, options);
    list->childRequest.connect([this](int row) { log.push_back("child " + std::to_string(row)); });
    list->parentRequest.connect([this] { log.push_back("parent"); });
    list->receiveRequest.connect([this](const std::set<Patch>& patches, const std::string& title) {
        log.push_back(title + " " + std::to_string(patches.size()));
    });
    list->transmitRequest.connect([this](const std::set<Patch>& patches, const std::string& title) {
        log.push_back(title + " " + std::to_string(patches.size()));
    });
    list->sentToEditBuffer.connect([this] { log.push_back("sent"); });
    list->contextMenuRequest.connect([this] { log.push_back("menu"); });
}

ListWindow::~ListWindow() {
    // The list refers to this window and its handlers write to the log, so it goes while both
    // still exist.
    list.reset();
}

void ListWindow::selectLibrary(Library* library, int row) {
    list->setLibrary(library);
    list->setCurSel(row, {row});
}

void ListWindow::updateView(bool rebuild) {
    log.push_back(rebuild ? "rebuild" : "refresh");
    list->updateContents(rebuild, false);
}

void ListWindow::setDocumentModified(bool modified) {
    log.push_back(modified ? "modified" : "saved");
}

void ListWindow::show(std::unique_ptr<LibraryDoc> doc, Library* library) {
    // Assigning m_document destroys the old document, so the list must let go of its library
    // first.
    list->setLibrary(nullptr);
    m_document = std::move(doc);
    list->setLibrary(library);
}

std::unique_ptr<Document> ListWindow::showNew(int kind) {
    if (findDocTemplate(kind) == nullptr)
        setSingleDocTemplate(kind, "Libraries", {"lib"}, "Library");
    // The list still points into the old document until setLibrary below, so it is moved out, not
    // destroyed, and the caller then owns it.
    std::unique_ptr<Document> before = std::move(m_document);
    newView(kind);
    list->setLibrary(library());
    return before;
}

void ListWindow::select(const std::vector<int>& rows) {
    // The first row given becomes the current one: {4, 2} selects both with 4 current, and no rows
    // gives -1.
    list->setCurSel(rows.empty() ? -1 : rows.front(), rows);
}

FakeListView& ListWindow::table() const {
    return FakeViewOf<FakeListView>(*list);
}

ListFixture::ListFixture() {
    SetSysexFormat(&format);
    LibraryDoc::setWarningBox(
        [this](const std::string& message, const std::string&) { asked.push_back(message); });
}

ListFixture::~ListFixture() {
    // The handler captures this fixture, so it must not outlive it.
    LibraryDoc::setWarningBox(nullptr);
    SetSysexFormat(nullptr);
}

std::unique_ptr<LibraryDoc> ListFixture::BankDoc(int slotsA, int slotsB) {
    auto root = std::make_unique<LibraryFolder>(&device, "Banks");
    for (auto [bank, slots] : {std::pair<uint16_t, int>{0x0100, slotsA}, {0x0200, slotsB}}) {
        auto group = std::make_unique<BankPatchGroup>(&device, bank);
        group->setName(bank == 0x0100 ? "Bank A" : "Bank B");
        // Each null dump adds an empty slot, which Put can fill later.
        for (int i = 0; i < slots; ++i)
            group->addPatchDump(nullptr);
        root->addChild(std::move(group));
    }
    return std::make_unique<LibraryDoc>(std::move(root));
}

std::unique_ptr<LibraryDoc> ListFixture::TypeDoc(const std::vector<std::string>& names) {
    auto doc =
        std::make_unique<LibraryDoc>(std::make_unique<TypePatchGroup>(&device, "Patches", 7));
    for (const std::string& name : names)
        Group(*doc).addPatchDump(MakePatch(device, name));
    return doc;
}

BankPatchGroup& ListFixture::A(LibraryDoc& doc) {
    // The cast is unchecked: this fits documents from BankDoc, which adds Bank A first.
    return static_cast<BankPatchGroup&>(*doc.library()->children()[0]);
}

PatchGroup& ListFixture::Group(LibraryDoc& doc) {
    return static_cast<PatchGroup&>(*doc.library());
}

void ListFixture::Put(PatchGroup& group, int row, const std::string& name, Patch part0,
                      Patch part1) {
    // Overwrites the dump already in the slot, so the row must exist.
    group.patchDumpAt(row)->copyPatchDump(*MakePatch(device, name, part0, part1));
}

std::vector<std::string> ListFixture::RowNames(const PatchGroup& group) {
    std::vector<std::string> names;
    for (int row = 0; row < group.itemCount(); ++row) {
        const PatchDump* patch = group.patchDumpAt(row);
        names.push_back(patch->empty() ? "-" : patch->name());
    }
    return names;
}

BankPatchGroup& ListFixture::ShowBanks(ListWindow& window, std::unique_ptr<LibraryDoc> doc) {
    doc->dependencies().calculate();
    // Taken before the move empties doc; the reference stays good because only the pointer moves,
    // not the document.
    BankPatchGroup& bank = A(*doc);
    window.show(std::move(doc), &bank);
    return bank;
}

PatchGroup& ListFixture::ShowTypes(ListWindow& window, const std::vector<std::string>& names) {
    auto doc = TypeDoc(names);
    PatchGroup& group = Group(*doc);
    window.show(std::move(doc), &group);
    return group;
}

void ListFixture::answer(int result) {
    // Call this before the code that opens the message box, since the answer is given later, once
    // the box is up. With no box, nothing is noted.
    later([this, result] {
        if (ui::MessageDlg* up = box()) {
            asked.push_back(up->heading + "|" + up->text);
            up->endDialog(result);
        }
    });
}

} // namespace kvtest
