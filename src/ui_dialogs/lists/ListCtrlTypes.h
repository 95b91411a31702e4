#pragma once

#include "core/values/Variant.h"

#include <optional>
#include <string>

// One column of a list control's table.
struct ListCtrlColumn {
    std::string title;
    // UI units; -1 sizes the column to its title, 0 makes it the fill column.
    int width = 0;
    // Kept with the column; the list does not read it.
    bool flag = false;
};

// One cell: the shown text and an optional typed value that decides its sort order.
struct ListCtrlCell {
    ListCtrlCell() = default;
    explicit ListCtrlCell(std::string t) : text(std::move(t)) {}

    Variant value;
    // The case-folded text, filled by the first sort that needs it.
    std::optional<std::string> iansiText;
    std::string text;
};
