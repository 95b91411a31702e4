/*
 * Builds the layout of a section element: a caption or heading, then the children in a row of
 * columns. loadSectionElement has separate paths for panels laid out as a row, for sections marked
 * horizontal and for ordinary sections, and a null row marks the outermost section. The metrics a
 * section sets hold while its children load and are taken back on return. Titles and widths are
 * worked out by helpers that read the panel's iterator and control width.
 */
#include "core/music/NoteNames.h"
#include "core/text/StringUtils.h"
#include "core/xml/XmlDocument.h"
#include "core/xml/XmlElement.h"
#include "editor/controls/ctrls/MidiCheckBox.h"
#include "editor/controls/ctrls/MidiLabel.h"
#include "editor/controls/params/ItemInfos.h"
#include "editor/panels/caption/MidiCaptionCtrl.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/panel/PanelPlacement.h"
#include "editor/panels/panel/ParseValues.h"
#include "midi/device/MidiDevice.h"
#include "ui/layout/BoxLayout.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The height of a caption strip in a row: the fixed metric 8.
constexpr int kCaptionHeight = 22;

const char* const kSectionMetrics[] = {"colwidth", "spacing_x", "spacing_y"};

// "margins": left;top;right;bottom, each missing piece repeating the last one given.
ui::Margins ParseMargins(const std::string& text) {
    // "4;2" gives 4, 2, 2, 2. The text must not be empty: without any piece, size() - 1 would wrap
    // around.
    const std::vector<std::string> pieces = qv::s_to_strings(text, ';');
    int16_t values[4] = {};
    for (size_t i = 0; i < 4; ++i)
        values[i] = int16_t(qv::stoi(pieces[std::min(i, pieces.size() - 1)]));
    return ui::Margins{values[0], values[1], values[2], values[3]};
}

} // namespace

// Finds the section by name and, when a key is given, a section within it whose attribute matches.
// Returns null without a device or a loaded definition, or when either search fails.
const XmlElement* AbstractPanel::findXmlSection(const std::string& name, const std::string& key,
                                                const std::string& value) const {
    MidiDevice* dev = device();
    if (dev == nullptr || !dev->xml().m_root)
        return nullptr;
    const XmlElement* section = dev->xml().m_root->findElement("section", "name", name);
    if (section != nullptr && !key.empty())
        section = section->findElement("section", key, value);
    return section;
}

std::string AbstractPanel::calcTitle(const XmlElement& element, bool withSuffix) const {
    std::string title = element.attribute("title");
    const int levels = m_iter.levels();
    // The innermost level of the iterator supplies the index.
    const int n = levels > 0 ? m_iter.iterValue(levels - 1) : -1;
    // Only a real index picks an alternative: anything below 0 leaves the title as written.
    if (n < 0)
        return title;
    if (title.find('|') != std::string::npos) {
        const std::vector<std::string> alternatives = qv::s_to_strings(title, '|');
        // An index past the end takes the last alternative: "A|B|C" with 5 gives C. Placeholders
        // are replaced afterwards, in the chosen text alone.
        title = alternatives[std::min(size_t(n), alternatives.size() - 1)];
    }
    m_iter.parseTitle(title);
    // Only a vertical panel names its kind. Type "Tone" at index 0 adds " - Tone 1", and "DrumKey"
    // at index 12 adds the name of note 36.
    if (withSuffix && m_direction == ui::Vertical) {
        const std::string type = element.attribute("type");
        if (type == "DrumKey") {
            if (!title.empty())
                title += " - ";
            title += "Drum Key " + PrintNote(n + 24);
        } else if (!type.empty()) {
            title += " - " + type + " " + std::to_string(n + 1);
        }
    }
    return title;
}

int AbstractPanel::sectionWidth(const XmlElement& element) const {
    int width = element.intAttribute("width");
    // -1 asks for the control width. 0 or an absent width stays 0, which loadSectionElement takes
    // as no set width.
    if (width == -1)
        width = controlWidth();
    return ScaledItemSize(width);
}

// Holds a section's own metrics for as long as this object lives. Since it lives across
// loadChildren, nested sections inherit the values unless they push their own.
Panel::SectionOverrider::SectionOverrider(Panel& panel, const XmlElement& element)
    : m_panel(panel) {
    for (const char* name : kSectionMetrics)
        store(element, name);
}

Panel::SectionOverrider::~SectionOverrider() {
    for (const std::string& name : std::vector<std::string>(m_pushed))
        restore(name);
}

void Panel::SectionOverrider::store(const XmlElement& element, const std::string& name) {
    int value = 0;
    // An absent metric or -1 keeps the outer value. It is not recorded either, so the destructor
    // pops exactly what was pushed.
    if (!element.intAttribute_if(name, value) || value == -1)
        return;
    m_panel.pushMetric(name, value);
    m_pushed.push_back(name);
}

void Panel::SectionOverrider::restore(const std::string& name) {
    m_panel.popMetric(name);
}

