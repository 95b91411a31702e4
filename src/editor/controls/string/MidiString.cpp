/*
 * Keeps a text in step with a row of one-character parameters. User changes, whether from the
 * editor, Delete or changeText, first set the widget text and then call updateSynth, which reads
 * that text back and sends it. Data from the piano takes the other way, from onReceive to setChar,
 * and is not sent again, so the replies to updateSynth's requests cause no loop.
 */
#include "editor/controls/string/MidiString.h"

#include "editor/controls/string/SevenBitText.h"
#include "midi/device/MidiDevice.h"
#include "midi/messages/Sysex.h"
#include "ui/input/KeyCodes.h"
#include "ui/widgets/InlineEdit.h"

#include <optional>

namespace {

constexpr int kKeyF2 = ui::Key_F1 + 1;

} // namespace

MidiString::MidiString(ui::Window& window, IMidiDeviceClient* client, const StringInfo& info)
    : MidiCtrl(window, client, info) {
    if (m_info.small)
        setTabStop(false);
    setText(m_info.text);
    // The whole text as a tip only when the control shows less of it.
    setTip([this] { return m_cut ? text() : std::string(); });
    // draw calls this without a test, and calling an empty std::function throws, so it must be set
    // before the first paint.
    m_formatter = [](const MidiString* ctrl) { return ctrl->text(); };
}

MidiString::~MidiString() = default;

bool MidiString::hasChars() const {
    return device() != nullptr && m_info.chars > 0 && m_info.hasAddress();
}

void MidiString::updateSynth() {
    MidiDevice* dev = sendingDevice();
    if (!hasChars() || dev == nullptr)
        return;
    const std::string chars = ToSevenBit(text());
    // Every position is written, so a shorter text leaves no old tail: with 5 chars "Pad" goes out
    // as P, a, d and two spaces. Text beyond the last position is not sent.
    for (int i = 0; i < m_info.chars; ++i) {
        const int code = size_t(i) < chars.size() ? chars[size_t(i)] : ' ';
        dev->paramChange(m_info + i, code, SendMethod::Normal);
    }
    // Asked only after all characters are sent, so that no request goes out between the writes of
    // one text.
    for (int i = 0; i < m_info.chars; ++i)
        dev->paramRequest(m_info + i);
}

void MidiString::changeText(std::string text) {
    setText(std::string(CutTrailingSpaces(text)));
    invalidate();
    updateSynth();
}

void MidiString::edit() {
    edit(text(), true);
}

void MidiString::edit(std::string_view text, bool selectAll) {
    if (m_info.small)
        return;
    // The editor deletes itself when it closes; the control keeps only the connection, which
    // dies with it, and the result is taken only while the control lives.
    auto* editor =
        new ui::InlineEdit(*parent(), rect(), CutTrailingSpaces(text), selectAll, m_info.chars);
    connect(editor->resultSignal,
            [this, alive = m_ctrlAlive.watch()](const std::optional<std::string>& result) {
                // An empty result leaves the text as it was and sends nothing.
                if (!result || alive.expired())
                    return;
                setText(std::string(CutTrailingSpaces(*result)));
                invalidate();
                updateSynth();
            });
}

void MidiString::setChar(int position, char character) {
    if (position < 0 || position >= m_info.chars)
        return;
    if (!IsPrintableAscii(static_cast<unsigned char>(character)))
        character = ' ';
    std::string shown = text();
    // The shown text has lost its trailing spaces, so it is padded to reach the position: with 5
    // chars, "Pad" and an X at position 4 become "Pad X". It also makes a space beyond the end
    // equal to what is there, which ends the call below without a repaint.
    if (shown.size() < size_t(m_info.chars))
        shown.resize(size_t(m_info.chars), ' ');
    if (shown[size_t(position)] == character)
        return;
    shown[size_t(position)] = character;
    setText(std::string(CutTrailingSpaces(shown)));
    invalidate();
}

void MidiString::MidiReceive() {
    if (!hasChars())
        return;
    MidiDevice* dev = sendingDevice();
    for (int i = 0; dev != nullptr && i < m_info.chars; ++i)
        dev->paramRequest(m_info + i);
}

void MidiString::onReceive(MidiInPort& /*port*/, const Sysex& message) {
    // One message can cover several characters, so each position is looked up in it; -1 means it
    // holds nothing for that one.
    for (int i = 0; i < m_info.chars; ++i) {
        const int data = receivedData(message, m_info + i);
        if (data != -1)
            setChar(i, char(data & 0xFF));
    }
}

void MidiString::setParamsIter(const Iter& iter) {
    m_info.parseItAddress(iter);
}

void MidiString::onMouseDown(const MouseEvent& /*event*/) {
    if (!m_info.small) {
        edit(text(), true);
        return;
    }
    // A small string opens no editor; the press is passed to the panel instead.
    if (ICtrlPanel* p = panel())
        p->onValueChanged(this, 0, 1);
}

void MidiString::onKeyDown(const KeyEvent& event) {
    switch (event.key) {
    case ui::Key_Return:
    case ui::Key_Enter:
    case kKeyF2:
        edit(text(), true);
        event.handled = true;
        break;
    case ui::Key_Delete:
        // The empty text goes out as spaces at every position, which blanks it in the piano as
        // well.
        setText(std::string());
        invalidate();
        updateSynth();
        break;
    default:
        break;
    }
}

void MidiString::onChar(const CharEvent& event) {
    const auto c = static_cast<unsigned char>(event.ch);
    if (c == ' ' || !IsPrintableAscii(c))
        return;
    const char typed[] = {event.ch};
    // The typed character replaces the whole text in the editor, with the caret behind it so that
    // typing goes on; the control's own text stays until the editor gives a result.
    edit(std::string_view(typed, 1), false);
}
