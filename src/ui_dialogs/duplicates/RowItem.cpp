/*
 * Turns list rows into items for the duplicate search: each item folds and hashes its compared
 * cells when it is made, and FindDuplicates files one item per source row.
 */
#include "ui_dialogs/duplicates/RowItem.h"

#include "core/text/HashCombine.h"
#include "core/text/StringUtils.h"
#include "ui/input/WaitCursor.h"
#include "ui_dialogs/lists/NListView.h"

#include <utility>

uint64_t DefaultTextHash(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}

RowItem::RowItem(int rowIndex, std::shared_ptr<const std::vector<int>> compared,
                 const NListView* source, const TextHash& hash)
    : row(rowIndex), columns(std::move(compared)), view(source) {
    // Taken from the member, since compared has been moved from and is empty by now.
    m_texts.reserve(columns->size());
    for (int column : *columns) {
        std::string folded = to_iansi(view->itemText(row, column));
        // Hashed before the text is moved into m_texts below.
        m_key = HashCombine(m_key, hash(folded));
        // The separator keeps ("ab", "c") and ("a", "bc") apart in the key.
        m_key = HashCombine(m_key, uint64_t('|'));
        m_texts.push_back(std::move(folded));
    }
}

Duplicates<RowItem> FindDuplicates(const NListView& source, const std::vector<int>& columns,
                                   const TextHash& hash) {
    WaitCursor busy;
    // One copy of the column numbers serves all items.
    const auto shared = std::make_shared<const std::vector<int>>(columns);
    Duplicates<RowItem> duplicates;
    for (int i = 0; i < source.rows(); ++i)
        duplicates.add(RowItem(i, shared, &source, hash));
    return duplicates;
}
