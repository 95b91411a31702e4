#pragma once

#include <cstdint>

// A pointer to an integer field of a record that a control edits, with the field's width:
// 1 (unsigned 8-bit), 2 (unsigned 16-bit), 4 (32-bit) or -1 (an int). Not owned. A null
// pointer or another width reads as -1 and ignores writes.
class VarPointer {
public:
    VarPointer() = default;
    VarPointer(void* field, int width) : m_field(field), m_width(width) {}
    explicit VarPointer(std::uint8_t* field) : VarPointer(field, 1) {}
    explicit VarPointer(std::uint16_t* field) : VarPointer(field, 2) {}
    explicit VarPointer(std::uint32_t* field) : VarPointer(field, 4) {}
    explicit VarPointer(int* field) : VarPointer(field, -1) {}

    // The field's value read at its width.
    operator int() const;
    // Writes the value's low 8, 16 or 32 bits at the field's width.
    VarPointer& operator=(int value);

    void* field() const { return m_field; }
    int width() const { return m_width; }

private:
    void* m_field = nullptr;
    int m_width = -1;
};
