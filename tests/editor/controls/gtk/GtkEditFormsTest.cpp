/*
 * Stacks the edit control's variants in one window and renders them to a PNG. A table pairs each
 * variant's settings with a value and optional item names; the test turns every entry into a
 * control in a fixed-height row, then hands the window over for rendering. It checks only that a
 * non-empty picture results, so how the controls look is left to the eye.
 */
#include "editor/controls/edit/MidiEdit.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/windows/Window.h"

#include "support/ScratchFolder.h"
#include "support/gtk/GtkTestApp.h"
#include "support/gtk/WindowPicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Filled by position in Forms(), so the order of the members matters.
struct Form {
    EditInfo info;
    int value;
    std::vector<std::string> names; // an item list, when not empty
};

EditInfo Item(const std::string& title, int max) {
    EditInfo info;
    info.title = title;
    info.max = max;
    return info;
}

std::vector<Form> Forms() {
    std::vector<Form> forms;
    forms.push_back({Item("Level", 127), 100, {}});
    EditInfo pan = Item("Pan", 127);
    pan.offset = -64;
    // Adding the offset of -64 takes 84 to 20, and the 30 of the copy below to -34, so both signs
    // are drawn.
    forms.push_back({pan, 84, {}});
    EditInfo left = pan;
    forms.push_back({left, 30, {}});
    EditInfo key = Item("Split", 127);
    key.note = true;
    forms.push_back({key, 60, {}});
    EditInfo combo = Item("Tone", 2);
    combo.combo = true;
    // Values index the names from 0, so max is 2 for three names and 1 selects the long one.
    forms.push_back({combo, 1, {"Grand Piano", "Electric Piano with a long name", "Strings"}});
    EditInfo grid = Item("Mode", 4);
    grid.radio = true;
    grid.radio_rows = 2;
    forms.push_back({grid, 3, {}});
    EditInfo piano = Item("Key", 127);
    piano.piano = true;
    forms.push_back({piano, 64, {}});
    EditInfo tempo = Item("Tempo", 300);
    tempo.tempo = true;
    forms.push_back({tempo, 120, {}});
    EditInfo colour = Item("Colour", 2);
    colour.combo = true;
    colour.color_provider = "colors";
    forms.push_back({colour, 0, {"Red", "Green", "Blue"}});
    return forms;
}

// Every form of the edit control in one window, drawn by the real platform and saved as a
// picture to look at in the folder named by KV_SHOT_DIR (else in a scratch folder, never the
// source tree the tests run in).
TEST(GtkEditFormsTest, EveryFormIsDrawnOnTheDisplay) {
    kvtest::GtkTestApp testApp;
    auto window = std::make_unique<ui::Window>();
    window->setWindowTitle("Edit forms");
    auto* layout = new ui::VLayout(window.get());
    layout->setMargins({12, 12, 12, 12});
    layout->setSpacing(6);
    std::vector<MidiEdit*> edits;
    for (const Form& form : Forms()) {
        auto* edit = new MidiEdit(*window, nullptr, form.info);
        if (!form.names.empty())
            edit->setItemList(form.names);
        edit->setValue(form.value);
        edits.push_back(edit);
        layout->addFixed(new ui::WidgetItem(edit), form.info.radio   ? 44
                                                   : form.info.piano ? 40
                                                                     : 24);
    }
    window->setWindowLayout(layout);
    // The nine rows take 7 x 24 + 44 + 40 = 252, the gaps 8 x 6 = 48 and the margins 24: 324 of
    // the 352. Another 24-high row with its gap would need 354.
    window->setClientSize({300, 352});
    ScratchFolder scratch;
    const char* dir = std::getenv("KV_SHOT_DIR");
    const std::string path =
        (dir != nullptr ? std::string(dir) : scratch.path()) + "/edit-forms.png";
    // Asserted, because file_size throws when there is no file.
    ASSERT_TRUE(kvtest::RenderWindow(std::move(window), path));
    EXPECT_TRUE(std::filesystem::file_size(path) > 0);
}

} // namespace
