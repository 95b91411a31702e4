#pragma once

#include "ui/widgets/CompositeWidget.h"
#include "ui_dialogs/status/RichLabel.h"

#include <string>
#include <vector>

// The strip at the bottom of a main window: a row of RichLabel panes sharing the width by their
// weights, with an upright separator line before every pane but the first. One pane may be the
// ready pane, which shows "Ready" when it has nothing else to say. The bar draws nothing of its
// own. A pane index that names no pane, and a ready text before there is a ready pane, are
// ignored. Main thread.
class StatusBar : public ui::DrawableCtrl<ui::CompositeWidget> {
public:
    explicit StatusBar(ui::Window& window);
    ~StatusBar() override;

    // Appends a pane that takes the weight's share of the spare width; returns it.
    RichLabel* addPane(int weight);
    // addPane, and the new pane becomes the ready pane showing "Ready".
    RichLabel* addReady(int weight);
    // The ready pane shows the text, or "Ready" when it is empty.
    void setReadyText(const std::string& text);
    // Pane index (from 0, in the order of adding) shows one plain block of the text.
    void setText(int index, const std::string& text);
    // Pane index shows copies of the blocks.
    void setText(int index, const RichText& text);
    using ui::Widget::setText;

    // 22 UI units.
    int defaultHeight() const override;
    int accessibilityId() const override { return 2; }
    std::string accessibilityName() const override { return "StatusBar"; }

    // Left to right; the widgets belong to the bar's layout.
    std::vector<RichLabel*> panes;
    // The pane made by addReady; null before.
    RichLabel* readyPane = nullptr;

private:
    RichLabel* pane(int index) const;
};
