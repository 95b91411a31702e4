#pragma once

#include "core/graphics/Color.h"
#include "core/graphics/Geometry.h"
#include "ui/layout/LayoutValues.h"

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace ui {
class Painter;
class Scaler;
} // namespace ui

// A keyboard of MIDI keys 0 to 127 as a model: per key its velocity (sounding when above 0),
// its selection and its data marks; the key geometry (white and black keys, positions, the key
// under a point) and the painting. Not a widget: the keyboard widget and the edit control's
// piano view draw and hit-test with it. Keys outside 0..127 are ignored by every setter and
// answer "none" to every query. Main thread only.
class Piano {
public:
    static constexpr int kKeyCount = 128;

    static bool IsKeyValid(int key) { return key >= 0 && key < kKeyCount; }
    static bool IsKeyWhite(int key);
    static bool IsKeyBlack(int key);

    // The keys first to last are drawn and active. Positions count octaves from a C, so a first
    // key that is no C is drawn from the C below it, whose keys stay inactive.
    Piano(const ui::Scaler& scaler, int first, int last);

    int first() const { return m_first; }
    int last() const { return m_last; }
    void setActiveRange(int low, int high);
    int activeLow() const { return m_activeLow; }
    int activeHigh() const { return m_activeHigh; }
    void setWhiteWidth(ui::DynValue width) { m_whiteWidth = std::move(width); }
    void setGap(int gap) { m_gap = gap; }
    float blackRatio() const { return m_blackRatio; }

    // -1 for an invalid key.
    int keyVelocity(int key) const;
    void setKeyVelocity(int key, int velocity);
    void resetKeyVelocities();

    bool isKeySelected(int key) const;
    void selectKey(int key);
    void unselectKey(int key);
    void toggleKeySelection(int key);
    void selectAll();
    void clearSelection();
    // Ascending.
    std::vector<int> selectedKeys() const;

    void setKeyData(int key, int index, int value);
    // 0 when the key has no value of that index.
    int keyData(int key, int index) const;
    void resetKeyData(int index);

    // Grows the list to index + 1 entries when shorter; a negative index is ignored.
    void setDataColors(int index, Color white, Color black);
    void setColors(Color white, Color black);
    void setPressedColors(Color white, Color black);
    void setSelectionColors(Color white, Color black);

    // Geometry in pixels.
    int whiteWidth() const;
    int pianoWidth() const;
    int whitePos(int key) const;
    int blackWidth() const;
    float keyHeight(int key, float height) const;
    ui::Rect keyRect(ui::Rect rect, int key) const;
    // The active key under the point; -1 for none.
    int hitTest(ui::Rect rect, ui::Point point) const;

    // Key numbering: white keys counted from C-1 (key 0); -1 beyond key 127.
    static int whiteKeyToKey(int n);
    static int keyToWhiteKey(int key);
    // C 0, D 1, E 2, F 3, G 4, A 5, B 6; a black key gives the white key below it.
    static int whiteIndex(int key);
    // The semitone of white index i modulo 7.
    static int keyIndex(int i);
    static int blackKeyOffset(int key);

    void draw(ui::Painter& painter, ui::Rect rect) const;

private:
    struct Key {
        int velocity = 0;
        bool selected = false;
        std::map<int, int> data;
    };
    struct Pair {
        Color white;
        Color black;
    };

    bool isActive(int key) const { return key >= m_activeLow && key <= m_activeHigh; }
    void drawKey(ui::Painter& painter, ui::Rect rect, int key) const;

    const ui::Scaler& m_scaler;
    int m_first;
    int m_last;
    int m_activeLow;
    int m_activeHigh;
    ui::DynValue m_whiteWidth{4};
    int m_gap = 1;
    float m_blackRatio = 0.68f;
    std::array<Key, kKeyCount> m_keys{};
    Pair m_base{Color::fromRgb(255, 255, 224), Color::fromRgb(0, 0, 0)};
    Pair m_inactive{Color::fromRgb(206, 206, 206), Color::fromRgb(144, 144, 144)};
    Pair m_pressed{Color::fromRgb(240, 192, 128), Color::fromRgb(240, 192, 128)};
    Pair m_selection{Color::fromRgb(0, 0, 0, 36), Color::fromRgb(255, 255, 255, 128)};
    std::vector<Pair> m_dataColors;
};
