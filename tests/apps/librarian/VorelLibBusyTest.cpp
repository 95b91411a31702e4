// A librarian window busy with a device run or a modal dialog, and a file handed over by a
// second launch meanwhile: the file opens in a new window and the busy window's work goes on in
// its own document. Work whose window shows another document by its end keeps none of its
// results in that document.
#include "VorelLibFixture.h"
#include "apps/librarian/LibCommand.h"
#include "core/app/CoreApp.h"
#include "core/values/Buffer.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "library/dialogs/DuplicatePatchesDlg.h"
#include "library/dialogs/DuplicatePatchesListView.h"
#include "library/dialogs/ParamSearchDlg.h"
#include "library/dialogs/PropertiesDlg.h"
#include "library/document/LibraryDoc.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/BankPatchGroup.h"
#include "library/tree/PatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/banks/BankSet.h"
#include "midi/dumps/PatchDump.h"
#include "midi/messages/Sysex.h"
#include "midi/services/Progress.h"
#include "support/ScratchFolder.h"
#include "support/piano/KvPianoSound.h"
#include "support/ui/AnsweringFilePanels.h"
#include "ui/app/AppOperations.h"
#include "ui/commands/Command.h"
#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/documents/DocumentDialogs.h"
#include "ui_dialogs/edits/EditBox.h"
#include "ui_dialogs/messages/MessageDlg.h"
#include "ui_dialogs/messages/MessageText.h"
#include "ui_dialogs/progress/ProgressSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using kvtest::kAnswerMs;
using kvtest::KvPianoSound;
using kvtest::PumpUntil;

constexpr uint32_t kVolume = 0x46002B;
// The longest a case may take, a receive of the piano's 160 sounds on loaded cores included;
// only a case whose end never comes waits this long.
constexpr int kScenarioMs = 20 * kAnswerMs;

// The librarian's KV device whose system-exclusive sends from a worker can be held: while held,
// such a send waits until the test lets it go. Sends of the main thread always pass.
class HeldVorel : public Vorel {
public:
    using Vorel::canSend;
    bool canSend(MidiOutPort& port, Sysex& message, SendMethod method) override {
        const CoreApp* app = CoreApp::instance();
        if (app == nullptr || !app->isMainThread()) {
            std::unique_lock lock(m_mutex);
            if (m_holdWhen && m_holdWhen())
                m_held = true;
            if (m_held) {
                ++m_waiting;
                m_changed.wait(lock, [this] { return !m_held; });
                --m_waiting;
            }
        }
        return Vorel::canSend(port, message, method);
    }
    void hold() {
        std::lock_guard lock(m_mutex);
        m_held = true;
    }
    // From the first worker send at which the condition holds (asked on the worker's thread),
    // sends are held as after hold; a release ends the condition too.
    void holdWhen(std::function<bool()> condition) {
        std::lock_guard lock(m_mutex);
        m_holdWhen = std::move(condition);
    }
    void release() {
        std::lock_guard lock(m_mutex);
        m_holdWhen = nullptr;
        m_held = false;
        m_changed.notify_all();
    }
    // A worker waits at the hold.
    bool workerHeld() {
        std::lock_guard lock(m_mutex);
        return m_held && m_waiting > 0;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<bool()> m_holdWhen;
    bool m_held = false;
    int m_waiting = 0;
};

// Acts that run from the event queue, each once its condition holds and the one before it has
// run, looked at every few milliseconds from whatever loop runs then (a modal dialog's, a device
// wait's, the test's pump). Message boxes that come up meanwhile are answered (Yes where they
// ask, else OK) and kept as "heading|text".
class Script {
public:
    explicit Script(Application& app) : m_app(app) {}
    void then(std::function<bool()> ready, std::function<void()> act) {
        m_steps.push_back({std::move(ready), std::move(act)});
    }
    void start() { schedule(); }
    bool done() const { return m_next == m_steps.size(); }

