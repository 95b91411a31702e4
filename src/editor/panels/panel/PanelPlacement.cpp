/*
 * Places finished widgets and columns into box layouts. The stretch flags are read against the
 * direction of the box: along it a widget takes a share of the free length, across it a widget is
 * added with its own length along the box, and with no flag it becomes an aligned cell.
 */
#include "editor/panels/panel/PanelPlacement.h"

#include "ui/layout/LayoutLeaves.h"

void place_item(ui::BoxLayout* box, ui::Widget* widget, bool expand_x, bool expand_y,
                const std::string& align, ui::Window& window) {
    if (box == nullptr)
        return;
    if (expand_x && expand_y) {
        box->addExpanded(new ui::WidgetItem(widget), ui::Stretch(1));
        return;
    }
    if (auto* column = dynamic_cast<ui::VLayout*>(box)) {
        if (expand_y)
            column->addExpandedColumn(widget, ui::Stretch(1));
        else if (expand_x)
            column->addFixed(widget, ui::dynHeight(widget));
        else
            column->addCell(widget,
                            align == "right"    ? ui::Right
                            : align == "center" ? ui::HCenterWhole
                                                : ui::Left,
                            window);
        return;
    }
    // Whatever is not a VLayout is taken for an HLayout without a check, so a further kind of box
    // needs its own branch above.
    auto* row = static_cast<ui::HLayout*>(box);
    if (expand_x)
        row->addExpandedRow(widget, ui::Stretch(1));
    else if (expand_y)
        row->addFixed(widget, ui::dynWidth(widget));
    else
        row->addCell(widget,
                     align == "bottom"   ? ui::Bottom
                     : align == "middle" ? ui::VCenterWhole
                                         : ui::Top,
                     window);
}

void add_column(ui::HLayout* row, ui::VLayout* column, bool expand) {
    // Only an empty column is measured: the loader measures nothing while it builds.
    if (column->childCount() == 0 && column->defaultWidth() <= 0) {
        // The row has not taken the column, so it is destroyed here. The caller's pointer is dead
        // after this call.
        delete column;
        return;
    }
    // A column whose items are all zero wide still owns controls the panel lists, so it stays.
    if (expand)
        row->addExpanded(column, ui::Stretch(1));
    else
        row->addFixed(column, ui::dynWidth(column));
}
