/*
 * Keeps the state of 128 keys and maps between key numbers, white key positions and pixels.
 * Everything horizontal is built on white keys: a black key is placed from the white key below it,
 * both when it is drawn and when a point is looked up. Because m_first is a C, octaves can be
 * counted from it by plain division. keyRect and hitTest repeat the same width arithmetic and must
 * be changed together.
 */
#include "editor/controls/ctrls/Piano.h"

#include "ui/painting/Painter.h"

#include <algorithm>
#include <cmath>

namespace {

// Bit n stands for n semitones above C: bits 0, 2, 4, 5, 7, 9 and 11 are the white keys, and the
// other mask holds the remaining five.
constexpr int kWhiteMask = 0xAB5;
constexpr int kBlackMask = 0x54A;
constexpr std::array<int, 7> kSemitones = {0, 2, 4, 5, 7, 9, 11};

int PitchClass(int key) {
    return key % 12;
}

} // namespace

bool Piano::IsKeyWhite(int key) {
    // Validity is tested first because a negative key would give a negative shift count.
    return IsKeyValid(key) && ((kWhiteMask >> PitchClass(key)) & 1) != 0;
}

bool Piano::IsKeyBlack(int key) {
    return IsKeyValid(key) && ((kBlackMask >> PitchClass(key)) & 1) != 0;
}

Piano::Piano(const ui::Scaler& scaler, int first, int last) : m_scaler(scaler) {
    // For 21 to 108, m_first becomes 21 - 9 = 12, and keys 12 to 20 are drawn but inactive.
    // Clamping last to at least low keeps one key active even if the arguments are reversed.
    const int low = std::clamp(first, 0, kKeyCount - 1);
    m_first = low - PitchClass(low);
    m_last = std::clamp(last, low, kKeyCount - 1);
    m_activeLow = low;
    m_activeHigh = m_last;
}

void Piano::setActiveRange(int low, int high) {
    m_activeLow = low;
    m_activeHigh = high;
}

int Piano::keyVelocity(int key) const {
    return IsKeyValid(key) ? m_keys[size_t(key)].velocity : -1;
}

void Piano::setKeyVelocity(int key, int velocity) {
    if (IsKeyValid(key))
        m_keys[size_t(key)].velocity = velocity;
}

void Piano::resetKeyVelocities() {
    for (Key& k : m_keys)
        k.velocity = 0;
}

bool Piano::isKeySelected(int key) const {
    return IsKeyValid(key) && m_keys[size_t(key)].selected;
}

void Piano::selectKey(int key) {
    if (IsKeyValid(key))
        m_keys[size_t(key)].selected = true;
}

void Piano::unselectKey(int key) {
    if (IsKeyValid(key))
        m_keys[size_t(key)].selected = false;
}

void Piano::toggleKeySelection(int key) {
    if (IsKeyValid(key))
        m_keys[size_t(key)].selected = !m_keys[size_t(key)].selected;
}

void Piano::selectAll() {
    for (Key& k : m_keys)
        k.selected = true;
}

void Piano::clearSelection() {
    for (Key& k : m_keys)
        k.selected = false;
}

std::vector<int> Piano::selectedKeys() const {
    std::vector<int> keys;
    for (int key = 0; key < kKeyCount; ++key)
        if (m_keys[size_t(key)].selected)
            keys.push_back(key);
    return keys;
}

void Piano::setKeyData(int key, int index, int value) {
    if (IsKeyValid(key))
        m_keys[size_t(key)].data[index] = value;
}

int Piano::keyData(int key, int index) const {
    if (!IsKeyValid(key))
        return 0;
    const auto& data = m_keys[size_t(key)].data;
    const auto found = data.find(index);
    return found == data.end() ? 0 : found->second;
}

void Piano::resetKeyData(int index) {
    // Stores 0 for every key, also where the index had no entry; drawKey paints only values above
    // 0.
    for (Key& k : m_keys)
        k.data[index] = 0;
}

void Piano::setDataColors(int index, Color white, Color black) {
    if (index < 0)
        return;
    // The gaps are filled with fully transparent pairs, so setting index 3 on an empty list leaves
    // marks of index 0 to 2 invisible.
    if (m_dataColors.size() < size_t(index) + 1)
        m_dataColors.resize(size_t(index) + 1,
                            Pair{Color::fromRgb(0, 0, 0, 0), Color::fromRgb(0, 0, 0, 0)});
    m_dataColors[size_t(index)] = {white, black};
}

void Piano::setColors(Color white, Color black) {
    m_base = {white, black};
}

void Piano::setPressedColors(Color white, Color black) {
    m_pressed = {white, black};
}

void Piano::setSelectionColors(Color white, Color black) {
    m_selection = {white, black};
}

int Piano::whiteKeyToKey(int n) {
    if (n < 0)
        return -1;
    // White key 9 is two whole steps into the second octave: 4 + 12 = 16. White key 74 gives 127,
    // the last one; 75 would give 129 and so returns -1.
    const int key = kSemitones[size_t(n % 7)] + 12 * (n / 7);
    return key >= kKeyCount ? -1 : key;
}

int Piano::keyToWhiteKey(int key) {
    return 7 * (key / 12) + whiteIndex(key);
}

