/*
 * Holds the decisions about a message box that need no window: its icon, its heading and text, its
 * button order and its clipboard form. The functions share no state and return values of their
 * own, so they can be called in any order.
 */
#include "ui_dialogs/messages/MessageText.h"

#include "core/text/Format.h"
#include "ui/dialogs/Dialog.h"
#include "ui/widgets/Widget.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace ui {
namespace {

bool IsAscii(std::string_view text) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // the comparison.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

} // namespace

MBIcon QuestionIcon(std::string_view title, std::string_view message) {
    std::string copy(title);
    // Checking first also keeps negative char values away from std::tolower, which is undefined
    // for them.
    if (IsAscii(copy))
        std::transform(copy.begin(), copy.end(), copy.begin(),
                       [](char c) { return static_cast<char>(std::tolower(c)); });
    if (Contains(copy, "failed") || Contains(copy, "error"))
        return MBIconError;
    // The message is not lowered, so "Not found" with a capital does not match.
    if (Contains(copy, "warning") || Contains(message, "not found"))
        return MBIconWarning;
    return MBIconNone;
}

MessageParts SplitMessage(std::string_view message, std::string_view title) {
    const size_t brk = message.find_first_of("\r\n");
    if (brk == std::string_view::npos)
        return {std::string(title), std::string(message)};
    std::string_view rest = message.substr(brk);
    // When only line breaks follow, the search gives npos; the minimum turns that into the whole
    // length and the text becomes empty. "Failed\r\n\r\nDisk full" gives "Failed" and "Disk full".
    rest.remove_prefix(std::min(rest.find_first_not_of("\r\n"), rest.size()));
    return {std::string(message.substr(0, brk)), std::string(rest)};
}

std::vector<MBButton> ArrangeButtons(std::vector<MBButton> extra, std::optional<int> standard) {
    static constexpr std::array<std::pair<int, const char*>, 4> kStandard{{
        {MBResultYes, "Yes"},
        {MBResultNo, "No"},
        {ModalOk, "OK"},
        {ModalCancel, "Cancel"},
    }};
    std::vector<MBButton> buttons = std::move(extra);
    if (standard)
        for (const auto& [result, text] : kStandard)
            if ((*standard & result) != 0)
                buttons.push_back({result, text});
    // The later pass wins the front, so No must come before Cancel in this list. Yes, No, Cancel
    // becomes No, Yes, Cancel and then Cancel, No, Yes; the stable partition keeps the order of
    // the rest.
    for (const int front : {int(MBResultNo), int(ModalCancel)})
        std::stable_partition(buttons.begin(), buttons.end(),
                              [front](const MBButton& b) { return b.result == front; });
    return buttons;
}

std::string MessageClipboardText(const std::string& heading, const std::string& text,
                                 const std::vector<MBButton>& buttons) {
    std::string out = qv::sprintf("[Title]\n%s\n\n", heading);
    out += qv::sprintf("[Message]\n%s\n\n", text);
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (i > 0)
            out += ' ';
        out += qv::sprintf("[%s]", StripMnemonics(buttons[i].text));
    }
    return out;
}

} // namespace ui
