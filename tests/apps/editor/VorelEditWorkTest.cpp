#include "VorelEditFixture.h"

#include "editor/controls/patch/MidiPatchEdit.h"
#include "midi/services/Prompts.h"
#include "support/ScratchFolder.h"
#include "support/piano/KvPianoSound.h"
#include "support/ui/AnsweringFilePanels.h"
#include "support/ui/FakePlatform.h"
#include "ui/WidgetEvents.h"
#include "ui/app/AppOperations.h"
#include "ui/commands/Command.h"
#include "ui/commands/MenuChoice.h"
#include "ui/commands/Shortcut.h"
#include "ui/widgets/Button.h"
#include "ui_dialogs/prompts/PromptHooks.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

using Kind = kvtest::SimulatedPiano::Kind;
using kvtest::PumpUntil;

// What the user started, which waits for the piano or for the user while the loop runs.
enum class Work {
    // The connection's identity probe, with the settle time the program ships with.
    Probe,
    // The Store button under the panels, clicked.
    StoreButton,
    // The Save button, clicked: the file chooser stays up until the user answers.
    SaveButton,
    // F6, the Store command's key.
    StoreKey,
};

// What comes meanwhile.
enum class Ending {
    // SIGTERM, SIGINT or the session's end: a quit request.
    Signal,
    // Exit, chosen from the menu.
    Exit,
    // The window's close button.
    CloseButton,
};

// KV Editor's window owned as the program owns it: auto-delete, deleted once it has closed.
class VorelEditWorkTest : public VorelEditTest {
protected:
    VorelEditWorkTest() { m_previousPrompts = SetPromptHandlers({}); }
    ~VorelEditWorkTest() override {
        // A window that stayed (a failed row) goes before the piano and the service.
        if (!m_alive.expired())
            delete m_window;
        SetPromptHandlers(m_previousPrompts);
    }

    VorelEdit& open(int settleTime) {
        window.reset();
        auto device = std::make_unique<Vorel>();
        device->m_settleTime = settleTime;
        device->m_replyTimeout = kvtest::kAnswerMs;
        device->m_bulkTimeout = kvtest::kAnswerMs;
        // The pause before a store's dump keeps the program's length: a request that comes
        // while it passes is what the rows are about.
        m_window = new VorelEdit(std::move(device));
        m_alive = m_window->lifeToken();
        m_window->setAutoDelete();
        m_window->showWindow(true);
        return *m_window;
    }
    bool gone() const { return m_alive.expired(); }

    void end(Ending ending, VorelEdit& w) {
        switch (ending) {
        case Ending::Signal:
            AppShouldTerminate();
            break;
        case Ending::Exit:
            w.command(11)->triggered();
            break;
        case Ending::CloseButton:
            testApp.platform().backend(w).clickClose();
            break;
        }
    }

    static ui::Button* button(VorelEdit& w, const std::string& text) {
        for (ui::Widget* widget : w.widgets())
            if (auto* b = dynamic_cast<ui::Button*>(widget); b != nullptr && b->text() == text)
                return b;
        return nullptr;
    }

private:
    VorelEdit* m_window = nullptr;
    std::weak_ptr<char> m_alive;
    PromptHandlers m_previousPrompts;
};

