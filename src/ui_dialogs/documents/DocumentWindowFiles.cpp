// DocumentWindow: loading, saving and closing.
#include "ui_dialogs/documents/DocumentWindow.h"

#include "core/app/CoreApp.h"
#include "core/files/Files.h"
#include "core/files/WriteProbe.h"
#include "core/text/Format.h"
#include "core/text/TextConv.h"
#include "core/values/Document.h"
#include "ui/app/Application.h"
#include "ui/app/HandOverReport.h"
#include "ui/dialogs/Dialog.h"
#include "ui/input/WaitCursor.h"
#include "ui_dialogs/documents/DocumentDialogs.h"

#include <utility>

void DocumentWindow::openDocument(const std::string& path) {
    if (path.empty() || isLoading() || !AsyncFileExists(path, ProbeWaitMs))
        return;
    const DocTemplate* kind = getDocTemplate(path);
    if (kind == nullptr) {
        ui::CurrentDocumentDialogs().error(
            qv::sprintf("Unsupported file type\n\n%s", GetCompactPath(path)));
        removeFromMru(path);
        return;
    }
    std::unique_ptr<Document> loading = createDocument(kind->id);
    if (!loading)
        return;
    onFileClose();
    dropDocumentReferences();
    stopIdle();
    m_pending = std::move(loading);
    m_pending->m_progress = this;
    if (m_loader.joinable())
        m_loader.join();
    Document* target = m_pending.get();
    m_busy.emplace();
    m_handOver = HandOverReport::current();
    m_loader = std::thread([this, target, path] {
        // The document is new, so its abort flag is clear unless a close has asked for it.
        const bool ok = target->fromFileKeepingAbort(path);
        // The close joins this thread before the window can go, and the completion is guarded
        // in case the window was destroyed without a close.
        if (CoreApp* app = CoreApp::instance())
            app->post(guard([this, ok, path] { onLoaded(ok, path); }));
    });
    // The idle tick is stopped until the completion: the command rules see the load once now,
    // so that what cannot act while it runs greys.
    onIdle();
}

void DocumentWindow::onLoaded(bool ok, const std::string& path) {
    if (m_closed)
        return;
    // A dialog over the window may show the groups of the document that the loaded one
    // replaces: the completion waits until the window has none.
    m_loadWaits = ui::HasDialogOver(windowId());
    if (m_loadWaits) {
        if (CoreApp* app = CoreApp::instance())
            app->shot(LoadWaitMs, guard([this, ok, path] { onLoaded(ok, path); }));
        return;
    }
    if (m_loader.joinable())
        m_loader.join();
    m_busy.reset();
    const std::shared_ptr<HandOverReport> handOver = std::move(m_handOver);
    // On failure the window keeps the document it had; the views, which let go of it when
    // the load started, take it up again.
    std::unique_ptr<Document> failed;
    const bool copy = std::exchange(m_loadingCopy, false);
    const bool madeForLoad = std::exchange(m_madeForLoad, false);
    if (ok) {
        takeLoaded(path, copy);
    } else {
        failed = std::move(m_pending);
        onFileOpen();
        updateView(true);
    }
    startIdle(IdleMs);
    // The boxes come last: each runs a nested loop in which the window may close and go, so
    // they work on what the window no longer holds.
    const std::weak_ptr<char> alive = lifeToken();
    Document& loaded = ok ? *m_document : *failed;
    // An aborted load was ended by a close or a quit: it has nothing more to tell the user.
    const std::vector<Document::Warning> warnings =
        loaded.m_abort ? std::vector<Document::Warning>{} : std::move(loaded.m_warnings);
    Document::showWarnings(warnings);
    if (failed && handOver && !failed->m_abort)
        handOver->fail(path, failed->docErrorMessage(path), failed->docErrorLine(path));
    else if (failed)
        failed->showDocError(path);
    // A window made to show the file has nothing of its own to show; it goes, unless it is the
    // last main window, which would end the program over a file it could not read.
    if (failed && madeForLoad && !alive.expired() && !isDismissed() && otherMainWindows())
        closeWindow();
}

bool DocumentWindow::otherMainWindows() const {
    const Application* app = Application::instance();
    if (app == nullptr)
        return false;
    for (const ui::Window* window : app->mainWindows())
        if (window != this && !window->isDismissed())
            return true;
    return false;
}

