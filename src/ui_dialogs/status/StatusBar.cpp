/*
 * Builds a row of text panes that share the width by weight and are addressed by index. addPane
 * puts each label both into the layout and into panes, so indexes follow the order of adding;
 * separators go into the layout alone and take no index.
 */
#include "ui_dialogs/status/StatusBar.h"

#include "ui/layout/BoxLayout.h"
#include "ui/widgets/Lines.h"

StatusBar::StatusBar(ui::Window& window) : ui::DrawableCtrl<ui::CompositeWidget>(window) {
    auto* row = new ui::HLayout(this);
    row->setMargins({5, 0, 5, 0});
    row->setSpacing(0);
    setWidgetLayout(row);
}

StatusBar::~StatusBar() = default;

RichLabel* StatusBar::addPane(int weight) {
    ui::BoxLayout* row = widgetLayout();
    if (!panes.empty()) {
        auto* line = new ui::VerLine(*parent(), 13, 0.63);
        row->addFixed(line, ui::dynWidth(line));
    }
    auto* label = new RichLabel(*parent());
    row->addExpanded(ui::AsLayoutItem(label), ui::Stretch(weight));
    panes.push_back(label);
    return label;
}

RichLabel* StatusBar::addReady(int weight) {
    readyPane = addPane(weight);
    // Has to follow the assignment above, since setReadyText does nothing while readyPane is null.
    setReadyText("");
    return readyPane;
}

void StatusBar::setReadyText(const std::string& text) {
    if (readyPane != nullptr)
        readyPane->setText(text.empty() ? std::string("Ready") : text, false, false);
}

void StatusBar::setText(int index, const std::string& text) {
    if (RichLabel* label = pane(index))
        label->setText(text, false, false);
}

void StatusBar::setText(int index, const RichText& text) {
    if (RichLabel* label = pane(index))
        label->setText(text);
}

int StatusBar::defaultHeight() const {
    return static_cast<int>(22 * scaleUIX());
}

RichLabel* StatusBar::pane(int index) const {
    // Both indexed setText overloads rely on this null to ignore an index out of range.
    if (index < 0 || index >= static_cast<int>(panes.size()))
        return nullptr;
    return panes[static_cast<std::size_t>(index)];
}
