/*
 * Turns mouse input on a Piano into notes and a selection. A press sounds a key, a drag moves the
 * note from key to key, and a release ends it. The velocities stored in the model double as the
 * record of which keys sound, so stopKey emits an end only for a sounding key. m_pressedKey is the
 * key held by the mouse; m_currentKey is the last one used and the anchor for selecting.
 */
#include "editor/controls/ctrls/PianoCtrl.h"

#include "ui/input/InputState.h"
#include "ui/painting/Painter.h"

#include <algorithm>
#include <cmath>

PianoCtrl::PianoCtrl(int whiteWidth, float heightFactor, ui::Window& window)
    : ui::Widget(window, std::string()), m_piano(*this, 0, Piano::kKeyCount - 1),
      m_heightFactor(heightFactor) {
    m_piano.setWhiteWidth(ui::DynValue(whiteWidth));
    setTransparent(false);
    setTabStop(false);
}

PianoCtrl::~PianoCtrl() = default;

void PianoCtrl::setPianoColor(Color color) {
    m_background = color;
    invalidate();
}

// The lower the point on the key, the louder the note. On a white key 120 high, y 60 gives 60 *
// 128 / 144 = 53. The result stays within 1 to 127, since 0 would mean a note's end.
int PianoCtrl::calcVelocity(int key, int y) const {
    const ui::Rect r = localRect();
    const float length = m_piano.keyHeight(key, r.height);
    const float d = length > 0 ? length * 1.2f : 1.2f;
    const int v = int(std::trunc(float(int(std::trunc(float(y) - r.y)) * 128) / d));
    return v <= 0 ? 1 : v >= 128 ? 127 : v;
}

int PianoCtrl::hitKey(const MouseEvent& event) const {
    return m_piano.hitTest(localRect(), {float(event.x), float(event.y)});
}

void PianoCtrl::stopKey(int key) {
    if (m_piano.keyVelocity(key) <= 0)
        return;
    m_piano.setKeyVelocity(key, 0);
    noteSignal(key, 0);
}

void PianoCtrl::playKey(int key, int velocity) {
    // A key that still sounds is ended first, so each start is matched by one end.
    stopKey(key);
    m_piano.setKeyVelocity(key, velocity);
    noteSignal(key, velocity);
}

void PianoCtrl::extendSelection(int key) {
    const int anchor = m_currentKey > 0 ? m_currentKey : 0;
    m_piano.clearSelection();
    for (int k = std::min(anchor, key); k <= std::max(anchor, key); ++k)
        m_piano.selectKey(k);
    invalidate();
}

void PianoCtrl::onMouseDown(const MouseEvent& event) {
    const int key = hitKey(event);
    if (!Piano::IsKeyValid(key))
        return;
    playKey(key, calcVelocity(key, event.y));
    m_pressedKey = key;
    if (m_selectionMode) {
        const ui::KeyboardState keys;
        if (keys.ctrl()) {
            // The first Ctrl click also takes in the current key: with 60 current and nothing
            // selected, a click on 64 selects both.
            if (key != m_currentKey && m_piano.selectedKeys().empty() &&
                Piano::IsKeyValid(m_currentKey))
                m_piano.selectKey(m_currentKey);
            m_piano.toggleKeySelection(key);
        } else if (keys.shift()) {
            extendSelection(key);
        } else if (keys.none()) {
            m_piano.clearSelection();
        }
    }
    invalidate();
    // Updated last, because the selection code above needs the previous key as its anchor.
    m_currentKey = key;
}

void PianoCtrl::onMouseDoubleClick(const MouseEvent& event) {
    onMouseDown(event);
}

void PianoCtrl::onMouseMove(const MouseEvent& event) {
    if (m_pressedKey == -1)
        return;
    const int key = hitKey(event);
    // Off the keys, the last note keeps sounding until another key is reached or the button is
    // released.
    if (!Piano::IsKeyValid(key) || key == m_pressedKey)
        return;
    const int old = m_pressedKey;
    m_pressedKey = key;
    stopKey(old);
    playKey(key, calcVelocity(key, event.y));
    invalidate();
}

void PianoCtrl::onMouseUp(const MouseEvent& event) {
    // The note ends wherever the button is released, but keySignal needs a key under the pointer.
    if (m_pressedKey != -1) {
        stopKey(m_pressedKey);
        invalidate();
        m_pressedKey = -1;
    }
    const int key = hitKey(event);
    if (Piano::IsKeyValid(key)) {
        m_currentKey = key;
        keySignal(key);
    }
}

void PianoCtrl::draw(ui::Painter& painter, ui::Rect rect) {
    painter.clip(rect);
    painter.fillRect(rect, m_background);
    m_piano.draw(painter, rect);
    painter.cancelClip();
}

int PianoCtrl::defaultWidth() const {
    return m_piano.pianoWidth();
}

int PianoCtrl::defaultHeight() const {
    return int(std::trunc(float(m_piano.whiteWidth()) * m_heightFactor));
}
