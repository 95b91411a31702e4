/*
 * Turns the attributes of one definition element into the CommonInfo and ParamInfo records that
 * controls are built from. readCommon gathers size, grouping, texts and the rules for enabling and
 * showing, while readParam gathers channel, bit field, address and item range. Both resolve
 * placeholders through the iterator passed in and also draw on panel state: the tab titles read so
 * far, the control width, the base address and the device. The small parsers are shared with the
 * code that builds sections.
 */
#include "core/text/StringUtils.h"
#include "core/xml/XmlElement.h"
#include "editor/panels/panel/Panel.h"
#include "editor/panels/panel/ParseValues.h"
#include "midi/device/MidiDevice.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The widest zero-padded number a parameter can put before its text: an int's digits and sign
// ("-2147483648"). A wider one would add only zeros, at a cost for each value shown.
constexpr int kWidestNumber = 11;

// The pieces between separators, empty ones kept; an empty text gives none.
std::vector<std::string> Pieces(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty())
        return pieces;
    size_t start = 0;
    for (;;) {
        // At the last piece end is npos and end - start is a huge count, which substr cuts at the
        // end of the text. "1||3" gives "1", "" and "3", and a trailing separator gives a last
        // empty piece.
        const size_t end = text.find(separator, start);
        pieces.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

// A title attribute: the text with the iterator's placeholders replaced.
std::string Title(const XmlElement& element, std::string_view name, const Iter& iter) {
    std::string text = element.attribute(name);
    iter.parseTitle(text);
    return text;
}

// Tells an absent attribute from one that is written as 0; the number itself is dropped.
bool Present(const XmlElement& element, std::string_view name) {
    int ignored = 0;
    return element.intAttribute_if(name, ignored);
}

} // namespace

bool FlagAttribute(const XmlElement& element, std::string_view name) {
    return element.intAttribute(name) != 0;
}

int ScaledItemSize(int units) {
    // Single precision, as the definitions' sizes were always scaled.
    constexpr float kSizeFactor = 1.18f;
    // 1.18f lies slightly below 1.18, so 50 units give a little less than 59 and truncate to 58.
    // Doing this in double precision would give 59 and shift such sizes by one.
    return static_cast<int>(static_cast<float>(units) * kSizeFactor);
}

std::vector<int> parse_values(std::string_view text) {
    std::vector<int> values;
    for (const std::string& piece : Pieces(text, '|'))
        values.push_back(qv::stoi(piece));
    return values;
}

CommonInfo Panel::readCommon(const XmlElement& element, const Iter& iter) const {
    CommonInfo info;
    info.setKey(element.attribute("key"));
    // The tab is that of the last title read so far, so the order of elements matters. Before the
    // first title this is -1, which selectTab shows on each tab; after the second title it is 1.
    info.tabIndex = int(m_tabTitles.size()) - 1;
    int width = element.intAttribute("width");
    // Here 0 or an absent width stands for the control width. That differs from sectionWidth,
    // where -1 does and 0 means no width of its own.
    if (width == 0)
        width = controlWidth();
    info.width = ScaledItemSize(width);
    info.height = ScaledItemSize(element.intAttribute("height"));

    info.section = element.attribute("section");
    info.subsection = element.attribute("subsection");
    info.iter = iter;
    int level = 0;
    // An own "iter" adds a level to the iterator the control keeps; -1 counts as absent. The texts
    // below are still resolved with the iterator passed in, not with info.iter.
    if (element.intAttribute_if("iter", level) && level != -1) {
        std::vector<int> offsets;
        for (const std::string& piece : Pieces(element.attribute("iter_offsets"), ','))
            offsets.push_back(qv::stoi(piece));
        info.iter = Iter(iter, level, std::move(offsets));
    }
    info.address_offset = element.intAttribute("address_offset");
    info.flag = element.attribute("flag");
    element.intAttribute_if("colwidth", info.colwidth);
    info.modal = FlagAttribute(element, "modal");

    info.no_disable = FlagAttribute(element, "no_disable");
    info.initially_deleted = FlagAttribute(element, "initially_deleted");
    info.right_click = FlagAttribute(element, "right_click");
    info.no_title = FlagAttribute(element, "no_title");
    info.request = element.intAttribute("request");
    info.group_cache = element.intAttribute("group_cache");
    info.group = element.intAttribute("group");
    info.rows = element.intAttribute("rows");
    info.expand_x = FlagAttribute(element, "expand_x");
    info.expand_y = FlagAttribute(element, "expand_y");
    info.bold = FlagAttribute(element, "bold");
    info.use = FlagAttribute(element, "use");

    info.enable = Title(element, "enable", iter);
    info.enable_prefixes = Pieces(element.attribute("enable_prefixes"), '|');
    info.enable_values = parse_values(element.attribute("enable_values"));
    // A reference without values means "enabled at 1". With the list left empty, changeEnabling
    // would find no match for any value and disable the control each time, unless prefixes are
    // given.
    if (info.enable_values.empty() && !info.enable.empty())
        info.enable_values = {1};
    info.show = Title(element, "show", iter);
    info.show_values = parse_values(element.attribute("show_values"));
    info.hide_values = parse_values(element.attribute("hide_values"));
    // The same default for showing. hide_values gets none, because a non-empty hide list makes
    // changeEnabling ignore show_values.
    if (info.show_values.empty() && !info.show.empty())
        info.show_values = {1};

    info.initially_hidden = FlagAttribute(element, "initially_hidden");
    info.title = Title(element, "title", iter);
    info.multi_title = element.attribute("multi_title");
    info.id = Title(element, "id", iter);
    info.tip = Title(element, "tip", iter);
    info.description = Title(element, "description", iter);
    info.index = element.intAttribute("index");
    return info;
}

