/*
 * Runs a test's scenario inside the real librarian application, wired to a simulated piano. A test
 * calls run(), which installs a delegate with a watched device; the first window's scenario is
 * posted to the queue, and the piano is connected before the test's code starts. From there the
 * scenario waits by pumping the queue through until(), while progress runs, prompts and box texts
 * collect in the fixture for it to check.
 */
#include "LibrarianE2e.h"

#include "apps/librarian/AppDelegate.h"
#include "apps/librarian/launch/EditorLaunch.h"
#include "core/values/Buffer.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "library/kv/KvLibraries.h"
#include "library/tree/Library.h"
#include "library/tree/PatchGroup.h"
#include "library/views/VoicesListView.h"
#include "midi/device/MidiDevice.h"
#include "midi/dumps/PatchDump.h"
#include "support/QueuePump.h"
#include "support/gtk/GtkLists.h"
#include "support/gtk/GtkWindows.h"
#include "support/piano/KvPianoSound.h"
#include "support/x11/XWindows.h"
#include "ui/app/Application.h"
#include "ui_dialogs/messages/MessageDlg.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace kvtest {

namespace {

constexpr int kReplyTimeoutMs = 15000;

// The program's KV device with the test's look at the system-exclusive messages it sends.
class WatchedVorel : public Vorel {
public:
    explicit WatchedVorel(const std::function<bool(const Sysex&)>& beforeSysex)
        : m_beforeSysex(beforeSysex) {}
    using Vorel::canSend;
    // An empty function lets everything through; one that returns false withholds the message
    // before the base class sees it. The using line keeps the base's other overloads visible,
    // which this override would otherwise hide.
    bool canSend(MidiOutPort& port, Sysex& message, SendMethod method) override {
        if (m_beforeSysex && !m_beforeSysex(message))
            return false;
        return Vorel::canSend(port, message, method);
    }

private:
    // A reference to the fixture's function, so a scenario can set, replace or clear it after the
    // device was installed. The fixture's function must outlive the device.
    const std::function<bool(const Sysex&)>& m_beforeSysex;
};

// The librarian's delegate without the program's dialogs and saved connection: the device
// talks to the piano, and the first window runs the scenario, then closes.
class E2eLibrarian : public AppDelegate {
public:
    E2eLibrarian(std::string piano, const std::function<bool(const Sysex&)>& beforeSysex,
                 std::function<void(VorelLib&)> scenario)
        : m_piano(std::move(piano)), m_beforeSysex(beforeSysex), m_scenario(std::move(scenario)) {}
    bool appInit() override {
        // The device the program installs, seen by the test.
        auto watched = std::make_unique<WatchedVorel>(m_beforeSysex);
        watched->setLibraryFactory(std::make_shared<Vorel_Libraries>());
        setDevice(std::move(watched));
        MidiDevice* kv = device();
        kv->m_settleTime = 5;
        // A reply may take long on loaded cores; only the scenarios that drop one wait this out.
        kv->m_replyTimeout = kReplyTimeoutMs;
        kv->m_bulkTimeout = kReplyTimeoutMs;
        if (auto* vorel = dynamic_cast<Vorel*>(kv))
            vorel->m_selectWait = 0;
        kv->setPorts(m_piano, m_piano);
        readSettings();
        return true;
    }
    ui::Window* createWindow() override {
        auto* window = static_cast<VorelLib*>(AppDelegate::createWindow());
        // Windows the scenario opens are its own to close.
        if (!m_scenario)
            return window;
        // Posted so that this method returns the window before the scenario starts. The exchange
        // empties m_scenario, which keeps later windows from running it again.
        Application::instance()->post([window, scenario = std::exchange(m_scenario, nullptr)] {
            scenario(*window);
            // What the scenario changed is not kept: the close asks nothing.
            window->setDocumentModified(false);
            window->closeWindow();
        });
        return window;
    }

private:
    std::string m_piano;
    const std::function<bool(const Sysex&)>& m_beforeSysex;
    std::function<void(VorelLib&)> m_scenario;
};

} // namespace

