#include "LibrarianE2e.h"

#include "apps/librarian/AppDelegate.h"
#include "device_kv/KvSoundMap.h"
#include "device_kv/Vorel.h"
#include "library/tree/Library.h"
#include "library/views/VoicesListView.h"
#include "midi/device/MidiDevice.h"
#include "support/QueuePump.h"
#include "ui/app/Application.h"

#include <utility>

namespace kvtest {

namespace {

// The librarian's delegate without the program's dialogs and saved connection: the device
// talks to the piano, and the first window runs the scenario, then closes.
class E2eLibrarian : public AppDelegate {
public:
    E2eLibrarian(std::string piano, std::function<void(VorelLib&)> scenario)
        : m_piano(std::move(piano)), m_scenario(std::move(scenario)) {}
    bool appInit() override {
        installDevice();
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
        piano.name(), [this, scenario = std::move(scenario)](VorelLib& window) {
            // Connected from here: the probe pumps the queue while it settles, and a scenario
            // it ran from there would wait under it for the connection it holds up.
            device().deviceConnect();
            ASSERT_TRUE(until([this] { return !device().m_connectedModel.empty(); }));
            ASSERT_TRUE(piano.waitIdle());
            piano.clearLog();
            scenario(window);
            // The window must not close under a run.
            EXPECT_TRUE(transfersEnded());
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

} // namespace kvtest
