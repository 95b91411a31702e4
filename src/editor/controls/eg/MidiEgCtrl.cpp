/*
 * Lets the user edit an envelope by dragging its nodes, with keys or by copy and paste, and keeps
 * its values in step with the device and the panel. Edits of a time or level go through
 * changeValue, which limits and stores the value, sends it and reports it. Device messages and
 * parameter changes from elsewhere write the nodes directly and only redraw. A value of -1 means
 * not yet known: resetValues sets it, fixValues fills in fixed and following values, and allValid
 * checks the adjustable ones.
 */
#include "editor/controls/eg/MidiEgCtrl.h"

#include "midi/device/MidiDevice.h"
#include "midi/messages/Iter.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/services/Pointer.h"
#include "ui_dialogs/values/ValueSteps.h"

#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr int kSpace = 0x20;

// Every value of the envelope, times and levels alike.
template <class Nodes, class Fn>
void ForEachValue(Nodes& nodes, Fn fn) {
    for (auto& node : nodes) {
        fn(node.time);
        fn(node.level);
    }
}

// The parameter whose data a value becomes: the piano and the dump the panel edits both take
// the inversion with it.
ParamInfo DataParam(const EgValue& v) {
    // Parsing stores inversion and maximum in the EgValue, not in its param, so v.param alone
    // would lack them.
    ParamInfo param = v.param;
    param.inv = v.inv;
    param.max = v.max;
    return param;
}

} // namespace

MidiEgCtrl::MidiEgCtrl(ui::Window& window, IMidiDeviceClient* client, const EgInfo& info,
                       ui::PointerService& pointer)
    : MidiCtrl(window, client, info), m_timeChanger(pointer), m_levelChanger(pointer) {
    m_nodes = ParseEgNodes(m_info.nodes, panel() != nullptr ? panel()->iter() : Iter());
}

MidiEgCtrl::~MidiEgCtrl() = default;

void MidiEgCtrl::setStepped(bool stepped) {
    m_info.step = stepped;
    invalidate();
}

bool MidiEgCtrl::isAdjustable(int node) const {
    const EgNode& n = m_nodes[size_t(node)];
    return n.time.adjustable || n.level.adjustable;
}

int MidiEgCtrl::valueIndex(int node) const {
    // Nodes with the same name share the index of the first one: with names A, B, A, node 2
    // reports 0, as node 0 does. Times have even indexes, and the caller adds 1 for a level. The
    // search finds the node itself at the latest.
    const std::string& name = m_nodes[size_t(node)].name;
    for (size_t k = 0; k < m_nodes.size(); ++k)
        if (m_nodes[k].name == name)
            return 2 * int(k);
    return 2 * node;
}

void MidiEgCtrl::changeTime(int node, int value, bool request) {
    changeValue(node, false, value, request);
}

void MidiEgCtrl::changeLevel(int node, int value, bool request) {
    changeValue(node, true, value, request);
}

void MidiEgCtrl::changeValue(int node, bool level, int value, bool request) {
    if (node < 0 || node >= int(m_nodes.size()))
        return;
    EgValue& v = level ? m_nodes[size_t(node)].level : m_nodes[size_t(node)].time;
    // A value without an address is neither stored nor reported, so callers need not test for one.
    if (!v.hasAddress())
        return;
    v.value = v.clamped(value);
    const ParamInfo param = DataParam(v);
    // Without a device the value is still stored and reported below.
    if (MidiDevice* dev = sendingDevice()) {
        // A mirror past the data word (an inverted range over the whole int) is no data.
        if (const int data = param.valueToData(v.value, nullptr); data != -1)
            dev->paramChange(v.param, data, SendMethod::Normal);
        // Asks the device for the value just sent. Dragging passes false and leaves this to
        // stopDragging, which requests all values once at the end.
        if (request)
            dev->paramRequest(v.param);
    }
    // The panel gets the value as asked for, before the limit; performValueChange has it limited
    // to the range of the envelope that takes it over.
    if (ICtrlPanel* p = panel())
        p->onValueChanged(this, value, valueIndex(node) + (level ? 1 : 0));
    paramChanged(param, v.value);
}

void MidiEgCtrl::performValueChange(int value, int index) {
    // The index comes from the same envelope on another panel of the same layout; one that
    // names no node of this envelope is ignored.
    if (index < 0 || index / 2 >= int(m_nodes.size()))
        return;
    // Undoes the packing of changeValue: index 5 is node 2 (5 / 2) and its level (5 % 2 is 1).
    changeValue(index / 2, index % 2 == 1, value, true);
}