    std::vector<std::string> boxes;

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> act;
    };
    void schedule() {
        m_app.shot(5, m_alive.guard([this] { poll(); }));
    }
    void poll() {
        if (auto* box = dynamic_cast<ui::MessageDlg*>(ui::getWindow(m_app.activeDialogId()))) {
            boxes.push_back(box->heading + "|" + box->text);
            bool yes = false;
            for (const ui::MBButton& button : box->buttons)
                yes = yes || button.result == ui::MBResultYes;
            schedule();
            box->endDialog(yes ? int(ui::MBResultYes) : int(ui::ModalOk));
            return;
        }
        if (!done() && m_steps[m_next].ready()) {
            // Taken first: the act may run loops in which this looks again.
            const std::function<void()> act = m_steps[m_next++].act;
            schedule();
            act();
            return;
        }
        schedule();
    }

    Application& m_app;
    std::vector<Step> m_steps;
    size_t m_next = 0;
    qv::liveness m_alive;
};

enum class Busy { ReceiveAll, TransmitAll, Properties, RemoveDuplicates, Controllers };
// How the window comes to another document while busy: a file handed over by a second
// launch, or a document loaded into it all the same (as a load already under way would).
enum class Meanwhile { HandedOver, LoadedIntoIt };

class VorelLibBusyTest : public VorelLibTest {
protected:
    VorelLibBusyTest() {
        auto owned = std::make_unique<HeldVorel>();
        owned->setLibraryFactory(std::make_shared<Vorel_Libraries>());
        device = owned.get();
        delegate->setDevice(std::move(owned));
        device->addXml("<root><section name='Sound:Controllers' title='Controllers'>"
                       "<knob title='Volume' address='46002B' max='127'/></section></root>");
        device->m_settleTime = 5;
        device->m_replyTimeout = kAnswerMs;
        device->m_bulkTimeout = kAnswerMs;
        device->m_selectWait = 0;
        piano.edit(KV_RCV_CHANNEL, 3);
        previousShow = SetProgressShowHandler(
            [this](const std::shared_ptr<ProgressDlg>& run) { runs.push_back(run); });
    }
    ~VorelLibBusyTest() override { SetProgressShowHandler(previousShow); }

    void SetUp() override {
        device->setPorts(piano.name(), piano.name());
        device->deviceConnect();
        ASSERT_TRUE(PumpUntil([this] { return !device->m_connectedModel.empty(); }, 4 * kAnswerMs));
        ASSERT_TRUE(piano.waitIdle());
    }

