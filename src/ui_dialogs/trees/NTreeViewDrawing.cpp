/*
 * Paints a row in two steps, the selection behind it and then the mark and label from left to
 * right. The text and check marks take a colour chosen to contrast with the control's background
 * fill. Mark sizes are scaled from UI units and cut to whole pixels, and each part is limited to
 * the space left in the row, so a narrow row shrinks the mark before the label.
 */
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/services/SystemServices.h"
#include "ui/themes/ColorSettings.h"
#include "ui_dialogs/trees/NTreeView.h"

#include <algorithm>
#include <cmath>

namespace {

// The square of a check box or icon at x, vertically centred in the row.
ui::Rect MarkSquare(ui::Rect row, float x, float side) {
    // A 16 pixel mark in a row 21 high leaves 5, half of which is cut from 2.5 to 2, so the mark
    // starts on a whole pixel offset.
    const float top = row.y + static_cast<float>(static_cast<int>((row.height - side) * 0.5f));
    return {x, top, side, side};
}

void DrawCheckBox(const ui::ColorSettings& colors, ui::Painter& painter, ui::Rect box, int state,
                  Color fill, Color contrast) {
    Color border = contrast;
    border.setAlphaf(contrast.alphaf() * 0.33f);
    colors.drawBox(painter, box, fill, border, std::nullopt, false, false, true);
    const float u = painter.scaleUIX();
    if (state == CheckBoxChecked) {
        ui::DrawCheck(painter, box, 1.5f * u, contrast);
    } else if (state == CheckBoxPartly) {
        // In a box 16 wide the inset is 4.8 cut to 4, which leaves a filled square of 8.
        const float inset = std::floor(0.3f * box.width);
        painter.fillRect(
            {box.x + inset, box.y + inset, box.width - 2 * inset, box.height - 2 * inset},
            contrast);
    }
}

} // namespace

void NTreeView::drawItemBackground(ui::Painter& painter, ui::Rect rect, Node* node) {
    if (m_selectionMode == NoSelection || m_checkBoxes || node == nullptr || node != selectedItem())
        return;
    const bool focused = isFocused();
    Color color = colorSettings().selectedItemColor(focused);
    if (selectionColor) {
        color = selectionColor();
        // The theme's colour already depends on the focus; a custom one does not, so it is dimmed
        // here.
        color.setAlphaf(color.alphaf() * (focused ? 1.0f : 0.5f));
    }
    if (Mac_GetVersion() > 1099)
        painter.fillRoundedRect(rect, 4.2f * painter.scaleUIX(), color);
    else
        painter.fillRect(rect, color);
}

void NTreeView::onDrawItem(ui::Painter& painter, ui::Rect rect, Node* node) {
    if (node == nullptr)
        return;
    ui::Rect row = rect;
    // Cuts off the part left of the view without moving the right edge: x -10 with width 100
    // becomes x 0 with width 90.
    if (row.x < 0) {
        row.width += row.x;
        row.x = 0;
    }
    if (row.y < 0) {
        row.height += row.y;
        row.y = 0;
    }
    const float right = row.x + row.width;
    const float u = painter.scaleUIX();
    const auto& background = backgroundColor();
    const Color fill = background ? background() : colorSettings().controlColor();
    const Color contrast = colorSettings().textColorFor(fill);
    // The left margin is 5 pixels at every scale, or the whole width of a narrower row.
    float x = row.x + std::min(row.width, 5.0f);
    // At a scale of 1.25 the side is 20; in a row 12 wide only 7 remain after the margin, and the
    // mark shrinks to that.
    const float side = std::min(right - x, static_cast<float>(static_cast<int>(16 * u)));
    bool marked = false;
    if (node->data.checkable || m_checkBoxes) {
        DrawCheckBox(colorSettings(), painter, MarkSquare(row, x, side), node->data.state, fill,
                     contrast);
        marked = true;
    } else if (node->data.icon >= 0 && node->data.icon < static_cast<int>(icons.size()) &&
               icons[std::size_t(node->data.icon)] != nullptr) {
        const ui::Image& icon = *icons[std::size_t(node->data.icon)];
        const ui::Size size = icon.imageSize();
        // An image without a size does not count as a mark, so the label then starts at the
        // margin.
        if (size.width > 0 && size.height > 0) {
            painter.drawImage(MarkSquare(row, x, side), icon, 1.0f);
            marked = true;
        }
    }
    // At scale 1 and x 0 the label starts at 5 + 16 + 5 = 26 after a mark, and at 5 without one.
    // The limit keeps the text width from going negative.
    if (marked)
        x = std::min(right, x + side + static_cast<float>(static_cast<int>(5 * u)));
    painter.setFont(ui::ApplicationFont());
    painter.setColor(contrast);
    painter.drawText({x, row.y, right - x, row.height}, node->label, ui::TextLeft,
                     ui::DrawTextOptions{});
}
