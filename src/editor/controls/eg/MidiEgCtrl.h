#pragma once

#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/eg/EgNode.h"
#include "editor/controls/params/ItemInfos.h"
#include "ui_dialogs/values/ValueChanger.h"

#include <string>
#include <vector>

// The envelope graph of a panel: a row of nodes, each with a time and a level that may each be
// bound to a device parameter, drawn as a filled curve with a legend of the values under it. A
// node is dragged with the mouse (time across, level up and down), selected with Space and
// nudged with the arrow keys; the shape is copied and pasted between envelopes through a menu.
// Every change is sent at once as a parameter change; values from the piano move the nodes.
// Main thread only.
class MidiEgCtrl : public MidiCtrl<ui::Widget, ItemType::Envelope, EgInfo> {
public:
    // What Copy keeps of an envelope: per labelled node its time and level as fractions of the
    // way from the shown zero to the range's end (-1..1). Shared by every envelope control.
    struct Clipboard {
        struct Node {
            std::string label;
            double time = 0;
            double level = 0;
        };
        std::vector<Node> nodes;
    };
    static inline Clipboard m_clipboard;

    MidiEgCtrl(ui::Window& window, IMidiDeviceClient* client, const EgInfo& info,
               ui::PointerService& pointer = ui::SystemPointer());
    ~MidiEgCtrl() override;

    void setStepped(bool stepped);
    // A user change of a node's time or level: clamped, sent (and asked back when request is
    // set), reported to the panel; nothing for a value without an address.
    void changeTime(int node, int value, bool request);
    void changeLevel(int node, int value, bool request);

    // Gives the values that cannot be adjusted their defaults and lets watching values follow
    // their neighbours.
    void fixValues();
    // False while an adjustable value is unset.
    bool allValid() const;

    ui::Rect graphRect() const;
    ui::Point getDrawPoint(int node) const;
    // The last adjustable node whose marker lies at the point; -1 for none.
    int nodeOver(ui::Point p) const;

    void copy();
    void paste();
    void pasteNode(const std::string& label, double time, double level);
    void stopDragging();

    const std::vector<EgNode>& nodes() const { return m_nodes; }
    int selected() const { return m_selected; }
    bool isDragging() const { return m_dragging; }

    void MidiReceive() override;
    using MidiClient::onReceive;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void onSynthParamChanged(int address, int data) override;
    void setParamsIter(const Iter& iter) override;
    void resetValues() override;
    void performValueChange(int value, int index) override;

    void draw(ui::Painter& painter, ui::Rect rect) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseMove(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onContextMenu(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void onKillFocus() override;
    bool hasCursor() const override { return true; }

private:
    struct Colors {
        Color text, control, zeroLine, legendCell, guide, graph, panel, selectedNode;
    };
    struct Metrics {
        float u, m, band, width, height, step;
    };

    void changeValue(int node, bool level, int value, bool request);
    // The index by which the panel knows a node's time (level: plus one).
    int valueIndex(int node) const;
    bool isAdjustable(int node) const;
    Metrics metrics() const;
    // The level axis' y of a value of the first node's level, held inside the graph.
    float levelY(const Metrics& g, const EgValue& level, double value) const;
    float zeroY(const Metrics& g) const;

    void drawGraph(ui::Painter& painter, const Colors& colors);
    void drawFill(ui::Painter& painter, const Colors& colors) const;
    void drawOutline(ui::Painter& painter, const Colors& colors) const;
    void drawNode(ui::Painter& painter, const Colors& colors, int node) const;
    void drawIndex(ui::Painter& painter, const Colors& colors, int node) const;
    void drawLegend(ui::Painter& painter, const Colors& colors) const;

    std::vector<EgNode> m_nodes;
    bool m_dragging = false;
    int m_selected = -1;
    ValueChanger m_timeChanger;
    ValueChanger m_levelChanger;
};
