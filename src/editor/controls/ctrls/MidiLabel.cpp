/*
 * Sizes and paints a caption or section header from the flags in its LabelInfo. The title is
 * handed to the base label as its text, which the painting reads back. The flags and the panel's
 * state then settle the position, weight, colour and alignment.
 */
#include "editor/controls/ctrls/MidiLabel.h"

#include "ui/painting/Painter.h"
#include "ui/themes/ColorSettings.h"

#include <cmath>

MidiLabel::MidiLabel(ui::Window& window, IMidiDeviceClient* client, const LabelInfo& info)
    : MidiCtrl(window, client, info) {
    setText(m_info.title);
}

MidiLabel::~MidiLabel() = default;

int MidiLabel::defaultWidth() const {
    const bool horizontal = panel() != nullptr && panel()->direction() == ui::Horizontal;
    if (horizontal || m_info.header)
        return MidiCtrl::defaultWidth();
    return ui::Label::defaultWidth();
}

void MidiLabel::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    const float u = scaleUIX();
    const bool active = isEnabled() && (panel() == nullptr || !panel()->isGrayed());
    ui::Rect r = rect;
    if (m_info.header) {
        cs.drawHeader(painter, rect, std::nullopt);
    } else {
        const float down = float(uixMetric(ui::Scaler::UixMetrics(5)));
        // The height shrinks by the same amount, so the bottom edge stays and the vertically
        // centred text moves down by half of it.
        r.y += down;
        r.height -= down;
    }
    // Centred text gets no indent, which would push it off the middle.
    if (!m_info.center)
        r.x += m_info.header ? std::trunc(5 * u) : std::trunc(u);

    const bool heavy = m_info.header || m_info.bold;
    painter.setFont(heavy ? font().weighted(ctrl_detail::kBoldDelta) : font());

    // The first match wins: a header ignores the label's own text colour, and the panel's colour
    // applies only where no own colour is set.
    Color color = m_info.header ? cs.headerTextColor()
                  : textColor   ? textColor()
                  : isOnPanel() ? cs.panelTextColor()
                                : cs.textColor();
    if (!active)
        color = ui::WithAlphaTimes(color, ctrl_detail::kDimmed);

    const ui::TextAlign horizontalAlign = m_info.ralign   ? ui::TextRight
                                          : m_info.center ? ui::TextHCenter
                                                          : ui::TextLeft;
    cs.drawCaptionText(painter, r, text(), color, active && heavy,
                       horizontalAlign | ui::TextVCenter, {});
}

int MidiLabel::accessibilityId() const {
    return m_info.title.empty() || m_info.title == " " ? 0 : 1;
}
