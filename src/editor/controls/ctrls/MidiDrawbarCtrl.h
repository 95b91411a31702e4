#pragma once

#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/params/ItemInfos.h"
#include "ui_dialogs/values/ValueChanger.h"

#include <array>

// Nine organ drawbars in one widget, each its own parameter (the item's address plus the
// drawbar's number), at positions 0 (in) to 8 (out); the item's "drawbar_values" give the data
// sent for each position. Moved with the mouse, the wheel and the keys, copied and pasted as a
// row of digits, and following the device's parameter messages and incoming controllers (the
// one received message that is passed on to the device, as a parameter change). Main thread
// only.
class MidiDrawbarCtrl : public MidiCtrl<ui::Widget, ItemType::Drawbar, DrawbarInfo> {
public:
    static constexpr int kCount = 9;
    static constexpr int kMaxPosition = 8;

    MidiDrawbarCtrl(ui::Window& window, IMidiDeviceClient* client, const DrawbarInfo& info,
                    ui::PointerService& pointer = ui::SystemPointer());
    ~MidiDrawbarCtrl() override;

    // The position of the data: the first table entry not below it (9 when all are below).
    int drawbarValue(int data) const;
    // Clamps the position to 0..8, shows it and sends the drawbar.
    void changeValue(int drawbar, int position);
    // Sends the drawbar's data for its position, then asks for it back.
    void updateSynth(int drawbar);
    void updateSynth();
    // The nine positions as digits on the clipboard.
    void copy();
    // Reads the digits of the clipboard text (others skipped) into the drawbars from the
    // first, the rest 0, and sends all nine; a text without digits changes nothing.
    void paste();
    // The drawbar whose column (as last drawn) holds the point, edges included; -1 for none.
    int hitText(ui::Point point) const;

    int position(int drawbar) const { return m_positions[size_t(drawbar)]; }
    int focusedDrawbar() const { return m_focus; }

    using MidiClient::onReceive;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void onReceive(MidiInPort& port, MidiMessage message) override;
    void setParamsIter(const Iter&) override {}

    void draw(ui::Painter& painter, ui::Rect rect) override;
    void onKeyDown(const KeyEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    void onMouseMove(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onContextMenu(const MouseEvent& event) override;
    void onMouseWheel(const MouseEvent& event) override;

private:
    void setPosition(int drawbar, int position);
    void drawDrawbar(ui::Painter& painter, int drawbar, ui::Rect column, bool dimmed) const;

    std::array<ui::Rect, kCount> m_hitAreas{};
    std::array<int, kCount> m_positions{8, 8, 8, 0, 0, 0, 0, 0, 0};
    int m_focus = 0;
    ValueChanger m_changer;
    bool m_dragging = false;
};

// True when the text holds a decimal digit (what a paste can read).
bool HasDrawbarDigits(std::string_view text);
