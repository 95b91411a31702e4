#include "editor/controls/ctrls/Piano.h"
#include "editor/controls/edit/MidiEdit.h"
#include "midi/banks/DeviceTable.h"
#include "midi/hub/ColorNames.h"
#include "midi/hub/MidiApp.h"
#include "ui/layout/RectIterator.h"
#include "ui/painting/Decorations.h"
#include "ui/painting/DrawingHelpers.h"
#include "ui/painting/Painter.h"
#include "ui/painting/UiUnits.h"
#include "ui/themes/ColorSettings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The two ends of a bar's gradient.
struct BarColors {
    Color first;
    Color second;
};

// The bar colours of one look: the plain bar, the bipolar bar above and at or below its
// centre, and the spot marker.
struct SliderColors {
    BarColors bar;
    BarColors above;
    BarColors below;
    Color spot;
};

SliderColors SliderPalette(const ui::ColorSettings& cs, bool active) {
    if (!active) {
        const Color inactive = cs.inactiveColor();
        const BarColors grey{inactive, inactive.brighter(1.1)};
        return {grey, grey, grey, inactive};
    }
    const Color c = cs.controlColor();
    const bool dark = 2 * c.red() + 5 * c.green() + c.blue() < 1536;
    if (dark)
        return {{Color::fromRgb(255, 192, 0), Color::fromRgb(255, 248, 64)},
                {Color::fromRgb(224, 0, 0), Color::fromRgb(255, 80, 80)},
                {Color::fromRgb(0, 208, 0), Color::fromRgb(64, 255, 64)},
                Color::fromRgb(255, 255, 224)};
    const Color grey = Color::fromRgb(120, 120, 120);
    return {{grey, grey},
            {Color::fromRgb(192, 0, 0), Color::fromRgb(192, 0, 0)},
            {Color::fromRgb(0, 192, 0), Color::fromRgb(0, 192, 0)},
            grey};
}

// Shrunk by `by` on every side, never below an empty rectangle.
ui::Rect ClampedInset(ui::Rect r, float by) {
    return {r.x + by, r.y + by, std::max(r.width - 2 * by, 0.0f),
            std::max(r.height - 2 * by, 0.0f)};
}

// The first `take` of count slices of the rectangle along the direction: each
// trunc(size / count + 0.5) long but the last, which takes what is left.
template <ui::Direction D>
std::vector<ui::Rect> Slices(ui::Rect rect, int count, int take) {
    ui::RectIterator<D> it(rect);
    const float step = std::trunc(it.size() / float(count) + 0.5f);
    std::vector<ui::Rect> slices;
    for (int i = 0; i < std::min(take, count); ++i)
        slices.push_back(i == count - 1 ? it.rest() : it.next(step));
    return slices;
}

// The frames of an image strip: one per value of the range, or per item of a table.
int64_t StripFrames(const EditInfo& info) {
    if (info.items != nullptr)
        return int64_t(info.items->size());
    return int64_t(info.max) - info.min + 1;
}

// The width of one frame in image points; the whole picture when there are no frames.
float FrameWidth(const EditInfo& info, ui::Size image) {
    const int64_t frames = StripFrames(info);
    return frames > 0 ? std::trunc(image.width / float(frames)) : image.width;
}

} // namespace

bool MidiEdit::isActiveLook() const {
    return !isGrayed();
}

void MidiEdit::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    if (isDeleted() || (m_info.initially_deleted && m_value == -1)) {
        cs.fillDeleted(painter, ClampedInset(rect, std::trunc(scaleUIX())));
        return;
    }
    if (m_info.radio) {
        drawRadio(painter, rect);
        return;
    }
    cs.drawBox(painter, rect, isFocused(), isHovered(), isActiveLook());
    if (m_info.combo)
        drawArrows(painter);
    else if (m_info.piano)
        drawPiano(painter);
    else
        drawSlider(painter);
    ui::Rect room = rect;
    const ui::Size image = m_stripImage.imageSize();
    if (image.width > 0 && image.height > 0)
        drawStrip(painter, room);
    if (!m_info.color_provider.empty() && !text().empty())
        drawSwatch(painter, room);
    drawValueText(painter, room);
}

