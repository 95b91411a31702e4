#pragma once

#include "core/files/AtomicWrite.h"
#include "core/files/FileLimits.h"
#include "core/values/Buffer.h"
#include "core/values/Currency.h"
#include "core/values/DateTime.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A binary stream over a memory Buffer or a file, in two layouts: Normal (big-endian integers,
// strings ended by 0x00) and MFC (little-endian integers, strings after a length byte).
//
// There is no error state for reading past the data: missing bytes read as 0, texts end, and
// eof() and reached() tell the caller where it stands. What a damaged file can say is checked,
// though: a stored count or length that is negative or larger than the bytes that remain is
// refused (nothing is allocated for it, the read position goes to the end of the data) and
// failed() becomes true. failed() is also set when a file write fails. Opening resets it.
class Archive {
public:
    enum Format { Normal = 0, MFC = 1 };

    // Memory mode at position 0, empty buffer, Normal layout.
    Archive();
    // Closes the file and deletes this archive's temporary file, if any.
    ~Archive();
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    // Mode and file. The open calls close any file first and go to position 0; on failure the
    // archive is closed (reads give zeros, writes do nothing) and the result is false.
    // A file opened for writing is written beside its path and takes the old file's place only
    // when it is closed (close, another open, or the archive's end) with every byte on the
    // disk; after a failed write or close, failed() is true and the old file is untouched.
    void openBuffer();
    // A file to read must be a regular file of at most maxSize bytes (the bound of its kind, see
    // FileLimits.h); otherwise it is not opened and openError() says why. A wait for a file that
    // another program holds under a lease ends, unopened, once giveUp is set (qv::file::open).
    bool readFile(const std::string& path, uint64_t maxSize = FileLimit::Whole,
                  const std::atomic<bool>* giveUp = nullptr);
    bool writeFile(const std::string& path);
    bool openFile(const std::string& path, bool reading);
    // Why the last open for reading failed or refused the file, in the system's words when it
    // could not be opened ("Permission denied"); empty when it opened.
    const std::string& openError() const { return m_openError; }
    void close();
    bool isOpen() const;
    const std::string& filename() const { return m_fileName; }
    // Memory mode: the bytes are written at 0 and the position rewinds to 0.
    void fromBuffer(const Buffer& buffer);
    // Memory mode over the buffer itself, without a copy, at position 0; the archive's data
    // before is dropped.
    void takeBuffer(Buffer&& buffer);
    // All data: the memory buffer, or the whole file in read-file mode; empty otherwise.
    void toBuffer(Buffer& buffer);
    void setNormal() { m_format = Normal; }
    void setMFC() { m_format = MFC; }
    void setFormat(Format format) { m_format = format; }
    Format format() const { return m_format; }
    bool failed() const { return m_failed; }

    // Position.
    int64_t pos();
    // In read-file mode the file offset is 0 afterwards.
    int64_t size();
    void seek(int64_t offset);
    void skip(int64_t count);
    // Passes over a stored Buffer (an int count, then the bytes).
    void skipBuffer();
    bool reached(int64_t offset) { return pos() >= offset; }
    bool eof();
    void gotoEof();
    // Bytes between the position and the end of the data (0 when not reading).
    int64_t remaining();
    // True when count bytes (not negative) can still be read; otherwise the count is refused as
    // a stored one would be: failed() becomes true and reading goes to the end of the data.
    bool checkCount(int64_t count);

    // Raw bytes.
    void read(std::span<uint8_t> bytes);
    void write(std::span<const uint8_t> bytes);
    // A count beyond the bytes that remain reads only those and sets failed().
    void readData(Buffer& buffer, int count);
    void writeData(const Buffer& buffer) { write(std::span(buffer.data(), buffer.size())); }
    void fill(uint8_t byte, int count);

    // Numbers in the archive's layout; bytes that cannot be read count as 0.
    Archive& operator<<(int value) { return *this << static_cast<uint32_t>(value); }
    Archive& operator<<(uint32_t value);
    Archive& operator<<(uint16_t value);
    Archive& operator<<(uint8_t value);
    Archive& operator>>(int& value);
    Archive& operator>>(uint32_t& value);
    Archive& operator>>(uint16_t& value);
    Archive& operator>>(uint8_t& value);

