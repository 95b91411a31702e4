/*
 * Decides which window a file goes to, and takes a window's document through new, open, undo and
 * redo. A routed path goes to the window already showing it, else to this one if it is free, else
 * to a new one. Before a document is replaced or rewritten, the document stamp moves on and the
 * views let go of it; afterwards they are refreshed. Prompts run nested loops, so code that
 * continues after one checks that the window, and where needed its document, is still the same.
 */
#include "ui_dialogs/documents/DocumentWindow.h"

#include "core/app/ProgramArgs.h"
#include "core/files/Files.h"
#include "core/text/Format.h"
#include "core/values/Document.h"
#include "ui/app/Application.h"
#include "ui/app/ApplicationDelegate.h"
#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/documents/DocumentDialogs.h"

#include <algorithm>
#include <functional>

std::vector<DocumentWindow*> DocumentWindow::m_windows;

DocumentWindow::DocumentWindow(WindowId__* parent) : ui::Window(parent, ui::AcrylicStyle::Window) {
    setAutoDelete();
    setDragDropEnabled(true);
    m_windows.push_back(this);
}

// The loader is joined first: it works on m_pending, which is about to be destroyed, and
// destroying a thread that is still joinable ends the program.
DocumentWindow::~DocumentWindow() {
    stopLoader();
    auto it = std::find(m_windows.begin(), m_windows.end(), this);
    if (it != m_windows.end())
        m_windows.erase(it);
}

void DocumentWindow::onInitWindow() {
    ui::Window::onInitWindow();
    setDragAcceptsExtensions(allExtenstions());
}

bool DocumentWindow::startup() {
    const std::string file = AppShellFilename();
    const DocTemplate* kind = getDocTemplate(file);
    if (kind != nullptr && kind->id != -1) {
        // The new document gives the window something to show while the file loads; newView also
        // clears the modified mark, so openFile has no save question to ask.
        newView(kind->id);
        showWindow(true);
        openFile(file);
        return true;
    }
    return onStartup();
}

void DocumentWindow::open() {
    std::string filter;
    for (const std::string& item : m_filters)
        filter += (filter.empty() ? "" : "|") + item;
    const auto unchanged = showsSameDocument();
    const std::string path =
        ui::CurrentDocumentDialogs().fileOpen(filter, "Open File", file_section);
    // The file goes where the window that asked for it decides, as it was when it asked.
    if (!path.empty() && unchanged())
        onInstanceData(path);
}

std::function<bool()> DocumentWindow::showsSameDocument() const {
    const std::weak_ptr<char> alive = lifeToken();
    const uint64_t shown = m_documentStamp;
    // The life token is tested first, so the stamp is not read through a window that has gone.
    // With a stamp of 7 at the time of asking, a newView or an undo step makes it 8 and the answer
    // becomes false.
    return [alive, this, shown] { return !alive.expired() && m_documentStamp == shown; };
}

// canUndo covers an edited document whose name matches no kind: startHistory leaves one snapshot,
// and the next checkpoint makes the two that canUndo needs.
bool DocumentWindow::isInUse() {
    return isLoading() || !m_inUse.expired() || ui::HasDialogOver(windowId()) ||
           getDocTemplate(m_filePath) != nullptr || canUndo();
}

// The window keeps only a weak reference, so the hold ends by itself when the last copy given out
// is released. Calls made while one lives share it.
std::shared_ptr<void> DocumentWindow::holdInUse() {
    std::shared_ptr<void> hold = m_inUse.lock();
    if (!hold) {
        hold = std::make_shared<char>();
        m_inUse = hold;
    }
    return hold;
}

void DocumentWindow::onInstanceData(const std::string& path) {
    if (path.empty() || !FileExists(path) || getDocTemplate(path) == nullptr)
        return;
    if (DocumentWindow* shown = findWindow(path)) {
        // No load will run for a file that is already shown, so the recent list and the remembered
        // folder are updated here.
        addToMru(path);
        if (Application* app = Application::instance())
            app->writeFileDialogPath(file_section, GetParentPath(path));
        shown->activateWindow();
        return;
    }
    if (isInUse())
        openInNewWindow(path);
    else
        openFile(path);
}

DocumentWindow* DocumentWindow::newWindowFor(const std::string& path) {
    Application* app = Application::instance();
    ApplicationDelegate* delegate = app != nullptr ? app->delegate() : nullptr;
    auto* window = dynamic_cast<DocumentWindow*>(delegate ? delegate->createWindow() : nullptr);
    if (window == nullptr)
        return nullptr;
    const DocTemplate* kind = window->getDocTemplate(path);
    if (kind == nullptr || kind->id == -1)
        return nullptr;
    window->newView(kind->id);
    window->showWindow(true);
    return window;
}

void DocumentWindow::openInNewWindow(const std::string& path) {
    DocumentWindow* window = newWindowFor(path);
    if (window == nullptr)
        return;
    window->openFile(path);
    // Marked only if a load really started, since openFile can return without one. A mark left
    // behind would let a later failed load close the window.
    if (window->isLoading())
        window->m_madeForLoad = true;
}