    std::unique_ptr<PatchDump> sound(int factory, const std::string& comment = {}) {
        std::unique_ptr<PatchDump> dump = device->createPatchDump(0);
        const auto bytes = KvPianoSound::Factory(factory).dump(Vorel::EDIT_BUFFER);
        dump->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
        dump->m_comment = comment;
        return dump;
    }
    // A Sound Library file of two equal sounds with comments of their own.
    void writeHandedFile() {
        LibraryDoc doc(std::unique_ptr<Library>(device->createLibrary(VorelLib::SoundLibrary)));
        auto& group = dynamic_cast<PatchGroup&>(*doc.library());
        group.addPatchDump(sound(3, "handed 1"));
        group.addPatchDump(sound(3, "handed 2"));
        ASSERT_TRUE(doc.toFile(handed));
    }
    // A window of the kind whose document was filled without an undo step: untitled and
    // unchanged as far as the window knows, as after Factory Sounds or a recovered file.
    VorelLib* busyWindow(Busy busy) {
        const bool liveSet = busy == Busy::TransmitAll;
        VorelLib* window = started(liveSet ? 1 : 2);
        if (liveSet) {
            auto* user =
                dynamic_cast<PatchGroup*>(window->library()->getBankPatchGroup(Vorel::USER_BANK));
            for (int row : {0, 1, 2})
                user->patchDumpAt(row)->copyPatchDump(*sound(7 + row));
        } else if (busy != Busy::ReceiveAll) {
            auto* sounds = static_cast<PatchGroup*>(window->library());
            sounds->addPatchDump(sound(1, "own 1"));
            sounds->addPatchDump(sound(busy == Busy::RemoveDuplicates ? 1 : 2, "own 2"));
            sounds->addPatchDump(sound(2, "own 3"));
            window->updateView(true);
            window->list()->selectAll();
        }
        return window;
    }
    // Starts the busy state; a modal dialog runs here until the script ends it.
    void start(Busy busy, VorelLib& window) {
        switch (busy) {
        case Busy::ReceiveAll:
            device->hold();
            return window.LibraryView::receiveAll(BankSet(device, "SOUNDS_ALL"));
        case Busy::TransmitAll: {
            BankSet banks;
            banks.load(window.library());
            device->hold();
            return window.LibraryView::transmitAll(banks);
        }
        case Busy::Properties:
            return window.onCommand(61);
        case Busy::RemoveDuplicates:
            return window.onCommand(26);
        case Busy::Controllers:
            return window.onCommand(60);
        }
    }
    template <class T>
    T* activeDialog() {
        return dynamic_cast<T*>(ui::getWindow(testApp.app().activeDialogId()));
    }
    bool isBusy(Busy busy) {
        switch (busy) {
        case Busy::ReceiveAll:
        case Busy::TransmitAll:
            return device->workerHeld();
        case Busy::Properties:
            return activeDialog<PropertiesDlg>() != nullptr;
        case Busy::RemoveDuplicates:
            return activeDialog<DuplicatePatchesDlg>() != nullptr;
        case Busy::Controllers:
            return activeDialog<PanelDlg>() != nullptr;
        }
        return false;
    }
    // What the user does to end the busy state.
    void finish(Busy busy) {
        switch (busy) {
        case Busy::ReceiveAll:
        case Busy::TransmitAll:
            return device->release();
        case Busy::Properties: {
            auto* dialog = activeDialog<PropertiesDlg>();
            dialog->commentsBox->ctrl->setText("changed");
            return dialog->endDialog(ui::ModalOk);
        }
        case Busy::RemoveDuplicates:
            return activeDialog<DuplicatePatchesDlg>()->endDialog(ui::ModalOk);
        case Busy::Controllers: {
            auto* dialog = activeDialog<PanelDlg>();
            dynamic_cast<Panel&>(*dialog->panel()).controls().front()->performValueChange(77, 0);
            return dialog->endDialog(ui::ModalOk);
        }
        }
    }
    // The window that shows the handed file, loaded; null when none does.
    static VorelLib* showing(const std::string& path) {
        for (DocumentWindow* window : DocumentWindow::m_windows)
            if (window->filePath() == path && !window->isLoading())
                return static_cast<VorelLib*>(window);
        return nullptr;
    }
    bool settled() {
        if (device->isRunActive() || testApp.app().activeDialogId() != nullptr)
            return false;
        for (const auto& run : runs)
            if (!run->isClosed() || run->isRunning())
                return false;
        // A load that waited for a dialog lands once the dialog has closed.
        for (const DocumentWindow* window : DocumentWindow::m_windows)
            if (window->isLoading())
                return false;
        return true;
    }
    static std::vector<std::string> Comments(const Library& library) {
        const auto& group = dynamic_cast<const PatchGroup&>(library);
        std::vector<std::string> comments;
        for (int row = 0; row < group.itemCount(); ++row)
            comments.push_back(group.patchDumpAt(row)->m_comment);
        return comments;
    }
    static std::vector<int> Volumes(const Library& library) {
        const auto& group = dynamic_cast<const PatchGroup&>(library);
        std::vector<int> volumes;
        for (int row = 0; row < group.itemCount(); ++row)
            volumes.push_back(group.patchDumpAt(row)->getParameterData(MidiParam(kVolume, 1)));
        return volumes;
    }
    // What the busy state did to its own window's document.
    void expectDoneInItsOwnDocument(Busy busy, const VorelLib& window) {
        const Library& library = *window.library();
        switch (busy) {
        case Busy::ReceiveAll:
            EXPECT_EQ(library.itemCount(), 160);
            break;
        case Busy::TransmitAll:
            for (int row : {0, 1, 2})
                EXPECT_EQ(piano.sound(row).name(), KvPianoSound::Factory(7 + row).name()) << row;
            return; // a transmit leaves its document as it was
        case Busy::Properties:
            EXPECT_EQ(Comments(library),
                      (std::vector<std::string>{"changed", "changed", "changed"}));
            break;
        case Busy::RemoveDuplicates:
            EXPECT_EQ(Comments(library), (std::vector<std::string>{"own 1", "own 3"}));
            break;
        case Busy::Controllers:
            EXPECT_EQ(Volumes(library), (std::vector<int>{77, 77, 77}));
            break;
        }
        EXPECT_TRUE(window.isDocumentModified());
    }
    void closeAll() {
        const std::vector<DocumentWindow*> windows = DocumentWindow::m_windows;
        for (DocumentWindow* window : windows)
            window->dismissWindow();
        ASSERT_TRUE(PumpUntil([] { return DocumentWindow::m_windows.empty(); }, kAnswerMs));
    }

