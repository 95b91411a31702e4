#pragma once

#include "core/app/Signal.h"
#include "core/graphics/Geometry.h"
#include "ui/widgets/Widget.h"
#include "ui_dialogs/status/RichText.h"

#include <string>
#include <vector>

// A self-drawn widget that shows a RichText on one row, clipped at its right edge, never
// wrapped. Over a link block the pointer becomes a pointing hand. A click on a link that begins
// with "http://" or "mailto:" opens it with the desktop's default application, or says in an
// error box that it cannot (ui::PromptShellOpen); any other link is emitted through linkClicked.
// Not a tab stop. Main thread.
class RichLabel : public ui::Widget {
public:
    explicit RichLabel(ui::Window& window);
    ~RichLabel() override;

    // The link of a clicked block that the system does not open.
    qv::signal<std::string> linkClicked;
    // Every mouse-down on the label.
    qv::signal<> clicked;

    // The RichText operations on the label's blocks, each followed by calcBlocks.
    void addText(const std::string& text, bool bold = false, bool underline = false);
    void addColorText(const std::string& text, std::function<Color()> color, bool bold = false,
                      bool underline = false);
    void addLink(const std::string& text, const std::string& link);
    void clear();
    // One block of the text instead of all blocks.
    void setText(const std::string& text, bool bold, bool underline);
    // Copies of the blocks instead of all blocks.
    void setText(const RichText& text);
    // One plain block of the text.
    void setText(const std::string& text) override;

    // Measures the blocks in the label's font and places them side by side from x = 0, each as
    // high as the label; then repaints.
    void calcBlocks();
    // The index of the block whose rectangle holds the point (edges included), or -1.
    int hitTest(ui::Point p) const;

    bool hasCursor() const override { return true; }
    void onMouseMove(const MouseEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onResize(ui::Size size) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    // The text's width plus two UI units.
    int defaultWidth() const override;

    // The blocks shown.
    RichText richText;
    // One rectangle per block in widget coordinates, from calcBlocks.
    std::vector<ui::Rect> blockRects;
    // The summed width of all blocks, from calcBlocks.
    int textWidth = 0;

private:
    ui::Font blockFont(const RichText::Block& block) const;
};
