#pragma once

#include "core/graphics/Color.h"

#include <functional>
#include <string>
#include <vector>

// Text made of blocks shown one after another on one row, each with its own colour, weight,
// underline and optional link target. Copying copies every block with its colour function.
class RichText {
public:
    struct Block {
        // The text colour; empty: the theme's text colour.
        std::function<Color()> color;
        // Drawn and measured 300 heavier.
        bool bold = false;
        bool underline = false;
        // The link target; empty for plain text.
        std::string link;
        std::string text;
    };

    // A block without colour function and without link.
    void addText(const std::string& text, bool bold = false, bool underline = false);
    // A block in the colour, without link.
    void addColorText(const std::string& text, std::function<Color()> color, bool bold = false,
                      bool underline = false);
    // A block in the hyperlink colour (#0066CC), underlined and not bold, that leads to the link.
    void addLink(const std::string& text, const std::string& link);
    void clear() { blocks.clear(); }

    // In display order.
    std::vector<Block> blocks;
};
