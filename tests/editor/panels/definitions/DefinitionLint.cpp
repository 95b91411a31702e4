/*
 * Checks panel definitions in two passes per named section: first the XML attributes as written,
 * then the controls the loader builds from them. use() must come first, because lint() parses its
 * text only to find the sections and passes just their names to the loader, which reads the
 * device's definitions. Each control's kind selects which of its addresses, ranges and defaults
 * are compared with the parameter map. Problems are gathered in m_failures and checking goes on,
 * so one run reports as many as it can; m_reached and m_builtKinds record what was covered.
 */
#include "DefinitionLint.h"

#include "core/ini/IniFile.h"
#include "core/text/StringUtils.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "device_kv/KvSoundMap.h"
#include "editor/controls/ctrls/IMidiCtrl.h"
#include "editor/controls/panel/ICtrlPanel.h"
#include "editor/controls/params/ItemInfos.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/panel/ParseValues.h"
#include "editor/panels/tabs/TabPanel.h"
#include "midi/banks/BankSet.h"
#include "midi/banks/DeviceTable.h"
#include "midi/messages/Iter.h"
#include "support/LogCapture.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kvtest {

namespace {

// The attributes that hold an address template.
constexpr std::string_view kAddressAttributes[] = {"address", "low", "high", "address2"};
// The iterator's placeholder letters.
constexpr std::string_view kPlaceholders = "xyzmn";
// Three address bytes, written as six hex digits or placeholders.
constexpr size_t kTemplateDigits = 6;

// Parameters whose initial value depends on the index: one templated item serves every zone
// or section and can carry one default only, so it carries none. Each entry is a block group
// (the index's byte zeroed) and an offset.
struct IndexedInit {
    uint32_t group;
    uint32_t step;
    int count;
    uint32_t offset;
};
constexpr IndexedInit kIndexedInits[] = {
    {0x4A0000, 0x100, 4, 0x01}, // zone MIDI channel: zone + 1
    {0x500000, 0x100, 3, 0x07}, // section on: Piano only
    {0x500000, 0x100, 3, 0x0E}, // section sustain pedal: all but Sub
};

// Matches exact addresses only: the entry with group 0x500000, step 0x100, count 3 and offset 0x07
// covers 500007, 500107 and 500207, but not 500307.
bool InitDependsOnIndex(uint32_t address) {
    for (const IndexedInit& entry : kIndexedInits)
        for (int i = 0; i < entry.count; ++i)
            if (address == entry.group + uint32_t(i) * entry.step + entry.offset)
                return true;
    return false;
}

// Pads to six digits, so 0x107 reads 000107. The buffer also has room for the eight digits a full
// 32-bit value can need.
std::string Hex(uint32_t address) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", unsigned(address));
    return text;
}

// Six characters, each a hex digit or a placeholder, for every "|" alternative; "0x" before the
// digits is no template the resolver reads as the writer meant.
bool IsBareHexTemplate(const std::string& text) {
    for (const std::string& alternative : qv::s_to_strings(text, '|')) {
        // The length is what rejects a "0x" prefix on six digits, which makes eight characters.
        // The character test below would let it pass, since x is also a placeholder letter.
        if (alternative.size() != kTemplateDigits)
            return false;
        for (char c : alternative) {
            const bool digit =
                (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
            if (!digit && kPlaceholders.find(c) == std::string_view::npos)
                return false;
        }
    }
    // An empty text may give the loop nothing to reject, so it is refused here.
    return !text.empty();
}

// The "address=" values of an envelope's node text.
std::vector<std::string> NodeAddresses(const std::string& nodes) {
    std::vector<std::string> found;
    constexpr std::string_view key = "address=";
    for (size_t at = nodes.find(key); at != std::string::npos; at = nodes.find(key, at + 1)) {
        const size_t start = at + key.size();
        size_t end = start;
        // A value ends at a space, a semicolon or a bar, so "address=500x10;" gives "500x10". An
        // "address=" with nothing after it gives an empty string, which checkControl then reports
        // as no template.
        while (end < nodes.size() && nodes[end] != ' ' && nodes[end] != ';' && nodes[end] != '|')
            ++end;
        found.push_back(nodes.substr(start, end - start));
    }
    return found;
}

// Takes the first of these attributes that is not empty, and otherwise the tag, so a failure in an
// untitled separator still reads "<sep>".
std::string ElementTitle(const XmlElement& element) {
    for (std::string_view name : {"title", "id", "section", "name"})
        if (std::string text = element.attribute(name); !text.empty())
            return text;
    return "<" + element.m_tag + ">";
}

} // namespace

