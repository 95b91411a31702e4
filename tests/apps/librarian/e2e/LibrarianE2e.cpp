#include "LibrarianE2e.h"

#include "apps/librarian/AppDelegate.h"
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
#include "ui/app/Application.h"

#include <utility>

namespace kvtest {

namespace {

// The program's KV device with the test's look at the system-exclusive messages it sends.
class WatchedVorel : public Vorel {
public:
    explicit WatchedVorel(const std::function<bool(const Sysex&)>& beforeSysex)
        : m_beforeSysex(beforeSysex) {}
    using Vorel::canSend;
    bool canSend(MidiOutPort& port, Sysex& message, SendMethod method) override {
        if (m_beforeSysex && !m_beforeSysex(message))
            return false;
        return Vorel::canSend(port, message, method);
    }

private:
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
        kv->m_replyTimeout = kAnswerMs;
        kv->m_bulkTimeout = kAnswerMs;
        if (auto* vorel = dynamic_cast<Vorel*>(kv))
            vorel->m_selectWait = 0;
        kv->setPorts(m_piano, m_piano);
        return true;
    }
    ui::Window* createWindow() override {
        auto* window = static_cast<VorelLib*>(AppDelegate::createWindow());
        Application::instance()->post([this, window] {
            m_scenario(*window);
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

LibrarianE2e::LibrarianE2e()
    : m_previousRuns(SetProgressShowHandler(
          [this](const std::shared_ptr<ProgressDlg>& run) { runs.push_back(run); })) {
    piano.edit(KV_RCV_CHANNEL, 3);
}

LibrarianE2e::~LibrarianE2e() {
    SetProgressShowHandler(m_previousRuns);
}

void LibrarianE2e::run(std::function<void(VorelLib&)> scenario) {
    testApp.app().setDelegate(std::make_unique<E2eLibrarian>(
        piano.name(), beforeSysex, [this, scenario = std::move(scenario)](VorelLib& window) {
            // Connected from here: the probe pumps the queue while it settles, and a scenario
            // it ran from there would wait under it for the connection it holds up.
            device().deviceConnect();
            ASSERT_TRUE(until([this] { return !device().m_connectedModel.empty(); }));
            ASSERT_TRUE(piano.waitIdle());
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

MidiDevice& LibrarianE2e::device() const {
    return *static_cast<AppDelegate*>(Application::instance()->delegate())->device();
}

bool LibrarianE2e::until(const std::function<bool()>& done) {
    return testApp.runNestedUntil(done);
}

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

std::unique_ptr<PatchDump> LibrarianE2e::sound(int factory, const std::string& name) const {
    std::unique_ptr<PatchDump> dump = device().createPatchDump(0);
    const auto bytes = KvPianoSound::Factory(factory).dump(Vorel::EDIT_BUFFER);
    dump->fromBuffer(Buffer(ByteSpan(bytes.data(), bytes.size())));
    if (!name.empty())
        dump->setName(name);
    return dump;
}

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

} // namespace kvtest
