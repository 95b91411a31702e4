/*
 * Builds a panel's layouts and controls from XML definitions. loadSection, loadSubsection and
 * loadElement end in loadElementWithin, which resets the panel, walks the element tree through
 * loadXmlElement, fits the result and then calls readDump. Container tags recurse through
 * loadChildren with the current column, condition and iterator, while other tags go to loadItem,
 * which creates the controls. One LoadBounds record is shared by a load and the panels nested in
 * it, so the caps hold for the whole load. Afterwards a tab bar or piano can switch the panel to
 * another index through selectIndex.
 */
#include "core/app/VDebug.h"
#include "core/text/StringUtils.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "editor/controls/ctrls/DrawbarValues.h"
#include "editor/controls/ctrls/MidiButton.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/ctrls/MidiDrawbarCtrl.h"
#include "editor/controls/ctrls/MidiKnob.h"
#include "editor/controls/ctrls/MidiLabel.h"
#include "editor/controls/ctrls/PianoCtrl.h"
#include "editor/controls/edit/MidiEdit.h"
#include "editor/controls/eg/MidiEgCtrl.h"
#include "editor/controls/file/MidiFileEdit.h"
#include "editor/controls/params/ItemInfos.h"
#include "editor/controls/patch/MidiPatchEdit.h"
#include "editor/controls/range/MidiRange.h"
#include "editor/controls/string/MidiString.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/panel/PanelPlacement.h"
#include "editor/panels/panel/ParseValues.h"
#include "editor/panels/tabs/TabPanel.h"
#include "midi/device/MidiDevice.h"
#include "midi/hub/MidiApp.h"
#include "ui/layout/BoxLayout.h"
#include "ui_dialogs/bars/TabCtrl.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Definitions that include or nest themselves, or repeat without end, stop here.
constexpr int kMaxNesting = 32;
constexpr int64_t kMaxRepeat = 1024;
// Sibling includes or panels that each hold two of the next stay below the nesting cap and
// still double at every level. Every element read and every panel, row and control built counts
// once, and this many end any load: far above the largest load of the shipped definitions (some
// 300), low enough that a runaway one stops within a fraction of a second.
constexpr int64_t kMaxElements = 8192;

// A small string stands as a caption of this many UI units, whatever the item says.
constexpr int kSmallStringHeight = 17;

// The items a horizontal row of a tabbed panel places after its caption strip.
constexpr int kRowSpacing = 2;

bool HasAttribute(const XmlElement& element, std::string_view name) {
    int unused = 0;
    return element.intAttribute_if(name, unused);
}

// The condition rule: an element whose "condition" the condition text does not contain is
// skipped with its subtree.
bool ConditionHolds(const XmlElement& element, const std::string& condition) {
    // This is a plain substring test: a wanted "A" also holds under the condition text "AB". An
    // element without the attribute is kept under any condition, and one with it is skipped when
    // the condition text is empty.
    const std::string wanted = element.attribute("condition");
    return wanted.empty() || condition.find(wanted) != std::string::npos;
}

// Splits at commas in the order written, so "0,4,8" gives {0, 4, 8}.
std::vector<int> Offsets(const XmlElement& element) {
    std::vector<int> offsets;
    for (const std::string& piece : qv::s_to_strings(element.attribute("iter_offsets"), ','))
        offsets.push_back(qv::stoi(piece));
    return offsets;
}

// Copies only the CommonInfo part. The fields that Info adds keep their defaults until the caller
// sets them from the element's attributes.
template <class Info>
Info WithCommon(const CommonInfo& common) {
    Info info;
    static_cast<CommonInfo&>(info) = common;
    return info;
}

template <class Info>
Info WithCommonAndParam(const CommonInfo& common, const ParamInfo& param) {
    Info info = WithCommon<Info>(common);
    static_cast<ParamInfo&>(info) = param;
    return info;
}

} // namespace

bool Panel::loadSection(const std::string& name, const Iter& iter, const std::string& condition) {
    return loadSubsection(name, "", "", iter, condition);
}

bool Panel::loadSubsection(const std::string& name, const std::string& key,
                           const std::string& value, const Iter& iter,
                           const std::string& condition) {
    return loadElement(name, findXmlSection(name, key, value), iter, condition);
}

// Starts a load of its own: the null bounds make loadElementWithin count from fresh limits.
bool Panel::loadElement(const std::string& name, const XmlElement* element, const Iter& iter,
                        const std::string& condition) {
    return loadElementWithin(nullptr, name, element, iter, condition);
}