// Walks depth first, which keeps the order of the text. A named section ends the descent, so
// sections nested in it are not listed separately, and nothing inside a template element is
// listed. The pointers lead into the caller's document, which must outlive them.
std::vector<const XmlElement*> DefinitionLint::NamedSections(const XmlElement& root) {
    std::vector<const XmlElement*> found;
    if (root.m_tag == "section" && !root.attribute("name").empty()) {
        found.push_back(&root);
        return found;
    }
    if (root.m_tag == "template")
        return found;
    for (const auto& child : root.m_children) {
        const std::vector<const XmlElement*> inner = NamedSections(*child);
        found.insert(found.end(), inner.begin(), inner.end());
    }
    return found;
}

// Several tags share a kind: combo counts as Edit, and the text and spacing tags all count as
// Label.
int DefinitionLint::KindOfTag(const std::string& tag) {
    static const std::vector<std::pair<std::string_view, ItemType>> kinds = {
        {"label", ItemType::Label},
        {"header", ItemType::Label},
        {"sep", ItemType::Label},
        {"br", ItemType::Label},
        {"p", ItemType::Label},
        {"button", ItemType::Button},
        {"edit", ItemType::Edit},
        {"combo", ItemType::Edit},
        {"knob", ItemType::Knob},
        {"range", ItemType::Range},
        {"string", ItemType::String},
        {"check", ItemType::Check},
        {"patch", ItemType::PatchSelector},
        {"eg", ItemType::Envelope},
        {"drawbar", ItemType::Drawbar},
        {"file", ItemType::File}};
    for (const auto& [name, kind] : kinds)
        if (tag == name)
            return int(kind);
    return -1;
}

bool DefinitionLint::use(const std::vector<DefinitionsText>& texts) {
    XmlDocument& xml = m_rig.device().xml();
    // addString adds to what the document already holds, so the old root has to go first or the
    // sections of an earlier set would stay loadable.
    xml.m_root.reset();
    bool wellFormed = true;
    for (const DefinitionsText& text : texts) {
        std::string error;
        if (!xml.addString(text.text, &error)) {
            fail({text.file, "", ""}, "the reader calls it malformed: " + error);
            // The loop goes on after a malformed text, so one call reports every bad file of the
            // set.
            wellFormed = false;
        }
    }
    return wellFormed;
}

void DefinitionLint::lint(const DefinitionsText& text) {
    XmlDocument own;
    own.addString(text.text);
    if (!own.m_root) {
        fail({text.file, "", ""}, "holds no element");
        return;
    }
    // The sections come from this text's own document, not from the device's, which may hold
    // several files. That way each failure names the right file.
    for (const XmlElement* section : NamedSections(*own.m_root)) {
        const std::string name = section->attribute("name");
        const Where where{text.file, name, ""};
        checkText(where, *section);
        std::unique_ptr<AbstractPanel> panel;
        {
            // The capture lives only for this block, so the lines it holds come from this load and
            // not from the checks that follow.
            const LogCapture log;
            panel = LoadSection(m_rig.window, *section);
            // A cap that ends a load leaves the rest of the section unbuilt.
            for (const std::string& line : log.entries)
                if (line.find("Panel definitions:") != std::string::npos)
                    fail(where, "the load stopped: " + line);
        }
        if (panel == nullptr) {
            fail(where, "the loader finds no such section");
            continue;
        }
        // Without this test a tabbed section with no controls would pass, because the loop below
        // would have nothing to check.
        if (dynamic_cast<const TabPanel*>(panel.get()) != nullptr && Controls(*panel).empty())
            fail(where, "the tabbed section builds no rows");
        for (const IMidiCtrl* ctrl : Controls(*panel))
            checkControl(where, *ctrl);
    }
}

std::unique_ptr<AbstractPanel> DefinitionLint::LoadSection(ui::Window& window,
                                                           const XmlElement& section) {
    const std::string name = section.attribute("name");
    std::unique_ptr<AbstractPanel> panel;
    // Either a positive tab_count or a set tab flag makes the section tabbed. Loading it on a
    // plain panel would not give one row per index.
    if (section.intAttribute("tab_count") > 0 || FlagAttribute(section, "tab"))
        panel = std::make_unique<TabPanel>(window);
    else
        panel = std::make_unique<Panel>(window, ui::Vertical);
    if (!panel->loadSection(name, Iter(), ""))
        return nullptr;
    panel->onLoad();
    return panel;
}