// Whatever ends the program or closes the window while the window's work waits (for the piano,
// or for the user in a file chooser) waits for that work: the work is carried out whole (the
// sound reaches the piano's memory, the named file is written), then the window goes, and
// nothing touches the window, its device or its sound after they have gone. A command started
// by a button runs as the same command from its menu or key.
TEST_F(VorelEditWorkTest, WorkUnderWayIsCarriedOutBeforeAQuitOrACloseTakesTheWindow) {
    struct Row {
        const char* name;
        Work work;
        Ending ending;
    };
    const Row rows[] = {
        {"the connection's probe, then a signal", Work::Probe, Ending::Signal},
        {"the connection's probe, then Exit", Work::Probe, Ending::Exit},
        {"the connection's probe, then the close button", Work::Probe, Ending::CloseButton},
        {"the Store button, then a signal", Work::StoreButton, Ending::Signal},
        {"the Store button, then Exit", Work::StoreButton, Ending::Exit},
        {"the Save button, then a signal with the chooser up", Work::SaveButton, Ending::Signal},
        {"F6, then the close button", Work::StoreKey, Ending::CloseButton},
    };
    // Each row stores into a memory of its own, which holds another sound before.
    int storeTo = 4;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ++storeTo;
        ScratchFolder folder;
        const std::string savePath = folder / "Saved.kvsound";
        kvtest::AnsweringFilePanels panels;
        panels.holdOpen = true;
        InstallFilePrompts();
        VorelEdit& w = open(row.work == Work::Probe ? 300 : 5);
        MidiDevice& dev = *w.device();
        dev.setPorts(piano.name(), piano.name());
        dev.deviceConnect();
        // Set when the quit or the close came, from inside the work: the work had not yet done
        // what the row expects of it.
        bool cameDuring = false;
        if (row.work == Work::Probe) {
            const int identities = piano.count(Kind::Identity);
            testApp.app().post([&] {
                cameDuring =
                    dev.m_connectedModel.empty() && piano.count(Kind::Identity) == identities;
                end(row.ending, w);
            });
            ASSERT_TRUE(PumpUntil([&] { return gone(); }, 4 * kvtest::kAnswerMs));
            EXPECT_TRUE(cameDuring) << "the request came after the probe";
            EXPECT_GT(piano.count(Kind::Identity), identities) << "the probe was cut off";
            continue;
        }
        ASSERT_TRUE(PumpUntil([&] { return !dev.m_connectedModel.empty(); }, kvtest::kAnswerMs));
        ASSERT_TRUE(piano.waitIdle());
        w.patchEdit()->setPatch(Patch(VorelEdit::kFirstSound | storeTo));
        piano.edit(0x460025, 99);
        ASSERT_TRUE(piano.waitIdle());
        ASSERT_FALSE(piano.storedSound(storeTo) == piano.editBuffer());
        const int asked = piano.count(Kind::Bulk);
        const auto storeUnderWay = [&] {
            return piano.count(Kind::Bulk) > asked &&
                   !(piano.storedSound(storeTo) == piano.editBuffer());
        };
        switch (row.work) {
        case Work::StoreButton:
        case Work::SaveButton: {
            ui::Button* pressed = button(w, row.work == Work::StoreButton ? "Store" : "Save");
            ASSERT_NE(pressed, nullptr);
            kvtest::WidgetEvents(*pressed).click(4, 4);
            // Behind the click, which waits; the chooser's answer comes once the quit is asked.
            std::function<void()> during;
            during = [&] {
                if (row.work == Work::SaveButton && !panels.isOpen()) {
                    testApp.app().post(during);
                    return;
                }
                cameDuring = row.work == Work::SaveButton || storeUnderWay();
                end(row.ending, w);
                panels.saveAnswer = savePath;
                panels.close();
            };
            testApp.app().post(during);
            ASSERT_TRUE(PumpUntil([&] { return gone(); }, 4 * kvtest::kAnswerMs));
            break;
        }
        case Work::StoreKey:
            // As GTK's menu bar hands the key over: it chooses the command from the queue.
            w.activateWindow();
            ASSERT_TRUE(ui::OfferMenuShortcut(*ui::ParseShortcut("F6"), false));
            testApp.app().post([&] {
                cameDuring = storeUnderWay();
                end(row.ending, w);
            });
            ASSERT_TRUE(PumpUntil([&] { return gone(); }, 4 * kvtest::kAnswerMs));
            break;
        case Work::Probe:
            break;
        }
        EXPECT_TRUE(cameDuring) << "the request came before or after the work";
        ASSERT_TRUE(piano.waitIdle());
        if (row.work == Work::SaveButton) {
            std::error_code ec;
            EXPECT_EQ(std::filesystem::file_size(savePath, ec), 433u)
                << "the named file: " << ec.message();
        } else {
            EXPECT_EQ(piano.storedSound(storeTo), piano.editBuffer()) << "the store was lost";
        }
    }
}

} // namespace
