#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The picture beside a message: none, information, warning or error.
enum MBIcon : int { MBIconNone = 0, MBIconInfo = 1, MBIconWarning = 2, MBIconError = 3 };

// The results of the question buttons besides ModalOk and ModalCancel.
enum MBResult : int { MBResultYes = 4, MBResultNo = 8, MBResultFirstChoice = 10 };

// One button of a message box: the result it ends the box with and its caption.
struct MBButton {
    int result = 0;
    std::string text;
};

// The icon of a question: error when the title speaks of a failure or an error, warning when
// it speaks of a warning or the message of something not found, else none. A plain ASCII title
// is compared in lower case; any other title as it stands.
MBIcon QuestionIcon(std::string_view title, std::string_view message);

// A message split at its first line break: the first line is the heading, the rest, without
// its leading line breaks, the text. A message of one line has the title as heading.
struct MessageParts {
    std::string heading;
    std::string text;
};
MessageParts SplitMessage(std::string_view message, std::string_view title);

// The buttons from left to right: the extra ones, then the standard ones of the mask (Yes, No,
// OK, Cancel), with every Cancel moved to the front, then every No right after them.
std::vector<MBButton> ArrangeButtons(std::vector<MBButton> extra, std::optional<int> standard);

// The box as plain text for the clipboard: title, message and the captions without mnemonics.
std::string MessageClipboardText(const std::string& heading, const std::string& text,
                                 const std::vector<MBButton>& buttons);

} // namespace ui
