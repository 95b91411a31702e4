/*
 * Orders patches by reducing each to a key for one column and comparing the keys. The constructor
 * settles which kind of key applies; for value and text columns InitMap must then run with the
 * same column, because keyOf looks those keys up by patch address. Names, categories and comments
 * are read straight from the patch.
 */
#include "library/edit/PatchSorter.h"

#include "library/tree/BankPatchGroup.h"
#include "library/tree/PatchGroup.h"

#include <variant>

// The first matching column wins; with no match or no library the kind stays Text.
PatchSorter::PatchSorter(int descending, int column, const Library* library)
    : m_descending(descending != 0), m_kind(Kind::Text),
      m_natural(descending != 0 ? qv::greater : qv::less) {
    if (!library)
        return;
    if (column == library->getNameColumn())
        m_kind = Kind::Name;
    else if (column == library->getCategoryColumn())
        m_kind = Kind::Category;
    else if (column == library->getCommentColumn())
        m_kind = Kind::Comment;
    else if (library->isValueColumn(column))
        m_kind = Kind::Value;
}

void PatchSorter::InitMap(const Library* library, int column) {
    value_map.clear();
    string_map.clear();
    const auto* group = dynamic_cast<const PatchGroup*>(library);
    if (!group)
        return;
    const auto* bank = dynamic_cast<const BankPatchGroup*>(group);
    const bool values = group->isValueColumn(column);
    if (!values && (column == group->getNameColumn() || column == group->getCategoryColumn() ||
                    column == group->getCommentColumn()))
        return;
    for (int row = 0; row < group->itemCount(); ++row) {
        const PatchDump* patch = group->patchDumpAt(row);
        if (!values) {
            // Keyed by patch, not by row, so the keys still hold while a sort moves the pointers.
            string_map[patch] = group->itemText(row, column);
            continue;
        }
        const Variant value = group->itemValue(row, bank ? bank->patchOfRow(row) : Patch());
        // A value that holds no int sorts as 0.
        const int* number = std::get_if<int>(&value);
        value_map[patch] = number ? *number : 0;
    }
}

PatchSorter::Key PatchSorter::keyOf(const PatchDump& patch) const {
    Key key;
    // Emptiness is the patch's, not its name's: a sound named "(empty)" is still a sound.
    key.empty = patch.empty();
    switch (m_kind) {
    case Kind::Name:
        key.text = patch.name();
        break;
    case Kind::Category:
        key.number = patch.category(true);
        break;
    case Kind::Comment:
        key.text = patch.m_comment;
        break;
    case Kind::Value:
        if (const auto it = value_map.find(&patch); it != value_map.end())
            key.number = it->second;
        break;
    case Kind::Text:
        if (const auto it = string_map.find(&patch); it != string_map.end())
            key.text = it->second;
        break;
    }
    return key;
}

bool PatchSorter::before(const Key& a, const Key& b) const {
    // Decided before the direction is looked at, which keeps empty patches last in descending
    // order too.
    if (a.empty != b.empty)
        return b.empty;
    // Strict both ways: 3 and 5 give true ascending and false descending, and equal numbers give
    // false, so a stable sort keeps their order.
    if (m_kind == Kind::Category || m_kind == Kind::Value)
        return m_descending ? a.number > b.number : a.number < b.number;
    // The direction is already built into m_natural.
    return m_natural.compare(a.text, b.text);
}

bool PatchSorter::operator()(const PatchDump& a, const PatchDump& b) const {
    return before(keyOf(a), keyOf(b));
}