void MidiEdit::drawRadio(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& cs = colorSettings();
    const bool active = isActiveLook();
    const bool lit = isFocused() || isHovered();
    cs.drawBox(painter, rect, isFocused(), isHovered(), active);
    m_radioCells.clear();
    // Without a row or a value there is nothing to lay out (and nothing to divide by); no cell
    // answers a click either.
    if (!radioUsable())
        return;
    const int n = valueCount();
    const int rows = m_info.radio_rows;
    const int columns = (n - 1) / rows + 1;
    const float lw = float(lineWidth());
    // Rows past the last value stay empty: only those holding cells are cut.
    const int usedRows = (n - 1) / columns + 1;
    for (const ui::Rect& row : Slices<ui::Vertical>(ClampedInset(rect, lw), rows, usedRows))
        for (const ui::Rect& cell :
             Slices<ui::Horizontal>(row, columns, n - int(m_radioCells.size())))
            m_radioCells.push_back(cell);

    const ui::Font widgetFont = font();
    painter.setFont(m_info.bold ? widgetFont.weighted(300) : widgetFont);
    const Color selectedText =
        ui::WithAlphaTimes(cs.buttonTextColor(), active ? 1.0f : 80.0f / 255.0f);
    const Color otherText =
        ui::WithAlphaTimes(cs.controlTextColor(), active ? 1.0f : 96.0f / 255.0f);
    const float radius = std::max((ui::ColorSettings::BoxRadius(painter) - lw) * 0.8f, 0.0f);
    // Cell i stands for the value min + i.
    for (int i = 0; i < n; ++i) {
        const ui::Rect cell = m_radioCells[size_t(i)];
        const int v = m_info.min + i;
        const bool selected = v == m_value;
        if (selected) {
            const Color fill = active
                                   ? ui::ColorSettings::GetHighlightingColor(cs.radioColor(), lit)
                                   : MergeColors(cs.radioColor(), cs.panelColor(), 0.85f);
            painter.fillRoundedRect(ClampedInset(cell, 2 * lw), radius, fill);
        }
        painter.setColor(selected ? selectedText : otherText);
        painter.drawText(cell, m_info.displayValue(v), ui::TextHCenter | ui::TextVCenter, {});
    }
}

void MidiEdit::drawArrows(ui::Painter& painter) {
    const bool active = isActiveLook();
    const bool upInactive = !active || m_value == m_info.min || m_value == -1;
    const bool downInactive = !active || m_value == m_info.max || m_info.max == -1;
    colorSettings().drawArrows(painter, localRect(), upInactive, m_pressedArrow == 2, downInactive,
                               m_pressedArrow == 1);
}

void MidiEdit::drawPiano(ui::Painter& painter) {
    if (!m_pianoModel)
        return;
    Piano& piano = *m_pianoModel;
    const Color line = colorSettings().lineColor();
    if (isActiveLook()) {
        piano.setColors(line, line.brighter(0.65));
        piano.setPressedColors(Color::fromRgb(255, 255, 224), Color::fromRgb(0, 0, 0));
    } else {
        piano.setColors(line, line.brighter(0.75));
        piano.setPressedColors(line.brighter(1.15), line.brighter(0.75).brighter(1.1));
    }
    piano.resetKeyVelocities();
    if (m_value >= 0 && m_value <= 127)
        piano.setKeyVelocity(m_value, 127);
    piano.draw(painter, pianoRect());
}

