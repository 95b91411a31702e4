#pragma once

#include <cstdint>

namespace ui {

// The box layouts keep each default size they measured until something that may change a
// default size happens: an item added, removed or replaced, an item's own visible flag, fixed
// size, margins or spacing changed, a widget's text or font, a panel metric or the UI scale.
// Whatever does so calls LayoutSizesChanged, which starts a new revision; a size kept from an
// older revision, or for another UI scale of the layout, is measured again the next time it is
// asked for. One revision serves every
// layout tree, because a fixed size may follow an object in another tree or branch (the labels
// of a header row follow the controls of the first row). Main thread only.
void LayoutSizesChanged();

// How many default sizes the layouts have measured (rather than answered from what they kept)
// since the program started. Main thread only; tests and benchmarks compare it.
uint64_t LayoutMeasurements();

// A default size that a layout keeps together with the revision and the UI scale it was measured
// in.
class KeptSize {
public:
    // The kept value when it is of the current revision and the scale, else what measure
    // answers, which is then kept. A change during the measuring leaves the value to be measured
    // again.
    template <typename Measure>
    int get(float scale, Measure&& measure) {
        const uint64_t now = Revision();
        if (m_revision == now && m_scale == scale)
            return m_value;
        m_value = measure();
        m_revision = now;
        m_scale = scale;
        Counted();
        return m_value;
    }

private:
    static uint64_t Revision();
    static void Counted();

    uint64_t m_revision = 0;
    float m_scale = 0;
    int m_value = 0;
};

} // namespace ui
