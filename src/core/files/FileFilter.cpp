#include "core/files/Files.h"

#include "core/text/Format.h"
#include "core/text/Regex.h"

std::string BuildFilter(std::string_view title, const qv::vector<std::string>& extensions) {
    qv::vector<std::string> patterns;
    patterns.reserve(extensions.size());
    for (const std::string& extension : extensions)
        patterns.push_back("*." + extension);
    return qv::sprintf("%s (%s)", title, vx<char>::join(patterns, ";"));
}

qv::vector<std::string> ParseFilter(std::string_view filter, bool keepPatterns) {
    static const Regex list(R"(^.*\(([a-zA-Z0-9_.*? +;#\-\[\]@\{\}/!<>\$%&=^~:\|]*)\)$)");
    RegexSearch search;
    if (!search.search(filter, list))
        return {};
    qv::vector<std::string> items = vx<char>::split(search.match(0), ';');
    if (!keepPatterns) {
        for (std::string& item : items)
            if (item.rfind("*.", 0) == 0)
                item.erase(0, 2);
    }
    return items;
}
