#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A compiled pattern, always with the multiline option ("^" and "$" also match at line starts
// and ends inside the text). A pattern that does not compile leaves the object usable: every
// search with it fails, every replace returns a plain copy, and error() gives the reason.
// A match that backtracks too deeply or too long fails (no match), so that a pathological
// pattern cannot exhaust the memory or hang the caller. A compiled pattern may be shared by
// several threads.
class Regex {
public:
    explicit Regex(const std::string& pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    std::string error() const;

    // The compiled form, for the searches and replaces below.
    struct Compiled;
    const Compiled& compiled() const { return *m_compiled; }

private:
    std::unique_ptr<Compiled> m_compiled;
};

// The captured groups of the last search with a pattern (group 1 first; the whole match is not
// kept). A group that took no part in the match is empty.
class RegexSearch {
public:
    RegexSearch();
    ~RegexSearch();
    RegexSearch(const RegexSearch&) = delete;
    RegexSearch& operator=(const RegexSearch&) = delete;

    // whole: the pattern must span the whole text; else the first match anywhere counts.
    bool search(std::string_view text, const Regex& regex, bool whole = false);
    // As an anywhere search; on a match the view loses everything up to the end of the match.
    bool search_consume(std::string_view& text, const Regex& regex);
    // Group index + 1 of the last search; only for groups the pattern has, after a match.
    std::string match(int index) const;

    struct impl;

private:
    std::unique_ptr<impl> m_impl;
};

// A copy of the text with every match replaced; "\0" to "\9" in the replacement stand for the
// whole match or that group.
std::string RegexReplace(std::string_view text, const Regex& regex, std::string_view replacement);
// The text without anything that looks like a tag ("<...>", also across lines).
std::string StripHtml(std::string_view text);
// The text with every run of blank lines (spaces and tabs only), their line ends included,
// replaced once by the replacement.
std::string ReplaceEmptyLines(std::string_view text, std::string_view replacement);
