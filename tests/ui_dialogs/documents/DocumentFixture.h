#pragma once

#include "TestDocument.h"
#include "support/ScratchFolder.h"
#include "support/ui/UiTestApp.h"
#include "ui_dialogs/documents/DocumentDialogs.h"
#include "ui_dialogs/documents/DocumentWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kvtest {

// A document window of two kinds: 0 "Test Files" (.tdoc, new name "Test") and 1 "Other Files"
// (.tdx). Its documents pass the fixture's load gate when one is set.
class TestDocWindow : public DocumentWindow {
public:
    explicit TestDocWindow(std::shared_ptr<LoadGate>* gate);

    std::unique_ptr<Document> createDocument(int kind) override;
    void updateView(bool) override { ++viewUpdates; }
    void invalidateDocument() override { ++invalidations; }
    void onFileNew() override { shown = document(); }
    void onFileOpen() override { shown = document(); }
    void onFileClose() override { shown = nullptr; }

    TestDocument* doc() { return static_cast<TestDocument*>(document()); }
    // An edit as the views make it: the text changes, the mark is set, a snapshot is taken.
    void edit(const std::string& text);

    int viewUpdates = 0;
    int invalidations = 0;
    // The document the views are bound to: set by the new and open hooks, cleared by the close
    // hook.
    Document* shown = nullptr;

private:
    std::shared_ptr<LoadGate>* m_gate;
};

// An Application on the fake platform whose delegate makes test document windows, the
// document dialogs answered by the test, and a scratch folder for files.
class DocumentFixture : public testing::Test {
protected:
    DocumentFixture();
    ~DocumentFixture() override;

    // A shown window holding a new document of kind 0.
    TestDocWindow* newWindow();
    // Pumps until the window's load has completed.
    bool loaded(TestDocWindow* window);
    // Pumps until the window has been deleted.
    bool gone(DocumentWindow* window);
    std::vector<std::string> recentFiles();

    UiTestApp testApp;
    ScratchFolder folder;
    // The gate of the documents made from now on; null: loads run through.
    std::shared_ptr<LoadGate> gate;
    std::vector<std::string> errors;
    std::vector<std::string> questions;
    std::vector<std::string> docErrors;
    // The answers of the save question and the save prompt.
    int saveAnswer = 2;
    std::string savePath;
    std::vector<std::string> savePrompts;
    std::string openPath;
    bool okAnswer = true;

private:
    ui::DocumentDialogs m_previous;
};

} // namespace kvtest
