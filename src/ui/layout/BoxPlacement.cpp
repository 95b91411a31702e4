#include "ui/layout/BoxLayout.h"
#include "ui/layout/RectIterator.h"
#include "ui/layout/Sizer.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The placement arithmetic of the box layouts. Sizes of items are ints; where an int meets a
// float it is converted exactly, and a float becomes an int by truncation toward zero.

namespace ui {

namespace {

using Items = std::vector<LayoutItem*>;

bool GapBetween(const Items& items, size_t i) {
    return i + 1 < items.size() && !items[i]->isSpace() && !items[i + 1]->isSpace();
}

int Spacing(const Layout& layout) {
    return static_cast<int>(static_cast<float>(layout.spacing()) * layout.scaleUIX());
}

} // namespace

// Places the items one after another: fixed items at their size, stretching items sharing the
// spare room by weight, spacing between neighbours that are no spaces. Without spare room the
// fixed items take what is left in order and stretching items get nothing.
template <Direction D>
void place_items(RectIterator<D> it, const Items& items, int s) {
    // Each fixed size is asked once: it may be a function that measures a whole subtree.
    std::vector<int> fixedSizes(items.size());
    int fixedTotal = 0;
    // Wide enough for any number of the largest weights, and for a weight times the room.
    std::int64_t weights = 0;
    int gaps = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        fixedSizes[i] = items[i]->grow().fixed(*items[i]);
        fixedTotal += fixedSizes[i];
        weights += items[i]->grow().stretch();
        if (s != 0 && GapBetween(items, i))
            ++gaps;
    }
    const int room = std::max(static_cast<int>(it.size()), 0);
    const int spare = std::max(room - (gaps * s + fixedTotal), 0);
    int budget = room;
    for (size_t i = 0; i < items.size(); ++i) {
        const int weight = items[i]->grow().stretch();
        const int fixed = fixedSizes[i];
        int size = 0;
        if (spare > 0)
            size = weight > 0 ? static_cast<int>(std::int64_t(weight) * spare / weights) : fixed;
        else
            size = fixed > 0 ? std::min(fixed, budget) : 0;
        budget -= size;
        items[i]->setRect(it.next(static_cast<float>(size)));
        if (s <= 0 || !GapBetween(items, i))
            continue;
        // Without spare room the gaps come out of the budget too.
        const int gap = spare > 0 ? s : std::min(budget, s);
        if (spare == 0)
            budget -= gap;
        it.next(static_cast<float>(gap));
    }
}

// Splits the room at the first splitter: the part before it gets exactly the splitter's
// position (or what is left beside the splitter's thickness), the splitter its thickness, and
// the rest is split again at the next splitter. No spacing sits beside a splitter.
template <Direction D>
void reposition_items(RectIterator<D> it, const Items& items, int s) {
    const auto sizer = std::find_if(items.begin(), items.end(),
                                    [](const LayoutItem* item) { return item->isSizer(); });
    if (sizer == items.end()) {
        place_items(it, items, s);
        return;
    }
    auto* item = static_cast<SizerItem*>(*sizer);
    const int position = item->sizer()->sizerPosition();
    const int thickness = item->grow().fixed(*item);
    const int extent = static_cast<int>(it.size());
    const int first =
        extent - thickness - position >= 0 ? position : std::max(extent - thickness, 0);
    const Rect before = it.next(static_cast<float>(first));
    const Rect bar = it.next(static_cast<float>(thickness));
    const Rect rest = it.rest();
    place_items(RectIterator<D>(before), Items(items.begin(), sizer), s);
    item->setRect(bar);
    reposition_items(RectIterator<D>(rest), Items(sizer + 1, items.end()), s);
}

namespace {

template <Direction D>
void Reposition(const Layout& layout) {
    reposition_items(RectIterator<D>(layout.innerRect()), layout.visibleItems(), Spacing(layout));
}

// The margins across the direction plus the sum along it: each visible item's fixed size, or
// its default size when it has none, and the spacing between neighbours that are no spaces.
template <Direction D>
int DefaultAlong(const Layout& layout) {
    const Items items = layout.visibleItems();
    const int s = Spacing(layout);
    const Margins& m = layout.margins();
    int total = D == Horizontal ? MarginPixels(m.left, layout) + MarginPixels(m.right, layout)
                                : MarginPixels(m.top, layout) + MarginPixels(m.bottom, layout);
    for (size_t i = 0; i < items.size(); ++i) {
        // The item's own default only stands in for a missing fixed size.
        const int fixed = items[i]->grow().fixed(*items[i]);
        if (fixed != 0)
            total += fixed;
        else
            total += D == Horizontal ? items[i]->defaultWidth() : items[i]->defaultHeight();
        if (s > 0 && GapBetween(items, i))
            total += s;
    }
    return total;
}

// The margins across the direction D plus the largest default size of a visible item across it.
template <Direction D>
int DefaultAcross(const Layout& layout) {
    const Margins& m = layout.margins();
    int largest = 0;
    for (const LayoutItem* item : layout.visibleItems())
        largest = std::max(largest, D == Horizontal ? item->defaultHeight() : item->defaultWidth());
    return largest + (D == Horizontal
                          ? MarginPixels(m.top, layout) + MarginPixels(m.bottom, layout)
                          : MarginPixels(m.left, layout) + MarginPixels(m.right, layout));
}

} // namespace

void HLayout::reposition() {
    Reposition<Horizontal>(*this);
}

int HLayout::measureWidth() const {
    return DefaultAlong<Horizontal>(*this);
}

int HLayout::measureHeight() const {
    return DefaultAcross<Horizontal>(*this);
}

void VLayout::reposition() {
    Reposition<Vertical>(*this);
}

int VLayout::measureWidth() const {
    return DefaultAcross<Vertical>(*this);
}

int VLayout::measureHeight() const {
    return DefaultAlong<Vertical>(*this);
}

} // namespace ui
