/*
 * Appends styled blocks to a list that keeps the order of adding.
 */
#include "ui_dialogs/status/RichText.h"

#include "ui/themes/ColorFunctions.h"

void RichText::addText(const std::string& text, bool bold, bool underline) {
    blocks.push_back({{}, bold, underline, {}, text});
}

void RichText::addColorText(const std::string& text, std::function<Color()> color, bool bold,
                            bool underline) {
    blocks.push_back({std::move(color), bold, underline, {}, text});
}

void RichText::addLink(const std::string& text, const std::string& link) {
    // The colour function itself is stored, not its result, so the colour is looked up when the
    // link is drawn.
    blocks.push_back({ui::HyperlinkColor, false, true, link, text});
}