// The handler in place before is kept for the destructor to put back. The new one captures this,
// so it must not stay installed longer than the fixture lives.
LibrarianE2e::LibrarianE2e()
    : m_previousRuns(SetProgressShowHandler(
          [this](const std::shared_ptr<ProgressDlg>& run) { runs.push_back(run); })) {
    piano.edit(KV_RCV_CHANNEL, 3);
}

LibrarianE2e::~LibrarianE2e() {
    SetProgressShowHandler(m_previousRuns);
}

// A failed ASSERT in the scenario leaves just the scenario, so the steps after it still run. A
// failed connection skips the scenario, but the delegate's task still closes the window.
void LibrarianE2e::run(std::function<void(VorelLib&)> scenario) {
    testApp.app().setDelegate(std::make_unique<E2eLibrarian>(
        piano.name(), beforeSysex, [this, scenario = std::move(scenario)](VorelLib& window) {
            // Connected from here: the probe pumps the queue while it settles, and a scenario
            // it ran from there would wait under it for the connection it holds up.
            device().deviceConnect();
            ASSERT_TRUE(until([this] { return !device().m_connectedModel.empty(); }));
            ASSERT_TRUE(piano.waitIdle());
            // What the connection sent is wiped, so received() starts with the scenario's own
            // traffic.
            piano.clearLog();
            scenario(window);
            // A scenario that stopped early may leave its look at the messages behind, holding
            // its locals.
            beforeSysex = nullptr;
            // The window must not close under a run.
            EXPECT_TRUE(transfersEnded());
            // Closing asks nobody to save what the scenario changed.
            window.setDocumentModified(false);
        }));
    testApp.app().exec();
    ASSERT_FALSE(testApp.timedOut());
}

// Pending acts go first, so none of them fires in the restarted application.
void LibrarianE2e::restart() {
    m_acts.clear();
    testApp.restart();
}

MidiDevice& LibrarianE2e::device() const {
    return *static_cast<AppDelegate*>(Application::instance()->delegate())->device();
}

// The scenario itself runs from the queue, so it has to wait by pumping the queue from within. The
// result tells whether the condition came true, and callers need to check it.
bool LibrarianE2e::until(const std::function<bool()>& done) {
    return testApp.runNestedUntil(done);
}

// The device must have no active run, and each progress dialog recorded so far must be both closed
// and finished. With no runs recorded, the device alone decides.
bool LibrarianE2e::transfersEnded() {
    return until([this] {
        if (device().isRunActive())
            return false;
        for (const auto& run : runs)
            if (!run->isClosed() || run->isRunning())
                return false;
        return true;
    });
}

// Reads the name column of the selected library row by row, empty slots included. Without a
// selected library the result is empty.
std::vector<std::string> LibrarianE2e::shownNames(const VorelLib& window) {
    std::vector<std::string> names;
    const Library* shown = window.selectedLibrary();
    if (shown == nullptr)
        return names;
    for (int row = 0; row < window.list()->rows(); ++row)
        names.push_back(window.list()->itemText(row, shown->getNameColumn()));
    return names;
}

void LibrarianE2e::openFirstFolder(VorelLib& window) {
    window.list()->childRequest(0);
}

PatchGroup& LibrarianE2e::userGroup(VorelLib& window) {
    auto* group = dynamic_cast<PatchGroup*>(window.library()->getBankPatchGroup(Vorel::USER_BANK));
    EXPECT_NE(group, nullptr);
    return *group;
}

// The dump goes through the device's own parser, as a received one would. An empty name keeps the
// factory sound's name.
std::unique_ptr<PatchDump> LibrarianE2e::sound(int factory, const std::string& name) const {
    std::unique_ptr<PatchDump> dump = device().createPatchDump(0);
    const auto bytes = KvPianoSound::Factory(factory).dump(Vorel::EDIT_BUFFER);
    dump->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
    if (!name.empty())
        dump->setName(name);
    return dump;
}

// Keeps the log lines that start with "in " and cuts those three characters: "in 90 3C 40" becomes
// "90 3C 40".
std::vector<std::string> LibrarianE2e::received() const {
    std::vector<std::string> lines;
    for (const std::string& line : piano.log())
        if (line.rfind("in ", 0) == 0)
            lines.push_back(line.substr(3));
    return lines;
}