std::vector<IMidiCtrl*> DefinitionLint::Controls(const AbstractPanel& panel) {
    std::vector<IMidiCtrl*> found;
    // Tries the two panel types in turn. Any other panel type, like an empty panel, gives an empty
    // list.
    if (const auto* plain = dynamic_cast<const Panel*>(&panel)) {
        found.assign(plain->controls().begin(), plain->controls().end());
    } else if (const auto* tabbed = dynamic_cast<const TabPanel*>(&panel)) {
        for (const Panel* row : tabbed->rows())
            found.insert(found.end(), row->controls().begin(), row->controls().end());
    }
    return found;
}

// Empty parts of the place are left out. A full message reads: file: section "Main": item
// "Volume": what went wrong.
void DefinitionLint::fail(const Where& where, const std::string& what) {
    std::string text = where.file;
    if (!where.section.empty())
        text += ": section \"" + where.section + "\"";
    if (!where.title.empty())
        text += ": item \"" + where.title + "\"";
    m_failures.push_back(text + ": " + what);
}

void DefinitionLint::checkText(const Where& section, const XmlElement& element) {
    // Works on a copy, so the title set here stays with this element. The recursion at the end
    // passes on the untouched section, and each child then sets its own title.
    Where where = section;
    where.title = ElementTitle(element);
    for (std::string_view name : kAddressAttributes) {
        const std::string value = element.attribute(name);
        if (!value.empty() && !IsBareHexTemplate(value))
            fail(where, std::string(name) + " \"" + value + "\" is no bare hex address template");
    }
    for (std::string_view name : {"controller", "channel"})
        if (!element.attribute(name).empty())
            fail(where, "carries \"" + std::string(name) +
                            "\": the piano is edited by parameter "
                            "changes only");
    Vorel& device = m_rig.device();
    // An absent attribute reads as empty and is no failure; only a name that was given must lead
    // to a table with entries. The bank set and category checks below work the same way.
    if (const std::string items = element.attribute("items"); !items.empty()) {
        const DeviceTable* table = device.createTable(items);
        if (table == nullptr || table->empty())
            fail(where, "table \"" + items + "\" is missing or empty");
    }
    if (const std::string banks = element.attribute("banks"); !banks.empty()) {
        if (BankSet(&device, banks).empty())
            fail(where, "bank set \"" + banks + "\" is missing or empty");
    }
    if (const std::string categories = element.attribute("category_section"); !categories.empty()) {
        const DeviceTable* table = device.createTable(categories);
        if (table == nullptr || table->empty())
            fail(where, "category section \"" + categories + "\" is missing or empty");
    }
    for (const auto& child : element.m_children)
        checkText(section, *child);
}