int Piano::whiteIndex(int key) {
    if (IsKeyBlack(key))
        key -= 1;
    // Halving works for both parts of the octave: 0, 2, 4 give 0, 1, 2 and 5, 7, 9, 11 give 3, 4,
    // 5, 6.
    return (PitchClass(key) + 1) / 2;
}

int Piano::keyIndex(int i) {
    // The second modulo brings negative input into range: -1 becomes 6, which gives semitone 11.
    return kSemitones[size_t(((i % 7) + 7) % 7)];
}

int Piano::blackKeyOffset(int key) {
    switch (IsKeyValid(key) ? PitchClass(key) : 0) {
    case 1:
    case 6:
        return -1;
    case 3:
    case 10:
        return 1;
    default:
        return 0;
    }
}

int Piano::whiteWidth() const {
    return m_whiteWidth.value(m_scaler);
}

int Piano::pianoWidth() const {
    int whites = 0;
    for (int key = m_first; key <= m_last; ++key)
        whites += IsKeyWhite(key) ? 1 : 0;
    // No gap follows the last key. All 128 keys hold 75 white ones, so a width of 4 and a gap of 1
    // give 75 * 5 - 1 = 374.
    return whites * (whiteWidth() + m_gap) - m_gap;
}

int Piano::whitePos(int key) const {
    // m_first is a C (the constructor makes it one), so octaves count from it.
    return (((key - m_first) / 12) * 7 + whiteIndex(key)) * (whiteWidth() + m_gap);
}

int Piano::blackWidth() const {
    return (2 * whiteWidth()) / 3 + m_gap;
}

float Piano::keyHeight(int key, float height) const {
    return IsKeyBlack(key) ? height * m_blackRatio : height;
}

ui::Rect Piano::keyRect(ui::Rect rect, int key) const {
    const int w = whiteWidth();
    const float x = rect.x + float(whitePos(key));
    if (!IsKeyBlack(key))
        return {x, rect.y, float(w), rect.height};
    // The black key straddles the gap after its white key. With white keys 12 wide and a gap of 1,
    // it starts at x + 8 and is 9 wide, which leaves 4 pixels on either side of the gap.
    return {x + float(w - ((2 * w) / 3 + 1) / 2), rect.y, float(blackWidth()),
            std::trunc(rect.height * m_blackRatio)};
}

int Piano::hitTest(ui::Rect rect, ui::Point point) const {
    const int w = whiteWidth();
    // The shift gives half of the gap, rounded up, to the key on its right; a gap of 1 belongs
    // wholly to that key.
    const int c = int(std::trunc(point.x - rect.x + float((m_gap + 1) / 2)));
    if (c < 0)
        return -1;
    const int yr = int(std::trunc(point.y - rect.y));
    if (yr < 0)
        return -1;
    const int s = w + m_gap;
    // A negative gap could make the step zero or less, and the divisions below need it positive.
    if (s <= 0)
        return -1;
    const int q = c / s;
    const int rem = c % s;
    int key = kSemitones[size_t(q % 7)] + 12 * (q / 7);
    if (key >= kKeyCount)
        return -1;
    if (yr < int(std::trunc(rect.height * m_blackRatio))) {
        // hb is how far a black key reaches into a white key's step. For width 12 and gap 1 it is
        // 4 in a step of 13, so a remainder up to 4 tries the black key below and one from 9 the
        // black key above.
        const int hb = ((2 * w) / 3 + m_gap) / 2;
        if (rem <= hb && IsKeyBlack(key - 1))
            key -= 1;
        if (rem >= s - hb && IsKeyBlack(key + 1))
            key += 1;
    }
    // Until here the key was counted from the first drawn C. Adding whole octaves leaves its
    // colour unchanged, so the black key tests above hold.
    key += m_first;
    if (!IsKeyValid(key) || key < m_activeLow || key > m_activeHigh || key > m_last)
        return -1;
    return key;
}

void Piano::drawKey(ui::Painter& painter, ui::Rect rect, int key) const {
    const bool black = IsKeyBlack(key);
    auto pick = [black](const Pair& pair) { return black ? pair.black : pair.white; };
    const ui::Rect r = keyRect(rect, key);
    if (!isActive(key)) {
        painter.fillRect(r, pick(m_inactive));
        return;
    }
    const Key& k = m_keys[size_t(key)];
    // Later fills cover earlier ones: base, data marks by rising index, pressed, selection. The
    // default selection colours are translucent, so a pressed key still shows through.
    painter.fillRect(r, pick(m_base));
    for (const auto& [index, value] : k.data)
        if (value > 0 && index >= 0 && size_t(index) < m_dataColors.size())
            painter.fillRect(r, pick(m_dataColors[size_t(index)]));
    if (k.velocity > 0)
        painter.fillRect(r, pick(m_pressed));
    if (k.selected)
        painter.fillRect(r, pick(m_selection));
}

void Piano::draw(ui::Painter& painter, ui::Rect rect) const {
    // White keys go first because each black key overlaps the white keys on both sides of it.
    for (int key = m_first; key <= m_last; ++key)
        if (IsKeyWhite(key))
            drawKey(painter, rect, key);
    for (int key = m_first; key <= m_last; ++key)
        if (IsKeyBlack(key))
            drawKey(painter, rect, key);
}