void DocumentWindow::takeLoaded(const std::string& path, bool copy) {
    ++m_documentStamp;
    m_document = std::move(m_pending);
    onFileOpen();
    if (copy) {
        if (const DocTemplate* kind = getDocTemplate(path))
            m_docTemplateId = kind->id;
        setFilePath(GetFileTitle(path));
    } else if (m_document->m_recovered) {
        // What was kept of a damaged file is shown as an untitled copy of the file's kind: a
        // save asks for a name instead of replacing the file with the part that could be read.
        if (const DocTemplate* kind = getDocTemplate(path))
            m_docTemplateId = kind->id;
        setFilePath(GetFileTitle(path) + " (recovered)");
    } else {
        setFilePath(path);
    }
    // The Open prompt keeps starting where the user's own files are.
    Application* app = Application::instance();
    if (app != nullptr && !copy)
        app->writeFileDialogPath(file_section, GetParentPath(path));
    updateView(true);
    startHistory();
}

void DocumentWindow::stopLoader() {
    if (!m_loader.joinable())
        return;
    if (m_pending)
        m_pending->m_abort = true;
    // The loader never waits on the main thread: it ends at the document's next look at the
    // abort flag, which a wait for a file under another program's lease makes too. The busy
    // cursor of the load shows until then.
    if (!m_busy)
        m_busy.emplace();
    m_loader.join();
    m_busy.reset();
}

bool DocumentWindow::mayClose() {
    if (!isDocumentModified())
        return true;
    switch (ui::CurrentDocumentDialogs().promptSave(m_filePath, windowId())) {
    case 4:
        return getDocTemplate(m_filePath) != nullptr ? saveDocument(m_filePath) : saveAs();
    case 8:
        return true;
    default:
        return false;
    }
}

bool DocumentWindow::save() {
    return getDocTemplate(m_filePath) != nullptr ? saveDocument(m_filePath) : saveAs();
}

bool DocumentWindow::saveDocument(const std::string& path) {
    if (m_document == nullptr)
        return false;
    if (const std::string reason = CannotWriteFileAt(path); !reason.empty()) {
        ui::CurrentDocumentDialogs().error(WithReason(
            qv::sprintf("Cannot save file\n\n%s", ShownAsUtf8(GetCompactPath(path))), reason));
        return saveAs();
    }
    WaitCursor busy;
    const bool ok = m_document->toFile(path);
    invalidateWindow();
    if (!ok) {
        busy.close();
        m_document->showDocError(path);
        return false;
    }
    setFilePath(path);
    startHistory();
    return true;
}

bool DocumentWindow::saveAs() {
    const DocTemplate* kind = findDocTemplate(m_docTemplateId);
    if (kind == nullptr && !m_templates.empty())
        kind = &m_templates.front();
    if (kind == nullptr || m_document == nullptr)
        return false;
    const auto unchanged = showsSameDocument();
    const std::string path =
        ui::CurrentDocumentDialogs().fileSave(kind->buildFilter(), "Save File", m_filePath, "");
    // The prompt ran a loop of its own: the name is for the document it was asked for.
    if (path.empty() || !unchanged())
        return false;
    // Two windows on one file would each write what it shows over what the other saved.
    if (const DocumentWindow* shown = findWindow(path); shown != nullptr && shown != this) {
        ui::CurrentDocumentDialogs().error(
            qv::sprintf("\"%s\" is open in another window.\n\nClose that window first to save "
                        "over it.",
                        ShownAsUtf8(GetFileName(path))));
        return false;
    }
    return saveDocument(path);
}

bool DocumentWindow::saveCustom(const DocTemplate& kind, const std::string& title) {
    if (m_document == nullptr)
        return false;
    const auto unchanged = showsSameDocument();
    const std::string path = ui::CurrentDocumentDialogs().fileSave(kind.buildFilter(), title,
                                                                   GetFileTitle(m_filePath), "");
    if (path.empty() || !unchanged())
        return false;
    WaitCursor busy;
    return m_document->toFile(path);
}

bool DocumentWindow::onCloseWindow() {
    if (!mayClose())
        return false;
    stopLoader();
    m_closed = true;
    stopIdle();
    dropDocumentReferences();
    onFileClose();
    return true;
}
