#pragma once

#include "core/app/CoreApp.h"
#include "core/app/Liveness.h"
#include "library/document/LibraryDoc.h"
#include "library/views/LibraryHost.h"
#include "midi/services/Progress.h"
#include "support/QueuePump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kvtest {

// A librarian window without a window: a plain document, the shown library and rows the test
// sets, the answer to questions, and a log of what the operations did to it. Every call must
// come on the main thread.
class TestHost : public LibraryHost {
public:
    TestHost(MidiDevice& device, std::unique_ptr<Library> library, int kind = 0)
        : doc(std::make_unique<LibraryDoc>(std::move(library))), m_device(&device), kind(kind) {}

    LibraryDoc* libraryDoc() const override { return onMain(doc.get()); }
    MidiDevice* device() const override { return onMain(m_device); }
    int documentKind() const override { return onMain(kind); }
    std::string documentPath() const override { return onMain(path); }
    Library* selectedLibrary() const override { return onMain(shown); }
    int currentRow() const override { return onMain(row); }
    std::vector<int> selectedRows() const override { return onMain(rows); }
    void setCurSel(int r) override { note("select " + std::to_string(onMain(r))); }
    void selectLibrary(Library* library, int r) override {
        selected.emplace_back(library, r);
        note("show " + (library ? library->name() : std::string("nothing")) + " row " +
             std::to_string(r));
    }
    uint64_t documentStamp() const override { return onMain(stamp); }
    std::shared_ptr<void> holdInUse() override {
        std::shared_ptr<void> hold = inUse.lock();
        if (!hold) {
            hold = std::make_shared<char>();
            inUse = hold;
        }
        return hold;
    }
    // The window shows a new document of the library: its references into the old one go.
    void replaceDocument(std::unique_ptr<Library> library) {
        doc = std::make_unique<LibraryDoc>(std::move(library));
        shown = nullptr;
        ++stamp;
        note("new document");
    }
    void updateView(bool rebuild) override { note(rebuild ? "rebuild" : "refresh"); }
    void setDocumentModified(bool modified) override { note(modified ? "modified" : "saved"); }
    void undoCheck() override { note("snapshot"); }
    WindowId__* dialogParent() const override { return onMain(parent); }
    void showError(const std::string& message) override { note("error " + message); }
    bool askOkCancel(const std::string& message, const std::string& title) override {
        note("ask " + title + ": " + message);
        if (whileAsking)
            whileAsking();
        return okAnswer;
    }
    void onSentToEditBuffer() override { note("sent to edit buffer"); }
    std::function<void()> guard(std::function<void()> fn) const override {
        return m_alive.guard(std::move(fn));
    }

    std::unique_ptr<LibraryDoc> doc;
    MidiDevice* m_device;
    int kind;
    std::string path;
    Library* shown = nullptr;
    int row = -1;
    std::vector<int> rows;
    // What selectLibrary was asked to show, in order.
    std::vector<std::pair<Library*, int>> selected;
    bool okAnswer = true;
    // Runs inside each question, as the user's other doings would in its loop.
    std::function<void()> whileAsking;
    uint64_t stamp = 0;
    // Held by the window's device runs.
    std::weak_ptr<void> inUse;
    // The window its dialogs are modal over; null: the current main window.
    WindowId__* parent = nullptr;
    // What the operations did to the window, in order.
    std::vector<std::string> log;

private:
    template <typename T>
    static T onMain(T value) {
        EXPECT_TRUE(CoreApp::instance()->isMainThread())
            << "the window is touched off the main thread";
        return value;
    }
    void note(const std::string& what) { log.push_back(onMain(what)); }

    qv::liveness m_alive;
};

// Every progress run started while it lives: the test can watch, cancel and wait for them.
// Runs stay headless.
class RunWatcher {
public:
    RunWatcher()
        : m_previous(SetProgressShowHandler(
              [this](const std::shared_ptr<ProgressDlg>& dlg) { runs.push_back(dlg); })) {}
    ~RunWatcher() { SetProgressShowHandler(m_previous); }
    RunWatcher(const RunWatcher&) = delete;
    RunWatcher& operator=(const RunWatcher&) = delete;

    // Pumps until every run so far has closed, its completion included, and the device is
    // free again; false when that takes longer than an answer may.
    bool waitAll(const MidiDevice& device, int timeoutMs = 4 * kAnswerMs);
    // The message lines of the run, in order.
    std::vector<std::string> messages(size_t run) const { return runs.at(run)->messages(); }

    std::vector<std::shared_ptr<ProgressDlg>> runs;

private:
    ProgressShowHandler m_previous;
};

} // namespace kvtest
