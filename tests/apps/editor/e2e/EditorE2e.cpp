/*
 * Runs the editor inside the test process against the simulated piano and turns the piano's log
 * into lists that tests can compare. run() installs a delegate whose window is handed to a
 * callback as soon as it is created; the callback polls for the end of the first connection, then
 * posts the scenario to the queue. Closing the window after the scenario ends exec(). m_window is
 * set only from the window's creation until then, and the answers to dialogs are pending acts that
 * fire from whichever loop is running.
 */
#include "EditorE2e.h"

#include "apps/editor/AppDelegate.h"
#include "core/app/ProgramArgs.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "midi/device/MidiDevice.h"
#include "support/gtk/GtkWindows.h"
#include "support/x11/XWindows.h"
#include "ui_dialogs/messages/MessageDlg.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

namespace kvtest {

namespace {

// Serves single replies and bulk dumps alike. A scenario that waits out a dropped reply shortens
// it through device().
constexpr int kReplyTimeoutMs = 15000;

// The window with the end of its first connection seen: the scenario waits for it.
class E2eVorelEdit : public VorelEdit {
public:
    using VorelEdit::VorelEdit;
    void onConnecting(bool first) override {
        VorelEdit::onConnecting(first);
        m_sawConnecting = true;
    }
    // isConnecting() alone is also false before the connection has begun, so the flag tells "not
    // yet" from "over".
    bool firstConnectionOver() const { return m_sawConnecting && !isConnecting(); }

private:
    bool m_sawConnecting = false;
};

// The editor's delegate with a device that talks to the simulated piano and waits no longer
// than a reply takes; its window runs the scenario once connected, then closes.
class E2eEditor : public AppDelegate {
public:
    E2eEditor(std::string piano, std::function<void(E2eVorelEdit&)> start)
        : m_piano(std::move(piano)), m_start(std::move(start)) {}
    ui::Window* createWindow() override {
        auto kv = std::make_unique<Vorel>();
        kv->m_settleTime = 5;
        kv->m_replyTimeout = kReplyTimeoutMs;
        kv->m_bulkTimeout = kReplyTimeoutMs;
        kv->m_selectWait = 0;
        auto* window = new E2eVorelEdit(std::move(kv));
        // Set after the window read the device's settings: the window connects when it opens.
        window->device()->setPorts(m_piano, m_piano);
        // The callback is emptied before it is called, so only the first window created runs the
        // scenario.
        if (m_start)
            std::exchange(m_start, nullptr)(*window);
        return window;
    }

private:
    std::string m_piano;
    std::function<void(E2eVorelEdit&)> m_start;
};

} // namespace

// The process id keeps test processes running side by side out of each other's folders.
EditorE2e::EditorE2e()
    : folder(::testing::TempDir() + "kv_editor_e2e_" + std::to_string(::getpid())) {
    std::filesystem::create_directories(folder);
    piano.edit(KV_RCV_CHANNEL, 3);
}

EditorE2e::~EditorE2e() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void EditorE2e::run(std::function<void(VorelEdit&)> scenario, const std::string& startFile) {
    std::string program = "kv-editor";
    // The arguments are pointers to writable characters, so the file name is copied into a local
    // that outlives exec().
    std::string file = startFile;
    std::vector<char*> args{program.data()};
    if (!file.empty())
        args.push_back(file.data());
    SetArgs(int(args.size()), args.data());
    testApp.app().setDelegate(std::make_unique<E2eEditor>(
        piano.name(), [this, scenario = std::move(scenario)](E2eVorelEdit& window) {
            // Set before the scenario is queued, because device() reads it.
            m_window = &window;
            once([&window] { return window.firstConnectionOver(); },
                 [this, &window, scenario] {
                     // Run from the queue, not from the poll: the poll must fire again in the
                     // scenario's loops.
                     Application::instance()->post([this, &window, scenario] {
                         // The connection's last messages are in before the scenario clears or
                         // reads the log; the second wait lets its own last messages arrive before
                         // the window closes.
                         EXPECT_TRUE(piano.waitIdle());
                         scenario(window);
                         EXPECT_TRUE(piano.waitIdle());
                         window.closeWindow();
                         m_window = nullptr;
                     });
                 });
        }));
    testApp.app().exec();
    // A count of 1 drops the start file again.
    SetArgs(1, args.data());
    ASSERT_FALSE(testApp.timedOut());
}

void EditorE2e::restart() {
    // Pending acts may hold references to the old window, so they go before the application does.
    m_acts.clear();
    testApp.restart();
}

MidiDevice& EditorE2e::device() const {
    // Valid only while run() has a window open; before and after, m_window is null.
    return *m_window->device();
}

bool EditorE2e::until(const std::function<bool()>& done) {
    return testApp.runNestedUntil(done);
}

std::vector<std::string> EditorE2e::received() const {
    std::vector<std::string> lines;
    for (const std::string& line : piano.log())
        if (line.rfind("in ", 0) == 0)
            lines.push_back(line.substr(3));
    return lines;
}

std::vector<std::string> EditorE2e::dumpsAndStores() const {
    // The two prefixes differ only in their last byte. For a dump, the five characters after the
    // header and its space are the next two bytes, so "... 08 0E 7F 00 ..." gives "7F 00". Lines
    // with neither prefix are passed over.
    static const std::string store = "F0 43 00 7F 1C 00 04 08 0D";
    static const std::string header = "F0 43 00 7F 1C 00 04 08 0E";
    std::vector<std::string> seen;
    for (const std::string& line : received()) {
        if (line.rfind(store, 0) == 0)
            seen.push_back("store");
        else if (line.rfind(header, 0) == 0)
            seen.push_back(line.substr(header.size() + 1, 5));
    }
    return seen;
}

std::vector<std::string> EditorE2e::programChanges() const {
    std::vector<std::string> seen;
    for (const std::string& line : received())
        if (line.size() >= 2 && line[0] == 'C')
            seen.push_back(line);
    return seen;
}

std::vector<std::string> EditorE2e::bulkRequests() const {
    std::vector<std::string> seen;
    // The third byte must be exactly 20; a request with another low digit there is not counted.
    for (const std::string& line : received())
        if (line.rfind("F0 43 20 7F 1C", 0) == 0)
            seen.push_back(line);
    return seen;
}

void EditorE2e::readyForInput(VorelEdit& window) {
    // The pointer's target is computed from the window's rectangle, so the window needs its size
    // first. Activation is awaited after the focus request, and the queue is drained last so that
    // a key pressed next meets no leftover events.
    ASSERT_TRUE(until([&] { return window.isWindowVisible() && window.clientSize().width > 0; }));
    const ui::Rect frame = window.windowRect();
    FakePointerMove(int(frame.x + frame.width / 2), int(frame.y + frame.height / 2));
    FocusWindow(XidOf(window.windowId()));
    ASSERT_TRUE(until([&] { return window.isWindowActivated(); }));
    GtkTestApp::settleDisplay();
    testApp.drainQueue();
}

std::string EditorE2e::writeFile(const std::string& name, const std::vector<uint8_t>& bytes) const {
    const std::string path = folder + "/" + name;
    // The stream is a temporary, closed at the end of the statement, so the bytes are written out
    // before the path is returned.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

void EditorE2e::once(std::function<bool()> ready, std::function<void()> act) {
    m_acts.once(std::move(ready), std::move(act));
}

void EditorE2e::answerBox(int ending) {
    // Fires once, from the box's own loop. If no box comes, said stays empty, which tests use to
    // show that nothing was reported.
    once([] { return modal<ui::MessageDlg>() != nullptr; },
         [this, ending] {
             ui::MessageDlg& box = *modal<ui::MessageDlg>();
             // The text is copied while the box is still open, before it is told to end.
             said.push_back(box.heading + "|" + box.text);
             box.endDialog(ending);
         });
}

} // namespace kvtest
