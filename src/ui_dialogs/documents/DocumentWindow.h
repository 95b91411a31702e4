#pragma once

#include "core/values/ProgressIndicator.h"
#include "ui/input/WaitCursor.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/documents/DocTemplate.h"
#include "ui_dialogs/documents/UndoList.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class Document;
class HandOverReport;

// A main window holding one document of one of its registered kinds: new, open (routing, the
// existence probe, the load on a thread of its own with the completion posted back), save, Save
// As, the save question on close, and undo and redo over whole snapshots. The title shows the
// file name, with "*" while the document is modified. Main thread only, apart from the load.
//
// A load reads into a new document; the window keeps its document, path, title and undo list
// until the load has succeeded, so a failed load loses nothing and a later save writes what the
// window showed; its views show that document again. A window made for a file that then fails
// to load closes after the error, unless it is the last main window. A document recovered from
// a damaged file comes as an untitled copy named "<file title> (recovered)", so that a save
// asks for a name and the file stays as it is. One load runs at a time: an open while a load
// runs is refused, and a window that is loading counts as in use, so routed files go to new
// windows; so does a window with work of its own under way (a device run, a modal dialog or
// sheet over it). A load that ends while a modal dialog or sheet (or a file chooser) runs over
// the window completes once they have closed, since they may show what the document holds. The
// busy cursor shows while a load runs; the loader never waits on the main thread, so a close
// during a load (which aborts it and waits for the loader) returns as soon as the document
// stops, also while the load waits for a file that another program holds under a lease, and
// the load's warnings are shown by the completion. Every save replaces the file
// through a temporary file, so a failed save leaves the old file whole.
class DocumentWindow : public ui::Window,
                       public IDocumentOwner,
                       public DocTemplateOwner,
                       public ProgressIndicator {
public:
    // The remembered-folder section of the Open command and the loads.
    static constexpr const char* file_section = "FileOpen";
    static constexpr int ProbeWaitMs = 3000;
    static constexpr int IdleMs = 250;
    // How often a loaded document waiting for the dialogs over its window looks again.
    static constexpr int LoadWaitMs = 50;

    explicit DocumentWindow(WindowId__* parent = nullptr);
    ~DocumentWindow() override;

    bool startup() override;
    void onInstanceData(const std::string& path) override;
    void onInitWindow() override;
    bool onCloseWindow() override;
    bool openFile(const std::string& path) override;

    Document* document() override { return m_document.get(); }
    // The derived window makes the document object of the kind.
    virtual std::unique_ptr<Document> createDocument(int kind) = 0;
    virtual void updateView(bool /*newModel*/) {}
    virtual void onFileNew() {}
    virtual void onFileOpen() {}
    virtual void onFileClose() {}
    // The derived window drops every reference of its views into the document.
    virtual void invalidateDocument() {}
    virtual void onDocumentChanged() {}
    // Start-up without a file handed to the program; its answer is the start-up's.
    virtual bool onStartup() { return true; }

    // The Open command: the prompt, then onInstanceData; nothing when the window went or came to
    // show another document while the prompt ran.
    void open();
    // The save question; false when the user cancelled (or the save failed).
    bool mayClose();
    // Starts the load of the path (after the existence probe); refused while a load runs. The
    // idle tick stops until the load's completion; onIdle runs once as the load starts, so that
    // the command rules see the window loading.
    void openDocument(const std::string& path);
    // Loads the file as an untitled copy named after the file's title, so that a save asks for
    // a name and the file itself is never replaced (a library shipped with the program). Loads
    // in this window, or in a new one when this one is in use.
    void openCopy(const std::string& path);
    bool save();
    bool saveDocument(const std::string& path);
    // The save prompt, then saveDocument; false when the window came to show another document
    // while the prompt ran, and false with an error box saying so when another window shows the
    // chosen file (it can be closed first).
    bool saveAs();
    // Writes the document to a path chosen in a save prompt without making it the document's
    // (false, as for saveAs, when the window shows another document by then).
    bool saveCustom(const DocTemplate& kind, const std::string& title);
    void newView(int kind);
    void showView(int kind);
    // Asks the save question first (Cancel keeps the document and answers false), then shows a
    // new document of the path's kind while the file loads. False without a kind that opens
    // the path or while a load runs.
    bool showFile(const std::string& path);
    void showLastFileOrView(int kind);
    void setFilePath(const std::string& path);
    // The first window whose path names the same file, or null.
    static DocumentWindow* findWindow(const std::string& path);

    void undoCheck();
    void undoReset() { m_undoList.reset(); }
    bool canUndo() { return m_undoList.canUndo(); }
    bool canRedo() { return m_undoList.canRedo(); }
    void undo();
    void redo();
    void enableUndo(bool enable) { m_undoList.setEnabled(enable); }
    void setUndoLimit(int limit) { m_undoList.setLimit(limit); }
    void addWindowMenu() {}

    const std::string& filePath() const { return m_filePath; }
    int docTemplateId() const { return m_docTemplateId; }
    // True from the start of a load until its completion has run.
    bool isLoading() const { return m_pending != nullptr; }
    // True while a load has read its file and its completion waits for the modal dialogs and
    // sheets over the window to close: what they show of the document stays until then.
    bool loadWaits() const { return m_loadWaits; }
    // Shows the file, holds a changed document, is loading, keeps a hold (holdInUse) or has a
    // modal dialog or sheet over it: a routed file goes elsewhere.
    bool isInUse();
    // The window also counts as in use while the returned hold, or a copy of it, lives (a device
    // run of the window keeps one).
    std::shared_ptr<void> holdInUse();
    // Changes whenever the window drops its references into its document: another document, a
    // load starting or taking its place, an undo or redo step, the close. Work that keeps a
    // document, group or patch across a nested loop compares it before and after.
    uint64_t documentStamp() const { return m_documentStamp; }
    // Answers whether the window still lives and shows the document it shows now: asked after a
    // prompt or another nested loop, before the window or its document is touched.
    std::function<bool()> showsSameDocument() const;
    const UndoList& undoList() const { return m_undoList; }

    // Every live document window, in the order of construction.
    static std::vector<DocumentWindow*> m_windows;

protected:
    std::string m_filePath;
    std::unique_ptr<Document> m_document;
    UndoList m_undoList{this};
    int m_docTemplateId = 0;
    std::thread m_loader;

private:
    // Runs on the main thread after the loader ended, unless the window has closed since.
    void onLoaded(bool ok, const std::string& path);
    // A copy, or a document recovered from a damaged file, stays untitled.
    void takeLoaded(const std::string& path, bool copy);
    // Not modified, the undo list starting from the document as it is now.
    void startHistory();
    void stopLoader();
    // invalidateDocument, with the document stamp moved on.
    void dropDocumentReferences();
    // One undo (back) or redo step with the views refreshed; a failed step is reported.
    void stepHistory(bool back);
    // The document window that a routed file goes to when this one is in use.
    static void openInNewWindow(const std::string& path);
    // Another main window is open besides this one.
    bool otherMainWindows() const;
    // A new window from the delegate, shown with a new document of the path's kind; null when
    // there is none or no kind opens the path.
    static DocumentWindow* newWindowFor(const std::string& path);

    // The kind that opens the path in a window (not the -1 kind), or null.
    const DocTemplate* openingKind(const std::string& path) const;

    // The document being loaded; the loader thread owns it until its completion.
    std::unique_ptr<Document> m_pending;
    // The busy cursor of the running load.
    std::optional<WaitCursor> m_busy;
    bool m_closed = false;
    // The running load is an untitled copy (openCopy).
    bool m_loadingCopy = false;
    // The window was made to show the running load's file: a failed load closes it.
    bool m_madeForLoad = false;
    bool m_loadWaits = false;
    std::weak_ptr<void> m_inUse;
    uint64_t m_documentStamp = 0;
    // The hand-over of several files that the running load belongs to: its failure is told
    // with theirs.
    std::shared_ptr<HandOverReport> m_handOver;
};