    HeldVorel* device = nullptr;
    ScratchFolder folder;
    const std::string handed = folder.path() + "/handed.slibkv";
    std::vector<std::shared_ptr<ProgressDlg>> runs;
    ProgressShowHandler previousShow;
};

const char* Name(Busy busy) {
    const char* const names[] = {"Receive All", "Transmit All", "Properties", "Remove Duplicates",
                                 "Controllers"};
    return names[int(busy)];
}

TEST_F(VorelLibBusyTest, AFileComingWhileTheWindowIsBusyNeverReceivesItsWork) {
    writeHandedFile();
    const int handedVolume = sound(3)->getParameterData(MidiParam(kVolume, 1));
    ASSERT_NE(handedVolume, 77);
    const Busy states[] = {Busy::ReceiveAll, Busy::TransmitAll, Busy::Properties,
                           Busy::RemoveDuplicates, Busy::Controllers};
    for (const Meanwhile meanwhile : {Meanwhile::HandedOver, Meanwhile::LoadedIntoIt}) {
        for (const Busy busy : states) {
            const bool handedOver = meanwhile == Meanwhile::HandedOver;
            SCOPED_TRACE(std::string(Name(busy)) +
                         (handedOver ? ", a file handed over" : ", a file loaded into it"));
            runs.clear();
            VorelLib* window = busyWindow(busy);
            const std::string untitled = window->filePath();
            Script script(testApp.app());
            script.then([&] { return isBusy(busy); },
                        [&] {
                            if (handedOver)
                                AppOpenFile(handed);
                            else
                                window->openDocument(handed);
                        });
            // A load into the window waits for a dialog over it to close.
            script.then([&] { return showing(handed) != nullptr || window->loadWaits(); },
                        [&] { finish(busy); });
            script.start();
            start(busy, *window);
            ASSERT_TRUE(PumpUntil([&] { return script.done() && settled(); }, kScenarioMs));

            VorelLib* shown = showing(handed);
            ASSERT_NE(shown, nullptr);
            EXPECT_EQ(shown == window, !handedOver) << "a handed file opens in a new window";
            // The handed file's document holds what the file holds, and nothing was marked.
            EXPECT_EQ(Comments(*shown->library()),
                      (std::vector<std::string>{"handed 1", "handed 2"}));
            EXPECT_EQ(Volumes(*shown->library()), (std::vector<int>{handedVolume, handedVolume}));
            EXPECT_FALSE(shown->isDocumentModified());
            EXPECT_FALSE(shown->canUndo());
            if (handedOver) {
                EXPECT_EQ(window->filePath(), untitled);
                expectDoneInItsOwnDocument(busy, *window);
            }
            // A receive that lost its window's document says so; nothing else tells anything.
            std::vector<std::string> told;
            for (const std::string& box : script.boxes)
                if (box.find("Are you sure") == std::string::npos)
                    told.push_back(box.substr(0, box.find('|')));
            EXPECT_EQ(told, (busy == Busy::ReceiveAll && !handedOver
                                 ? std::vector<std::string>{"Receive All stopped"}
                                 : std::vector<std::string>{}));
            closeAll();
        }
    }
}

