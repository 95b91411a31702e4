#pragma once

#include "core/values/Variant.h"
#include "ui_dialogs/lists/StableSort.h"
#include "ui_dialogs/lists/TableSort.h"

#include <algorithm>
#include <functional>
#include <vector>

// Titled columns and rows of cells, each row with its place in the default order and a payload
// for its owner. Nothing checks indexes: callers pass valid ones.
template <class Column, class Cell>
class Table {
public:
    struct Row {
        explicit Row(size_t reserveCells = 0) { cells.reserve(reserveCells); }
        void resize(size_t count) { cells.resize(count); }
        void reserve(size_t count) { cells.reserve(count); }
        Cell& operator[](size_t column) { return cells[column]; }
        const Cell& operator[](size_t column) const { return cells[column]; }

        std::vector<Cell> cells;
        int order = 0;
        Variant data;
    };

    void addColumn(Column column) { columns.push_back(std::move(column)); }
    void clearAll() {
        rows.clear();
        columns.clear();
    }
    void clearRows() { rows.clear(); }
    void insertRow(size_t index, Row row) {
        rows.insert(rows.begin() + long(index), std::move(row));
    }
    void appendRow(Row row) { rows.push_back(std::move(row)); }
    // Distinct, valid indexes; the other rows keep their order.
    void deleteRows(std::vector<int> indexes) {
        std::sort(indexes.begin(), indexes.end(), std::greater<int>());
        for (int index : indexes)
            rows.erase(rows.begin() + index);
    }
    Row& operator[](size_t index) { return rows[index]; }
    const Row& operator[](size_t index) const { return rows[index]; }
    bool empty() const { return rows.empty(); }
    // Each row's place in the default order becomes its position.
    void prepareDefaultSort() {
        for (size_t i = 0; i < rows.size(); ++i)
            rows[i].order = int(i);
    }
    // Stable: rows the column does not order keep their relative order.
    void sort(int column, qv::SortDir dir) {
        qv::stable_sort_tolerant(rows, TableSorter{dir, column});
    }
    // Back into the default order.
    void defaultSort() { qv::stable_sort_tolerant(rows, SpotifySorter{}); }

    std::vector<Column> columns;
    std::vector<Row> rows;
};