    // count bytes (1 to 4; other counts are taken as 4) big-endian, or little-endian (R).
    void writeValue(uint32_t value, int count);
    uint32_t readValue(int count);
    void writeValueR(uint32_t value, int count);
    uint32_t readValueR(int count);
    // MIDI variable-length number, at most four bytes (values above 0x0FFFFFFF are cut).
    void writeVarLength(uint32_t value);
    uint32_t readVarLength();
    // IEEE 754 extended (80-bit) float, most significant byte first.
    void writeFloat80(double value);
    double readFloat80();

    // Strings. An MFC string holds at most 255 bytes: longer texts are cut, at the start of a
    // UTF-8 character so that no character is left in halves.
    Archive& operator<<(std::string_view text) {
        writeString(text);
        return *this;
    }
    Archive& operator>>(std::string& text) {
        text = readString();
        return *this;
    }
    void writeString(std::string_view text);
    // The part of the text that an MFC string keeps.
    static std::string_view MfcStringPart(std::string_view text);
    void write_mfc_string(std::string_view text);
    std::string readString();
    std::string read_mfc_string();
    std::string readUtf8orAnsi() { return readString(); }
    // -1: up to a 0x00 or 0xFF byte (consumed); else exactly count bytes, the text ending at the
    // first 0x00 or 0xFF among them. 0 or another negative count reads nothing.
    std::string readText(int count);
    // width -1: the text's bytes; else exactly width bytes, cut or padded with 0x00.
    void writeText(std::string_view text, int width = -1);
    // A length byte, the bytes, and a pad byte when the length is even.
    std::string read_pstring();

    // Back-patched sizes: willPutSize leaves four bytes; putSize fills the most recent one with
    // the count of bytes written since (big-endian; putSizeR little-endian) and returns it.
    void willPutSize();
    int putSize();
    int putSizeR();
    void writePad(int size);
    void readPad(int size);

    // A new temporary file "<prefix>_<n>.tmp" in the application's temporary folder, created
    // exclusively and opened for writing; the previous one of this archive is deleted. Returns
    // the path, or the empty text (archive closed) when it cannot be created.
    std::string writeTempFile(const std::string& prefix);
    bool readTempFile();
    void deleteTemp();
    bool isTemp() const { return !m_tempName.empty(); }

private:
    enum class Mode { Closed, Memory, ReadFile, WriteFile };

    bool open(const std::string& path, bool reading, uint64_t maxSize,
              const std::atomic<bool>* giveUp = nullptr);
    void closeFile();
    // Reads bytes into out; missing bytes are left as they are. Returns the count read.
    size_t readRaw(uint8_t* out, size_t count);
    int readByte(); // -1 at the end or when not reading
    uint32_t readNumber(int count, bool bigEndian);
    void writeNumber(uint32_t value, int count, bool bigEndian);
    // Refuses a stored count: failed() becomes true and reading goes to the end of the data.
    void refuse();
    int patchSize(bool bigEndian);

    Format m_format = Normal;
    Mode m_mode = Mode::Memory;
    Buffer m_data;
    int64_t m_pos = 0;
    std::FILE* m_file = nullptr;
    // The file in write-file mode (m_file is its handle) until it replaces its target.
    AtomicFile m_output;
    std::string m_fileName;
    std::string m_openError;
    std::string m_tempName;
    std::vector<int64_t> m_sizeMarks;
    bool m_failed = false;
};

Archive& operator<<(Archive& ar, const Buffer& buffer);
// A count that is negative or beyond the bytes that remain gives an empty buffer and failed().
Archive& operator>>(Archive& ar, Buffer& buffer);
Archive& operator<<(Archive& ar, const Date& date);
Archive& operator>>(Archive& ar, Date& date);
// Stored as the text of qv::to_simple_string.
Archive& operator<<(Archive& ar, const DateTime& time);
Archive& operator>>(Archive& ar, DateTime& time);
// Stored as whole hundredths, rounded to the nearest.
Archive& operator<<(Archive& ar, Currency amount);
Archive& operator>>(Archive& ar, Currency& amount);