// A transfer under its progress sheet, as the program shows it, and a quit request (a signal,
// the session's end, or Exit chosen in a second window, which the sheet does not block) while
// the worker waits at a send held from the step its row names; the save question is answered as
// the row says.
class VorelLibQuitTest : public VorelLibBusyTest {
protected:
    VorelLibQuitTest() {
        SetProgressShowHandler([this](const std::shared_ptr<ProgressDlg>& run) {
            runs.push_back(run);
            new ProgressSheet(run); // deletes itself once the run has closed it
            device->holdWhen([run, steps = holdSteps] { return run->pos >= steps; });
        });
        ui::DocumentDialogs dialogs = ui::CurrentDocumentDialogs();
        dialogs.promptSave = [this](const std::string& path, WindowId__*) {
            asked.push_back(path);
            askedWith = {activeDialog<ui::Dialog>() == nullptr,
                         runs.front()->isClosed(),
                         device->isRunActive(),
                         window->library()->itemCount(),
                         window->isDocumentModified(),
                         piano.count(Kind::Bulk)};
            return answer;
        };
        m_previousDialogs = ui::SetDocumentDialogs(std::move(dialogs));
    }
    ~VorelLibQuitTest() override { ui::SetDocumentDialogs(m_previousDialogs); }

    using Kind = kvtest::SimulatedPiano::Kind;
    // What held when the window asked its save question.
    struct Asked {
        bool noDialog = false;
        bool runClosed = false;
        bool deviceClaimed = true;
        int rows = -1;
        bool modified = false;
        int bulkRequests = -1;
    };

    VorelLib* window = nullptr;
    // The worker's sends are held from the first after this many steps.
    int holdSteps = 3;
    int answer = 8; // Don't Save
    std::vector<std::string> asked;
    Asked askedWith;

private:
    ui::DocumentDialogs m_previousDialogs;
};

struct QuitRow {
    Busy busy;
    int holdSteps;
    int answer; // to the save question: Don't Save 8, Cancel 2
    // File > Exit in a second window, an untitled one without changes, in place of a signal.
    bool exitInAnotherWindow = false;
};