// The panel is reset even when element is null, so a failed lookup returns false and leaves an
// initialised panel with none of the section's controls. With bounds given, the counts continue
// those of the enclosing load. Without them the record lives on this stack frame.
bool Panel::loadElementWithin(LoadBounds* bounds, const std::string& name,
                              const XmlElement* element, const Iter& iter,
                              const std::string& condition) {
    initPanel(name, iter);
    if (element == nullptr)
        return false;
    LoadBounds own;
    m_bounds = bounds != nullptr ? bounds : &own;
    m_loadingName = name;
    ui::VLayout* column = rootLayout();
    // A copy: a top-level section with "iter" replaces the panel's iterator while it loads.
    const Iter start = iterator();
    loadXmlElement(column, nullptr, element, condition, start);
    fit();
    // The record may be the local one above, so the pointer must not survive this call. From here
    // on withinBounds sees no load in progress and lets everything pass.
    m_bounds = nullptr;
    readDump();
    return true;
}

// Resets the panel and builds the key that getPanel compares. Name "osc" with iterator values 1
// and 3 and an address base of 0x1000 gives "osc|1|3|001000". An address base of -1 adds nothing,
// and without a name the key starts at the first part present, with no leading bar.
void Panel::initPanel(const std::string& name, const Iter& iter) {
    clear();
    setFullIter(iter);
    std::string key = name;
    for (int level = 0; level < iter.levels(); ++level)
        key.append(key.empty() ? "" : "|").append(std::to_string(iter.iterValue(level)));
    if (m_addressBase != -1) {
        char base[16];
        std::snprintf(base, sizeof base, "%06X", unsigned(m_addressBase));
        key += (key.empty() ? "" : "|") + std::string(base);
    }
    setIdentityKey(std::move(key));
}

// Returns whether loading may go on. The first limit passed sets stopped and writes the message.
// Later calls return false without logging again, so one runaway definition leaves one line.
// Outside a load there is no limit to check and the answer is true.
bool Panel::withinBounds(bool past, const char* what) {
    if (m_bounds == nullptr || m_bounds->stopped)
        return m_bounds == nullptr;
    if (!past)
        return true;
    m_bounds->stopped = true;
    VDebug() << "Panel definitions: " << what << " in section \"" << m_loadingName
             << "\"; the rest of it is not built";
    return false;
}

// A horizontal panel puts its items into one shared row, created when the first item asks for it.
// Otherwise the column wins over the row. The result is null when neither was passed in, which
// loadNestedPanel has to handle.
ui::BoxLayout* Panel::targetBox(ui::VLayout* column, ui::HLayout* row) {
    if (AbstractPanel::direction() == ui::Horizontal) {
        if (m_row == nullptr)
            m_row = new ui::HLayout(this);
        m_row->setSpacing(kRowSpacing);
        return m_row;
    }
    if (column != nullptr)
        return column;
    return row;
}

// column is a reference because a "col" child replaces it, and the siblings after that child must
// land in the new column. The stop check before each child keeps a halted load from running
// through long lists.
void Panel::loadChildren(ui::VLayout*& column, ui::HLayout* row, const XmlElement& element,
                         const std::string& condition, const Iter& iter) {
    for (const auto& child : element.m_children) {
        if (m_bounds != nullptr && m_bounds->stopped)
            return;
        loadXmlElement(column, row, child.get(), condition, iter);
    }
}

