/*
 * Reads and writes an integer field through an untyped pointer, with the stored width choosing the
 * type to copy. The width must match the real field, since nothing here can check it.
 */
#include "core/music/VarPointer.h"

#include <cstring>

namespace {

// The field may sit at any offset of a packed record, so it is copied, never dereferenced.
template <class T>
T Load(const void* field) {
    T value;
    std::memcpy(&value, field, sizeof value);
    return value;
}

template <class T>
void Store(void* field, T value) {
    std::memcpy(field, &value, sizeof value);
}

} // namespace

VarPointer::operator int() const {
    if (m_field == nullptr)
        return -1;
    switch (m_width) {
    case 1:
        return Load<std::uint8_t>(m_field);
    case 2:
        return Load<std::uint16_t>(m_field);
    case 4:
        return Load<std::int32_t>(m_field);
    case -1:
        return Load<int>(m_field);
    default:
        return -1;
    }
}

// Writes through to the field and leaves the pointer alone. Assigning another VarPointer instead
// copies its pointer and width.
VarPointer& VarPointer::operator=(int value) {
    if (m_field == nullptr)
        return *this;
    // Narrowing keeps the low bits: at width 1, 300 is stored as 44, and -1 reads back as 255.
    const auto bits = static_cast<std::uint32_t>(value);
    switch (m_width) {
    case 1:
        Store(m_field, static_cast<std::uint8_t>(bits));
        break;
    case 2:
        Store(m_field, static_cast<std::uint16_t>(bits));
        break;
    case 4:
        Store(m_field, bits);
        break;
    case -1:
        Store(m_field, value);
        break;
    default:
        break;
    }
    return *this;
}
