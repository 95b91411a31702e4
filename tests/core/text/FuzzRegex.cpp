#include "core/text/Regex.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Any pattern over any text, with every kind of search and a replace that uses the pattern as
// its replacement, must neither crash nor read outside its input. The first byte gives the
// length of the pattern; the rest is the text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t length = std::min<std::size_t>(data[0], input.size());
    const std::string pattern(input.substr(0, length));
    const std::string_view text = input.substr(length);
    const Regex regex(pattern);
    RegexSearch search;
    (void)search.search(text, regex);
    if (search.search(text, regex, true))
        (void)search.match(0);
    std::string_view rest = text;
    if (search.search_consume(rest, regex) ? rest.data() + rest.size() != text.data() + text.size()
                                           : rest != text)
        __builtin_trap(); // the view keeps the end of the text, or all of it
    (void)RegexReplace(text, regex, pattern);
    const std::string stripped = StripHtml(text);
    const std::size_t open = stripped.find('<');
    if (open != std::string::npos && stripped.find('>', open) != std::string::npos)
        __builtin_trap(); // a tag left behind
    (void)ReplaceEmptyLines(text, "\n");
    return 0;
}
