#pragma once

#include "core/text/StringUtils.h"

#include <cstdint>
#include <string>

// The value of a list field: its item texts and the index of the selected item, or -1 when no
// item is selected and the field shows a free text instead. The list field of the dialogs
// builds on it and redraws and reports its value in `onValueChanged`.
class ValueComboModel {
public:
    virtual ~ValueComboModel() = default;

    // The items become the list; the current value is not changed.
    void setItems(qv::vector<std::string> items);
    // Selects the first item equal to the text, byte for byte; when none is, selects no item
    // and shows the fallback. Reports the new value unless that item was already selected.
    void selectText(const std::string& text, const std::string& fallback);
    // The text of an item; empty when the index is negative or past the last item.
    std::string itemText(int index) const;

    const qv::vector<std::string>& items() const { return m_items; }
    int32_t value() const { return m_value; }
    // What the field shows: the selected item's text, else the free text.
    std::string shownText() const;

protected:
    // Selects an item without reporting it (the field's own choice by the user).
    void setValue(int32_t value) { m_value = value; }
    // Called after `selectText` changed what the field shows.
    virtual void onValueChanged(int32_t /*value*/) {}

private:
    qv::vector<std::string> m_items;
    int32_t m_value = -1;
    std::string m_freeText;
};
