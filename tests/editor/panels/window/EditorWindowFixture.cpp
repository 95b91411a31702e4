/*
 * Builds the window under test over a simulated piano and records what the window does. Hook
 * overrides add a word each to a log behind a mutex; take() hands the log over and empties it, so
 * a test sees just the hooks run since the last take. The fixture sets its handlers and device
 * timings before it creates the window. showConnected() then opens the ports and pumps the main
 * loop until the device knows its model.
 */
#include "EditorWindowFixture.h"

#include "core/app/Timer.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/VorelSysex.h"
#include "midi/services/Progress.h"
#include "ui/app/Application.h"
#include "ui/dialogs/Dialog.h"
#include "ui_dialogs/messages/MessageDlg.h"
#include "ui_dialogs/status/RichLabel.h"
#include "ui_dialogs/status/StatusBar.h"

#include <algorithm>
#include <utility>

namespace kvtest {

TestEditorWindow::TestEditorWindow(std::unique_ptr<MidiDevice> device)
    : MidiEditorWindow(std::move(device)) {
    m_receive_dump = MidiApp::device()->createPatchDump(0);
}

TestEditorWindow::~TestEditorWindow() {
    // The selector is a widget of this window.
    m_selector.reset();
}

MidiPatchEdit& TestEditorWindow::addSelector() {
    PatchEditInfo info;
    info.title = "Sound";
    m_selector = std::make_unique<MidiPatchEdit>(*this, this, info);
    return *m_selector;
}

// The step is moved into a local before it runs, so it runs once and its callable outlives the
// window it may delete. No member is touched after it.
void TestEditorWindow::MidiReceive() {
    note("receive");
    if (readsEditBuffer)
        m_receive_dump->fromEditBuffer(false);
    // Last: the step may delete this window.
    if (const std::function<void()> step = std::exchange(whileReceiving, nullptr))
        step();
}

uint32_t TestEditorWindow::editBuffer() {
    return kVorelEditBuffer;
}

void TestEditorWindow::onConnecting(bool first) {
    (void)first; // true only for the process's first connection, whichever test made it
    note("connecting");
    if (whileConnecting)
        whileConnecting();
}

void TestEditorWindow::onConnected(bool first) {
    note("connected");
    MidiEditorWindow::onConnected(first);
}

bool TestEditorWindow::onCloseWindow() {
    // Runs ahead of the base close, so a test can let go of a worker it holds before the base ends
    // the run.
    if (whileClosing)
        whileClosing();
    return MidiEditorWindow::onCloseWindow();
}

Texts TestEditorWindow::take() {
    std::lock_guard lock(m_mutex);
    return std::exchange(m_log, {});
}

int TestEditorWindow::count(const std::string& entry) const {
    std::lock_guard lock(m_mutex);
    return static_cast<int>(std::count(m_log.begin(), m_log.end(), entry));
}

void TestEditorWindow::note(const std::string& entry) {
    std::lock_guard lock(m_mutex);
    m_log.push_back(entry);
}

EditorWindowTest::EditorWindowTest() {
    InstallVorelSysex();
    SetWarningHandler([this](const std::string& text) {
        std::lock_guard lock(m_mutex);
        m_warnings.push_back(text);
    });
    SetProgressShowHandler(
        [this](const std::shared_ptr<ProgressDlg>& dlg) { runs.push_back(dlg); });
    auto vorel = std::make_unique<TestVorel>();
    // The timings are set before the window takes over the pointer.
    vorel->m_settleTime = 5;
    vorel->m_replyTimeout = kAnswerMs;
    vorel->m_bulkTimeout = kAnswerMs;
    vorel->m_selectWait = 0;
    window = std::make_unique<TestEditorWindow>(std::move(vorel));
    piano.edit(KV_RCV_CHANNEL, 3);
}

EditorWindowTest::~EditorWindowTest() {
    // The window goes first, while the handlers its teardown may call are still set. They capture
    // this fixture, so they are cleared before its members die.
    window.reset();
    SetProgressShowHandler({});
    SetWarningHandler({});
}

bool EditorWindowTest::showConnected() {
    device().setPorts(piano.name(), piano.name());
    window->showWindow(true);
    const bool connected =
        PumpUntil([this] { return !device().m_connectedModel.empty(); }, 4 * kAnswerMs);
    // The connection's own reads are over before the test looks.
    drain();
    // The first drain lets queued work send its requests, waitIdle lets the piano answer, and the
    // second drain runs what the answers posted.
    piano.waitIdle();
    drain();
    connectionLog = window->take();
    return connected;
}

std::string EditorWindowTest::paneText(int index) const {
    std::string text;
    for (const RichText::Block& block :
         window->statusBar()->panes[static_cast<size_t>(index)]->richText.blocks)
        text += block.text;
    return text;
}

void EditorWindowTest::drain() {
    bool ran = false;
    // The marker queues behind everything posted earlier, so once it has run, that work has too.
    // Work posted meanwhile lands behind it and may still be waiting.
    CoreApp::instance()->post([&ran] { ran = true; });
    PumpUntil([&ran] { return ran; }, kAnswerMs);
}

Texts EditorWindowTest::warnings() {
    std::lock_guard lock(m_mutex);
    return m_warnings;
}

Texts EditorWindowTest::answeringBoxes(const std::function<void()>& work) {
    Texts said;
    // Looks for a box at every tick while the work runs, inside the box's own loop too.
    Timer look;
    look.timeout.connect([&] {
        if (auto* box = dynamic_cast<ui::MessageDlg*>(ui::getWindow(app.app().activeDialogId()))) {
            // Heading and text are joined by a blank line, as in "Illegal file\n\nc.syx".
            said.push_back(box->heading + "\n\n" + box->text);
            box->endDialog(ui::ModalOk);
        }
    });
    look.start(5);
    work();
    look.stop();
    return said;
}

} // namespace kvtest