void MidiEdit::drawSlider(ui::Painter& painter) {
    const ui::Rect band = sliderRect();
    if (band.width < 4 || band.height < 1)
        return;
    const ui::ColorSettings& cs = colorSettings();
    const Color line = cs.lineColor();
    painter.fillRect(band, line);
    const int min = m_info.min;
    const int max = m_info.max;
    if (m_value == -1 || min > max)
        return;
    const SliderColors colors = SliderPalette(cs, isActiveLook());
    if (m_info.note || m_info.point) {
        ui::DrawSpot(painter, band, colors.spot, min, max, m_value, 2);
        return;
    }
    if (m_info.offset >= 0) {
        ui::DrawSlider(painter, band, colors.bar.first, colors.bar.second, line, min, max, m_value,
                       false);
        return;
    }
    // A bipolar bar grows from the value shown as zero towards the value. The centre and the
    // value mirrored about it are taken in 64 bits: near the int limits their sums pass int. A
    // centre past int (the largest negative offset) lies past every value, as INT_MAX does.
    const int64_t centre =
        std::min<int64_t>(-int64_t(m_info.offset), std::numeric_limits<int>::max());
    const float span = float(max) - float(min);
    const float t =
        span < 1.1920929e-7f ? 1.0f : std::clamp(float(centre - int64_t(min)) / span, 0.0f, 1.0f);
    const float s = std::trunc((band.width - 1) * t);
    ui::Rect left = band;
    ui::Rect right = band;
    if (band.width > s) {
        left.width = s;
        right = {band.x + s, band.y, band.width - s, band.height};
    }
    if (m_value == centre) {
        ui::DrawSpot(painter, band, MergeColors(colors.below.first, colors.below.second, 0.44f),
                     min, max, int(centre), 2);
    } else if (m_value < centre) {
        // Between min and the centre for a value in the range; kept within int for one outside.
        const auto mirrored = int(std::clamp<int64_t>(int64_t(min) + centre - m_value,
                                                      std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
        ui::DrawSlider(painter, left, colors.below.first, colors.below.second, line, min,
                       int(centre), mirrored, true);
    } else {
        ui::DrawSlider(painter, right, colors.above.first, colors.above.second, line, int(centre),
                       max, m_value, false);
    }
}

ui::Rect MidiEdit::imagePortion() const {
    if (m_value == -1)
        return {};
    const ui::Size size = m_stripImage.imageSize();
    const int64_t frames = StripFrames(m_info);
    if (frames <= 0)
        return {0, 0, size.width, std::trunc(size.height)};
    // Frame i stands for the i-th value of the range (the i-th item of a table), so a range
    // that does not start at 0 still finds its frames; a value outside the strip shows none.
    const int64_t frame = int64_t(m_value) - (m_info.items != nullptr ? 0 : m_info.min);
    if (frame < 0 || frame >= frames)
        return {};
    const float fw = FrameWidth(m_info, size);
    return {float(frame) * fw, 0, fw, std::trunc(size.height)};
}

void MidiEdit::drawStrip(ui::Painter& painter, ui::Rect& room) {
    const ui::Rect source = imagePortion();
    if (source.width <= 0 || source.height <= 0)
        return;
    const float u = scaleUIX();
    const float c = std::trunc(3 * u);
    const ui::ColorSettings& cs = colorSettings();
    const Color tone = isActiveLook() ? cs.symbolColor() : cs.inactiveColor();
    ui::Rect target{room.x + c, room.y, u * source.width, room.height};
    target.setHeight(u * source.height, ui::VCenterWhole);
    painter.drawImagePortionAlteredAt({target.x, target.y}, m_stripImage, source, 1.0f,
                                      Color::fromRgb(255, 255, 255), tone, u);
    room = {room.x + c + target.width, room.y, room.width - c - target.width, room.height};
}

void MidiEdit::drawSwatch(ui::Painter& painter, ui::Rect& room) {
    const float u = scaleUIX();
    const float margin = std::trunc(5 * u);
    room.x += margin;
    room.width -= margin;
    const float side = std::trunc(room.height * 0.62f);
    ui::Rect swatch = room;
    swatch.setWidth(side, ui::Left);
    swatch.setHeight(side, ui::VCenterWhole);
    const std::string shown = text();
    Color colour = theMidiApp() != nullptr
                       ? theMidiApp()->colorProvider(m_info.color_provider)(shown)
                       : NamedColor(shown);
    if (!isActiveLook()) {
        const int grey = Color::grayscale(colour.red(), colour.green(), colour.blue());
        colour = Color::fromRgb(grey, grey, grey, colour.alpha());
    }
    const ui::ColorSettings& cs = colorSettings();
    ui::DrawColorRect(painter, swatch, colour, std::nullopt, cs.controlColor(), 0);
    const float used = std::trunc(u) + side;
    room.x += used;
    room.width -= used;
}

void MidiEdit::drawValueText(ui::Painter& painter, ui::Rect room) {
    // A note-learn wait blinks the text.
    if (m_waiting && !m_blinkOn)
        return;
    const ui::ColorSettings& cs = colorSettings();
    const ui::Font widgetFont = font();
    painter.setFont(m_info.bold ? widgetFont.weighted(300) : widgetFont);
    painter.setColor(isActiveLook() ? cs.controlTextColor() : cs.inactiveColor());
    const float right = float(metric(m_info.combo ? 9 : 8));
    const float left = float(metric(7));
    ui::Rect box{room.x + left, room.y, room.width - right - left, room.height};
    ui::TextAlign align = ui::TextLeft | ui::TextVCenter;
    if (!m_info.combo && !m_info.piano) {
        // Above the slider band.
        box.y += 1;
        box.height -= float(metric(6) + metric(10) + 2);
        align = ui::TextLeft | ui::TextVCenterLow;
    }
    painter.drawText(box, text(), align, {0, ui::TextFade, 0});
}

int MidiEdit::textWidth() const {
    int w = int(std::trunc(rect().width));
    if (w == 0)
        return 0;
    const ui::Size image = m_stripImage.imageSize();
    if (image.width > 0 && image.height > 0 && m_value != -1) {
        const float u = scaleUIX();
        w = int(std::trunc(float(w) - (u * FrameWidth(m_info, image) + std::trunc(3 * u))));
    }
    return w - metric(m_info.combo ? 9 : 8) - metric(7);
}

void MidiEdit::updateTooltip() {
    if (m_dragMode != 0)
        return;
    if (m_info.numbers < 0) {
        setTip(m_info.displayNumber(-m_info.numbers, m_value));
        return;
    }
    if (fixedTip())
        return;
    const std::string shown = text();
    const int needed = GetTextWidth(scaleDPI(), font(), shown);
    const int room = textWidth();
    setTip(room > 0 && room < needed ? shown : std::string());
}
