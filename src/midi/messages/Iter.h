#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The nesting state of repeated panel items: per level (outermost first) the current index
// (-1 for none) and an offset added to it when an address is built. The levels are named by the
// placeholder letters x, y, z, m, n; deeper levels have no placeholder.
class Iter {
public:
    Iter() = default;
    explicit Iter(int index);
    Iter(const Iter& parent, int index);
    // The offsets are cut or padded with 0 to the number of levels.
    Iter(const Iter& parent, int index, std::vector<int> offsets);

    // Sets the innermost index; an empty iterator gets one level.
    void setTail(int index);
    // The index at a level; -1 for a missing level.
    int iterValue(int level) const;
    // Index + offset at a level; -1 for a missing level or an index of -1.
    int sysexValue(int level) const;
    int levels() const { return int(m_indices.size()); }
    const std::vector<int>& offsets() const { return m_offsets; }
    // The indices joined by ",".
    std::string toString() const;

    // Resolves an address template ("1Axx", "10x0", "1000|2000") to a number; -1 (0xFFFFFFFF)
    // when the text is "-1", empty, not hexadecimal or names a level without a value.
    uint32_t parseAddress(std::string text) const;
    // Replaces "xx", "yy" ... by index + 1 of their level; true when anything was replaced.
    bool parseTitle(std::string& text) const;

private:
    std::vector<int> m_indices;
    std::vector<int> m_offsets;
};
