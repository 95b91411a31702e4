#pragma once

#include "core/app/Signal.h"
#include "editor/controls/ctrls/Piano.h"
#include "ui/widgets/Widget.h"

// The clickable keyboard of keys 0 to 127: a click plays a note whose velocity grows with how
// far down the key was hit, dragging glides from key to key (each note stopped before the next
// starts), and in selection mode clicks select keys (Control toggles one, Shift selects a range
// from the last key clicked). Main thread only.
class PianoCtrl : public ui::Widget {
public:
    PianoCtrl(int whiteWidth, float heightFactor, ui::Window& window);
    ~PianoCtrl() override;

    // A note starts (velocity 1..127) or stops (velocity 0).
    qv::signal<int, int> noteSignal;
    // The mouse was released over a key.
    qv::signal<int> keySignal;

    Piano& piano() { return m_piano; }
    const Piano& piano() const { return m_piano; }
    void setPianoColor(Color color);
    void setSelectionMode(bool on) { m_selectionMode = on; }
    bool selectionMode() const { return m_selectionMode; }
    int pressedKey() const { return m_pressedKey; }
    int currentKey() const { return m_currentKey; }
    // The key a Shift selection extends from, as if it had been clicked last.
    void setCurrentKey(int key) { m_currentKey = key; }

    // The velocity of a click at height y (widget coordinates) on the key.
    int calcVelocity(int key, int y) const;
    // Selects the keys from the anchor (the current key when above 0, else 0) to the key.
    void extendSelection(int key);

    void onMouseMove(const MouseEvent& event) override;
    void onMouseDown(const MouseEvent& event) override;
    void onMouseUp(const MouseEvent& event) override;
    void onMouseDoubleClick(const MouseEvent& event) override;
    void draw(ui::Painter& painter, ui::Rect rect) override;
    int defaultWidth() const override;
    int defaultHeight() const override;

private:
    int hitKey(const MouseEvent& event) const;
    // Stops the key when it sounds.
    void stopKey(int key);
    // Starts the key at the velocity, stopping it first when it already sounds.
    void playKey(int key, int velocity);

    Piano m_piano;
    float m_heightFactor;
    Color m_background = Color::fromRgb(185, 183, 180);
    int m_pressedKey = -1;
    int m_currentKey = -1;
    bool m_selectionMode = false;
};
