/*
 * Carries bytes between the caller and a memory buffer, a file being read or a file being written,
 * with m_mode telling which. Numbers pass through readNumber and writeNumber, which settle the
 * byte order, down to readRaw and write, which touch the buffer or the stdio handle. Memory mode
 * keeps its position in m_pos, while files use the handle's own offset. Opening first ends the
 * previous file through closeFile, where a written file takes its target's place or is dropped.
 * Short reads are no error, but a count refused by checkCount or readData sets m_failed and moves
 * reading to the end.
 */
#include "core/values/Archive.h"

#include "core/files/Files.h"
#include "core/files/QvFile.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>

namespace {

// The length of an open file as the system records it; 0 when it cannot tell.
int64_t FileLength(std::FILE* file) {
    // Asking the descriptor leaves the read position alone. Bytes still in a stdio write buffer
    // are not counted, so this is called in ReadFile mode only.
    struct stat info {};
    if (fstat(fileno(file), &info) != 0)
        return 0;
    return int64_t(info.st_size);
}

} // namespace

Archive::Archive() = default;

// A write still open is committed here, when its result can no longer be asked for. A caller that
// needs it calls close() and then failed().
Archive::~Archive() {
    closeFile();
    // A temporary file that cannot be removed is left behind; the temporary folder is emptied
    // of such files at the next start.
    DeleteFile(m_tempName);
}

void Archive::closeFile() {
    if (m_output.isOpen()) {
        // The written file takes the old one's place only when all of it reached the disk.
        if (m_failed)
            m_output.discard();
        else if (!m_output.commit())
            m_failed = true;
    } else if (m_file && std::fclose(m_file) != 0 && m_mode == Mode::WriteFile) {
        // Closing flushes the last buffered bytes, so a full disk may show up only here. After
        // reading, a failed close loses nothing and is ignored.
        m_failed = true;
    }
    // m_mode is left as it was, so a caller that goes on using the archive must set it next: the
    // file branches use m_file without a null check.
    if (m_file) {
        m_file = nullptr;
        m_fileName.clear();
    }
}

void Archive::openBuffer() {
    closeFile();
    m_mode = Mode::Memory;
    m_pos = 0;
    m_failed = false;
}

bool Archive::open(const std::string& path, bool reading, uint64_t maxSize,
                   const std::atomic<bool>* giveUp) {
    // This must come before the resets, because closeFile still needs the old m_mode and may set
    // m_failed for the old file.
    closeFile();
    m_pos = 0;
    m_failed = false;
    m_openError.clear();
    m_fileName = path;
    if (reading) {
        qv::file in(path, "rb", giveUp);
        if (!in.is_open()) {
            m_openError = std::strerror(errno);
        } else if (!in.fits(maxSize)) {
            m_openError = in.error();
            in.close();
        }
        m_file = in.release();
    } else if (m_output.open(path)) {
        m_file = m_output.file();
    }
    // On failure filename() still gives the path that was tried, as m_fileName was set before the
    // attempt.
    m_mode = m_file ? (reading ? Mode::ReadFile : Mode::WriteFile) : Mode::Closed;
    return m_file != nullptr;
}

bool Archive::readFile(const std::string& path, uint64_t maxSize, const std::atomic<bool>* giveUp) {
    return open(path, true, maxSize, giveUp);
}
bool Archive::writeFile(const std::string& path) {
    // The size limit is looked at only when reading, so the 0 does not restrict what is written.
    return open(path, false, 0);
}
bool Archive::openFile(const std::string& path, bool reading) {
    return open(path, reading, FileLimit::Whole);
}

void Archive::close() {
    closeFile();
    m_mode = Mode::Closed;
    m_pos = 0;
}

bool Archive::isOpen() const {
    return m_mode == Mode::Memory || (m_mode != Mode::Closed && m_file != nullptr);
}

void Archive::fromBuffer(const Buffer& buffer) {
    openBuffer();
    write(std::span(buffer.data(), buffer.size()));
    m_pos = 0;
}

void Archive::takeBuffer(Buffer&& buffer) {
    openBuffer();
    m_data = std::move(buffer);
}

