/*
 * Paints the patch selector. A deleted selector gets only its filled area and a crossed square;
 * otherwise the box comes first, so that the arrows and the text lie on top of it. Painting only
 * reads state: the string that updateDisplay set and the held arrow in m_arrow.
 */
#include "editor/controls/patch/MidiPatchEdit.h"
#include "ui/painting/Decorations.h"
#include "ui/painting/Painter.h"
#include "ui/painting/Symbols.h"
#include "ui/themes/ColorSettings.h"
#include "ui/themes/ThemeShapes.h"

#include <algorithm>
#include <cmath>

namespace {

// The scaled metrics of the arrow area's width and of the text's left inset.
constexpr ui::Scaler::UixMetrics kPatchArrowsWidth{9};
constexpr ui::Scaler::UixMetrics kPatchTextInset{7};

} // namespace

void MidiPatchEdit::drawArrows(ui::Painter& painter) const {
    const bool active = !isGrayed();
    colorSettings().drawArrows(painter, localRect(), !active, m_arrow == 2, !active, m_arrow == 1);
}

void MidiPatchEdit::drawDeleted(ui::Painter& painter, ui::Rect rect) const {
    const ui::ColorSettings& cs = colorSettings();
    const float u = scaleUIX();
    cs.fillDeleted(painter, ui::Deflate(rect, std::trunc(u)));
    // A centred square with a cross: the selector holds no patch here.
    ui::Rect square = ui::Deflate(rect, std::trunc(6 * u));
    // An inset area of 48 x 8 gives side 8, moved right by 20. The 0 keeps a selector smaller than
    // its insets from giving a negative side.
    const float side = std::max(0.0f, std::min(square.width, square.height));
    square = {square.x + (square.width - side) / 2, square.y + (square.height - side) / 2, side,
              side};
    painter.setColor(cs.deletedTextColor());
    painter.setNoFill();
    ui::DrawCross(painter, square);
    if (isFocused()) {
        painter.setColor(cs.accentColor());
        // The negative inset grows the square, so the focus corners stand outside the cross.
        ui::DrawCorners(painter, ui::Deflate(square, -std::trunc(2 * u)), int(std::trunc(3 * u)));
    }
}

void MidiPatchEdit::draw(ui::Painter& painter, ui::Rect rect) {
    if (isDeleted()) {
        drawDeleted(painter, rect);
        return;
    }
    const ui::ColorSettings& cs = colorSettings();
    const bool active = !isGrayed();
    cs.drawBox(painter, rect, isFocused(), isHovered(), active);
    drawArrows(painter);
    painter.setFont(m_info.bold ? font().weighted(ctrl_detail::kBoldDelta) : font());
    painter.setColor(active ? cs.controlTextColor() : cs.inactiveColor());
    const float inset = float(uixMetric(kPatchTextInset));
    const float arrows = float(uixMetric(kPatchArrowsWidth));
    // The width stops where the arrows begin: 100 wide with inset 7 and arrows 9 leaves 84 for the
    // text.
    painter.drawText({rect.x + inset, rect.y, rect.width - inset - arrows, rect.height}, text(),
                     ui::TextLeft | ui::TextVCenter, {0, ui::TextFade, 0});
}