void MidiEgCtrl::MidiReceive() {
    ForEachValue(m_nodes, [this](const EgValue& v) { requestParam(v.param); });
}

void MidiEgCtrl::onReceive(MidiInPort& /*port*/, const Sysex& message) {
    bool taken = false;
    ForEachValue(m_nodes, [&](EgValue& v) {
        // Every value is tried, since one message may carry data for several of them; -1 means it
        // holds none for this one.
        const int data = receivedData(message, v.param);
        if (data == -1)
            return;
        // Mirrored in 64 bits: the mirror of data near an end of the int may pass it.
        v.value = v.clamped(v.inv ? int64_t(v.max) - data : data);
        taken = true;
    });
    if (taken)
        invalidate();
}

void MidiEgCtrl::onSynthParamChanged(int address, int data) {
    bool taken = false;
    ForEachValue(m_nodes, [&](EgValue& v) {
        if (!v.hasAddress() || v.param.effectiveAddress() != uint32_t(address))
            return;
        // The data is taken as the shown value, without the mirroring that onReceive applies to
        // inverted values.
        v.value = v.clamped(data);
        taken = true;
    });
    if (taken)
        invalidate();
}

void MidiEgCtrl::resetValues() {
    ForEachValue(m_nodes, [](EgValue& v) { v.value = -1; });
    invalidate();
}

void MidiEgCtrl::setParamsIter(const Iter& iter) {
    ForEachValue(m_nodes, [&iter](EgValue& v) { v.param.parseItAddress(iter); });
}

void MidiEgCtrl::fixValues() {
    // Defaults come first so that the followers below can pick them up. An adjustable value stays
    // at -1 until it is received or changed.
    ForEachValue(m_nodes, [](EgValue& v) {
        if (!v.adjustable && v.value == -1)
            v.value = v.defaultValue;
    });
    const size_t n = m_nodes.size();
    auto follow = [&](size_t i, EgValue EgNode::*member) {
        EgValue& v = m_nodes[i].*member;
        // The first node has no previous one and the last no next one, so there the value stays
        // its own. The limit uses the follower's range, not that of the node it follows.
        if (v.watch == -1 && i > 0)
            v.value = v.clamped((m_nodes[i - 1].*member).value);
        else if (v.watch == 1 && i + 1 < n)
            v.value = v.clamped((m_nodes[i + 1].*member).value);
    };
    // Going from left to right lets a run of nodes with watch -1 take one value in a single pass:
    // 10 in node 0 reaches node 1 and then node 2. A node with watch 1 reads its neighbour before
    // that neighbour's own turn.
    for (size_t i = 0; i < n; ++i) {
        follow(i, &EgNode::time);
        follow(i, &EgNode::level);
    }
}

bool MidiEgCtrl::allValid() const {
    // Values that cannot be adjusted do not count, and an envelope without nodes is valid.
    for (const EgNode& node : m_nodes)
        if ((node.time.adjustable && node.time.value == -1) ||
            (node.level.adjustable && node.level.value == -1))
            return false;
    return true;
}

int MidiEgCtrl::nodeOver(ui::Point p) const {
    const float r = std::trunc(4 * scaleUIX());
    // Searched from the end, so the later of two overlapping nodes is hit. The area is a square
    // around the point, reaching 6 each way at scale 1.5. A node with nothing to adjust is passed
    // over and does not hide one beneath it.
    for (int i = int(m_nodes.size()) - 1; i >= 0; --i) {
        const ui::Point at = getDrawPoint(i);
        if (std::abs(p.x - at.x) <= r && std::abs(p.y - at.y) <= r && isAdjustable(i))
            return i;
    }
    return -1;
}

void MidiEgCtrl::onMouseDown(const MouseEvent& event) {
    const int hit = nodeOver({float(event.x), float(event.y)});
    // A press beside all nodes clears the selection.
    m_selected = hit;
    if (hit != -1) {
        const EgNode& node = m_nodes[size_t(hit)];
        m_dragging = true;
        // Both changers start, whatever the node allows; onMouseMove then uses only those whose
        // value is adjustable.
        m_timeChanger.start(node.time.value, node.time.min, node.time.max, ui::Horizontal,
                            node.time.defaultValue);
        m_levelChanger.start(node.level.value, node.level.min, node.level.max, ui::Vertical,
                             node.level.defaultValue);
    }
    invalidate();
}

