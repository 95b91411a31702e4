/*
 * Turns INI text into sections line by line. addString cuts the text at newlines and hands each
 * piece to a Reader, which opens sections in the file's map, fills the current one and records
 * refused lines in m_problems. Sections and problems carry over from one text to the next, while
 * the current section, group, line count and item budget start afresh. Order matters: a group line
 * affects sections opened after it, and an include copies what its source holds at that moment.
 */
#include "core/ini/IniFile.h"

#include "core/files/Files.h"

#include <algorithm>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool NonEmptyDigits(std::string_view text) {
    for (const char c : text)
        if (!IsDigit(c))
            return false;
    return !text.empty();
}

// Decimal digits with an optional leading '-'; anything else gives 0. Saturates instead of
// overflowing.
long long ParseTotal(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (!NonEmptyDigits(text))
        return 0;
    // Once the value passes 1'000'000'000'000 further digits are dropped, so it ends at
    // 10'000'000'000'009 at most, far inside long long.
    long long value = 0;
    for (const char c : text)
        value = value > 1'000'000'000'000LL ? value : value * 10 + (c - '0');
    return negative ? -value : value;
}

} // namespace

// The state of one addString: the current section and group live only for one text.
class IniFile::Reader {
public:
    explicit Reader(IniFile& file) : m_file(file) {}

    void line(std::string_view text, int number);

private:
    void valueLine(std::string_view text);
    void numberedItem(std::string_view key, std::string_view value);
    void include(std::string_view name);
    void problem(const std::string& what);
    bool spend(size_t items);

    IniFile& m_file;
    // Points into a section owned by the file's map; null until the first '[' line, and value
    // lines before that are ignored.
    IniSection* m_section = nullptr;
    std::string m_group;
    int m_number = 0;
    size_t m_itemBudget = kMaxItemsPerText;
};

void IniFile::Reader::line(std::string_view text, int number) {
    m_number = number;
    // Skips blank lines, a lone '\r' and one-character lines, and guarantees that front() still
    // has a character once a '\r' is removed.
    if (text.size() < 2)
        return;
    // Counted with the '\r' still in place, so that byte uses up part of the limit.
    if (text.size() > kMaxLineLength)
        return problem("longer than " + std::to_string(kMaxLineLength) + " bytes");
    if (text.back() == '\r')
        text.remove_suffix(1);
    switch (text.front()) {
    case '[': {
        // Text after the ']' is ignored; without a ']' the rest of the line is the name.
        const std::string_view rest = text.substr(1);
        const std::string name(rest.substr(0, rest.find(']')));
        auto section = std::make_unique<IniSection>(name, m_group);
        // Taken before the move; the section keeps this address when the map rehashes.
        m_section = section.get();
        // Replacing a section of the same name destroys the old one, so pointers that section()
        // gave out for it dangle.
        m_file.m_sections.insert_or_assign(name, std::move(section));
        break;
    }
    case ';':
        break;
    case '.':
        m_group = std::string(text.substr(1));
        break;
    default:
        if (m_section != nullptr)
            valueLine(text);
    }
}

void IniFile::Reader::valueLine(std::string_view text) {
    // A line without '=' serves as both key and value: "12" is item 12 with the text "12".
    const size_t equals = text.find('=');
    const std::string_view key = equals == std::string_view::npos ? text : text.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? text : text.substr(equals + 1);
    if (key.empty()) {
        if (m_section->items().size() >= size_t(IniSection::kMaxItems))
            return problem("more than " + std::to_string(IniSection::kMaxItems) + " items");
        if (spend(1))
            m_section->addItem(value);
    } else if (NonEmptyDigits(key)) {
        numberedItem(key, value);
    } else if (key == "_include") {
        include(value);
    } else {
        // The number only sets capacity; the pair is stored as well.
        if (key == "Total")
            m_section->reserveItems(ParseTotal(value));
        m_section->addValue(key, value);
    }
}

void IniFile::Reader::numberedItem(std::string_view key, std::string_view value) {
    const long long index = ParseTotal(key);
    // Both tests are needed: a low number on a full list would still append.
    if (index >= IniSection::kMaxItems ||
        m_section->items().size() >= size_t(IniSection::kMaxItems))
        return problem("item number " + std::string(key.substr(0, 20)) + " is beyond " +
                       std::to_string(IniSection::kMaxItems - 1));
    const size_t count = m_section->items().size();
    // The charge covers padding too: with 3 items, number 10 costs 8, seven empty ones and the
    // value; with 5 items, number 2 costs 1.
    if (spend(std::max(count, static_cast<size_t>(index)) + 1 - count))
        m_section->addInt(static_cast<int>(index), value);
}

void IniFile::Reader::include(std::string_view name) {
    const IniSection* source = m_file.section(name);
    // A section not read yet is passed over without a problem entry.
    if (source == nullptr)
        return;
    // Appending to the list being walked below would invalidate the loop's iterators.
    if (source == m_section)
        return problem("section [" + std::string(name) + "] includes itself");
    if (m_section->items().size() + source->items().size() > size_t(IniSection::kMaxItems))
        return problem("including [" + std::string(name) + "] passes " +
                       std::to_string(IniSection::kMaxItems) + " items");
    // Charged before copying, so an include is taken whole or not at all. Key and value pairs are
    // not copied.
    if (!spend(source->items().size()))
        return;
    for (const std::string& item : source->items())
        m_section->addItem(item);
}

// Padding and includes multiply a few bytes of text into many items; one text may make at most
// kMaxItemsPerText of them.
bool IniFile::Reader::spend(size_t items) {
    if (items > m_itemBudget) {
        problem("the text makes more than " + std::to_string(kMaxItemsPerText) + " items");
        return false;
    }
    // Reached only when the charge fits; a refusal leaves the budget as it was, so a later,
    // smaller line may still pass.
    m_itemBudget -= items;
    return true;
}

void IniFile::Reader::problem(const std::string& what) {
    m_file.m_problems.push_back("line " + std::to_string(m_number) + ": " + what);
}

bool IniFile::addString(std::string_view text) {
    if (text.empty())
        return false;
    Reader reader(*this);
    int number = 1;
    while (true) {
        const size_t end = text.find('\n');
        reader.line(text.substr(0, end), number++);
        // The last line has been read by now; a final newline yields an empty one, which line()
        // skips.
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return true;
}

bool IniFile::addFile(const std::string& path) {
    return addString(qv::file_to_string(path, FileLimit::Settings));
}

qv::vector<std::string> IniFile::getSectionNames(std::string_view group) const {
    qv::vector<std::string> names;
    for (const auto& [name, section] : m_sections)
        if (section->group() == group)
            names.push_back(name);
    return names;
}

const IniSection* IniFile::section(std::string_view name) const {
    const auto found = m_sections.find(name);
    return found == m_sections.end() ? nullptr : found->second.get();
}