// Dispatches one element by its tag. Depth and m_item are set on the way in and put back at the
// end, so a return added inside the dispatch would leave both wrong for the siblings that follow.
void Panel::loadXmlElement(ui::VLayout*& column, ui::HLayout* row, const XmlElement* element,
                           const std::string& condition, const Iter& iter) {
    if (element == nullptr)
        return;
    if (m_bounds != nullptr) {
        if (!withinBounds(m_bounds->depth >= kMaxNesting, "the elements nest too deep") ||
            !withinBounds(++m_bounds->elements > kMaxElements, "too many elements"))
            return;
        ++m_bounds->depth;
    }
    // The controls built from here on come from this element until it is done.
    const XmlElement* const enclosing = std::exchange(m_item, element);
    const std::string& tag = element->m_tag;
    if (tag == "section") {
        loadSectionElement(column, row, *element, condition, iter);
    } else if (tag == "tab") {
        // The overrider is a named local so that it lives until the children of this tab are
        // loaded.
        addTabTitle(element->attribute("title"));
        const SectionOverrider metrics(*this, *element);
        loadChildren(column, row, *element, condition, iter);
    } else if (tag == "repeat") {
        loadRepeat(column, row, *element, condition, iter);
    } else if (tag == "include") {
        const std::string name = element->attribute("template");
        MidiDevice* dev = device();
        if (!name.empty() && dev != nullptr && dev->xml().m_root) {
            const XmlElement* found = dev->xml().m_root->findElement("template", "name", name);
            // A flag on the include replaces the condition for the whole template rather than
            // adding to it. An unknown template name gives a null element, which the recursive
            // call ignores.
            const std::string flag = element->attribute("flag");
            loadXmlElement(column, row, found, flag.empty() ? condition : flag, iter);
        }
    } else if (tag == "template") {
        loadChildren(column, row, *element, condition, iter);
    } else if (tag == "panel") {
        loadNestedPanel(targetBox(column, row), *element, condition, iter);
    } else if (tag == "piano") {
        loadPiano();
    } else if (tag == "tabber") {
        loadTabber(*element);
    } else {
        loadItem(column, row, *element, condition, iter);
    }
    m_item = enclosing;
    if (m_bounds != nullptr)
        --m_bounds->depth;
}

// Runs the children count times, each pass with an iterator extended by the pass number, 0 to
// count - 1. A count of zero or less builds nothing.
void Panel::loadRepeat(ui::VLayout*& column, ui::HLayout* row, const XmlElement& element,
                       const std::string& condition, const Iter& iter) {
    const int count = element.intAttribute("count");
    if (count <= 0)
        return;
    // Nested repeats multiply: 40 passes inside a repeat of 30 make 1200, over the limit of 1024,
    // although each count alone is small. The inner repeat is then refused as a whole, before its
    // first pass.
    const int64_t passes = (m_bounds != nullptr ? m_bounds->passes : 1) * count;
    if (!withinBounds(passes > kMaxRepeat, "a repeat count passes 1024"))
        return;
    const int64_t saved = m_bounds != nullptr ? m_bounds->passes : 1;
    if (m_bounds != nullptr)
        m_bounds->passes = passes;
    for (int i = 0; i < count; ++i)
        loadChildren(column, row, element, condition, Iter(iter, i));
    // Restoring the outer product keeps repeats that stand side by side from multiplying each
    // other.
    if (m_bounds != nullptr)
        m_bounds->passes = saved;
}

// Creates a sub-panel, links it to this one, loads its section and only then places it in box. The
// parent and edit buffer are set before the load so that they are in place while the controls are
// built.
void Panel::loadNestedPanel(ui::BoxLayout* box, const XmlElement& element,
                            const std::string& condition, const Iter& iter) {
    if (m_bounds != nullptr) {
        if (m_bounds->stopped)
            return;
        // The panel counts as built; the first element it reads checks the cap.
        ++m_bounds->elements;
    }
    const bool tabbed = FlagAttribute(element, "tab");
    AbstractPanel* panel = nullptr;
    Panel* plain = nullptr;
    if (tabbed) {
        panel = new TabPanel(*parent());
    } else {
        plain = new Panel(*parent(), ui::Vertical);
        panel = plain;
    }
    if (FlagAttribute(element, "ghost"))
        panel->setGhost(true);
    panel->setParentPanel(this);
    // A nested panel edits the same stored sound, and its controls' changes are the enclosing
    // panel's too: whoever listens to this panel hears every control it shows.
    panel->setEditBuffer(editBuffer());
    if (plain != nullptr)
        plain->paramChangedSignal().connect(
            [this](const ParamInfo& param, int value) { m_paramChanged(param, value); });
    addSubPanel(panel);
    Iter panelIter = iter;
    int level = 0;
    // Without "iter", or with -1, the nested panel keeps the enclosing iterator. Any other value
    // builds a new iterator from the enclosing one, that level and the offsets.
    if (element.intAttribute_if("iter", level) && level != -1)
        panelIter = Iter(iter, level, Offsets(element));
    // As with an include, a flag replaces the inherited condition for everything in the nested
    // panel.
    const std::string flag = element.attribute("flag");
    const std::string& panelCondition = flag.empty() ? condition : flag;
    const std::string section = element.attribute("section");
    // The nested panel, and a tabbed panel's rows, load within this load's bounds.
    if (plain != nullptr)
        plain->loadElementWithin(m_bounds, section, plain->findXmlSection(section, "", ""),
                                 panelIter, panelCondition);
    else
        static_cast<TabPanel*>(panel)->loadSectionWithin(m_bounds, section, panelIter,
                                                         panelCondition);
    panel->onLoad();
    if (FlagAttribute(element, "initially_hidden"))
        panel->setVisible(false);
    if (box == nullptr) {
        // No layout takes it (a horizontal section has no column for it): it goes again.
        m_subPanels.pop_back();
        // The pointer has left m_subPanels by now, so no lookup through that list can reach the
        // deleted panel. pop_back takes the right entry because panels loaded inside this one are
        // added to its own list, not to ours.
        delete panel;
        return;
    }
    place_item(box, panel, FlagAttribute(element, "expand_x"), FlagAttribute(element, "expand_y"),
               element.attribute("align"), *parent());
}