void MidiEgCtrl::onMouseMove(const MouseEvent& event) {
    const bool over = nodeOver({float(event.x), float(event.y)}) != -1;
    SetCursor(over ? ui::MouseCursor::PointingHand : ui::MouseCursor::Arrow);
    if (!m_dragging || m_selected < 0 || m_selected >= int(m_nodes.size()))
        return;
    const EgNode& node = m_nodes[size_t(m_selected)];
    // Time follows the horizontal movement and level the vertical one, so one drag can change
    // both.
    if (node.time.adjustable)
        changeTime(m_selected, m_timeChanger.move(), false);
    if (node.level.adjustable)
        changeLevel(m_selected, m_levelChanger.move(), false);
    invalidate();
}

void MidiEgCtrl::onMouseUp(const MouseEvent& /*event*/) {
    stopDragging();
}

void MidiEgCtrl::onKillFocus() {
    stopDragging();
}

void MidiEgCtrl::stopDragging() {
    // Releasing the button and losing the focus both end up here; the flag makes the second call
    // do nothing, so the values are requested once per drag.
    if (!m_dragging)
        return;
    m_dragging = false;
    invalidate();
    std::optional<ui::Point> at;
    if (m_selected >= 0 && m_selected < int(m_nodes.size()))
        at = toScreen(getDrawPoint(m_selected));
    m_timeChanger.stop(at);
    // The moves of the drag were sent without a request, so the values are read back now.
    MidiReceive();
}

void MidiEgCtrl::onKeyDown(const KeyEvent& event) {
    const int n = int(m_nodes.size());
    if (event.key == kSpace) {
        if (n == 0)
            return;
        // Only adjustable nodes take the selection; with none of them it stays as it is.
        for (int step = 1; step <= n; ++step) {
            // Starts after the selection and wraps round: with 4 nodes, node 3 leads to node 0,
            // and so does no selection. The last step tries the selected node itself.
            const int candidate = ((m_selected < 0 ? -1 : m_selected) + step) % n;
            if (isAdjustable(candidate)) {
                m_selected = candidate;
                break;
            }
        }
        invalidate();
        return;
    }
    if (!ui::KeyboardState().none() || m_selected < 0 || m_selected >= n)
        return;
    const EgNode& node = m_nodes[size_t(m_selected)];
    switch (event.key) {
    case ui::Key_Left:
    case ui::Key_Right:
        if (node.time.adjustable)
            changeTime(m_selected, StepTarget(node.time.value, event.key == ui::Key_Right), true);
        break;
    case ui::Key_Up:
    case ui::Key_Down:
        if (node.level.adjustable)
            changeLevel(m_selected, StepTarget(node.level.value, event.key == ui::Key_Up), true);
        break;
    default:
        return;
    }
    invalidate();
}

void MidiEgCtrl::onContextMenu(const MouseEvent& /*event*/) {
    ui::Command copyCommand("Copy");
    ui::Command pasteCommand("Paste");
    pasteCommand.setEnabled(!m_clipboard.nodes.empty());
    ui::Menu menu;
    menu.addCommand(copyCommand);
    menu.addCommand(pasteCommand);
    // The menu runs a nested loop, which may take this control's panel away.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    const ui::Command* chosen = menu.exec(std::nullopt);
    if (alive.expired())
        return;
    // The choice is recognised by the address of the local commands; a menu closed without a
    // choice matches neither.
    if (chosen == &copyCommand)
        copy();
    else if (chosen == &pasteCommand)
        paste();
}

void MidiEgCtrl::copy() {
    m_clipboard.nodes.clear();
    // Stores fractions instead of values, so the shape fits other ranges: 64 of 0..127 is about
    // 0.504 and becomes 50 in 0..100. Nodes without a label are left out, as pasteNode could not
    // match them.
    for (const EgNode& node : m_nodes)
        if (!node.label.empty())
            m_clipboard.nodes.push_back({node.label, node.time.fraction(), node.level.fraction()});
}

void MidiEgCtrl::paste() {
    // Copied, since a change reaches the panel, whose listeners may copy another envelope.
    const std::vector<Clipboard::Node> copied = m_clipboard.nodes;
    for (const Clipboard::Node& node : copied)
        pasteNode(node.label, node.time, node.level);
}

void MidiEgCtrl::pasteNode(const std::string& label, double time, double level) {
    // Goes on after a match, so all nodes with an equivalent label take the copied values. Each is
    // converted with the target's own range and offset.
    for (size_t i = 0; i < m_nodes.size(); ++i) {
        const EgNode& node = m_nodes[i];
        if (node.label.empty() || !equivalent_name(node.label, label))
            continue;
        changeTime(int(i), node.time.fromFraction(time), true);
        changeLevel(int(i), node.level.fromFraction(level), true);
    }
    invalidate();
}
