/*
 * Lays out styled text blocks on one line, paints them and turns clicks on them into link actions.
 * The methods that change the text end in calcBlocks, which measures the blocks and fills
 * blockRects in the order of richText.blocks, so an index from hitTest fits both. Code that alters
 * richText directly must call calcBlocks itself before the next mouse event.
 */
#include "ui_dialogs/status/RichLabel.h"

#include "ui/layout/LayoutSizes.h"
#include "ui/painting/Painter.h"
#include "ui/painting/TextMetrics.h"
#include "ui/services/Pointer.h"
#include "ui/themes/ColorSettings.h"
#include "ui_dialogs/prompts/FilePrompts.h"

#include <cmath>
#include <string_view>

namespace {

// Links the desktop opens itself; the comparison is case-sensitive.
bool IsSystemLink(std::string_view link) {
    return link.starts_with("http://") || link.starts_with("mailto:");
}

bool Holds(const ui::Rect& r, ui::Point p) {
    // Edges are inclusive, so a point on the border of two blocks lies in both; hitTest then picks
    // the left one.
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

} // namespace

RichLabel::RichLabel(ui::Window& window) : ui::Widget(window, "") {
    setTabStop(false);
}

RichLabel::~RichLabel() = default;

void RichLabel::addText(const std::string& text, bool bold, bool underline) {
    richText.addText(text, bold, underline);
    calcBlocks();
}

void RichLabel::addColorText(const std::string& text, std::function<Color()> color, bool bold,
                             bool underline) {
    richText.addColorText(text, std::move(color), bold, underline);
    calcBlocks();
}

void RichLabel::addLink(const std::string& text, const std::string& link) {
    richText.addLink(text, link);
    calcBlocks();
}

void RichLabel::clear() {
    richText.clear();
    calcBlocks();
}

void RichLabel::setText(const std::string& text, bool bold, bool underline) {
    // Emptied on the data itself, not through clear(), so that the blocks are measured once, by
    // addText.
    richText.clear();
    addText(text, bold, underline);
}

void RichLabel::setText(const RichText& text) {
    richText = text;
    calcBlocks();
}

void RichLabel::setText(const std::string& text) {
    setText(text, false, false);
}

ui::Font RichLabel::blockFont(const RichText::Block& block) const {
    // Measuring and drawing both take their font from here; with different fonts the rectangles
    // would no longer match the painted text.
    return block.bold ? font().weighted(300) : font();
}

void RichLabel::calcBlocks() {
    const float height = std::trunc(rect().height);
    blockRects.clear();
    float x = 0;
    int sum = 0;
    for (const RichText::Block& block : richText.blocks) {
        const float width = GetTextWidthF(scaleDPI(), blockFont(block), block.text);
        blockRects.push_back({x, 0, width, height});
        x += width;
        // The fraction is dropped at each block: widths 10.6 and 10.6 give 10, then 20, while x
        // reaches 21.2.
        sum = static_cast<int>(static_cast<float>(sum) + width);
    }
    // The default width follows the text's.
    if (sum != textWidth)
        ui::LayoutSizesChanged();
    textWidth = sum;
    invalidate();
}

int RichLabel::hitTest(ui::Point p) const {
    for (std::size_t i = 0; i < blockRects.size(); ++i)
        if (Holds(blockRects[i], p))
            return static_cast<int>(i);
    return -1;
}

void RichLabel::onMouseMove(const MouseEvent& event) {
    const int index = hitTest({float(event.x), float(event.y)});
    const bool overLink = index >= 0 && !richText.blocks[std::size_t(index)].link.empty();
    SetCursor(overLink ? ui::MouseCursor::PointingHand : ui::MouseCursor::Arrow);
}

// Fires for a press anywhere on the label. Links act on release, by the block under the pointer at
// that moment.
void RichLabel::onMouseDown(const MouseEvent&) {
    clicked();
}

void RichLabel::onMouseUp(const MouseEvent& event) {
    const int index = hitTest({float(event.x), float(event.y)});
    if (index < 0)
        return;
    // A copy, because a handler of linkClicked may replace the blocks while the link is still in
    // use.
    const std::string link = richText.blocks[std::size_t(index)].link;
    if (link.empty())
        return;
    // A link that cannot be opened says so, as the programs' own web-page commands do. The box
    // runs a loop of its own: nothing here is touched after it.
    if (IsSystemLink(link))
        ui::PromptShellOpen(link);
    else
        linkClicked(link);
}

void RichLabel::onResize(ui::Size size) {
    ui::Widget::onResize(size);
    // The rectangles take their height from the label, so a resize makes them stale.
    calcBlocks();
}

void RichLabel::draw(ui::Painter& painter, ui::Rect rect) {
    const ui::ColorSettings& colors = colorSettings();
    const Color themeColor = isOnPanel() ? colors.panelTextColor() : colors.darkColor();
    // Text beyond the label's right edge is cut there, never wrapped.
    painter.clip(rect);
    float x = rect.x;
    for (const RichText::Block& block : richText.blocks) {
        painter.setColor(block.color ? block.color() : themeColor);
        painter.setFont(blockFont(block));
        ui::DrawTextOptions options;
        options.underline = block.underline ? 1 : 0;
        options.mode = ui::TextClip;
        painter.drawText({x, rect.y, rect.width, rect.height}, block.text,
                         ui::TextLeft | ui::TextVCenter, options);
        // Advances by the painter's own measure in the font set above, so it has to come after
        // setFont.
        x += painter.getTextWidthF(block.text);
    }
    painter.cancelClip();
}

int RichLabel::defaultWidth() const {
    return textWidth + static_cast<int>(2 * scaleUIX());
}