// Builds one leaf item. Labels, separators and custom items return early. The rest read a
// ParamInfo first and end in addControl, which takes the new control by unique_ptr. A new tag
// needs both an entry in kItems and a branch below, since a tag absent from the list is dropped
// before any branch is tried.
void Panel::loadItem(ui::VLayout*& column, ui::HLayout* row, const XmlElement& element,
                     const std::string& condition, const Iter& iter) {
    static const std::vector<std::string_view> kItems = {
        "col",   "sep",    "label", "header", "br",    "p",  "button",  "edit", "knob",
        "range", "string", "patch", "combo",  "check", "eg", "drawbar", "file", "custom"};
    const std::string& tag = element.m_tag;
    bool known = false;
    for (std::string_view item : kItems)
        known = known || tag == item;
    if (!known || !ConditionHolds(element, condition))
        return;
    ui::BoxLayout* box = targetBox(column, row);
    const CommonInfo common = readCommon(element, iter);
    if (tag == "col") {
        // A horizontal panel or section has no column to close.
        if (column == nullptr || row == nullptr || AbstractPanel::direction() == ui::Horizontal)
            return;
        // The width applies to the column being closed, not to the one that starts here, so it is
        // set before add_column. Later siblings see the new column through the reference.
        const int width = element.intAttribute("width");
        if (width > 0)
            column->setMargins(ui::Margins{0, 0, int16_t(width), 0});
        add_column(row, column, FlagAttribute(element, "expand_x"));
        column = new ui::VLayout(this);
        column->setSpacing(spacingY());
        return;
    }
    if (tag == "label" || tag == "header") {
        LabelInfo label = WithCommon<LabelInfo>(common);
        label.center = FlagAttribute(element, "center");
        label.ralign = FlagAttribute(element, "ralign");
        if (tag == "header") {
            label.bold = true;
            label.header = true;
        }
        createLabel(box, label);
        return;
    }
    if (tag == "br" || tag == "sep") {
        LabelInfo label = WithCommon<LabelInfo>(common);
        if (tag == "sep") {
            label.title = " ";
            // A separator is drawn 2 units narrower than asked but at least 1 wide: 40 gives 38,
            // while 3, 2 and 0 give 1. Its single-space title is what lets createLabel keep it in
            // a horizontal panel.
            label.width = label.width >= 3 ? label.width - 2 : 1;
            label.height = 1;
        } else {
            label.width = 1;
        }
        createLabel(box, label);
        return;
    }
    if (tag == "p") {
        LabelInfo blank;
        blank.tabIndex = -1;
        blank.width = 1;
        // Two blank labels make up the paragraph gap. Their title is not the separator's space, so
        // a horizontal panel leaves them out.
        createLabel(box, blank);
        createLabel(box, blank);
        return;
    }
    if (tag == "custom") {
        // Without a MidiApp the item is left out. The cast is there because addCustomCtrl takes a
        // pointer to a non-const element.
        if (MidiApp* hub = theMidiApp())
            hub->addCustomCtrl(this, box, const_cast<XmlElement*>(&element), common);
        return;
    }
    const ParamInfo param = readParam(element, iter);
    ui::Window& window = *parent();
    if (tag == "edit" || tag == "combo") {
        createCaption(box, element, common);
        auto info = WithCommonAndParam<EditInfo>(common, param);
        info.combo = tag == "combo";
        info.radio = FlagAttribute(element, "radio");
        element.intAttribute_if("radio_rows", info.radio_rows);
        info.tempo = FlagAttribute(element, "tempo");
        // A tempo edit gets this tip in place of the one from the common attributes.
        if (info.tempo)
            info.tip = "Tap Tempo (Enter)";
        info.piano = FlagAttribute(element, "piano");
        info.image = element.attribute("image");
        const std::string address2 = element.attribute("address2");
        // The second parameter copies every property of the first and differs only in its address.
        // The text must be set before parseItAddress, which works out the address for the current
        // iterator.
        if (!address2.empty()) {
            info.param2 = param;
            info.param2.addressText = address2;
            info.param2.parseItAddress(iter);
        }
        addControl(box, std::make_unique<MidiEdit>(window, this, info));
    } else if (tag == "button") {
        auto info = WithCommonAndParam<ButtonInfo>(common, param);
        info.value = element.intAttribute("value");
        info.flat = FlagAttribute(element, "flat");
        info.icon = element.attribute("icon");
        info.icon_size = element.intAttribute("icon_size");
        addControl(box, std::make_unique<MidiButton>(window, this, info));
    } else if (tag == "check") {
        auto info = WithCommonAndParam<CheckInfo>(common, param);
        info.solo = FlagAttribute(element, "solo");
        // Solo wins: when both flags are given, mute is not read and keeps its default.
        if (!info.solo)
            info.mute = FlagAttribute(element, "mute");
        info.what = element.attribute("what");
        info.modern = FlagAttribute(element, "modern");
        info.invert = FlagAttribute(element, "invert");
        addControl(box, std::make_unique<MidiCheckBox>(window, this, info));
    } else if (tag == "knob") {
        auto info = WithCommonAndParam<KnobInfo>(common, param);
        info.spot = FlagAttribute(element, "spot");
        info.margin = element.intAttribute("margin");
        info.value_title = FlagAttribute(element, "value_title");
        info.bottom = FlagAttribute(element, "bottom");
        addControl(box, std::make_unique<MidiKnob>(window, this, info));
    } else if (tag == "range") {
        // Both ends are copies of the item's parameter at the "low" and the "high" address.
        auto info = WithCommonAndParam<RangeInfo>(common, param);
        info.addressText = element.attribute("low");
        info.parseItAddress(iter);
        info.paramHigh = param;
        info.paramHigh.addressText = element.attribute("high");
        info.paramHigh.parseItAddress(iter);
        info.piano = FlagAttribute(element, "piano");
        info.no_reverse = FlagAttribute(element, "no_reverse");
        addControl(box, std::make_unique<MidiRange>(window, this, info));
    } else if (tag == "eg") {
        createCaption(box, element, common);
        auto info = WithCommon<EgInfo>(common);
        info.nodes = element.attribute("nodes");
        info.small = FlagAttribute(element, "small");
        info.step = FlagAttribute(element, "step");
        info.fixed_time = element.intAttribute("fixed_time");
        // The test comes first so that an absent attribute leaves the default label of EgInfo in
        // place instead of overwriting it with an empty text.
        if (HasAttribute(element, "label1"))
            info.label1 = element.attribute("label1");
        if (HasAttribute(element, "label2"))
            info.label2 = element.attribute("label2");
        addControl(box, std::make_unique<MidiEgCtrl>(window, this, info));
    } else if (tag == "drawbar") {
        auto info = WithCommonAndParam<DrawbarInfo>(common, param);
        info.drawbar_values = ParseDrawbarValues(element.attribute("drawbar_values"));
        addControl(box, std::make_unique<MidiDrawbarCtrl>(window, this, info));
    } else if (tag == "string") {
        createCaption(box, element, common);
        auto info = WithCommonAndParam<StringInfo>(common, param);
        // A negative count is treated as 0, the same as for a patch item.
        info.chars = std::max(element.intAttribute("chars"), 0);
        info.bulk = FlagAttribute(element, "bulk");
        info.text = element.attribute("text");
        // Works on info.text in place, so it must run after the attribute is read and before the
        // control is built from info.
        iter.parseTitle(info.text);
        info.small = FlagAttribute(element, "small");
        if (info.small)
            info.height = kSmallStringHeight;
        addControl(box, std::make_unique<MidiString>(window, this, info));
    } else if (tag == "patch") {
        createCaption(box, element, common);
        auto info = WithCommonAndParam<PatchEditInfo>(common, param);
        info.banks = element.attribute("banks");
        info.no_names = FlagAttribute(element, "no_names");
        info.category_section = element.attribute("category_section");
        info.change_on_byte = FlagAttribute(element, "change_on_byte");
        info.disable_send = FlagAttribute(element, "disable_send");
        info.disable_browse = FlagAttribute(element, "disable_browse");
        info.allow_off = FlagAttribute(element, "allow_off");
        info.chars = std::max(element.intAttribute("chars"), 0);
        addControl(box, std::make_unique<MidiPatchEdit>(window, this, info));
    } else if (tag == "file") {
        createCaption(box, element, common);
        auto info = WithCommon<FileEditInfo>(common);
        // Empty pieces are dropped, so "syx;;mid;" gives just "syx" and "mid".
        for (std::string& extension : vx<char>::split(element.attribute("ext"), ';'))
            if (!extension.empty())
                info.extensions.push_back(std::move(extension));
        addControl(box, std::make_unique<MidiFileEdit>(window, this, info));
    }
}

