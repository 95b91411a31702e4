#pragma once

#include "editor/controls/ctrls/MidiCtrl.h"
#include "editor/controls/params/ItemInfos.h"

#include <functional>
#include <string>
#include <string_view>

// A text of the piano, such as a sound's name, kept as "chars" one-character parameters at the
// item's address and the addresses after it. The user edits it in place; the whole text then
// goes out character by character, padded with spaces, and is asked back. Characters from the
// piano are shown one by one. A "small" string is a read-only caption on the header band.
// Main thread only.
class MidiString : public MidiCtrl<ui::Widget, ItemType::String, StringInfo> {
public:
    MidiString(ui::Window& window, IMidiDeviceClient* client, const StringInfo& info);
    ~MidiString() override;

    // Sends every character (a non-ASCII letter as '?', spaces up to "chars"), then asks for
    // every one back.
    void updateSynth();
    // Shows the text without its trailing spaces and sends it.
    void changeText(std::string text);
    // Edits the shown text with all of it selected.
    void edit();
    // Opens the in-place editor with the text; selectAll false puts the caret at its end. A
    // small string is never edited.
    void edit(std::string_view text, bool selectAll);
    // One character from the piano at the position; an unprintable one shows as a space.
    void setChar(int position, char character);
    // The text did not fit at the last paint; the tip then shows it whole.
    bool isCut() const { return m_cut; }

    void MidiReceive() override;
    using MidiClient::onReceive;
    void onReceive(MidiInPort& port, const Sysex& message) override;
    void setParamsIter(const Iter& iter) override;

    void onMouseDown(const MouseEvent& event) override;
    void onKeyDown(const KeyEvent& event) override;
    void onChar(const CharEvent& event) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    int accessibilityId() const override { return 3; }

private:
    bool hasChars() const;

    bool m_cut = false;
    // The text to paint.
    std::function<std::string(const MidiString*)> m_formatter;
};