ParamInfo Panel::readParam(const XmlElement& element, const Iter& iter) const {
    ParamInfo param;
    element.intAttribute_if("controller", param.controller);
    if (const std::string channel = element.attribute("channel"); !channel.empty()) {
        const uint32_t parsed = iter.parseAddress(channel);
        // The text is first tried as an address, so it can depend on the iterator. If that fails
        // it is a plain number counted from 1: "10" is then stored as 9.
        param.channel = parsed != MidiParam::kNoAddress
                            ? static_cast<int8_t>(parsed)
                            : static_cast<int8_t>(element.intAttribute("channel") - 1);
    }
    param.nibbles = FlagAttribute(element, "nibbles");
    param.reversed = FlagAttribute(element, "reverse");
    element.intAttribute_if("size", param.size);
    param.point = FlagAttribute(element, "point");
    param.note = FlagAttribute(element, "note");
    param.velocity = FlagAttribute(element, "velocity");
    param.cat_sep = element.charAttribute("cat_sep");
    param.type = element.attribute("type");
    param.prefix = element.attribute("prefix");
    param.metric = element.attribute("metric");
    // The sign is kept while the size is capped: 50 becomes 11 and -50 becomes -11.
    param.numbers = std::clamp(element.intAttribute("numbers"), -kWidestNumber, kWidestNumber);
    param.color_provider = element.attribute("color_provider");
    element.intAttribute_if("multi", param.multi);
    element.intAttribute_if("divide", param.divide);
    param.offset = element.intAttribute("offset");

    if (const std::string bit = element.attribute("bit"); !bit.empty())
        param.bit = static_cast<int32_t>(iter.parseAddress(bit));
    param.bits = element.intAttribute("bits");
    // A bit position without a width means a field of one bit. A position of -1 means no bit
    // field, so the width then stays 0.
    if (param.bits == 0 && param.bit != -1)
        param.bits = 1;
    // A field that does not lie within the data word is no bit field: the operations would
    // shift out of range.
    if (param.hasBitField() && !param.fieldUsable())
        param.bit = -1;
    param.inv = FlagAttribute(element, "inv");

    // Set only when the attribute is there, so an absent default stays distinct from a written 0.
    if (Present(element, "default"))
        param.default_ = element.intAutoAttribute("default");
    const int min = element.intAutoAttribute("min");
    // An absent maximum is handed to loadItems as -1, so that it differs from a written 0.
    const int max = Present(element, "max") ? element.intAutoAttribute("max") : -1;

    param.addressText = element.attribute("address");
    MidiDevice* dev = device();
    // An address of the element's own wins. Otherwise the panel's base address and the element's
    // index give one, which needs a device; with neither, no address is parsed.
    if (!param.addressText.empty())
        param.parseItAddress(iter);
    else if (m_addressBase != -1 && dev != nullptr)
        param.parseIndexedAddress(*dev, uint32_t(m_addressBase), element.intAttribute("index"));
    param.loadItems(dev, element.attribute("items"), min, max);
    return param;
}
