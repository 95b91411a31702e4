#include "core/app/JsonParse.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

// A double out of range: too small to be told from zero when its exponent is negative or it
// has no digit before the point other than 0, else too large.
bool IsUnderflow(std::string_view text) {
    const std::size_t e = text.find_first_of("eE");
    if (e != std::string_view::npos)
        return e + 1 < text.size() && text[e + 1] == '-';
    const std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
    return digits.starts_with('0');
}

// Passes the parser's events to the document, reading the numbers, which the parser hands over
// as text, itself.
class ExactNumbers {
public:
    explicit ExactNumbers(rapidjson::Document& doc) : m_doc(doc) {}

    bool RawNumber(const char* text, rapidjson::SizeType length, bool) {
        const char* end = text + length;
        std::int64_t i = 0;
        if (auto r = std::from_chars(text, end, i); r.ec == std::errc() && r.ptr == end)
            return m_doc.Int64(i);
        std::uint64_t u = 0;
        if (auto r = std::from_chars(text, end, u); r.ec == std::errc() && r.ptr == end)
            return m_doc.Uint64(u);
        double d = 0;
        const auto r = std::from_chars(text, end, d);
        if (r.ptr != end)
            return false;
        if (r.ec == std::errc::result_out_of_range) {
            if (!IsUnderflow({text, length}))
                return false;
            d = *text == '-' ? -0.0 : 0.0;
        } else if (r.ec != std::errc()) {
            return false;
        }
        return m_doc.Double(d);
    }

    bool Null() { return m_doc.Null(); }
    bool Bool(bool b) { return m_doc.Bool(b); }
    bool Int(int i) { return m_doc.Int(i); }
    bool Uint(unsigned u) { return m_doc.Uint(u); }
    bool Int64(std::int64_t i) { return m_doc.Int64(i); }
    bool Uint64(std::uint64_t u) { return m_doc.Uint64(u); }
    bool Double(double d) { return m_doc.Double(d); }
    bool String(const char* s, rapidjson::SizeType n, bool copy) {
        return m_doc.String(s, n, copy);
    }
    bool Key(const char* s, rapidjson::SizeType n, bool copy) { return m_doc.Key(s, n, copy); }
    bool StartObject() { return enter() && m_doc.StartObject(); }
    bool EndObject(rapidjson::SizeType n) { return leave() && m_doc.EndObject(n); }
    bool StartArray() { return enter() && m_doc.StartArray(); }
    bool EndArray(rapidjson::SizeType n) { return leave() && m_doc.EndArray(n); }

private:
    // A level deeper than settings go stops the parse as an error.
    bool enter() { return ++m_depth <= kMaxJsonDepth; }
    bool leave() {
        --m_depth;
        return true;
    }

    rapidjson::Document& m_doc;
    int m_depth = 0;
};

// Signs of a damaged file that the parser lets through: it takes a NUL byte for the end of the
// text, so anything behind one goes unread, and it skips as much of a byte-order mark as
// there is.
bool LooksDamaged(std::string_view text) {
    if (text.find('\0') != std::string_view::npos)
        return true;
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    const std::string_view head = text.substr(0, kBom.size());
    return !head.empty() && head.front() == kBom.front() && head != kBom;
}

} // namespace

bool ParseJsonExactly(std::string_view text, rapidjson::Document& doc) {
    if (LooksDamaged(text))
        return false;
    rapidjson::ParseResult result;
    auto generate = [&text, &result](rapidjson::Document& target) {
        ExactNumbers handler(target);
        rapidjson::MemoryStream memory(text.data(), text.size());
        rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(memory);
        rapidjson::Reader reader;
        constexpr unsigned kFlags =
            rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag;
        result = reader.Parse<kFlags>(input, handler);
        return !result.IsError();
    };
    doc.Populate(generate);
    return !result.IsError();
}
