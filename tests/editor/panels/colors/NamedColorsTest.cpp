/*
 * Checks the colour name lookup in two ways: directly, through a table of texts and expected
 * values, and through the hub's colour providers once the lookup is installed. The lookup is set
 * by free functions and not on the hub object, so the second test takes it out again at its end.
 */
#include "editor/panels/colors/NamedColors.h"

#include "midi/device/MidiDevice.h"
#include "midi/hub/ColorNames.h"
#include "midi/hub/MidiApp.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

struct Case {
    std::string_view text;
    uint32_t rgb;
};

class NamedColorLookup : public testing::TestWithParam<Case> {};

TEST_P(NamedColorLookup, GivesTheColourOfTheExactNameAndBlackForAnythingElse) {
    EXPECT_EQ(static_cast<uint32_t>(StringToColors(GetParam().text)), GetParam().rgb);
}

// Black's value equals that of an unknown name, so its row alone cannot tell a match from a miss.
// Aqua and Cyan, like Fuchsia and Magenta, are separate entries with values of their own.
INSTANTIATE_TEST_SUITE_P(
    Names, NamedColorLookup,
    testing::Values(Case{"Red", 0xFF0000}, Case{"red", 0}, Case{"RED", 0}, Case{" Red", 0},
                    Case{"Red ", 0}, Case{"LightGoldenrodYellow", 0xFAFAD2},
                    Case{"LightGoldenrodYellowX", 0}, Case{"", 0}, Case{"R", 0}, Case{"Re", 0},
                    // No prefix and no longer text that holds a name.
                    Case{"Tomat", 0}, Case{"Tomatoes", 0}, Case{"DarkRed", 0x8B0000},
                    // Only the Gray spellings of the greys.
                    Case{"DarkGray", 0xA9A9A9}, Case{"DarkGrey", 0}, Case{"SlateGrey", 0},
                    Case{"Aqua", 0x00FEFE}, Case{"Cyan", 0x00FFFF}, Case{"Fuchsia", 0xFE00FE},
                    Case{"Magenta", 0xFF00FF}, Case{"Cream", 0xFFFDD0}, Case{"Lilac", 0xC8A2C8},
                    Case{"Mint", 0x3EB489}, Case{"Sakura", 0xF9E9EC}, Case{"Black", 0},
                    Case{"White", 0xFFFFFF}, Case{"YellowGreen", 0x9ACD32},
                    Case{"AliceBlue", 0xF0F8FF}, Case{"MediumSpringGreen", 0x00FA9A}));

TEST(NamedColors, TheHubsProviderReadsThemOnceInstalledWhateverTheProvider) {
    MidiApp hub;
    InstallNamedColors();
    for (std::string_view provider : {"", "zones", "unknown"}) {
        const auto colour = hub.colorProvider(provider);
        EXPECT_EQ(colour("Coral"), Color::fromRgb(0xFF, 0x7F, 0x50, 255));
        // An unknown name still gives an opaque colour, black with alpha 255.
        EXPECT_EQ(colour("Coral2"), Color::fromRgb(0, 0, 0, 255));
    }
    SetColorNameLookup(nullptr);
}

} // namespace
