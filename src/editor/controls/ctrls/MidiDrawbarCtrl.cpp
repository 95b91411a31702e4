/*
 * Holds nine drawbar positions and turns input into parameter changes. Keys, wheel and double
 * clicks go through changeValue, while dragging, paste and incoming controllers store positions
 * and call updateSynth themselves. Parameter messages from the device only update the picture.
 * Mouse handling finds its drawbar in the areas saved by the last draw, and m_focus names the
 * drawbar that keys and drags act on.
 */
#include "editor/controls/ctrls/MidiDrawbarCtrl.h"

#include "midi/device/MidiDevice.h"
#include "ui/commands/Command.h"
#include "ui/commands/Menu.h"
#include "ui/input/InputState.h"
#include "ui/input/KeyCodes.h"
#include "ui/services/SystemServices.h"

#include <algorithm>

bool HasDrawbarDigits(std::string_view text) {
    // A 9 counts too, because paste accepts it and clamps it to 8.
    return std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

MidiDrawbarCtrl::MidiDrawbarCtrl(ui::Window& window, IMidiDeviceClient* client,
                                 const DrawbarInfo& info, ui::PointerService& pointer)
    : MidiCtrl(window, client, info), m_changer(pointer) {}

MidiDrawbarCtrl::~MidiDrawbarCtrl() = default;

// The binary search needs the table in ascending order. With entries 0, 16, 32 and so on, data 20
// gives position 2, the first entry not below it. A result past the end is brought back to 8 by
// setPosition.
int MidiDrawbarCtrl::drawbarValue(int data) const {
    const auto& table = m_info.drawbar_values;
    return int(std::lower_bound(table.begin(), table.end(), data) - table.begin());
}

// Clamps the position but not the drawbar, whose index the caller must keep within 0 to 8. The
// clamp also keeps the table lookup in updateSynth and the single digits in copy valid.
void MidiDrawbarCtrl::setPosition(int drawbar, int position) {
    m_positions[size_t(drawbar)] = std::clamp(position, 0, kMaxPosition);
}

void MidiDrawbarCtrl::changeValue(int drawbar, int position) {
    if (drawbar < 0 || drawbar >= kCount)
        return;
    // Callers may pass one step too far, since the clamp catches it. There is no test for an
    // unchanged position, so Up at 0 sends position 0 again.
    setPosition(drawbar, position);
    invalidate();
    updateSynth(drawbar);
}

void MidiDrawbarCtrl::updateSynth(int drawbar) {
    if (drawbar < 0 || drawbar >= kCount)
        return;
    const int data = m_info.drawbar_values[size_t(m_positions[size_t(drawbar)])];
    sendParam(m_info + drawbar, data);
}

void MidiDrawbarCtrl::updateSynth() {
    for (int i = 0; i < kCount; ++i)
        updateSynth(i);
}

void MidiDrawbarCtrl::copy() {
    std::string text;
    // One character per drawbar; the starting positions give "888000000".
    for (int position : m_positions)
        text += char('0' + position);
    CopyToClipboard(text);
}

void MidiDrawbarCtrl::paste() {
    const std::string text = PasteFromClipboard();
    int read = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            continue;
        // Cleared only at the first digit, so a text without digits leaves the positions alone.
        // "88 9" gives 8, 8, 8 and then six zeros.
        if (read == 0)
            m_positions.fill(0);
        setPosition(read, c - '0');
        // Stopping at nine digits keeps the index inside the array.
        if (++read == kCount)
            break;
    }
    if (read == 0)
        return;
    invalidate();
    updateSynth();
}

int MidiDrawbarCtrl::hitText(ui::Point point) const {
    for (int i = 0; i < kCount; ++i) {
        const ui::Rect& r = m_hitAreas[size_t(i)];
        // Areas are empty until the first draw, so nothing is hit before it. On an edge shared by
        // two columns the left one wins, being tested first.
        if (r.width > 0 && r.height > 0 && point.x >= r.x && point.x <= r.x + r.width &&
            point.y >= r.y && point.y <= r.y + r.height)
            return i;
    }
    return -1;
}

void MidiDrawbarCtrl::onReceive(MidiInPort& /*port*/, const Sysex& message) {
    bool found = false;
    // Tries all nine parameters, since one message may carry data for several drawbars. Nothing is
    // sent, as the data came from the device.
    for (int i = 0; i < kCount; ++i) {
        const int data = receivedData(message, m_info + i);
        if (data == -1)
            continue;
        setPosition(i, drawbarValue(data));
        found = true;
    }
    if (found)
        invalidate();
}

