/*
 * Builds the editor's main window: the sound panels, the command buttons and the status bar, laid
 * out around a metal surface. The constructor does most of the work and its order matters: the
 * definitions reach the device before the panels load their sections, and panels and buttons exist
 * before buildLayout() places them. The accessors at the end look controls up by id in the first
 * panel and give null or an empty text when one is not found.
 */
#include "apps/editor/VorelEdit.h"

#include "apps/editor/MetalWidget.h"
#include "core/files/ResourceFiles.h"
#include "core/text/Format.h"
#include "core/text/StringUtils.h"
#include "device_kv/SoundDump.h"
#include "device_kv/Vorel.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/panels/dialogs/PanelDlg.h"
#include "editor/panels/panel/Panel.h"
#include "midi/messages/Iter.h"
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/widgets/Button.h"
#include "ui_dialogs/status/StatusBar.h"

#include <utility>

namespace {

// The model family the texts and resource names are made with.
const char* const kFamily = "KV";

// The position is the panel's index throughout this class: 0 to 2 form the upper part of the
// window, and 3 + s is the panel of section s, matching the order of kSelectorIds and
// kVoiceTables.
const char* const kPanelSections[] = {"Sound:Select", "Sound:Common",  "Sound:MEQ",
                                      "Sound:Piano",  "Sound:E.Piano", "Sound:Sub"};
const char* const kSelectorIds[] = {"piano_select", "epiano_select", "sub_select"};
// The first w of each voice category of a section; the fifth entry ends the fourth category.
const std::vector<int> kVoiceTables[] = {
    {0, 9, 12, 14, 16}, {0, 7, 10, 13, 19}, {0, 29, 41, 52, 92}};

constexpr int kSectionControlWidth = 91;
constexpr int kReceiveDelayMs = 1000;

struct ButtonRow {
    const char* text;
    const char* icon;
    int command;
};
// The order is also the layout: the first three make the upper button row, the last three the
// lower. createButtons() walks this table by the size of m_buttons, so the two have to keep the
// same length.
const ButtonRow kButtons[] = {
    {"Init", "new.png", 1},        {"Open", "open.png", 2},   {"Save", "save.png", 3},
    {"Receive", "receive.png", 5}, {"Store", "store.png", 6}, {"Store to", "store.png", 7},
};

} // namespace

VorelEdit::VorelEdit(std::unique_ptr<MidiDevice> device) : MidiEditorWindow(std::move(device)) {
    // The index in m_sectionVoices is the section number, so the entries' base addresses are
    // 0x500000, 0x500100 and 0x500200.
    for (int s = 0; s < 3; ++s)
        m_sectionVoices.emplace_back(s, kVoiceTables[s]);
    setDragAcceptsText(true);
    m_receive_delay = kReceiveDelayMs;
    // The device parameter was handed to the base class above, so from here on the device is
    // reached through MidiApp::device().
    m_receive_dump = std::make_unique<Sound_Dump>(MidiApp::device());

    const auto extensions = vx<char>::split("kvsound", ';');
    setSingleDocTemplate(0, qv::sprintf("%s Sound Files", kFamily),
                         std::vector<std::string>(extensions.begin(), extensions.end()));
    setDragAcceptsExtensions(allExtenstions());
    createCommands();
    createMenu();

    // The sound panels' definitions, and the system settings' for the dialog of command 21.
    if (MidiDevice* dev = MidiApp::device()) {
        // The family name fills the placeholder, giving Sound_KV.xml and system_KV.xml. A resource
        // that loads as empty text is skipped.
        for (const char* name : {"Sound_%s.xml", "system_%s.xml"}) {
            const std::string definitions = LoadResourceString(qv::sprintf(name, kFamily));
            if (!definitions.empty())
                dev->addXml(definitions);
        }
    }
    // kPanelSections is indexed by the size of m_panels_owned, so a new panel needs a section name
    // there as well.
    for (size_t i = 0; i < m_panels_owned.size(); ++i) {
        m_panels_owned[i] = new Panel(*this, ui::Vertical);
        if (i >= 3)
            m_panels_owned[i]->setControlWidth(kSectionControlWidth);
        m_panels_owned[i]->loadSection(kPanelSections[i], Iter(), {});
    }
    // A control that is not found, or is no MidiEdit, leaves a null entry, so code using
    // m_sectionSelectors has to check for it.
    for (int s = 0; s < 3; ++s)
        m_sectionSelectors[size_t(s)] = dynamic_cast<MidiEdit*>(
            panel(3 + s)->itemFromId(kSelectorIds[s], int(ItemType::Edit), 0));
    createButtons();
    for (Panel* p : m_panels_owned)
        m_panels.push_back(p);
    buildLayout();
    setClientSizeFixed();
    // Linux has no dock menu: "Auto&connect" stays in the Setup menu.
}

