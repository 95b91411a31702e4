/*
 * Keeps a list of values in the settings and offers it in the edit box's completion list. The
 * entries are not cached here: setItem reads the stored list, puts the value at its head and
 * writes it back. setupHistory has to run first, as reads and writes do nothing without a key.
 */
#include "ui_dialogs/edits/HistoryCombo.h"

#include "core/app/CoreApp.h"
#include "ui_dialogs/edits/HistoryText.h"

#include <algorithm>

namespace {

const char* const kSection = "HistoryCombo";

} // namespace

HistoryCombo::HistoryCombo(ui::Window& window) : EditBox(window) {}

HistoryCombo::~HistoryCombo() = default;

void HistoryCombo::setupHistory(const std::string& key, int maximum,
                                const std::vector<std::string>& defaults) {
    m_key = key;
    m_max = maximum;
    setCompleterData([this, defaults](std::string_view) { return readHistory(defaults); });
    showArrowButton(true);
}

std::vector<std::string> HistoryCombo::readHistory(const std::vector<std::string>& defaults) const {
    if (m_key.empty())
        return {};
    return SplitHistory(
        CoreApp::instance()->readProfileString(kSection, m_key, JoinHistory(defaults)));
}

void HistoryCombo::writeHistory(const std::vector<std::string>& entries) {
    if (!m_key.empty())
        CoreApp::instance()->writeProfileString(kSection, m_key, JoinHistory(entries));
}

void HistoryCombo::setItem(const std::string& value) {
    if (value.empty())
        return;
    setText(value);
    std::vector<std::string> entries{value};
    // The defaults are not passed here, so they are not merged into the stored list. With a
    // maximum of 3 and a, b, c stored, setting b gives b, a, c, and setting d instead gives d, a,
    // b.
    for (std::string& entry : readHistory())
        if (std::find(entries.begin(), entries.end(), entry) == entries.end())
            entries.push_back(std::move(entry));
    if (m_max > 0 && entries.size() > std::size_t(m_max))
        entries.resize(std::size_t(m_max));
    writeHistory(entries);
}

void HistoryCombo::setFirstItem() {
    const std::vector<std::string> entries = readHistory();
    if (!entries.empty())
        setText(entries.front());
}
