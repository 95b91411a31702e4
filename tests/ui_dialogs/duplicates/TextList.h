#pragma once

#include "ui_dialogs/lists/NListView.h"

#include <string>
#include <vector>

namespace kvtest {

// A source list of fixed texts: its columns are the headers, its rows the cells given.
class TextList : public NListView {
public:
    TextList(ui::Window& window, std::vector<std::string> headerTexts,
             std::vector<std::vector<std::string>> rowTexts)
        : NListView(window), headers(std::move(headerTexts)), texts(std::move(rowTexts)) {}

    int rows() const override { return int(texts.size()); }
    int columns() const override { return int(headers.size()); }
    std::string headerText(int column) const override { return headers[size_t(column)]; }
    std::string itemText(int row, int column) const override {
        return texts[size_t(row)][size_t(column)];
    }
    int modelColumnWidth(int column) const override { return 100 + column; }

    std::vector<std::string> headers;
    std::vector<std::vector<std::string>> texts;
};

} // namespace kvtest
