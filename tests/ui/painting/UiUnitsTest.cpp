/*
 * Checks the layout unit, which is the size of the 52-letter alphabet in a font, and the scale
 * derived by comparing a font's unit with the base unit. A small platform supplies a chosen unit
 * for each font family, so every expected scale can be worked out by hand. The fixture installs it
 * and then calls InitUIX, which measures the base unit the scales are compared with.
 */
#include "ui/painting/UiUnits.h"
#include "support/ui/FakePainting.h"
#include "ui/painting/TextMetrics.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Gives each family an alphabet width and a line height of its own.
class UnitText final : public ui::TextPlatform {
public:
    std::map<std::string, ui::Size> units;

    ui::Size lineSize(const ui::Font& font, std::string_view text) override {
        // A family missing from the map makes at() throw, so a new test font must be added in
        // SetUp first.
        const ui::Size unit = units.at(font.family);
        // The full alphabet of 52 letters gets exactly the unit's width, and other texts a share
        // by their length.
        return {unit.width * float(text.size()) / 52, unit.height};
    }
    ui::Size wrapSize(const ui::Font& font, std::string_view text, float) override {
        return lineSize(font, text);
    }
    ui::FontMetrics fontMetrics(const ui::Font&) override { return {}; }
    std::string defaultFontFace() override { return "Fake Sans"; }
    std::optional<std::string> registerFontFile(const Buffer&) override { return {}; }
};

class UnitPlatform final : public ui::PaintingPlatform {
public:
    std::unique_ptr<ui::PainterBackend> createPainterBackend() override { return nullptr; }
    ui::TextPlatform& text() override { return m_text; }
    std::unique_ptr<ui::ImageRaster> decodeImage(const Buffer&, int) override { return nullptr; }
    std::unique_ptr<ui::ImageRaster> rasterFromRgba(int, int, std::span<const uint8_t>) override {
        return nullptr;
    }
    std::unique_ptr<ui::ImageRaster> stockIcon(int, int) override { return nullptr; }
    UnitText m_text;
};

class UiUnits : public ::testing::Test {
protected:
    void SetUp() override {
        // The units must be filled in before InitUIX, which measures through the platform.
        m_platform.m_text.units = {{"Fake Sans", {300, 15}}, {"Same", {300, 15}},
                                   {"Small", {240, 13.5f}},  {"Tall", {300, 18}},
                                   {"Wide", {400, 15}},      {"Half", {299.5f, 14.2f}}};
        ui::SetPlatformPainting(&m_platform);
        InitUIX();
    }
    // The platform is a member of the fixture, so the global pointer is cleared before that member
    // is destroyed.
    void TearDown() override { ui::SetPlatformPainting(nullptr); }

    UnitPlatform m_platform;
};

} // namespace

TEST_F(UiUnits, UnitIsTheAlphabetWidthAndLineHeightRoundedUp) {
    EXPECT_EQ(GetSizeUIX(ui::Font("Half", 12, 400)), (ui::Size{300, 15}));
    EXPECT_EQ(BaseSizeUIX(), (ui::Size{300, 15}));
}

TEST_F(UiUnits, ScaleFollowsTheLargerOfWidthAndHeightButNeverBelowOne) {
    struct Case {
        const char* family;
        float scale;
    };
    // The width ratio counts 1.09 times and the height ratio plainly, and the larger wins. Tall
    // gives 1.09 against 18 / 15 = 1.2; Small gives 0.872 against 0.9, which is raised to 1.
    for (const Case c : {Case{"Same", 1.09f}, Case{"Small", 1.0f}, Case{"Tall", 1.2f},
                         Case{"Wide", 1.09f * 400 / 300}})
        EXPECT_FLOAT_EQ(ui::UIXScaleForFont(ui::Font(c.family, 12, 400), 1.0f), c.scale)
            << c.family;
    // The scale passed in multiplies the result: 2 x 1.2.
    EXPECT_FLOAT_EQ(ui::UIXScaleForFont(ui::Font("Tall", 12, 400), 2.0f), 2.4f);
}

TEST_F(UiUnits, GetTextWidthRoundsUp) {
    // 26 letters of the 299.5 alphabet: 149.75.
    EXPECT_EQ(GetTextWidth(1.0f, ui::Font("Half", 12, 400), "abcdefghijklmnopqrstuvwxyz"), 150);
}

TEST_F(UiUnits, BaseUnitIsKeptWhenNothingCanBeMeasured) {
    ui::SetPlatformPainting(nullptr);
    EXPECT_EQ(GetSizeUIX(ui::Font("Fake Sans", 12, 400)), (ui::Size{0, 0}));
    // With no platform the measurement is (0, 0). Storing that would leave later scales dividing
    // by zero, so the earlier base stays.
    InitUIX();
    EXPECT_EQ(BaseSizeUIX(), (ui::Size{300, 15}));
}
