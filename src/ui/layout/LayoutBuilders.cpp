/*
 * Creates gaps, separator lines, sizers, labels and aligned items and appends them through
 * addFixed or adopt. A separator is a spacer given a drawing function, and a vertical label is
 * followed by one, so both rest on addSpacer. The tree owns what was added; captionRow returns a
 * row the caller must still add.
 */
#include "ui/layout/BoxLayout.h"

#include "ui/layout/LayoutLeaves.h"
#include "ui/layout/Sizer.h"
#include "ui/painting/Painter.h"
#include "ui/widgets/Label.h"

namespace ui {

LayoutItem* AsLayoutItem(Widget* widget) {
    return new WidgetItem(widget);
}

DrawableCtrl<Widget>* BoxLayout::addSpacer(Window& window, DynValue size) {
    auto* spacer = new SpacerItem(window);
    addFixed(spacer, std::move(size));
    return spacer->placeholder();
}

void BoxLayout::addSeparator(Window& window, std::function<Color()> color) {
    // The thickness is a function, so lineWidth() is asked whenever the size is needed and its
    // pixels are not scaled again.
    DrawableCtrl<Widget>* line =
        addSpacer(window, DynValue(std::function<int()>([this] { return lineWidth(); })));
    // color runs at every paint, so a changed colour shows without rebuilding the line.
    line->drawFunction = [color = std::move(color)](Painter& painter, Rect rect) {
        painter.fillRect(rect, color());
    };
}

void BoxLayout::addSeparator(Window& window) {
    addSeparator(window, [] { return Color::fromRgb(0, 0, 0, 60); });
}

Widget* BoxLayout::addSizer(Window& window, const std::string& name, int position,
                            DynValue thickness) {
    auto* item = new SizerItem(this, name, position, direction(), window);
    addFixed(item, std::move(thickness));
    return item->sizer();
}

void VLayout::addVerticalLabel(Label* label) {
    addFixed(label, dynHeight(label));
    // Four UI units, so 6 pixels at a scale of 1.5.
    addSpacer(*label->parent(), 4);
}

void VLayout::addVerticalLabel(const std::string& caption, Window& window) {
    addVerticalLabel(new Label(caption, window));
}

HLayout* VLayout::captionRow(const std::string& caption, int labelWidth, Window& window) {
    auto* row = new HLayout(scaler());
    row->addFixed(new Label(caption, window), labelWidth);
    return row;
}

// The item sits in a box of the other direction, so size applies across this layout and grow along
// it. Without a window no spacer can be made, and align has no effect.
void BoxLayout::addAcross(LayoutItem* item, DynValue size, int align, Window* window, Grow grow) {
    BoxLayout* across = direction() == Horizontal ? static_cast<BoxLayout*>(new VLayout(scaler()))
                                                  : static_cast<BoxLayout*>(new HLayout(scaler()));
    // Spacers of weight 1 take the spare room before, around or after the item.
    const bool before = window != nullptr && align != 0;
    const bool after = window != nullptr && (align == 1 || align == 2);
    if (before)
        across->addExpanded(new SpacerItem(*window), Stretch(1));
    across->addFixed(item, std::move(size));
    if (after)
        across->addExpanded(new SpacerItem(*window), Stretch(1));
    adopt(across, std::move(grow));
}

} // namespace ui