TEST_F(VorelLibQuitTest, AQuitDuringATransferStopsItsRunAndAsksAboutWhatItReceived) {
    const QuitRow rows[] = {{Busy::ReceiveAll, 3, 8},
                            {Busy::ReceiveAll, 3, 2},
                            {Busy::TransmitAll, 1, 8},
                            {Busy::ReceiveAll, 3, 8, true},
                            {Busy::ReceiveAll, 3, 2, true}};
    for (const QuitRow& row : rows) {
        const bool keeps = row.answer == 2;
        SCOPED_TRACE(std::string(Name(row.busy)) + (keeps ? ", Cancel" : ", Don't Save") +
                     (row.exitInAnotherWindow ? ", Exit in another window" : ""));
        runs.clear();
        asked.clear();
        answer = row.answer;
        holdSteps = row.holdSteps;
        window = busyWindow(row.busy);
        const std::weak_ptr<char> alive = window->lifeToken();
        VorelLib* other = row.exitInAnotherWindow ? started(2) : nullptr;
        const std::weak_ptr<char> otherAlive =
            other != nullptr ? other->lifeToken() : std::weak_ptr<char>();
        int rowsBefore = -1;
        bool modifiedBefore = true;
        Script script(testApp.app());
        // The sounds handed over before the hold reach the document from the queue.
        const int handedRows = row.busy == Busy::ReceiveAll ? row.holdSteps : 0;
        script.then(
            [&] {
                return device->workerHeld() &&
                       (handedRows == 0 || window->library()->itemCount() == handedRows);
            },
            [&] {
                rowsBefore = window->library()->itemCount();
                modifiedBefore = window->isDocumentModified();
                if (other != nullptr)
                    other->command(CmdExit)->triggered(); // as its menu and Ctrl+Q run it
                else
                    AppShouldTerminate();
                device->release();
            });
        script.start();
        // As start does, but held only from the step the row names.
        if (row.busy == Busy::ReceiveAll) {
            window->LibraryView::receiveAll(BankSet(device, "SOUNDS_ALL"));
        } else {
            BankSet banks;
            banks.load(window->library());
            window->LibraryView::transmitAll(banks);
        }
        ASSERT_TRUE(PumpUntil(
            [&] { return script.done() && settled() && (alive.expired() || !asked.empty()); },
            kScenarioMs));
        const int bulkRequests = piano.count(Kind::Bulk);
        EXPECT_TRUE(script.boxes.empty()) << script.boxes.front();

        if (row.busy == Busy::ReceiveAll) {
            ASSERT_EQ(rowsBefore, 3);
            ASSERT_FALSE(modifiedBefore);
            // The run was asked to stop: the send held at the quit was its last, and the window
            // asked about the sounds once the run had ended.
            EXPECT_EQ(asked.size(), 1u) << "the received sounds are asked about";
            EXPECT_TRUE(askedWith.noDialog);
            EXPECT_TRUE(askedWith.runClosed);
            EXPECT_FALSE(askedWith.deviceClaimed);
            EXPECT_EQ(askedWith.rows, 4);
            EXPECT_TRUE(askedWith.modified);
            EXPECT_EQ(bulkRequests, askedWith.bulkRequests) << "nothing is received afterwards";
        } else {
            EXPECT_TRUE(asked.empty()) << "a transmit leaves its document as it was";
            // The send held at the quit was the last: the second sound went, the third never.
            EXPECT_EQ(piano.sound(0).name(), KvPianoSound::Factory(7).name());
            EXPECT_EQ(piano.sound(1).name(), KvPianoSound::Factory(8).name());
            EXPECT_NE(piano.sound(2).name(), KvPianoSound::Factory(9).name());
        }
        EXPECT_EQ(alive.expired(), !keeps) << "Cancel keeps the window, with its changes";
        if (other != nullptr) {
            // The quit asks the windows in turn: the second goes once the first has gone.
            if (!keeps)
                PumpUntil([&] { return otherAlive.expired(); }, kAnswerMs);
            EXPECT_EQ(otherAlive.expired(), !keeps) << "Cancel ends the whole quit";
        }
        if (keeps && !alive.expired()) {
            EXPECT_TRUE(window->isDocumentModified());
            EXPECT_EQ(window->library()->itemCount(), 4);
        }
        closeAll();
    }
}

// The dialogs that keep the document's groups while they run.
enum class Keeping { RemoveDuplicates, Search };

class VorelLibKeepingTest : public VorelLibBusyTest {
protected:
    bool isUp(Keeping dialog) {
        return dialog == Keeping::Search ? activeDialog<ParamSearchDlg>() != nullptr
                                         : activeDialog<DuplicatePatchesDlg>() != nullptr;
    }
    // What the dialog shows of the document, asked for as its list draws or its filter changes.
    void lookAt(Keeping dialog) {
        if (dialog == Keeping::Search)
            activeDialog<ParamSearchDlg>()->loadFiltered("");
        else
            EXPECT_FALSE(activeDialog<DuplicatePatchesDlg>()->list().itemText(0, 1).empty());
    }
    void end(Keeping dialog) {
        if (dialog == Keeping::Search)
            activeDialog<ParamSearchDlg>()->endDialog(ui::ModalCancel);
        else
            activeDialog<DuplicatePatchesDlg>()->endDialog(ui::ModalCancel);
    }
    // The load into the window has read its file: the window shows it, or it waits to.
    bool loadLanded(VorelLib& window) { return showing(handed) == &window || window.loadWaits(); }
};

