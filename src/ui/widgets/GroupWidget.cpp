/*
 * Builds a group box from nested layouts and paints its frame. The outer column holds the optional
 * caption and, below it, a box widget that takes the remaining height. Inside the box, a row holds
 * the icon column or the indent, then the expanding column that addRow fills through the rows
 * pointer.
 */
#include "ui/layout/BoxLayout.h"
#include "ui/layout/LayoutLeaves.h"
#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/ThemeShapes.h"
#include "ui/widgets/CompositeWidget.h"
#include "ui/widgets/ImageWidgets.h"

namespace ui {
namespace {

// The icon at the left inside the box, in a column of its own.
VLayout* IconColumn(const std::string& iconName, const Scaler* scaler, Window& window) {
    auto* column = new VLayout(scaler);
    column->setMargins({22, 3, 38, 0});
    auto* icon = new Icon(iconName, 32, window);
    column->addFixed(icon, dynHeight(icon));
    return column;
}

} // namespace

GroupWidget::GroupWidget(const std::string& text, const std::string& icon, int indent,
                         Window& window)
    : CompositeWidget(window), caption(text), iconName(icon) {
    auto* own = new VLayout(this);
    setWidgetLayout(own);
    if (!caption.empty()) {
        own->addVerticalLabel(caption, window);
    }
    auto* box = new DrawableCtrl<CompositeWidget>(window);
    auto* inside = new HLayout(this);
    inside->setMargins({16, 13, 16, 16});
    // Set before the WidgetItem below wraps the box, because the layout must be in place when the
    // box enters a layout tree.
    box->setWidgetLayout(inside);
    box->drawFunction = DrawGroupBox;
    // The icon takes precedence: with an icon name given, the indent is ignored.
    if (!iconName.empty()) {
        VLayout* column = IconColumn(iconName, this, window);
        inside->addFixed(column, dynWidth(column));
    } else if (indent > 0) {
        inside->addFixed(new SpacerItem(window), indent);
    }
    rows = new VLayout(this);
    rows->setSpacing(9);
    inside->addExpanded(rows, Stretch(1));
    own->addExpanded(new WidgetItem(box), Stretch(1));
}

std::string GroupWidget::accessibilityName() const {
    return caption.empty() ? "Group" : caption;
}

void DrawGroupBox(Painter& p, Rect r) {
    const float lw = float(p.lineWidth());
    p.setColor(Black(12 / 255.0f));
    p.setFillColor(Black(8 / 255.0f));
    // The line is centred on its path, so moving in by half its width keeps it within the
    // rectangle; a line of 2 is moved in by 1.
    p.drawRoundedRect(Deflate(r, lw / 2), lw, GroupRadius(CurrentTheme(), p.scaleUIX()));
}

} // namespace ui
