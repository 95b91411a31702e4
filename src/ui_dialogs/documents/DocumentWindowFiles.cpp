// DocumentWindow: loading, saving and closing.
#include "ui_dialogs/documents/DocumentWindow.h"

#include "core/app/CoreApp.h"
#include "core/files/Files.h"
#include "core/text/Format.h"
#include "core/values/Document.h"
#include "ui/app/Application.h"
#include "ui/input/WaitCursor.h"
#include "ui_dialogs/documents/DocumentDialogs.h"

#include <unistd.h>

bool CanWriteFileAt(const std::string& path) {
    // Only asks; opening the file for writing would truncate it before the save is known to
    // succeed.
    if (FileExists(path))
        return PathIsFile(path) && ::access(path.c_str(), W_OK) == 0;
    const std::string folder = GetParentPath(path);
    return PathIsFolder(folder) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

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
    invalidateDocument();
    stopIdle();
    m_pending = std::move(loading);
    m_pending->m_progress = this;
    if (m_loader.joinable())
        m_loader.join();
    Document* target = m_pending.get();
    m_loader = std::thread([this, target, path] {
        const bool ok = target->fromFile(path);
        // The close joins this thread before the window can go, and the completion is guarded
        // in case the window was destroyed without a close.
        if (CoreApp* app = CoreApp::instance())
            app->post(guard([this, ok, path] { onLoaded(ok, path); }));
    });
}

void DocumentWindow::onLoaded(bool ok, const std::string& path) {
    if (m_closed)
        return;
    if (m_loader.joinable())
        m_loader.join();
    if (ok) {
        takeLoaded(path);
    } else {
        // The window keeps the document it had; the views take it up again.
        std::unique_ptr<Document> failed = std::move(m_pending);
        failed->showDocError(path);
        updateView(true);
    }
    startIdle(IdleMs);
}

void DocumentWindow::takeLoaded(const std::string& path) {
    m_document = std::move(m_pending);
    onFileOpen();
    if (m_document->m_recovered) {
        // What was kept of a damaged file is shown as an untitled copy of the file's kind: a
        // save asks for a name instead of replacing the file with the part that could be read.
        if (const DocTemplate* kind = getDocTemplate(path))
            m_docTemplateId = kind->id;
        setFilePath(GetFileTitle(path) + " (recovered)");
    } else {
        setFilePath(path);
    }
    if (Application* app = Application::instance())
        app->writeFileDialogPath(file_section, GetParentPath(path));
    updateView(true);
    startHistory();
}

void DocumentWindow::stopLoader() {
    if (!m_loader.joinable())
        return;
    if (m_pending)
        m_pending->m_abort = true;
    WaitCursor busy;
    m_loader.join();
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
    if (!CanWriteFileAt(path)) {
        ui::CurrentDocumentDialogs().error(
            qv::sprintf("Cannot save file\n\n%s", GetCompactPath(path)));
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
    const std::string path =
        ui::CurrentDocumentDialogs().fileSave(kind->buildFilter(), "Save File", m_filePath, "");
    return !path.empty() && saveDocument(path);
}

bool DocumentWindow::saveCustom(const DocTemplate& kind, const std::string& title) {
    if (m_document == nullptr)
        return false;
    const std::string path = ui::CurrentDocumentDialogs().fileSave(kind.buildFilter(), title,
                                                                   GetFileTitle(m_filePath), "");
    if (path.empty())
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
    invalidateDocument();
    onFileClose();
    return true;
}