void Archive::toBuffer(Buffer& buffer) {
    buffer.clear();
    if (m_mode == Mode::Memory) {
        buffer = m_data;
    } else if (m_mode == Mode::ReadFile) {
        // The offset is saved and put back, so taking a copy of the file does not disturb reading
        // in progress.
        const long offset = std::ftell(m_file);
        const int64_t length = FileLength(m_file);
        std::fseek(m_file, 0, SEEK_SET);
        if (length > 0) {
            // Buffer sizes are int, so at most INT32_MAX bytes are taken. The second resize drops
            // the tail that fread did not deliver.
            buffer.resize(static_cast<int>(std::min<int64_t>(length, INT32_MAX)));
            const size_t got = std::fread(buffer.data(), 1, size_t(buffer.size()), m_file);
            buffer.resize(static_cast<int>(got));
        }
        std::fseek(m_file, offset, SEEK_SET);
    }
}

int64_t Archive::pos() {
    if (m_mode == Mode::Memory)
        return m_pos;
    if (m_file)
        return std::ftell(m_file);
    return 0;
}

int64_t Archive::size() {
    if (m_mode == Mode::Memory)
        return m_data.size();
    if (m_mode != Mode::ReadFile)
        return 0;
    std::fseek(m_file, 0, SEEK_SET);
    return FileLength(m_file);
}

int64_t Archive::remaining() {
    // In memory m_pos may lie beyond the data after a seek or a short read, hence the lower bound
    // of 0.
    if (m_mode == Mode::Memory)
        return std::max<int64_t>(0, m_data.size() - m_pos);
    if (m_mode != Mode::ReadFile)
        return 0;
    return std::max<int64_t>(0, FileLength(m_file) - std::ftell(m_file));
}

// There is no upper bound. In memory a negative offset becomes 0, while for a file fseek rejects
// it and the offset stays where it was.
void Archive::seek(int64_t offset) {
    if (m_mode == Mode::Memory)
        m_pos = std::max<int64_t>(0, offset);
    else if (m_file)
        std::fseek(m_file, static_cast<long>(offset), SEEK_SET);
}

void Archive::skip(int64_t count) {
    seek(pos() + count);
}

void Archive::skipBuffer() {
    int count = 0;
    *this >> count;
    if (checkCount(count))
        skip(count);
}

// In memory this is true as soon as the position reaches the end; for a file, only after a read
// has run into the end.
bool Archive::eof() {
    if (m_mode == Mode::Memory)
        return m_pos >= m_data.size();
    if (m_mode == Mode::ReadFile)
        return std::feof(m_file) != 0;
    return true;
}

void Archive::gotoEof() {
    if (m_mode == Mode::Memory) {
        m_pos = m_data.size();
    } else if (m_mode == Mode::ReadFile) {
        std::fseek(m_file, 0, SEEK_END);
        // fseek clears the end-of-file flag, and only a read that fails at the end sets it.
        // Without this call eof() would be false here.
        std::fgetc(m_file);
    }
}

void Archive::refuse() {
    m_failed = true;
    gotoEof();
}

bool Archive::checkCount(int64_t count) {
    if (count >= 0 && count <= remaining())
        return true;
    refuse();
    return false;
}

// In memory the position moves by the full count even when bytes are missing, so loops waiting on
// reached() still end. With 10 bytes, position 8 and count 4, two bytes are copied, 2 is returned
// and m_pos becomes 12.
size_t Archive::readRaw(uint8_t* out, size_t count) {
    if (m_mode == Mode::Memory) {
        size_t got = 0;
        if (m_pos < m_data.size()) {
            got = std::min(count, size_t(m_data.size() - m_pos));
            std::memcpy(out, m_data.data() + m_pos, got);
        }
        m_pos += int64_t(count);
        return got;
    }
    if (m_mode == Mode::ReadFile)
        return std::fread(out, 1, count, m_file);
    return 0;
}

// Unlike readRaw, this does not move past the end. A 0xFF byte comes back as 255 and so differs
// from the -1 of the end.
int Archive::readByte() {
    if (m_mode == Mode::Memory) {
        if (m_pos >= m_data.size())
            return -1;
        return m_data[size_t(m_pos++)];
    }
    if (m_mode == Mode::ReadFile) {
        const int c = std::fgetc(m_file);
        return c == EOF ? -1 : c;
    }
    return -1;
}

void Archive::read(std::span<uint8_t> bytes) {
    if (!bytes.empty())
        readRaw(bytes.data(), bytes.size());
}