void Panel::loadSectionElement(ui::VLayout*& column, ui::HLayout* row, const XmlElement& section,
                               const std::string& condition, const Iter& iter) {
    const bool topLevel = row == nullptr;
    if (topLevel && section.intAttribute("ghost") != 0)
        setGhost(true);
    // Must stand before the first use of metric() and last until the children are loaded. As a
    // local it also undoes the metrics on each early return.
    const SectionOverrider metrics(*this, section);
    std::string title = calcTitle(section, true);

    if (AbstractPanel::direction() == ui::Horizontal) {
        // A row holds one section; one nested in it has no column to stand in and is ignored.
        if (captionStrip() != nullptr)
            return;
        targetBox(column, row);
        auto* caption = new MidiCaptionCtrl(this);
        setCaptionStrip(caption);
        caption->setDraggable(section.intAttribute("draggable") != 0);
        caption->setText(title);
        m_row->addFixedWithSize(caption, ui::DynSize(captionWidth(), kCaptionHeight));
        loadChildren(column, row, section, condition, iter);
        return;
    }
    // A nested section needs a column to stand in; inside a horizontal section it is ignored.
    if (column == nullptr)
        return;

    // A horizontal section sets its children side by side and gets no heading. Its children
    // receive a null column, which is what makes the check above ignore sections nested in it.
    if (section.intAttribute("horizontal") != 0) {
        auto* across = new ui::HLayout(this);
        across->setSpacing(metric("spacing_x"));
        ui::VLayout* none = nullptr;
        loadChildren(none, across, section, condition, iter);
        const int width = sectionWidth(section);
        if (width > 0)
            column->addRowWithWidth(across, width);
        else
            column->addFixed(across, ui::dynHeight(across));
        return;
    }

    auto* head = new ui::VLayout(this);
    Iter sectionIter = iter;
    if (topLevel) {
        // The outermost section also sets state of the panel itself: section element, iterator,
        // caption strip, title, row layout and margins. Nested sections must leave these alone.
        setSectionElement(&section);
        int level = 0;
        if (section.intAttribute_if("iter", level) && level != -1) {
            std::vector<int> offsets;
            for (const std::string& piece :
                 qv::s_to_strings(section.attribute("iter_offsets"), ','))
                offsets.push_back(qv::stoi(piece));
            sectionIter = Iter(iter, level, std::move(offsets));
            setFullIter(sectionIter);
            // calcTitle reads the panel's iterator, so the title from above is out of date once
            // setFullIter has added a level.
            title = calcTitle(section, true);
        }
        auto* caption = new MidiCaptionCtrl(this);
        setCaptionStrip(caption);
        caption->setText(title);
        // The caption shows the type suffix, while the stored panel title goes without it.
        setPanelTitle(calcTitle(section, false));
        head->addFixed(caption, ui::dynHeight(caption));
    } else if (!title.empty()) {
        const std::string wanted = section.attribute("condition");
        // The wanted text may stand anywhere in the load's condition: "b" is met by "abc". If it
        // is not met, just the heading is left out and the children still load.
        if (wanted.empty() || condition.find(wanted) != std::string::npos) {
            const CommonInfo common = readCommon(section, iter);
            if (section.intAttribute("check") != 0) {
                CheckInfo info;
                // The two base parts are copied first and the fields below are set after them. In
                // the other order the copies would overwrite the title and width meant for a
                // heading.
                static_cast<CommonInfo&>(info) = common;
                static_cast<ParamInfo&>(info) = readParam(section, iter);
                info.title = title;
                info.width = controlWidth();
                info.bold = true;
                info.header = true;
                info.invert = section.intAttribute("invert") != 0;
                head->addRow(
                    appendControl(std::make_unique<MidiCheckBox>(*parent(), this, info))->widget());
            } else {
                LabelInfo info;
                static_cast<CommonInfo&>(info) = common;
                // calcTitle's text, with alternative and suffix, replaces the one readCommon took
                // from the attribute.
                info.title = title;
                info.width = controlWidth();
                info.bold = true;
                info.header = true;
                head->addRow(
                    appendControl(std::make_unique<MidiLabel>(*parent(), this, info))->widget());
            }
        }
    }
    column->addFixed(head, ui::dynHeight(head));

    auto* sectionRow = new ui::HLayout(this);
    if (topLevel)
        setRowLayout(sectionRow);
    const std::string marginText = section.attribute("margins");
    if (!marginText.empty()) {
        const ui::Margins given = ParseMargins(marginText);
        sectionRow->setMargins(given);
        if (topLevel)
            setMargins(given);
    } else if (topLevel) {
        // The outermost row falls back to the panel's margins. A nested row without the attribute
        // keeps those its layout starts with.
        sectionRow->setMargins(margins());
    }
    sectionRow->setSpacing(metric("spacing_x"));
    auto* inner = new ui::VLayout(this);
    inner->setSpacing(spacingY());
    loadChildren(inner, sectionRow, section, condition, sectionIter);
    // This may destroy inner when the children left it empty, so it must not be used below.
    add_column(sectionRow, inner, section.intAttribute("expand_x") != 0);

    // A set width applies with or without vertical stretching. Otherwise the row goes into the
    // column without one.
    const int width = sectionWidth(section);
    if (section.intAttribute("expand_y") != 0) {
        if (width > 0)
            column->addExpandedWithWidth(sectionRow, width, ui::Stretch(1));
        else
            column->addExpanded(sectionRow, ui::Stretch(1));
    } else if (width > 0) {
        column->addRowWithWidth(sectionRow, width);
    } else {
        column->addRow(sectionRow);
    }
}
