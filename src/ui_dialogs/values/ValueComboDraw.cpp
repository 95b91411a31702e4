// The look of the choice field in its two forms.
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/painting/Symbols.h"
#include "ui/themes/ColorSettings.h"
#include "ui_dialogs/values/ValueCombo.h"

#include <algorithm>

void ValueCombo::draw(ui::Painter& painter, ui::Rect rect) {
    colorSettings().drawBox(painter, rect, isFocused(), isHovered(), isEnabled());
    if (m_radio)
        drawRadio(painter, rect);
    else
        drawDropDown(painter, rect);
}

void ValueCombo::drawDropDown(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& colors = colorSettings();
    const float u = scaleUIX();
    const int w = width(), h = height();
    const bool names = m_index >= 0 && m_index <= last();
    // The arrow is about half as high as wide. At a scale of 1 this gives m = 4, aw = 4 and ah =
    // 2, so the arrows appear only from 12 by 12 pixels, where both fit one above the other inside
    // the margins.
    const int m = int(4 * u), aw = int(4.4f * u), ah = (aw + 1) / 2;
    if (w - 2 * m >= aw && h - 2 * m >= 2 * ah) {
        const bool enabled = isEnabled();
        const float ax = float(w - m - aw);
        // The upper arrow counts as unavailable at -1 too, matching onArrowClick, which ignores it
        // there.
        painter.setColor(
            colors.arrowColor(!enabled || m_index == -1 || m_index == 0, m_pressedArrow == 2));
        ui::DrawVerArrow(painter, {ax, float(m), float(aw), float(ah)}, false, std::nullopt);
        // At -1 the lower arrow stays available as long as there are items, because selectNext
        // then picks the first one.
        painter.setColor(colors.arrowColor(!enabled || m_items.empty() || m_index == last(),
                                           m_pressedArrow == 1));
        ui::DrawVerArrow(painter, {ax, float(h - m - ah), float(aw), float(ah)}, true,
                         std::nullopt);
    }
    int textLeft = int(2.86f * u) + int(2 * u);
    // An index without an item, not only -1, falls back to the widget text, which is drawn below
    // in the disabled colour.
    const std::string shown = names ? m_items[std::size_t(m_index)] : text();
    if (colorProvider && names) {
        // The square takes 62 % of the height and is centred vertically: a height of 20 at a scale
        // of 1 gives a side of 12, placed 4 down and 5 in. The text start then moves from 4 to 17,
        // just where the square ends.
        const int s = int(0.62f * float(h));
        const ui::Rect square{rect.x + float(int(5 * u)), rect.y + float(int(float(h - s) * 0.5f)),
                              float(s), float(s)};
        ui::DrawColorRect(painter, square, colorProvider(shown), colors.controlColor(),
                          std::nullopt, 0);
        textLeft += int(u) + s;
    }
    painter.setFont(font());
    painter.setColor(isEnabled() && names ? colors.controlTextColor() : DisabledTextColor(colors));
    painter.drawText(
        {rect.x + float(textLeft), rect.y, rect.width - float(textLeft + arrowZone()), rect.height},
        shown, ui::TextLeft, {0, ui::TextFade, 0});
}

void ValueCombo::layoutItems(ui::Rect inner) {
    const int n = int(m_itemRects.size());
    // Rounds up so that all items fit: 7 items in 3 rows need 3 columns and fill the rows with 3,
    // 3 and 1. The count must be at least 1, which drawRadio checks before calling.
    const int columns = (n - 1) / m_rows + 1;
    const int rowHeight = int(inner.height / float(m_rows) + 0.5f);
    // Cells sit on whole pixel steps: a width of 100 in 3 columns gives 33, 33 and 34, the last
    // one taking the remainder.
    const int columnWidth = int(inner.width / float(columns) + 0.5f);
    for (int i = 0; i < n; ++i) {
        const int row = i / columns, column = i % columns;
        const float x = inner.x + float(column * columnWidth);
        const float y = inner.y + float(row * rowHeight);
        // The last row and column take what is left.
        const float cw = column == columns - 1 ? inner.x + inner.width - x : float(columnWidth);
        const float rh = row == m_rows - 1 ? inner.y + inner.height - y : float(rowHeight);
        // Rounding up can push late cells past the edge. A width of 5 in 10 columns gives steps of
        // 1, so the last cell starts at 9 with -4 left, which becomes 0.
        m_itemRects[std::size_t(i)] = {x, y, std::max(cw, 0.0f), std::max(rh, 0.0f)};
    }
}

void ValueCombo::drawRadio(ui::Painter& painter, ui::Rect rect) {
    // Without items there is nothing to place: no column count to divide by.
    if (m_itemRects.empty())
        return;
    const ui::ColorSettings& colors = colorSettings();
    const bool enabled = isEnabled();
    const float f = float(lineWidth());
    // The layout is renewed at each drawing, inside the frame line. onMouseDown tests clicks
    // against these same rectangles, so they follow a new size or row count only after a repaint.
    layoutItems({rect.x + f, rect.y + f, std::max(rect.width - 2 * f, 0.0f),
                 std::max(rect.height - 2 * f, 0.0f)});
    if (m_index >= 0 && m_index < int(m_itemRects.size())) {
        const ui::Rect r = m_itemRects[std::size_t(m_index)];
        const Color radio = colors.radioColor();
        const Color fill = !enabled ? MergeColors(radio, colors.panelColor(), 0.85f)
                           : isFocused() || isHovered() ? radio
                                                        : radio.brighter(0.98);
        // The highlight lies inside the box, so its corners are rounder by less than the box's
        // own; the limit keeps a thick line from making the radius negative.
        const float radius = std::max(0.0f, 0.8f * (ui::ColorSettings::BoxRadius(painter) - f));
        painter.fillRoundedRect({r.x + 2 * f, r.y + 2 * f, r.width - 4 * f, r.height - 4 * f},
                                radius, fill);
    }
    const Color selected = ui::WithAlphaTimes(colors.buttonTextColor(), enabled ? 1 : 80 / 255.0f);
    const Color normal = ui::WithAlphaTimes(colors.controlTextColor(), enabled ? 1 : 96 / 255.0f);
    painter.setFont(font());
    for (std::size_t i = 0; i < m_itemRects.size(); ++i) {
        // Clipping keeps a long text out of the neighbouring cells, and it has to be cancelled
        // before the next cell sets its own.
        painter.clip(m_itemRects[i]);
        painter.setColor(int(i) == m_index ? selected : normal);
        painter.drawText(m_itemRects[i], itemText(int(i)), ui::TextAlign(0x12), {});
        painter.cancelClip();
    }
}
