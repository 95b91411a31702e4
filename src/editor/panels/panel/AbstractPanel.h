#pragma once

#include "midi/hub/IPanel.h"
#include "midi/messages/Iter.h"
#include "ui/layout/LayoutValues.h"
#include "ui/widgets/CompositeWidget.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class BulkDump;
class MidiCaptionCtrl;
class XmlElement;
namespace ui {
class VLayout;
} // namespace ui

// What plain panels and tabbed panels share: the layout direction, the iterator of repeated
// items, the named layout metrics, the margins, the caption strip and the selector below the
// content (the tabber), the background, and the operations through which owners drive any
// panel. The hub hears the panel through IPanel once the panel registered. Main thread only.
class AbstractPanel : public ui::CompositeWidget, public MidiDeviceClient, public IPanel {
public:
    // Works for the device of the program's hub (none without a hub).
    AbstractPanel(ui::Window& window, ui::Direction direction);
    ~AbstractPanel() override;
    AbstractPanel(const AbstractPanel&) = delete;
    AbstractPanel& operator=(const AbstractPanel&) = delete;

    virtual bool loadSection(const std::string& name, const Iter& iter,
                             const std::string& condition) = 0;
    virtual void onLoad() = 0;
    // Focuses the first selectable item from start on; its index, -1 for none.
    virtual int selectFirstItem(int start, int panelIndex) = 0;
    virtual void setGrayed(bool grayed) = 0;
    virtual void setDeleted(bool deleted) = 0;
    virtual bool hasFocus() const = 0;
    virtual void setFocus(int index) = 0;
    virtual void onKey(int /*keyCode*/) {}
    virtual void onIterChanged(const Iter& /*iter*/) {}

    // A ghost panel draws nothing; a row fills with the panel colour; a column draws the
    // theme's panel background above the tabber.
    void draw(ui::Painter& painter, ui::Rect rect) override;

    ui::Direction direction() const { return m_direction; }
    bool isGhost() const { return m_ghost; }
    // Ghost panels have no margins.
    void setGhost(bool ghost);
    // "ghost" not 0 makes the panel a ghost.
    void setupPanel(const XmlElement& element);

    // Each margin that is not -1. The margins, the caption width and the metrics feed default
    // sizes: setting them has the layouts measure again.
    void setMargins(int left, int top, int right, int bottom);
    void setMargins(ui::Margins margins);
    void adjustMargins(int left, int top, int right, int bottom);
    const ui::Margins& margins() const { return m_margins; }
    int captionWidth() const { return m_captionWidth; }
    void setCaptionWidth(int width);

    // The top of a metric stack ("spacing_x", "spacing_y", "colwidth"), in UI units; 0 for
    // another name.
    int metric(const std::string& name) const;
    // Replaces the top of the named stack.
    void setMetric(const std::string& name, int value);
    // A section's own value on top of the stack, for its subtree; popMetric takes it off
    // again. The value the panel was built with is never popped.
    void pushMetric(const std::string& name, int value);
    void popMetric(const std::string& name);
    void setControlWidth(int width) { setMetric("colwidth", width); }
    int controlWidth() const { return metric("colwidth"); }
    int spacingY() const { return metric("spacing_y"); }

    // The iterator's last index, then onIterChanged.
    void setIter(int value);
    // The index of one level, then onIterChanged; a level the iterator does not have changes
    // nothing.
    void setIter(int level, int value);
    // The indices and offsets of iter, then onIterChanged.
    void setFullIter(const Iter& iter);
    const Iter& iterator() const { return m_iter; }

    const std::string& identityKey() const { return m_identityKey; }
    void setIdentityKey(std::string key) { m_identityKey = std::move(key); }
    const std::string& panelTitle() const { return m_panelTitle; }
    void setPanelTitle(std::string title) { m_panelTitle = std::move(title); }
    const XmlElement* sectionElement() const { return m_sectionElement; }
    void setSectionElement(const XmlElement* element) { m_sectionElement = element; }
    BulkDump* editBuffer() const { return m_dump; }
    // Set on the panel a dialog shows offline; the panels inside it follow it.
    bool offline() const { return m_offline || (m_parent != nullptr && m_parent->offline()); }
    void setOffline(bool offline) { m_offline = offline; }
    void setEditBuffer(BulkDump* dump) { m_dump = dump; }
    AbstractPanel* parentPanel() const { return m_parent; }
    void setParentPanel(AbstractPanel* parent) { m_parent = parent; }
    MidiCaptionCtrl* captionStrip() const { return m_caption; }
    void setCaptionStrip(MidiCaptionCtrl* caption) { m_caption = caption; }
    // The caption strip's text; empty, and nothing set, while the panel has no strip.
    std::string title() const;
    void setTitle(const std::string& text);
    ui::Widget* tabber() const { return m_tabber; }
    // The selector below the content; stretched takes the whole width instead of centring it.
    void setTabber(ui::Widget* tabber, bool stretched, ui::Margins margins);
    void setBackground(std::function<int()> color) { m_background = std::move(color); }

    // The tabber in a row of its own below the content: across the width when stretched,
    // else centred at its own width.
    void addTabber();

    // The "section" named name in the device's definitions, searched from their root; with a
    // key, the first "section" inside it (itself included) whose attribute key is value. Null
    // when there is none (or no device).
    const XmlElement* findXmlSection(const std::string& name, const std::string& key,
                                     const std::string& value) const;
    // The element's "title" for the iterator's last index: one of its '|' alternatives, the
    // placeholders replaced and, with the suffix on a vertical panel, the "type" named.
    std::string calcTitle(const XmlElement& element, bool withSuffix) const;
    // The element's "width" (-1: the column width) times 1.18; 0 means no fixed width.
    int sectionWidth(const XmlElement& element) const;

    // The layout the panel's items go into.
    ui::VLayout* rootLayout() const { return m_content; }

protected:
    // Destroys every item of the root layout and resets the tabber; the root's margins go to 0.
    void clearLayout();
    // Empties the iterator (no levels).
    void clearIter() { m_iter = Iter(); }

private:
    ui::Direction m_direction;
    const XmlElement* m_sectionElement = nullptr;
    bool m_ghost = false;
    std::string m_identityKey;
    Iter m_iter;
    std::string m_panelTitle;
    std::map<std::string, std::vector<int>, std::less<>> m_metrics;
    int m_captionWidth;
    ui::Margins m_margins{9, 9, 9, 12};
    MidiCaptionCtrl* m_caption = nullptr;
    ui::Widget* m_tabber = nullptr;
    std::function<int()> m_background;
    bool m_tabberStretched = false;
    ui::Margins m_tabberMargins;
    BulkDump* m_dump = nullptr;
    bool m_offline = false;
    AbstractPanel* m_parent = nullptr;
    // The root holds one item, the content layout, which clearing replaces.
    ui::VLayout* m_root;
    ui::VLayout* m_content = nullptr;
};
