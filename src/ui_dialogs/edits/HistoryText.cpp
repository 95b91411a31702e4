/*
 * Converts a history between its entries and one settings string; both directions must use the
 * same separator.
 */
#include "ui_dialogs/edits/HistoryText.h"

#include "core/text/EscapedList.h"

namespace {

constexpr char kSeparator = '|';

} // namespace

std::string JoinHistory(const std::vector<std::string>& entries) {
    return JoinEscapedList(entries, kSeparator);
}

std::vector<std::string> SplitHistory(std::string_view stored) {
    return SplitEscapedList(stored, kSeparator);
}
