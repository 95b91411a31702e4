#include "library/views/PanelChangeList.h"

#include <algorithm>

namespace {

// ParamInfo's own `offset` is the display offset; the address offset is the MidiParam part's.
bool SameParameter(const ParamInfo& a, const ParamInfo& b) {
    const MidiParam& left = a;
    const MidiParam& right = b;
    return left.effectiveAddress() == right.effectiveAddress() && a.bit == b.bit;
}

} // namespace

void PanelChangeList::record(const ParamInfo& param, int value) {
    std::erase_if(m_entries,
                  [&param](const Entry& entry) { return SameParameter(entry.param, param); });
    m_entries.push_back({param, value});
}

void PanelChangeList::applyTo(BulkDump& dump) const {
    for (const Entry& entry : m_entries)
        entry.param.updateDump(dump, entry.value);
}
