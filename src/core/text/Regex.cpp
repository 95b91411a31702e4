#include "core/text/Regex.h"

#include <pcrecpp.h>

#include <cstdint>

namespace {

// Deep recursion inside PCRE runs on the calling thread's stack: a pathological pattern and a
// long outside text could overflow it, so such a match fails instead.
constexpr int kRecursionLimit = 5000;

pcrecpp::StringPiece Piece(std::string_view text) {
    return pcrecpp::StringPiece(text.data(), static_cast<int>(text.size()));
}

} // namespace

struct RegexSearch::impl {
    enum class SearchType { Whole, Anywhere, Consume };

    bool run(std::string_view& text, const Regex& regex, SearchType type);

    std::vector<std::string> groups;
};

Regex::Regex(const std::string& pattern)
    : m_re(std::make_unique<pcrecpp::RE>(
          pattern,
          pcrecpp::RE_Options().set_multiline(true).set_match_limit_recursion(kRecursionLimit))) {}

Regex::~Regex() = default;

std::string Regex::error() const {
    return m_re->error();
}

bool RegexSearch::impl::run(std::string_view& text, const Regex& regex, SearchType type) {
    const pcrecpp::RE& re = regex.re();
    const int count = re.NumberOfCapturingGroups();
    if (count < 0 || text.size() > size_t(INT32_MAX))
        return false;
    groups.assign(static_cast<size_t>(count), std::string());
    std::vector<pcrecpp::Arg> args;
    std::vector<const pcrecpp::Arg*> argPointers;
    args.reserve(groups.size());
    for (std::string& group : groups)
        argPointers.push_back(&args.emplace_back(&group));
    const auto anchor =
        type == SearchType::Whole ? pcrecpp::RE::ANCHOR_BOTH : pcrecpp::RE::UNANCHORED;
    int consumed = 0;
    if (!re.DoMatch(Piece(text), anchor, &consumed, argPointers.data(), count))
        return false;
    if (type == SearchType::Consume)
        text.remove_prefix(static_cast<size_t>(consumed));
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

std::string RegexReplace(std::string_view text, const Regex& regex, std::string_view replacement) {
    std::string result(text);
    regex.re().GlobalReplace(Piece(replacement), &result);
    return result;
}

std::string StripHtml(std::string_view text) {
    static const Regex tag("<[^>]*>");
    return RegexReplace(text, tag, "");
}

std::string ReplaceEmptyLines(std::string_view text, std::string_view replacement) {
    static const Regex blankLines("^(?:[ \t]*(?:\r\n|\n|\r))+");
    return RegexReplace(text, blankLines, replacement);
}
