#include "core/text/Regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>

namespace {

// Backtracking keeps one frame for every nested choice point: a pathological pattern and a long
// outside text could take more memory than the caller can spare, so such a match fails instead.
constexpr uint32_t kDepthLimit = 5000;
// PCRE's usual bound on the work of one match, so that catastrophic backtracking gives up in
// bounded time however the library was built.
constexpr uint32_t kMatchLimit = 10000000;

template <auto Free>
struct Deleter {
    template <typename T>
    void operator()(T* object) const {
        Free(object);
    }
};

using MatchData = std::unique_ptr<pcre2_match_data, Deleter<pcre2_match_data_free>>;

PCRE2_SPTR Subject(std::string_view text) {
    return reinterpret_cast<PCRE2_SPTR>(text.data() != nullptr ? text.data() : "");
}

} // namespace

struct Regex::Compiled {
    explicit Compiled(const std::string& pattern);

    MatchData newMatchData() const {
        return MatchData(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    }
    // One match from the offset on: the number of offset pairs set in data, or 0 for no match
    // (the limits stopping it included).
    int match(std::string_view text, size_t start, uint32_t options, pcre2_match_data* data) const {
        const int pairs = pcre2_match(code.get(), Subject(text), text.size(), start, options, data,
                                      context.get());
        return pairs > 0 ? pairs : 0;
    }

    std::unique_ptr<pcre2_code, Deleter<pcre2_code_free>> code;
    std::unique_ptr<pcre2_match_context, Deleter<pcre2_match_context_free>> context;
    int groups = -1; // the number of capturing groups; -1 when the pattern did not compile
    std::string error;
};

Regex::Compiled::Compiled(const std::string& pattern) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    code.reset(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                             PCRE2_MULTILINE, &errorCode, &errorOffset, nullptr));
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(errorCode, message, sizeof message);
        error = reinterpret_cast<const char*>(message);
        return;
    }
    context.reset(pcre2_match_context_create(nullptr));
    if (!context) {
        error = "out of memory";
        return;
    }
    pcre2_set_depth_limit(context.get(), kDepthLimit);
    pcre2_set_match_limit(context.get(), kMatchLimit);
    uint32_t count = 0;
    pcre2_pattern_info(code.get(), PCRE2_INFO_CAPTURECOUNT, &count);
    groups = static_cast<int>(count);
}

struct RegexSearch::impl {
    enum class SearchType { Whole, Anywhere, Consume };

    bool run(std::string_view& text, const Regex& regex, SearchType type);

    std::vector<std::string> groups;
};

Regex::Regex(const std::string& pattern) : m_compiled(std::make_unique<Compiled>(pattern)) {}

Regex::~Regex() = default;

std::string Regex::error() const {
    return m_compiled->error;
}

bool RegexSearch::impl::run(std::string_view& text, const Regex& regex, SearchType type) {
    const Regex::Compiled& re = regex.compiled();
    if (re.groups < 0)
        return false;
    groups.assign(static_cast<size_t>(re.groups), std::string());
    const MatchData data = re.newMatchData();
    const uint32_t options = type == SearchType::Whole ? PCRE2_ANCHORED | PCRE2_ENDANCHORED : 0;
    const int pairs = data ? re.match(text, 0, options, data.get()) : 0;
    if (pairs == 0)
        return false;
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
    for (int group = 1; group < pairs && group <= re.groups; ++group) {
        const PCRE2_SIZE begin = offsets[2 * group];
        if (begin != PCRE2_UNSET)
            groups[group - 1] = text.substr(begin, offsets[2 * group + 1] - begin);
    }
    if (type == SearchType::Consume)
        text.remove_prefix(offsets[1]);
    return true;
}

RegexSearch::RegexSearch() : m_impl(std::make_unique<impl>()) {}

RegexSearch::~RegexSearch() = default;

bool RegexSearch::search(std::string_view text, const Regex& regex, bool whole) {
    return m_impl->run(text, regex, whole ? impl::SearchType::Whole : impl::SearchType::Anywhere);
}

bool RegexSearch::search_consume(std::string_view& text, const Regex& regex) {
    return m_impl->run(text, regex, impl::SearchType::Consume);
}

std::string RegexSearch::match(int index) const {
    const size_t at = static_cast<size_t>(index);
    return at < m_impl->groups.size() ? m_impl->groups[at] : std::string();
}

namespace {

// Appends the replacement for one match: "\0" to "\9" stand for the whole match or that group
// (nothing for a group that took no part), "\\" for one backslash. Any other escape, or a group
// the pattern does not have, ends the replacement there.
void AppendReplacement(std::string& out, std::string_view replacement, std::string_view text,
                       const PCRE2_SIZE* offsets, int pairs, int groups) {
    for (size_t i = 0; i < replacement.size(); ++i) {
        if (replacement[i] != '\\') {
            out += replacement[i];
            continue;
        }
        if (++i == replacement.size())
            return;
        const char escaped = replacement[i];
        if (escaped == '\\') {
            out += '\\';
            continue;
        }
        if (escaped < '0' || escaped > '9' || escaped - '0' > groups)
            return;
        const int group = escaped - '0';
        const PCRE2_SIZE begin = offsets[2 * group];
        if (group < pairs && begin != PCRE2_UNSET)
            out += text.substr(begin, offsets[2 * group + 1] - begin);
    }
}

} // namespace

std::string RegexReplace(std::string_view text, const Regex& regex, std::string_view replacement) {
    const Regex::Compiled& re = regex.compiled();
    const MatchData data = re.groups < 0 ? nullptr : re.newMatchData();
    if (!data)
        return std::string(text);
    const PCRE2_SIZE* offsets = pcre2_get_ovector_pointer(data.get());
    std::string out;
    size_t start = 0;
    bool lastWasEmpty = false;
    while (start <= text.size()) {
        int pairs = 0;
        if (lastWasEmpty) {
            // Matching at the same place again would find the same empty match: look for a
            // longer one there, and failing that step over one character.
            pairs = re.match(text, start, PCRE2_ANCHORED | PCRE2_NOTEMPTY, data.get());
            if (pairs == 0) {
                out += text.substr(start, 1);
                ++start;
                lastWasEmpty = false;
                continue;
            }
        } else if ((pairs = re.match(text, start, 0, data.get())) == 0) {
            break;
        }
        if (offsets[0] < start || offsets[1] < offsets[0])
            break;
        out += text.substr(start, offsets[0] - start);
        AppendReplacement(out, replacement, text, offsets, pairs, re.groups);
        start = offsets[1];
        lastWasEmpty = offsets[0] == offsets[1];
    }
    if (start < text.size())
        out += text.substr(start);
    return out;
}

std::string StripHtml(std::string_view text) {
    static const Regex tag("<[^>]*>");
    return RegexReplace(text, tag, "");
}

std::string ReplaceEmptyLines(std::string_view text, std::string_view replacement) {
    static const Regex blankLines("^(?:[ \t]*(?:\r\n|\n|\r))+");
    return RegexReplace(text, blankLines, replacement);
}