void Panel::loadTabber(const XmlElement& element) {
    // One selector per panel: a second one in the same section is ignored.
    if (tabber() != nullptr)
        return;
    auto* tabs = new TabCtrl(TabCtrl::LineAbove, *parent());
    tabs->setOffset(ui::DynValue(margins().left));
    const std::vector<std::string> titles = qv::s_to_strings(element.attribute("tabs"), '|');
    tabs->addTabs(titles);
    const Iter& iter = iterator();
    // The last iterator level picks the first tab shown: with tabs "A|B|C" and a last value of 2,
    // "C" is selected. With no levels, or a value outside the titles, the bar keeps its own
    // selection.
    const int tail = iter.levels() > 0 ? iter.iterValue(iter.levels() - 1) : -1;
    if (tail >= 0 && tail < int(titles.size()))
        tabs->selectTab(tail);
    // Connected after selectTab, so that the initial choice does not call selectIndex and request
    // data while the panel is still loading.
    m_selectorConnections.connect(tabs->tabChanged, [this, tabs] {
        const int index = tabs->selectedIndex();
        if (index >= 0 && index < tabs->tabCount())
            selectIndex(index);
    });
    setTabber(tabs, true, ui::Margins());
}

// Uses the same selector slot as loadTabber, so whichever of the two elements comes first in a
// panel wins. The starting key is the lowest one, whatever the iterator holds.
void Panel::loadPiano() {
    if (tabber() != nullptr)
        return;
    constexpr int kWhiteWidth = 11; // half the fixed metric 8
    constexpr float kHeightFactor = 3.85f;
    // The drum keys: index 0 is key 24 (C0).
    constexpr int kLowKey = 24;
    constexpr int kHighKey = 96;
    auto* keys = new PianoCtrl(kWhiteWidth, kHeightFactor, *parent());
    keys->setSelectionMode(true);
    Piano& piano = keys->piano();
    piano.setActiveRange(kLowKey, kHighKey);
    keys->setCurrentKey(kLowKey);
    const Color orange = Color::fromRgb(255, 165, 0);
    piano.setDataColors(0, orange, orange.brighter(0.75));
    piano.setKeyData(kLowKey, 0, 1);
    // Keys outside the active range are ignored, which keeps the index between 0 and 72: key 36
    // selects index 12. The marks are cleared before the new one is set, so that one key at a time
    // stands out.
    m_selectorConnections.connect(keys->keySignal, [this, keys](int key) {
        if (key < kLowKey || key > kHighKey)
            return;
        keys->piano().resetKeyData(0);
        keys->piano().setKeyData(key, 0, 1);
        keys->setCurrentKey(key);
        keys->redraw();
        selectIndex(key - kLowKey);
    });
    setTabber(keys, false, ui::Margins{0, 0, 0, 1});
}

// The iterator has to change first, because the title and the data requested by MidiReceive both
// belong to the new index. Without a section element the title stays as it was.
void Panel::selectIndex(int index) {
    setIter(index);
    if (const XmlElement* section = sectionElement())
        setTitle(calcTitle(*section, true));
    MidiReceive();
}

// Called before the control is added, so the caption comes first in the box. Height and rows are
// zeroed because the values in common are meant for the control itself.
void Panel::createCaption(ui::BoxLayout* box, const XmlElement& element, const CommonInfo& common) {
    if (common.title.empty() || common.no_title)
        return;
    LabelInfo label = WithCommon<LabelInfo>(common);
    label.bold = FlagAttribute(element, "header");
    label.height = 0;
    label.rows = 0;
    createLabel(box, label);
}

// A horizontal panel shows no captions of its own, since loadAsHeader can name its controls in a
// separate row. Only separators, recognised by their title of one space, get through there.
// Callers need not check the direction themselves.
void Panel::createLabel(ui::BoxLayout* box, const LabelInfo& info) {
    if (AbstractPanel::direction() == ui::Horizontal && !m_headerRow && info.title != " ")
        return;
    addControl(box, std::make_unique<MidiLabel>(*parent(), this, info));
}