void DefinitionLint::checkControl(const Where& section, const IMidiCtrl& ctrl) {
    Where where = section;
    const CommonInfo* common = ctrl.gInfo();
    where.title = common->title.empty() ? common->id : common->title;
    // Recorded before the switch, so kinds that have no case there, such as labels, still count as
    // built.
    m_builtKinds.insert(ctrl.type());
    // Each kind's record starts with its CommonInfo part, so the kind tells which record
    // this is.
    switch (ctrl.type()) {
    case ItemType::Edit: {
        const auto& info = static_cast<const EditInfo&>(*common);
        checkParam(where, info, true);
        // The second parameter is optional, and only its address, size and grouping are compared,
        // not its range or default.
        if (info.param2.hasAddress())
            checkParam(where, info.param2, false);
        break;
    }
    case ItemType::Knob:
        checkParam(where, static_cast<const KnobInfo&>(*common), true);
        break;
    case ItemType::Check:
        checkParam(where, static_cast<const CheckInfo&>(*common), true);
        break;
    case ItemType::Range: {
        const auto& info = static_cast<const RangeInfo&>(*common);
        // A default of -1 decides two things: the first parameter's range and default are not
        // compared, and paramHigh's address is checked as well. With any other default the first
        // parameter is checked in full and paramHigh is left alone.
        checkParam(where, info, info.default_ != -1);
        if (info.default_ == -1)
            checkParam(where, info.paramHigh, false);
        break;
    }
    case ItemType::Button: {
        const auto& info = static_cast<const ButtonInfo&>(*common);
        if (!info.hasAddress())
            break;
        checkParam(where, info, false);
        // A button sends one fixed value, so that value is held to the parameter's limits in place
        // of a range and default. A null def needs no message here, since checkParam has already
        // reported the address.
        if (const KvParamDef* def = FindKvParam(info.effectiveAddress());
            def != nullptr && (info.value < def->min || info.value > def->max))
            fail(where, "sends " + std::to_string(info.value) + ", outside the parameter's range");
        break;
    }
    case ItemType::String: {
        const auto& info = static_cast<const StringInfo&>(*common);
        if (!info.hasAddress())
            break;
        // One one-byte parameter per character.
        for (int i = 0; i < std::max(info.chars, 1); ++i)
            checkAddress(where, info.effectiveAddress() + uint32_t(i), 1, false);
        break;
    }
    case ItemType::PatchSelector: {
        const auto& info = static_cast<const PatchEditInfo&>(*common);
        if (!info.hasAddress())
            break;
        // Bank MSB, bank LSB and program, one byte each.
        for (uint32_t i = 0; i < 3; ++i)
            checkAddress(where, info.effectiveAddress() + i, 1, false);
        break;
    }
    case ItemType::Drawbar: {
        const auto& info = static_cast<const DrawbarInfo&>(*common);
        if (!info.hasAddress())
            break;
        const auto [low, high] =
            std::minmax_element(info.drawbar_values.begin(), info.drawbar_values.end());
        // Entry i belongs to the base address plus i, and each parameter's limits must equal the
        // smallest and largest entry of the whole list. A list of nine entries from 0 to 8 checks
        // nine addresses in a row, each of which must hold 0 to 8. With an empty list the loop
        // does not run, so low and high, then both the end iterator, are not read.
        for (size_t i = 0; i < info.drawbar_values.size(); ++i) {
            const uint32_t address = info.effectiveAddress() + uint32_t(i);
            checkAddress(where, address, info.size, info.nibbles);
            const KvParamDef* def = FindKvParam(address);
            if (def != nullptr && (def->min != *low || def->max != *high))
                fail(where, "drawbar " + std::to_string(i + 1) + " sends " + std::to_string(*low) +
                                " to " + std::to_string(*high) + ", the parameter " + Hex(address) +
                                " holds " + std::to_string(def->min) + " to " +
                                std::to_string(def->max));
        }
        break;
    }
    case ItemType::Envelope: {
        const auto& info = static_cast<const EgInfo&>(*common);
        // Node addresses are still templates inside the node text, so they are resolved with the
        // iterator of the panel that holds the control. A control without a panel gets a default
        // iterator.
        const Iter& iter = ctrl.panel() != nullptr ? ctrl.panel()->iter() : Iter();
        for (const std::string& text : NodeAddresses(info.nodes)) {
            if (!IsBareHexTemplate(text)) {
                fail(where, "node address \"" + text + "\" is no bare hex address template");
                // Skips a malformed template, so parseAddress is given only texts of the expected
                // form and one mistake is not reported twice.
                continue;
            }
            checkAddress(where, iter.parseAddress(text), 1, false);
        }
        break;
    }
    default:
        break;
    }
}

// A parameter without an address has nothing to compare and passes. With values false the check
// stops after the address, which suits second parameters and buttons.
void DefinitionLint::checkParam(const Where& where, const ParamInfo& param, bool values) {
    if (!param.hasAddress())
        return;
    const uint32_t address = param.effectiveAddress();
    checkAddress(where, address, param.size, param.nibbles);
    const KvParamDef* def = FindKvParam(address);
    // An unknown address was already reported by checkAddress, so there is no second message.
    if (def == nullptr || !values)
        return;
    if (param.min != def->min || param.max != def->max)
        fail(where, "range " + std::to_string(param.min) + " to " + std::to_string(param.max) +
                        ", the parameter " + Hex(address) + " holds " + std::to_string(def->min) +
                        " to " + std::to_string(def->max));
    // The exception covers only a missing default, written -1. At 500107 a default of -1 is
    // accepted, but any other value must still equal the parameter's initial value.
    if (param.default_ != def->init && !(param.default_ == -1 && InitDependsOnIndex(address)))
        fail(where, "default " + std::to_string(param.default_) + ", the parameter " +
                        Hex(address) + " starts at " + std::to_string(def->init));
}

void DefinitionLint::checkAddress(const Where& where, uint32_t address, int size, bool nibbles) {
    const KvParamDef* def = FindKvParam(address);
    if (def == nullptr) {
        fail(where, "address " + Hex(address) + " starts no parameter of the piano");
        return;
    }
    if (def->size != size || def->nibbles != nibbles)
        fail(where, "address " + Hex(address) + " is read as " + std::to_string(size) +
                        (nibbles ? " nibbles" : " bytes") + ", the parameter has " +
                        std::to_string(def->size) + (def->nibbles ? " nibbles" : " bytes"));
    // The address counts as reached even when its size or grouping was wrong; only an address that
    // starts no parameter is left out.
    m_reached.insert(address);
}

} // namespace kvtest
