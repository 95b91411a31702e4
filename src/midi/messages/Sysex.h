#pragma once

#include "core/values/Buffer.h"
#include "midi/messages/MidiMessage.h"
#include "midi/messages/MidiParam.h"
#include "midi/messages/SysexFormat.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Where the parts of a system-exclusive message lie; -1 positions and 0 sizes mean none.
struct SysexLayout {
    int8_t typePos = -1;     // the type (format) byte
    int8_t addressPos = -1;  // the first address byte
    int8_t addressSize = 0;  // address bytes
    int8_t dataPos = -1;     // the first data byte
    int32_t dataSize = 0;    // data bytes; zero or less means no data
    int8_t checksumPos = -1; // the first byte the checksum covers
    friend bool operator==(const SysexLayout&, const SysexLayout&) = default;
};

// One whole system-exclusive message, F0 to F7, with the layout that the device format found in
// it. The bytes may come from the wire: every read is checked against the message, a parameter
// that the message does not hold reads as -1, 0xFFFFFF or the empty text, and writes outside the
// data area change nothing.
class Sysex : public Buffer {
public:
    Sysex() = default;
    explicit Sysex(std::span<const uint8_t> bytes);
    explicit Sysex(Buffer&& bytes);

    std::span<const uint8_t> bytes() const;
    const SysexLayout& layout() const { return m_layout; }
    int typePos() const { return m_layout.typePos; }
    int addressPos() const { return m_layout.addressPos; }
    int addressSize() const { return m_layout.addressSize; }
    int dataPos() const { return m_layout.dataPos; }
    int dataSize() const { return m_layout.dataSize; }
    int checksumPos() const { return m_layout.checksumPos; }
    // For the device format: the layout it found.
    void setLayout(const SysexLayout& layout) { m_layout = layout; }
    // The big-endian value of the address field; 0xFFFFFFFF without one.
    uint32_t address() const;
    // The data area, cut to the bytes the message really has; empty without data.
    std::span<const uint8_t> dataArea() const;

    // Copies bytes and analyses them afresh; nothing for null or this message itself.
    void copySysex(const Sysex& source);
    void copySysex(const Sysex* source);
    void createCopy(const Sysex& source) { copySysex(source); }

    // Stores byte & 0x7F; nothing outside the message.
    void setSysexByte(int pos, uint8_t byte);
    // Writes the address over the address field and updates the checksum; nothing without one.
    void setAddress(uint32_t address);
    // The data byte at the index; 0 outside the data area.
    uint8_t dataAt(int index) const;
    // Stores byte & 0x7F (nothing outside the data area), then updates the checksum.
    void setDataAt(int index, uint8_t byte);
    // Copies the source's data to the start of this one's, as far as both reach.
    void copySysexData(const Sysex& source);
    // Copies source data [first, last) to index + shift; last < 0 means to the end.
    void copyDataFromSysex(const Sysex& source, int first, int last, int shift);
    // Copies the bytes (& 0x7F) into the data area from the index, as far as it reaches.
    void copyDataFromBuffer(int index, std::span<const uint8_t> bytes);
    // Fills the view with data bytes from the index; 0 where the data area ends.
    void copyDataToBuffer(int index, std::span<uint8_t> out) const;
    void toDataBuffer(Buffer& out) const;
    // The bytes from the data position, length -1 meaning the data size.
    void toDataBuffer(Buffer& out, int length) const;
    void fromDataBuffer(const Buffer& in);

    int _getParameterData(const MidiParam& param) const;
    void _setParameterData(const MidiParam& param, int value);
    Patch _getParameterPatch(const MidiParam& param) const;
    void _setParameterPatch(const MidiParam& param, Patch patch);
    std::string _getParameterString(const MidiParam& param) const;
    void _setParameterString(const MidiParam& param, std::string_view text);
    // The text of length data bytes at the index without trailing spaces; empty when the data
    // area does not hold all of them.
    std::string readDataText(int index, int length) const;
    // Writes the text cut or padded to length when the field lies inside the data area; always
    // updates the checksum.
    void writeDataText(std::string_view text, int index, int length, char fill);
    std::string printData(int limit) const;
    std::string _printAnalysis() const;
    SysexColorText _printColored() const;

    // The device format's members (see SysexFormat).
    void analyse();
    bool isValidBulk() const;
    bool isLastOfBulk() const;
    std::string model() const;
    void updateChecksum();
    int getParameterPos(const MidiParam& param) const;
    bool createParamRequest(const MidiParam& param);
    bool createParamChange(const MidiParam& param, int value);
    bool createBulkRequest(uint32_t address);
    bool createBulkDump(uint32_t address, std::span<const uint8_t> data);
    std::string printAnalysis() const;
    SysexColorText printColored() const;
    int getParameterData(const MidiParam& param) const { return _getParameterData(param); }
    void setParameterData(const MidiParam& param, int value) { _setParameterData(param, value); }
    Patch getParameterPatch(const MidiParam& param) const { return _getParameterPatch(param); }
    void setParameterPatch(const MidiParam& param, Patch patch) {
        _setParameterPatch(param, patch);
    }
    std::string getParameterString(const MidiParam& param) const {
        return _getParameterString(param);
    }
    void setParameterString(const MidiParam& param, std::string_view text) {
        _setParameterString(param, text);
    }

private:
    std::span<uint8_t> mutableDataArea();
    // The offset of count bytes of the parameter inside the data area, or -1.
    int parameterOffset(const MidiParam& param, int count) const;
    void recognise();

    SysexLayout m_layout;
};