// The dialog is destroyed first, while the window's other members and its base class are still
// whole.
VorelEdit::~VorelEdit() {
    m_systemDlg.reset();
}

// Null when there is no device or it is not a Vorel.
Vorel* VorelEdit::piano() const {
    return dynamic_cast<Vorel*>(MidiApp::device());
}

void VorelEdit::createButtons() {
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new ui::Button(kButtons[i].text, *this);
        button->setIcon(kButtons[i].icon);
        button->setFramed(true);
        // Copied into the lambda by value, because the click comes long after this loop has ended.
        const int id = kButtons[i].command;
        connect(button->clickSignal, [this, id] { onCommand(id); });
        m_buttons[i] = button;
    }
}

namespace {

// A row of buttons centred by equal spacers on both sides.
ui::HLayout* CenteredRow(ui::Window& window, std::span<ui::Button* const> buttons) {
    auto* row = new ui::HLayout(&window);
    row->setSpacing(3);
    row->addExpanded(new ui::SpacerItem(window), ui::Stretch(1));
    for (ui::Button* button : buttons)
        row->addFixed(button, ui::dynWidth(button));
    row->addExpanded(new ui::SpacerItem(window), ui::Stretch(1));
    return row;
}

} // namespace

// Nests the layouts from the inside out: the window's column holds the metal, a separator and the
// status bar, and the metal holds the upper row over the lower row. It needs the panels and
// buttons, so it runs after both are made.
void VorelEdit::buildLayout() {
    auto* metal = new MetalWidget(*this);
    auto* content = new ui::VLayout(this);
    content->setMargins(ui::Margins{14, 17, 14, 17});
    content->setSpacing(12);

    m_upperRow = new ui::HLayout(this);
    m_upperRow->setSpacing(12);
    auto* column = new ui::VLayout(this);
    column->addFixed(panel(0), ui::dynHeight(panel(0)));
    ui::HLayout* first = CenteredRow(*this, std::span(m_buttons).first(3));
    column->addFixed(first, ui::dynHeight(first));
    column->addSpacer(*this, 3);
    ui::HLayout* second = CenteredRow(*this, std::span(m_buttons).last(3));
    column->addFixed(second, ui::dynHeight(second));
    // Takes up the spare height below the buttons, so that panel 0 and the two button rows stay at
    // the top when panels 1 and 2 are taller.
    column->addExpanded(new ui::SpacerItem(*this), ui::Stretch(1));
    // The only stretching entry of the upper row: it gets the width that panels 1 and 2 leave.
    m_upperRow->addExpanded(column, ui::Stretch(1));
    m_upperRow->addFixed(panel(1), ui::dynWidth(panel(1)));
    m_upperRow->addFixed(panel(2), ui::dynWidth(panel(2)));
    content->addFixed(m_upperRow, ui::dynHeight(m_upperRow));

    m_lowerRow = new ui::HLayout(this);
    m_lowerRow->setSpacing(12);
    for (int i = 3; i < 6; ++i)
        m_lowerRow->addFixed(panel(i), ui::dynWidth(panel(i)));
    content->addFixed(m_lowerRow, ui::dynHeight(m_lowerRow));
    metal->setWidgetLayout(content);

    auto* window = new ui::VLayout(this);
    window->addFixed(metal, ui::dynHeight(metal));
    window->addSeparator(*this);
    window->addFixed(m_status_bar, ui::dynHeight(m_status_bar));
    setWindowLayout(window);
}

// Holds only after buildLayout(), which creates the row.
int VorelEdit::upperRowWidth() const {
    return m_upperRow->defaultWidth();
}

int VorelEdit::lowerRowWidth() const {
    return m_lowerRow->defaultWidth();
}

MidiPatchEdit* VorelEdit::patchEdit() {
    return dynamic_cast<MidiPatchEdit*>(
        panel(0)->itemFromId("live_select", int(ItemType::PatchSelector), 0));
}

std::string VorelEdit::soundName() {
    IMidiCtrl* name = panel(0)->itemFromId("live_name", int(ItemType::String), 0);
    // An absent item and an item without a widget both give an empty text, so an empty result does
    // not prove that the sound has no name.
    if (name == nullptr || name->widget() == nullptr)
        return {};
    return name->widget()->text();
}
