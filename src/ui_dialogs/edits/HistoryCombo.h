#pragma once

#include "ui_dialogs/edits/EditBox.h"

#include <string>
#include <vector>

// An edit box that remembers the values set in it: the history lives in the settings (section
// "HistoryCombo", one key per combo), most recent first and without repeats, and the drop-down
// button offers it through the completion list. An empty key keeps no history. Main thread
// only.
class HistoryCombo : public EditBox {
public:
    explicit HistoryCombo(ui::Window& window);
    ~HistoryCombo() override;

    // The history's key and length (0 or less: no limit); the drop-down button shows, and the
    // list offers the whole history, or the defaults while nothing is stored, whatever is typed.
    void setupHistory(const std::string& key, int maximum,
                      const std::vector<std::string>& defaults = {});
    // The stored entries, or the defaults while nothing is stored; nothing for an empty key.
    std::vector<std::string> readHistory(const std::vector<std::string>& defaults = {}) const;
    // Stores the entries under the key; nothing for an empty key.
    void writeHistory(const std::vector<std::string>& entries);
    // Makes the value the text and the head of the history; an empty value does nothing.
    void setItem(const std::string& value);
    // The most recent stored entry, when there is one, becomes the text; the history stays.
    void setFirstItem();

    const std::string& historyKey() const { return m_key; }
    int historyMaximum() const { return m_max; }

private:
    std::string m_key;
    int m_max = 16;
};
