/*
 * Builds the nodes of an envelope from its settings text and converts their values for display and
 * for pasting. The text is cut in stages: "|" between nodes, ";" between the fields of a node,
 * spaces between the settings of a value and "=" inside a setting. Later nodes start from the
 * first node's range settings, so the order of nodes and words matters. Values also convert to and
 * from fractions of their range, which lets envelopes with different ranges exchange shapes.
 */
#include "editor/controls/eg/EgNode.h"

#include "core/text/StringUtils.h"
#include "midi/messages/Iter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

namespace {

// Decimal digits, or hexadecimal ones after "0x" (any other byte there counts as the digit 0);
// a decimal text with anything but digits, a "-" included, gives 0.
int ParseUnsigned(std::string_view text) {
    if (text.starts_with("0x")) {
        uint32_t value = 0;
        for (char c : text.substr(2)) {
            uint32_t digit = 0;
            if (c >= '0' && c <= '9')
                digit = uint32_t(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = uint32_t(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = uint32_t(c - 'A' + 10);
            // "0x1F" gives 1 * 16 + 15 = 31. The sum is unsigned, so digits past 32 bits wrap
            // instead of overflowing an int.
            value = value * 16u + digit;
        }
        return int(value);
    }
    if (text.starts_with('-'))
        return 0;
    return qv::stoi(text);
}

std::string Trimmed(std::string text) {
    vx<char>::trim(text);
    return text;
}

std::string WithInit(std::string label) {
    vx<char>::replace(label, "HOLD", "INIT");
    return label;
}

} // namespace

std::string EgValue::toString() const {
    if (!adjustable || value == -1)
        return "--";
    // Summed in 64 bits: a value near a limit, moved by the offset, may pass it.
    const int64_t shown = int64_t(value) + offset;
    // With offset -64 a value of 70 shows as "+6", 64 as "0" and 60 as "-4".
    std::string text = offset < 0 && shown > 0 ? "+" : "";
    return text.append(std::to_string(shown));
}

void EgValue::parseItAddress(const std::string& text, const Iter& iter) {
    // Only the binding is reset. Size, range, offset, default and inversion keep what copyCommon
    // put there, so a text that leaves them out inherits them.
    adjustable = false;
    watch = 0;
    param.address = MidiParam::kNoAddress;
    param.addressText.clear();
    // The default a negative offset gives (min - offset, which may pass the int), kept inside
    // the range once the whole text is read; a "default" after it replaces it.
    std::optional<int64_t> offsetDefault;
    for (const std::string& word : vx<char>::split(text, ' ')) {
        const auto parts = vx<char>::split(word, '=');
        if (parts.size() != 2)
            continue;
        const std::string& key = parts[0];
        const std::string& v = parts[1];
        if (key == "address") {
            param.addressText = v;
            if (!v.empty())
                param.address = iter.parseAddress(v);
            // Words act in order: "adjust=0" or "watch=-1" must follow "address", which otherwise
            // overrides them.
            adjustable = true;
            watch = 0;
        } else if (key == "size") {
            param.size = uint8_t(qv::stoi(v));
        } else if (key == "min") {
            min = ParseUnsigned(v);
        } else if (key == "max") {
            max = ParseUnsigned(v);
        } else if (key == "offset") {
            offset = qv::stoi(v);
            if (offset < 0)
                offsetDefault = int64_t(min) - offset;
        } else if (key == "default") {
            defaultValue = qv::stoi(v);
            offsetDefault.reset();
            watch = 0;
        } else if (key == "adjust") {
            adjustable = qv::stoi(v) != 0;
            watch = 0;
        } else if (key == "watch") {
            watch = qv::stoi(v);
        } else if (key == "inv") {
            inv = qv::stoi(v) != 0;
        }
    }
    // Waits for the end because max may follow the offset in the text.
    if (offsetDefault)
        defaultValue = clamped(*offsetDefault);
}

void EgValue::copyCommon(const EgValue& other) {
    // The address, the adjustable flag, the watch mode and the current value stay each node's own.
    param.size = other.param.size;
    min = other.min;
    max = other.max;
    offset = other.offset;
    defaultValue = other.defaultValue;
    inv = other.inv;
}

int EgValue::clamped(int64_t v) const {
    // The order lets min win: with min 10 and max 5, a 7 becomes 5 and then 10.
    if (v > max)
        v = max;
    if (v < min)
        v = min;
    return int(v);
}

double EgValue::fraction() const {
    // With offset -64 and range 0..127 the zero is 64: 127 gives 1, 32 gives -0.5 and 0 gives -1.
    // Each side has its own scale, and the tests against z avoid a division by zero when a side
    // has no length.
    const double z = -double(offset);
    if (value >= z)
        return max == z ? 1.0 : (value - z) / (max - z);
    return min == z ? -1.0 : -((value - z) / (min - z));
}

int EgValue::fromFraction(double f) const {
    const double z = -double(offset);
    // The sign picks the end to move towards. With zero 64 and max 127, 0.5 gives 63 * 0.5 + 64 =
    // 95.5, cut to 95.
    const double b = f >= 0 ? max : min;
    // A zero of the lowest offset lies one past the int: its own fraction stops at the int's top.
    return int(std::clamp(std::trunc((b - z) * std::abs(f) + z), double(INT_MIN), double(INT_MAX)));
}

void EgNode::fromString(const std::string& text, const Iter& iter) {
    const auto fields = vx<char>::split(text, ';');
    for (size_t i = 0; i < fields.size() && i < 4; ++i) {
        const std::string field = Trimmed(fields[i]);
        if (field.empty())
            continue;
        switch (i) {
        case 0:
            name = field;
            break;
        case 1:
            label = field;
            break;
        case 2:
            time.parseItAddress(field, iter);
            break;
        default:
            level.parseItAddress(field, iter);
            break;
        }
    }
}

std::vector<EgNode> ParseEgNodes(const std::string& text, const Iter& iter) {
    std::vector<EgNode> nodes;
    for (const std::string& piece : vx<char>::split(text, '|')) {
        EgNode node;
        // Copied before the node's own text is read, so that its own settings win.
        if (!nodes.empty()) {
            node.time.copyCommon(nodes.front().time);
            node.level.copyCommon(nodes.front().level);
        }
        node.fromString(piece, iter);
        nodes.push_back(std::move(node));
    }
    return nodes;
}

bool equivalent_name(const std::string& a, const std::string& b) {
    // Both sides are rewritten, so the match works whichever of the two holds "HOLD".
    return WithInit(a) == WithInit(b);
}
