/*
 * Builds the application, windows and scripted dialogs the document tests run on, and takes them
 * down again. The constructor installs handlers that record each message and return the answer
 * held in the fixture at that moment, so a test can change an answer between two calls. Windows
 * and delegate share a pointer to the fixture's gate. Loads and window deletion finish through the
 * queue, so loaded() and gone() pump it until the state is reached or kAnswerMs runs out.
 */
#include "DocumentFixture.h"

#include "core/text/EscapedList.h"
#include "support/QueuePump.h"
#include "ui/app/ApplicationDelegate.h"

#include <algorithm>

namespace kvtest {

TestDocWindow::TestDocWindow(std::shared_ptr<LoadGate>* gate) : m_gate(gate) {
    m_templates.emplace_back(0, "Test Files", std::vector<std::string>{"tdoc"}, "Test");
    m_templates.emplace_back(1, "Other Files", std::vector<std::string>{"tdx"});
    // The filters are built from m_templates, so both kinds must be in place first.
    m_filters = {buildMultiFilter("All Files"), m_templates[0].buildFilter(),
                 m_templates[1].buildFilter()};
    addMruMenu(*this, *addMenu("File"), "Open Recent");
}

std::unique_ptr<Document> TestDocWindow::createDocument(int) {
    auto document = std::make_unique<TestDocument>();
    // The gate is read through the pointer each time a document is made, so one set after the
    // window was created still holds its next load.
    document->gate = *m_gate;
    return document;
}

void TestDocWindow::edit(const std::string& text) {
    doc()->text = text;
    setDocumentModified(true);
    // Comes after the text change so that the snapshot holds the new text.
    undoCheck();
}

namespace {

class TestDelegate : public ApplicationDelegate {
public:
    explicit TestDelegate(std::shared_ptr<LoadGate>* gate) : m_gate(gate) {}
    ui::Window* createWindow() override { return new TestDocWindow(m_gate); }

private:
    std::shared_ptr<LoadGate>* m_gate;
};

} // namespace

DocumentFixture::DocumentFixture() {
    testApp.app().setDelegate(std::make_unique<TestDelegate>(&gate));
    ui::DocumentDialogs dialogs;
    dialogs.error = [this](const std::string& message) { errors.push_back(message); };
    dialogs.okCancel = [this](const std::string& message) {
        questions.push_back(message);
        return okAnswer;
    };
    dialogs.promptSave = [this](const std::string& path, WindowId__*) {
        questions.push_back("save " + path);
        return saveAnswer;
    };
    dialogs.fileOpen = [this](const std::string&, const std::string&, const std::string&) {
        return openPath;
    };
    dialogs.fileSave = [this](const std::string& filter, const std::string& title,
                              const std::string& name, const std::string&) {
        savePrompts.push_back(filter + "|" + title + "|" + name);
        return savePath;
    };
    // The previous dialogs are kept so that the destructor can put them back.
    m_previous = ui::SetDocumentDialogs(std::move(dialogs));
    Document::setErrorBox(
        [this](const std::string& message, const std::string&) { docErrors.push_back(message); });
}

DocumentFixture::~DocumentFixture() {
    // Lets a load still held in the gate run on, so it does not hold up the teardown.
    if (gate)
        gate->release();
    // Works on a copy, because windows leave m_windows as they go.
    const std::vector<DocumentWindow*> windows = DocumentWindow::m_windows;
    for (DocumentWindow* window : windows)
        window->dismissWindow();
    // The handlers capture this fixture, so they are replaced only after waiting for the windows
    // that might call them.
    PumpUntil([] { return DocumentWindow::m_windows.empty(); }, kAnswerMs);
    Document::setErrorBox({});
    ui::SetDocumentDialogs(m_previous);
}

TestDocWindow* DocumentFixture::newWindow() {
    auto* window = new TestDocWindow(&gate);
    window->newView(0);
    window->showWindow(true);
    return window;
}

bool DocumentFixture::loaded(TestDocWindow* window) {
    return PumpUntil([window] { return !window->isLoading(); }, kAnswerMs);
}

bool DocumentFixture::gone(DocumentWindow* window) {
    return PumpUntil(
        [window] {
            // Only compares the pointer, since the window may already have been deleted.
            const auto& live = DocumentWindow::m_windows;
            return std::find(live.begin(), live.end(), window) == live.end();
        },
        kAnswerMs);
}

std::vector<std::string> DocumentFixture::recentFiles() {
    // Undoes the escaping, so a path containing ";" comes back as one entry.
    return SplitEscapedList(testApp.app().readProfileString("", "MRU", ""), ';');
}

} // namespace kvtest