std::vector<std::string> LibrarianE2e::dumpsAndStores() const {
    static const std::string store = "F0 43 00 7F 1C 00 04 08 0D 00 00 6B F7";
    static const std::string header = "F0 43 00 7F 1C 00 04 08 0E";
    std::vector<std::string> seen;
    for (const std::string& line : received()) {
        if (line == store)
            seen.push_back("store");
        else if (line.rfind(header, 0) == 0)
            seen.push_back(line.substr(header.size() + 1, 5));
    }
    return seen;
}

// The ticks are set before the command that prompts for them. A failed check returns from this
// helper only, and the calling scenario goes on.
void LibrarianE2e::receiveLiveSet(VorelLib& window) {
    prompts.ticks = {0};
    window.onCommand(32);
    ASSERT_TRUE(transfersEnded());
    openFirstFolder(window);
    ASSERT_EQ(shownNames(window).size(), 160u) << testing::PrintToString(prompts.asked);
}

// Changes the piano and not the library, so call it before receiveLiveSet for the names to show up
// in the list.
void LibrarianE2e::nameEverySound() {
    for (int number = 0; number < 160; ++number) {
        KvPianoSound sound = piano.sound(number);
        sound.setName("Sound " + std::to_string(number));
        piano.setSound(number, sound);
    }
}

// Must come before synthetic input. Each step waits for what the next one needs: a visible window
// with a size, then the window's focus, then a laid-out table, then the list's focus.
void LibrarianE2e::readyForInput(VorelLib& window) {
    ASSERT_TRUE(until([&] { return window.isWindowVisible() && window.clientSize().width > 0; }));
    // Without a window manager the keyboard may follow the pointer.
    const ui::Rect frame = window.windowRect();
    FakePointerMove(int(frame.x + frame.width / 2), int(frame.y + frame.height / 2));
    FocusWindow(XidOf(window.windowId()));
    ASSERT_TRUE(until([&] { return window.isWindowActivated(); }));
    VoicesListView& list = *window.list();
    ASSERT_TRUE(until([&] { return TableLaidOut(list.viewportHandle(), list.rect().height); }));
    list.setFocused();
    ASSERT_TRUE(until([&] { return list.isFocused(); }));
    GtkTestApp::settleDisplay();
    testApp.drainQueue();
}

ui::Point LibrarianE2e::rowOnScreen(const VorelLib& window, int row) {
    VoicesListView& list = *window.list();
    // Scrolled into view first, since the pointer can only reach a row that is on the screen.
    list.ensureVisible(row);
    const int column = window.selectedLibrary() ? window.selectedLibrary()->getNameColumn() : 0;
    return TableCellOnScreen(list.viewportHandle(), list.itemRect(row, column));
}

// Puts a shell script where the program looks for the editor. Each start appends its arguments as
// one line to the record, whose path is returned for starts() to read.
std::string LibrarianE2e::stubEditor(VorelLib& window, const std::string& folder) {
    const std::string path = EditorExecutablePath(getEditorProcessName(&device()), folder);
    const std::string record = path + ".starts";
    // One write per start: a line is never read half written.
    std::ofstream(path) << "#!/bin/sh\necho \"$*\" >> \"" << record << "\"\n";
    // A file made by a stream is not executable until it is given that permission.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    window.setEditorFolder(folder);
    return record;
}

// A record that does not exist yet gives an empty list, so this can be polled before the first
// start.
std::vector<std::string> LibrarianE2e::starts(const std::string& record) {
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void LibrarianE2e::once(std::function<bool()> ready, std::function<void()> act) {
    m_acts.once(std::move(ready), std::move(act));
}

// Call it before the step that raises the box. The text is stored as "heading|text" before the box
// is ended.
void LibrarianE2e::answerBox(int ending) {
    whenUp<ui::MessageDlg>([this, ending](ui::MessageDlg& box) {
        said.push_back(box.heading + "|" + box.text);
        box.endDialog(ending);
    });
}

} // namespace kvtest