void Archive::write(std::span<const uint8_t> bytes) {
    if (bytes.empty())
        return;
    if (m_mode == Mode::Memory) {
        const int64_t end = m_pos + int64_t(bytes.size());
        // Refused before anything is copied, as Buffer sizes are int; the data and position stay
        // unchanged.
        if (end > INT32_MAX) {
            m_failed = true;
            return;
        }
        // The buffer only grows. Writing in the middle overwrites and keeps what follows, which
        // patchSize relies on.
        if (end > m_data.size())
            m_data.resize(static_cast<int>(end));
        std::memcpy(m_data.data() + m_pos, bytes.data(), bytes.size());
        m_pos = end;
    } else if (m_mode == Mode::WriteFile) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
            m_failed = true;
    }
}

void Archive::readData(Buffer& buffer, int count) {
    if (count < 0 || count > remaining()) {
        // With 4 bytes left, a count of 10 gives those 4 and a negative count gives none. They
        // must be read before refuse() moves to the end.
        const int64_t left = count < 0 ? 0 : remaining();
        buffer.resize(static_cast<int>(left));
        read(std::span(buffer.data(), buffer.size()));
        refuse();
        return;
    }
    buffer.resize(count);
    // readRaw leaves missing bytes untouched, so a file read that still falls short gives zeros.
    std::fill(buffer.begin(), buffer.end(), uint8_t(0));
    read(std::span(buffer.data(), buffer.size()));
}

void Archive::fill(uint8_t byte, int count) {
    const std::array<uint8_t, 256> block = [byte] {
        std::array<uint8_t, 256> b{};
        b.fill(byte);
        return b;
    }();
    // A count of 600 is written as 256, 256 and 88 bytes; 0 or less writes nothing.
    for (int left = count; left > 0; left -= int(block.size()))
        write(std::span(block.data(), size_t(std::min(left, int(block.size())))));
}

uint32_t Archive::readNumber(int count, bool bigEndian) {
    if (count < 1 || count > 4)
        count = 4;
    // Zeroed so that missing bytes count as 0. If only 12 34 (hex) remain of four bytes,
    // big-endian gives 0x12340000 and little-endian 0x3412.
    std::array<uint8_t, 4> bytes{};
    readRaw(bytes.data(), size_t(count));
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        const uint8_t b = bigEndian ? bytes[size_t(i)] : bytes[size_t(count - 1 - i)];
        value = value << 8 | b;
    }
    return value;
}

void Archive::writeNumber(uint32_t value, int count, bool bigEndian) {
    if (count < 1 || count > 4)
        count = 4;
    std::array<uint8_t, 4> bytes{};
    // The lowest count bytes are kept: 0x12345 in two bytes is stored as 23 45 big-endian or 45 23
    // little-endian.
    for (int i = 0; i < count; ++i) {
        const uint8_t b = static_cast<uint8_t>(value >> (8 * i));
        bytes[size_t(bigEndian ? count - 1 - i : i)] = b;
    }
    write(std::span(bytes.data(), size_t(count)));
}

Archive& Archive::operator<<(uint32_t value) {
    writeNumber(value, 4, m_format == Normal);
    return *this;
}
Archive& Archive::operator<<(uint16_t value) {
    writeNumber(value, 2, m_format == Normal);
    return *this;
}
Archive& Archive::operator<<(uint8_t value) {
    writeNumber(value, 1, true);
    return *this;
}
Archive& Archive::operator>>(int& value) {
    value = static_cast<int>(readNumber(4, m_format == Normal));
    return *this;
}
Archive& Archive::operator>>(uint32_t& value) {
    value = readNumber(4, m_format == Normal);
    return *this;
}
Archive& Archive::operator>>(uint16_t& value) {
    value = static_cast<uint16_t>(readNumber(2, m_format == Normal));
    return *this;
}
Archive& Archive::operator>>(uint8_t& value) {
    value = static_cast<uint8_t>(readNumber(1, true));
    return *this;
}

// These four ignore m_format, for fields whose byte order is fixed whatever the archive's layout.
void Archive::writeValue(uint32_t value, int count) {
    writeNumber(value, count, true);
}
uint32_t Archive::readValue(int count) {
    return readNumber(count, true);
}
void Archive::writeValueR(uint32_t value, int count) {
    writeNumber(value, count, false);
}
uint32_t Archive::readValueR(int count) {
    return readNumber(count, false);
}
