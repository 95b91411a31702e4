#include "LibrarianE2e.h"

#include "library/tree/Library.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = kvtest::SimulatedPiano::Kind;
using Names = std::vector<std::string>;

using ReceiveAllSoundsE2e = kvtest::LibrarianE2e;

// A Sound Library offers the piano's sounds under its own key; what a run receives is appended
// in program order after what the library holds, also when a dropped reply ends the run early.
TEST_F(ReceiveAllSoundsE2e, AppendsThePianosSoundsAndKeepsThoseBeforeATimeout) {
    for (int sound : {1, 159}) {
        kvtest::KvPianoSound renamed = kvtest::KvPianoSound::Factory(sound + 2);
        renamed.setName("Sound " + std::to_string(sound));
        piano.setSound(sound, renamed);
    }
    run([&](VorelLib& window) {
        window.showView(VorelLib::SoundLibrary);
        Names pianoNames;
        for (int sound = 0; sound < 160; ++sound)
            pianoNames.push_back(piano.sound(sound).name());
        prompts.ticks = {0};

        // The third sound's reply never comes.
        const int requestsBefore = piano.count(Kind::Bulk);
        bool silenced = false;
        beforeSysex = [&](const Sysex&) {
            if (!silenced && piano.count(Kind::Bulk) == requestsBefore + 2) {
                piano.silence(Kind::Bulk, 1);
                silenced = true;
            }
            return true;
        };
        window.onCommand(32);
        ASSERT_TRUE(transfersEnded());
        beforeSysex = nullptr;
        EXPECT_EQ(prompts.asked, (Names{"banks down.png | Receive All | Select banks to receive: "
                                        "| live | Sound Memory: Sounds"}));
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0]->label(), "Receive timeout!");
        EXPECT_EQ(shownNames(window), Names(pianoNames.begin(), pianoNames.begin() + 2));
        EXPECT_TRUE(window.isDocumentModified());

        window.onCommand(32);
        ASSERT_TRUE(transfersEnded());
        Names expected(pianoNames.begin(), pianoNames.begin() + 2);
        expected.insert(expected.end(), pianoNames.begin(), pianoNames.end());
        EXPECT_EQ(shownNames(window), expected);
        EXPECT_EQ(runs.back()->label(), "Done!");
    });
}

} // namespace