void MidiDrawbarCtrl::onReceive(MidiInPort& /*port*/, MidiMessage message) {
    // 0xB0 is the MIDI control change status; the mask drops the channel in the low four bits.
    if ((message.status() & 0xF0) != 0xB0 || m_info.controller == -1)
        return;
    // The drawbars use nine consecutive controller numbers: with a first controller of 70, number
    // 72 moves drawbar 2.
    const int n = int(message.data1()) - m_info.controller;
    if (n < 0 || n >= kCount)
        return;
    setPosition(n, drawbarValue(message.data2()));
    invalidate();
    // Controllers from a keyboard move the piano's drawbars only through parameter changes.
    updateSynth(n);
}

void MidiDrawbarCtrl::onKeyDown(const KeyEvent& event) {
    const ui::KeyboardState keys;
    if (keys.ctrl()) {
        if (event.key == 'C')
            copy();
        else if (event.key == 'V')
            paste();
        else
            return;
        event.handled = true;
        return;
    }
    if (!keys.none())
        return;
    const int position = m_positions[size_t(m_focus)];
    switch (event.key) {
    case ui::Key_Right:
        m_focus = std::min(m_focus + 1, kCount - 1);
        invalidate();
        break;
    case ui::Key_Left:
        m_focus = std::max(m_focus - 1, 0);
        invalidate();
        break;
    case ui::Key_Delete:
    case ui::Key_Home:
        changeValue(m_focus, 0);
        break;
    case ui::Key_End:
        changeValue(m_focus, kMaxPosition);
        break;
    case ui::Key_Up:
        // Up pushes the drawbar in and Down pulls it out, matching the picture, where the handle
        // sits lower as the position grows.
        changeValue(m_focus, position - 1);
        break;
    case ui::Key_Down:
        changeValue(m_focus, position + 1);
        break;
    default:
        if (event.key >= '0' && event.key <= '8')
            changeValue(m_focus, event.key - '0');
        else
            return;
    }
    event.handled = true;
}

void MidiDrawbarCtrl::onMouseDown(const MouseEvent& event) {
    if (event.button != 1)
        return;
    const int hit = hitText({float(event.x), float(event.y)});
    if (hit == -1)
        return;
    m_focus = hit;
    // The changer works on the mirrored scale, 8 minus the position, and onMouseMove mirrors its
    // result back. Position 6 starts it at 2, and a result of 1 then gives position 7.
    m_changer.start(kMaxPosition - m_positions[size_t(hit)], 0, kMaxPosition, ui::Vertical,
                    kMaxPosition - m_positions[size_t(hit)]);
    m_dragging = true;
    invalidate();
}

void MidiDrawbarCtrl::onMouseMove(const MouseEvent& /*event*/) {
    if (!m_dragging)
        return;
    // Uses m_focus instead of a new hit test, so the drag keeps its drawbar when the pointer
    // leaves the column.
    setPosition(m_focus, kMaxPosition - m_changer.move());
    invalidate();
    updateSynth(m_focus);
}

void MidiDrawbarCtrl::onMouseUp(const MouseEvent& /*event*/) {
    if (!m_dragging)
        return;
    // No send is needed here, since each move has already sent its position.
    m_dragging = false;
    m_changer.stop();
    invalidate();
}

void MidiDrawbarCtrl::onMouseDoubleClick(const MouseEvent& event) {
    if (event.button != 1)
        return;
    const int hit = hitText({float(event.x), float(event.y)});
    if (hit == -1)
        return;
    m_focus = hit;
    // Any position other than 0 goes fully in; 0 goes fully out.
    changeValue(hit, m_positions[size_t(hit)] == 0 ? kMaxPosition : 0);
}

void MidiDrawbarCtrl::onMouseWheel(const MouseEvent& event) {
    // Comes before the hit test, so the wheel takes the focus even between or beside the columns.
    setFocused();
    const int hit = hitText({float(event.x), float(event.y)});
    if (hit == -1)
        return;
    m_focus = hit;
    invalidate();
    if (event.delta > 0)
        changeValue(hit, m_positions[size_t(hit)] - 1);
    else if (event.delta < 0)
        changeValue(hit, m_positions[size_t(hit)] + 1);
}

void MidiDrawbarCtrl::onContextMenu(const MouseEvent& /*event*/) {
    ui::Command copyCommand("Copy", "Ctrl+C");
    ui::Command pasteCommand("Paste", "Ctrl+V");
    ui::Menu menu;
    pasteCommand.setEnabled(HasDrawbarDigits(PasteFromClipboard()));
    menu.addCommand(copyCommand);
    menu.addCommand(pasteCommand);
    // The menu runs a nested loop, which may take this control's panel away.
    const std::weak_ptr<char> alive = m_ctrlAlive.watch();
    // The result is compared with the addresses of the two local commands; a null result matches
    // neither and does nothing.
    const ui::Command* chosen = menu.exec(std::nullopt);
    if (alive.expired())
        return;
    if (chosen == &copyCommand)
        copy();
    else if (chosen == &pasteCommand)
        paste();
}
