#pragma once

#include "core/app/Signal.h"
#include "library/views/LibraryHost.h"
#include "midi/messages/MidiClient.h"
#include "midi/messages/MidiMessage.h"
#include "ui_dialogs/documents/DocumentWindow.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class BankSet;
class BanksTreeCtrl;
class StatusBar;
class ToolBar;
class VoicesListView;

// The librarian's document window: one library document of the device's kinds, bound to the
// device. The librarian's main window derives from it and supplies the folder tree, the patch
// list and their selection (the pure operations of LibraryHost); this class holds the
// operations over the whole library: the transfers between the library and the device (one run
// at a time per device, whichever window starts it), the text export, the sending of a sysex
// text file, the patch search and the removal of duplicates. Main thread only.
class LibraryView : public DocumentWindow, public MidiDeviceClient, public LibraryHost {
public:
    explicit LibraryView(MidiDevice* device, WindowId__* parent = nullptr);
    ~LibraryView() override;

    // A library document with the device's tree of the kind; null when the device makes none.
    std::unique_ptr<Document> createDocument(int kind) override;

    // Shows the bank group of the patch's bank with the patch's row current.
    void selectPatch(Patch patch);
    // Shows the library of that name with the row current.
    void selectPatch(const std::string& name, int row);
    // Lays the window out: the tool bar, a line, the folder tree and the patch list side by side
    // with a splitter between them (kept under "LibraryView-TreeSizer"), and the status bar.
    // The derived window creates the four widgets first.
    void prepareLayout();

    // The transfers (see LibraryTransfers.h).
    void receiveAll(const BankSet& banks);
    void transmitAll(const BankSet& banks);
    void receivePatches(const std::set<Patch>& patches, const std::string& title);
    void transmitPatches(const std::set<Patch>& patches, const std::string& title);
    // The file operations (see LibraryFiles.h).
    void sendSysex();
    void exportText();
    // The operations over the whole library (see LibraryWindowOps.h).
    void search();
    void removeDuplicates();

    // A send to the edit buffer succeeded.
    qv::signal<> sentToEditBuffer;

    // LibraryHost.
    LibraryDoc* libraryDoc() const override;
    MidiDevice* device() const override { return MidiDeviceClient::device(); }
    int documentKind() const override { return docTemplateId(); }
    std::string documentPath() const override { return filePath(); }
    uint64_t documentStamp() const override { return DocumentWindow::documentStamp(); }
    std::shared_ptr<void> holdInUse() override { return DocumentWindow::holdInUse(); }
    // The librarian's window refreshes its tree and list.
    void updateView(bool /*rebuild*/) override {}
    void setDocumentModified(bool modified) override;
    void undoCheck() override;
    WindowId__* dialogParent() const override { return windowId(); }
    void showError(const std::string& message) override;
    bool askOkCancel(const std::string& message, const std::string& title) override;
    void onSentToEditBuffer() override;
    std::function<void()> guard(std::function<void()> fn) const override;

protected:
    // The widgets the derived window creates; the window owns them through its layout.
    ToolBar* m_toolBar = nullptr;
    BanksTreeCtrl* m_tree = nullptr;
    VoicesListView* m_list = nullptr;
    StatusBar* m_statusBar = nullptr;
};
