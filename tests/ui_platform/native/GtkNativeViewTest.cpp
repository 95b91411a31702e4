#include "ui_platform/native/GtkNativeView.h"
#include "core/app/VDebug.h"
#include "ui/painting/Font.h"

#include "support/gtk/GtkTestApp.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A label styled by one rule of the CSS, with the debug output of the loading.
class GtkCssTest : public testing::Test {
protected:
    GtkCssTest() {
        qv::SetDebugLogSink([this](std::string_view s) { log.emplace_back(s); });
        g_object_ref_sink(label);
        gtk_style_context_add_provider(gtk_widget_get_style_context(label),
                                       GTK_STYLE_PROVIDER(provider),
                                       GTK_STYLE_PROVIDER_PRIORITY_USER);
    }
    ~GtkCssTest() override {
        g_object_unref(label);
        g_object_unref(provider);
        qv::SetDebugLogSink({});
    }

    // The font family GTK gives the label.
    std::string family() {
        PangoFontDescription* font = nullptr;
        gtk_style_context_get(gtk_widget_get_style_context(label), GTK_STATE_FLAG_NORMAL,
                              GTK_STYLE_PROPERTY_FONT, &font, nullptr);
        const char* name = font != nullptr ? pango_font_description_get_family(font) : nullptr;
        std::string out = name != nullptr ? name : "";
        if (font != nullptr)
            pango_font_description_free(font);
        return out;
    }

    kvtest::GtkTestApp testApp;
    GtkCssProvider* provider = gtk_css_provider_new();
    GtkWidget* label = gtk_label_new("");
    Lines log;
};

// A family name from the settings is text, never CSS: whatever it holds reaches GTK whole.
TEST_F(GtkCssTest, AFontFamilyReachesGtkAsItIsWhateverItHolds) {
    const char* const names[] = {
        "Inter",
        "Say \"Hi\"",
        "Back\\slash",
        "Semi; font-size: 90pt",
        "Brace } label { color: red",
        "Line\nbreak\tand tab",
        // A control byte before letters that are hexadecimal digits too.
        "Hex\\41 \001ABC",
        "Caf\xC3\xA9 Sans",
    };
    for (const std::string name : names) {
        SCOPED_TRACE(name);
        log.clear();
        const std::string css = ui::FontCss(ui::Font(name, 13, 700));
        ui::LoadCss(provider, "label { " + css + " }");
        EXPECT_EQ(family(), name);
        EXPECT_EQ(log, Lines{});
    }
}

TEST_F(GtkCssTest, AParseErrorGoesToTheDebugOutputAndTheRulesThatParsedStillApply) {
    ui::LoadCss(provider, "label { font-family: \"Inter\"; } label { font-size: ; }");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log.front().find("font-size: ;"), std::string::npos) << log.front();
    EXPECT_EQ(family(), "Inter");
}

} // namespace