TEST_F(VorelLibKeepingTest, ALoadLandingUnderADialogThatKeepsTheDocumentWaitsForIt) {
    writeHandedFile();
    for (const Keeping dialog : {Keeping::RemoveDuplicates, Keeping::Search}) {
        for (const bool loadFirst : {false, true}) {
            SCOPED_TRACE(std::string(dialog == Keeping::Search ? "Search" : "Remove Duplicates") +
                         (loadFirst ? ", asked for during a load" : ", a load started under it"));
            runs.clear();
            VorelLib* window = busyWindow(Busy::RemoveDuplicates);
            int looked = 0;
            bool shownUnderIt = false;
            Script script(testApp.app());
            if (!loadFirst)
                script.then([&] { return isUp(dialog); }, [&] { window->openDocument(handed); });
            script.then([&] { return loadLanded(*window); },
                        [&] {
                            if (!isUp(dialog))
                                return;
                            ++looked;
                            shownUnderIt = showing(handed) == window;
                            lookAt(dialog);
                            end(dialog);
                        });
            script.start();
            if (loadFirst)
                window->openDocument(handed);
            window->onCommand(dialog == Keeping::Search ? 25 : 26);
            ASSERT_TRUE(
                PumpUntil([&] { return script.done() && settled() && showing(handed) == window; },
                          kScenarioMs));

            EXPECT_EQ(looked, loadFirst ? 0 : 1) << "the command does nothing while a load runs";
            EXPECT_FALSE(shownUnderIt) << "the loaded document came while the dialog was up";
            EXPECT_EQ(Comments(*window->library()),
                      (std::vector<std::string>{"handed 1", "handed 2"}));
            EXPECT_FALSE(window->isDocumentModified());
            closeAll();
        }
    }
}

// A file handed over while the window runs a file chooser: the chooser's window is the
// system's, not the program's, yet the window is in use all the same.
enum class Chooser { Import, SaveAs };

TEST_F(VorelLibBusyTest, AFileHandedOverUnderAFileChooserOpensInANewWindow) {
    writeHandedFile();
    const std::string imported = folder.path() + "/bell.kvsound";
    {
        KvPianoSound bell = KvPianoSound::Factory(4);
        bell.setName("Imported Bell");
        const std::vector<uint8_t> bytes = bell.dump(Vorel::EDIT_BUFFER);
        std::ofstream(imported, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    const std::string savedAs = folder.path() + "/mine.slibkv";
    kvtest::AnsweringFilePanels panels;
    panels.holdOpen = true;
    panels.answers = {imported};
    panels.saveAnswer = savedAs;
    const std::vector<std::string> own{"own 1", "own 2", "own 3"};
    for (const Chooser chooser : {Chooser::Import, Chooser::SaveAs}) {
        SCOPED_TRACE(chooser == Chooser::Import ? "Import" : "Save As");
        runs.clear();
        VorelLib* window = busyWindow(Busy::Properties);
        Script script(testApp.app());
        script.then([&] { return panels.isOpen(); }, [&] { AppOpenFile(handed); });
        script.then([&] { return showing(handed) != nullptr; }, [&] { panels.close(); });
        script.start();
        window->onCommand(chooser == Chooser::Import ? 58 : 5);
        ASSERT_TRUE(PumpUntil([&] { return script.done() && settled(); }, kScenarioMs));

        VorelLib* shown = showing(handed);
        ASSERT_NE(shown, nullptr);
        EXPECT_NE(shown, window) << "a handed file opens in a new window";
        EXPECT_EQ(Comments(*shown->library()), (std::vector<std::string>{"handed 1", "handed 2"}));
        EXPECT_FALSE(shown->isDocumentModified());
        const auto& mine = dynamic_cast<const PatchGroup&>(*window->library());
        if (chooser == Chooser::Import) {
            std::vector<std::string> names;
            for (int row = 0; row < mine.itemCount(); ++row)
                names.push_back(mine.patchDumpAt(row)->name());
            EXPECT_EQ(std::count(names.begin(), names.end(), "Imported Bell"), 1);
            EXPECT_EQ(names.size(), 4u);
        } else {
            EXPECT_EQ(window->filePath(), savedAs);
            LibraryDoc saved(
                std::unique_ptr<Library>(device->createLibrary(VorelLib::SoundLibrary)));
            ASSERT_TRUE(saved.fromFile(savedAs));
            EXPECT_EQ(Comments(*saved.library()), own);
        }
        closeAll();
    }
}

} // namespace