void DocumentWindow::openCopy(const std::string& path) {
    if (path.empty() || !FileExists(path) || getDocTemplate(path) == nullptr)
        return;
    DocumentWindow* window = isInUse() ? newWindowFor(path) : this;
    if (window == nullptr || window->isLoading())
        return;
    // The save question runs a loop of its own, in which the window may close.
    const std::weak_ptr<char> alive = window->lifeToken();
    if (!window->mayClose() || alive.expired())
        return;
    // This calls openDocument and not openFile, because the save question has just been answered.
    window->openDocument(path);
    // The load completes on a later pass of the event queue, so the marks are in place by then.
    if (window->isLoading()) {
        window->m_loadingCopy = true;
        window->m_madeForLoad = window != this;
    }
}

// The result says whether the save question let the open go ahead, not whether a load began:
// openDocument can still turn the path down.
bool DocumentWindow::openFile(const std::string& path) {
    if (isLoading())
        return false;
    const bool mayGo = mayClose();
    if (mayGo)
        openDocument(path);
    return mayGo;
}

DocumentWindow* DocumentWindow::findWindow(const std::string& path) {
    for (DocumentWindow* window : m_windows) {
        if (!window->m_filePath.empty() && PathCompare(window->m_filePath, path))
            return window;
    }
    return nullptr;
}

// A name that no kind takes changes only the path and title, so callers showing an untitled
// document set m_docTemplateId themselves.
void DocumentWindow::setFilePath(const std::string& path) {
    m_filePath = path;
    setDocumentTitle(m_filePath);
    if (const DocTemplate* kind = getDocTemplate(m_filePath)) {
        m_docTemplateId = kind->id;
        addToMru(m_filePath);
    }
}

void DocumentWindow::startHistory() {
    setDocumentModified(false);
    undoReset();
    // Validation comes before the checkpoint so that the base snapshot, the state the last undo
    // returns to, includes whatever it changes.
    m_document->validateDocument();
    m_undoList.checkPoint();
    onDocumentChanged();
}

void DocumentWindow::newView(int id) {
    const DocTemplate* kind = findDocTemplate(id);
    if (kind == nullptr)
        return;
    m_docTemplateId = id;
    // The views must let go before the assignment below destroys the old document.
    dropDocumentReferences();
    std::unique_ptr<Document> fresh = createDocument(id);
    if (!fresh)
        return;
    m_document = std::move(fresh);
    m_document->newDocument(id);
    onFileNew();
    setFilePath(kind->docName.empty() ? std::string("Untitled") : kind->docName);
    updateView(true);
    startHistory();
}

void DocumentWindow::showView(int id) {
    newView(id);
    showWindow(true);
}

const DocTemplate* DocumentWindow::openingKind(const std::string& path) const {
    const DocTemplate* kind = getDocTemplate(path);
    return kind != nullptr && kind->id != -1 ? kind : nullptr;
}

bool DocumentWindow::showFile(const std::string& path) {
    const DocTemplate* kind = openingKind(path);
    // While a load runs the open would be refused after the new document had replaced this one.
    if (kind == nullptr || isLoading())
        return false;
    const int id = kind->id;
    // The new document replaces this one at once, so its changes are saved or given up on the
    // user's word first. The question runs a nested loop, in which the window may have closed.
    bool alive = false;
    const std::function<void()> stillHere = guard([&alive] { alive = true; });
    const bool mayGo = mayClose();
    // The guarded call sets the local flag only if the window still lives, so the flag has to be
    // tested before any member is touched.
    stillHere();
    if (!alive || !mayGo)
        return false;
    newView(id);
    showWindow(true);
    openFile(path);
    return true;
}

void DocumentWindow::showLastFileOrView(int id) {
    // A recent entry that no kind takes would leave the program without a visible window: a
    // new document is shown instead, as when there is no recent file.
    const std::string last = mruFileAt(0);
    if (!last.empty() && openingKind(last) != nullptr) {
        showFile(last);
        return;
    }
    newView(id);
    showWindow(true);
}

// The load start and the close call this too, while m_document stays in place: a changed stamp
// means that references are stale, not that the object is another one.
void DocumentWindow::dropDocumentReferences() {
    ++m_documentStamp;
    invalidateDocument();
}

// Records the state after an edit, so the newest snapshot matches the document. It does not set
// the modified mark itself.
void DocumentWindow::undoCheck() {
    if (m_document == nullptr)
        return;
    m_document->validateDocument();
    m_undoList.checkPoint();
    onDocumentChanged();
}

void DocumentWindow::undo() {
    stepHistory(true);
}

void DocumentWindow::redo() {
    stepHistory(false);
}

void DocumentWindow::stepHistory(bool back) {
    if (back ? !canUndo() : !canRedo())
        return;
    // A step clears and reloads the same Document object, so references into it go stale although
    // the pointer does not change.
    dropDocumentReferences();
    const bool ok = back ? m_undoList.undo() : m_undoList.redo();
    // Needed after a failed step as well, since the views have let go of the document either way.
    updateView(true);
    if (!ok) {
        // The list restored the document as it was before the step.
        ui::CurrentDocumentDialogs().error(back ? "The last change could not be undone."
                                                : "The change could not be redone.");
        return;
    }
    // A successful step marks the document modified even when it leads back to the saved state:
    // save, edit once, undo, and the mark is still set.
    setDocumentModified(true);
    onDocumentChanged();
}
