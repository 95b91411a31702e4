#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace qv {

// Returns a new[] array of newSize characters holding [begin, end); the caller frees it with
// char_dealloc. Throws std::bad_alloc when memory runs out.
char* char_realloc(int newSize, const char* begin, const char* end);
wchar_t* char_realloc(int newSize, const wchar_t* begin, const wchar_t* end);
void char_dealloc(char* p);
void char_dealloc(wchar_t* p);

namespace detail {

// Set exactly for the conversion characters A E F G X a b c d e f g o p s u x.
extern const bool char_values[128];
// 1, 10, ... 1 000 000 000, indexed by a precision digit.
extern const std::int32_t POW10[10];

// Writes the decimal digits of value (with "-" when negative) at out and returns them.
// out must have room for 11 characters.
std::string_view itos_len(int value, char* out);
// As itos_len, padded on the left with fill to width characters; the "-" of a negative value
// stands before the fill. out must have room for max(width, 11) characters.
std::string_view itos_width(int value, int width, char* out, char fill);
// The decimal text of value.
std::string itos_rev(int value);

template <class C>
class formatter;

// printf-style formatter whose argument types decide how each conversion renders. It never
// fails: a conversion that does not suit its argument prints "?", a conversion without an
// argument ends the text before it, extra arguments are ignored. Only std::bad_alloc can leave
// the constructor. Conversions that would let the C library read memory not given as the one
// argument ("%n", "*" widths or precisions, "$" positions) print "?". A conversion handed to the
// C library keeps at most 255 characters; a width or a precision above that counts as 255, and
// one past the int prints "?".
template <>
class formatter<char> {
public:
    template <class... Args>
    explicit formatter(std::string_view format, const Args&... args)
        : m_format(format), m_cur(format.data()) {
        m_buffer.ptr = m_buffer.inline_area;
        m_pos = m_buffer.ptr;
        process();
        (step(args), ...);
    }
    ~formatter() = default;
    formatter(const formatter&) = delete;
    formatter& operator=(const formatter&) = delete;

    const char* data() const { return m_buffer.ptr; }
    std::size_t size() const { return static_cast<std::size_t>(m_pos - m_buffer.ptr); }
    std::string_view view() const { return {data(), size()}; }

    // Output storage: inline until the text outgrows it, then a heap array it owns.
    struct fmt_buffer {
        fmt_buffer() = default;
        fmt_buffer(const fmt_buffer&) = delete;
        fmt_buffer& operator=(const fmt_buffer&) = delete;
        ~fmt_buffer();
        char inline_area[256];
        char* ptr = inline_area;
    };

private:
    enum class IntKind { Char, UChar, UShort, Int, UInt, Long };

    template <class T>
    void step(const T& arg) {
        put(arg);
        m_pendingLen = 0;
        m_pending[0] = 0;
        process();
    }

    template <class T>
    void put(const T& arg) {
        using U = std::remove_cv_t<T>;
        if constexpr (std::is_same_v<U, std::string>) {
            writeParam(arg.c_str());
        } else if constexpr (std::is_same_v<U, std::string_view>) {
            parseParam(arg);
        } else if constexpr (std::is_array_v<U>) {
            static_assert(std::is_same_v<std::remove_cv_t<std::remove_extent_t<U>>, char>,
                          "qv::sprintf: only char arrays are text");
            writeParam(static_cast<const char*>(arg));
        } else if constexpr (std::is_pointer_v<U>) {
            if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<U>>, char>)
                writeParam(static_cast<const char*>(arg));
            else
                writeParam(static_cast<const void*>(arg));
        } else if constexpr (std::is_floating_point_v<U>) {
            writeParam(static_cast<double>(arg));
        } else if constexpr (std::is_same_v<U, char>) {
            writeInteger(arg, IntKind::Char);
        } else if constexpr (std::is_same_v<U, unsigned char>) {
            writeInteger(arg, IntKind::UChar);
        } else if constexpr (std::is_same_v<U, unsigned short>) {
            writeInteger(arg, IntKind::UShort);
        } else if constexpr (std::is_integral_v<U> && sizeof(U) <= 4) {
            if constexpr (std::is_signed_v<U> || std::is_same_v<U, bool>)
                writeInteger(static_cast<int>(arg), IntKind::Int);
            else
                writeInteger(static_cast<unsigned int>(arg), IntKind::UInt);
        } else if constexpr (std::is_integral_v<U> && sizeof(U) == 8) {
            writeInteger(static_cast<long long>(arg), IntKind::Long);
        } else {
            static_assert(std::is_integral_v<U>, "qv::sprintf: unsupported argument type");
        }
    }

    void process();
    void parseParam(std::string_view text);
    void writeParam(const char* text);
    void writeParam(const void* pointer);
    void writeParam(double value);
    void writeInteger(long long value, IntKind kind);
    void writeInt(long long value);
    void writeInt_Width(int value, int width, char fill);
    void writeHex(std::uint64_t value, int width);
    void writeDouble(double value, int decimals);
    void writePointer(const void* address);
    void writeGeneral(char cls, long long i, double d, const void* p);
    void writeChar(long long value);
    void writeUnknown() { append("?", 1); }
    void append(const char* text, std::size_t n);
    char* reserve(std::size_t n);
    bool pendingIs(std::size_t len) const { return m_pendingLen == static_cast<int>(len); }
    char conversion() const { return m_pending[m_pendingLen - 1]; }

    std::string_view m_format;
    char m_pending[16] = {};
    int m_pendingLen = 0;
    fmt_buffer m_buffer;
    char* m_pos;
    int m_capacity = 256;
    const char* m_cur;
};

} // namespace detail

// Formats args by format into a new string (see detail::formatter<char>).
template <class... Args>
std::string sprintf(std::string_view format, const Args&... args) {
    detail::formatter<char> f(format, args...);
    return std::string(f.data(), f.size());
}

} // namespace qv
