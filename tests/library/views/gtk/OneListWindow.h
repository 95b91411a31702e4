#pragma once

#include "library/dialogs/PropertiesDlg.h"
#include "library/document/LibraryDoc.h"
#include "library/tree/PatchGroup.h"
#include "library/views/LibraryView.h"
#include "library/views/VoicesListView.h"
#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/GtkWindows.h"
#include "support/gtk/ScenarioSteps.h"
#include "support/x11/XWindows.h"
#include "ui/windows/Window.h"
#include "ui_dialogs/edits/EditBox.h"

#include <memory>
#include <vector>

namespace kvtest {

// A librarian window of one patch list over a library document; it counts the view's updates
// and the times the document is marked modified.
class OneListWindow : public LibraryView {
public:
    explicit OneListWindow(MidiDevice& device) : LibraryView(&device) {}

    Library* selectedLibrary() const override { return list ? list->library() : nullptr; }
    int currentRow() const override { return list ? list->curSel() : -1; }
    std::vector<int> selectedRows() const override {
        return list ? list->selectedRows() : std::vector<int>();
    }
    void setCurSel(int row) override { list->setCurSel(row, {row}); }
    void selectLibrary(Library* library, int row) override {
        list->setLibrary(library);
        list->setCurSel(row, {row});
    }
    void updateView(bool rebuild) override {
        ++changes;
        list->updateContents(rebuild, false);
    }
    void setDocumentModified(bool modified) override { marked += modified ? 1 : 0; }
    void undoCheck() override {}

    void show(std::unique_ptr<LibraryDoc> doc) {
        m_document = std::move(doc);
        list->setLibrary(libraryDoc()->library());
    }
    PatchDump& patch(int row = 0) const {
        return *static_cast<const PatchGroup&>(*libraryDoc()->library()).patchDumpAt(row);
    }

    VoicesListView* list = nullptr;
    int changes = 0; // view updates
    int marked = 0;  // the document marked modified
};

// Lays the window's list over its whole client area and waits until GTK has laid the table out
// there and the display has settled: a point read from the list now is where a click lands.
inline void LayOutList(GtkTestApp& testApp, ui::Window& w, OneListWindow& window) {
    w.updateLayout();
    window.list->setRect({0, 0, w.clientSize().width, w.clientSize().height});
    RunUntil(testApp, [&] {
        return TableLaidOut(window.list->viewportHandle(), window.list->rect().height);
    });
    GtkTestApp::settleDisplay();
}

// Waits for the Properties dialog to show, puts the keyboard on its window and the focus in its
// Name (or Comments) box, and lets the display settle; returns that box.
inline EditBox* FocusPropertiesBox(GtkTestApp& testApp, PropertiesDlg& dlg, bool name) {
    RunUntil(testApp, [&] { return dlg.isWindowVisible() && dlg.clientSize().width > 0; });
    const ui::Rect frame = dlg.windowRect();
    FakePointerMove(int(frame.x + frame.width / 2), int(frame.y + frame.height / 2));
    FocusWindow(XidOf(dlg.windowId()));
    RunUntil(testApp, [&] { return dlg.isWindowActivated(); });
    EditBox* box = name ? dlg.nameBox : dlg.commentsBox;
    box->ctrl->setFocused();
    RunUntil(testApp, [&] { return box->ctrl->isFocused(); });
    GtkTestApp::settleDisplay();
    testApp.drainQueue();
    return box;
}

} // namespace kvtest
