#include "core/xml/XmlElement.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Any bytes must parse without a crash, the printed tree must read back unchanged, and a
// well-formed text must print as a well-formed text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    XmlElement parsed;
    const bool wellFormed = parsed.fromString(text);
    const std::string printed = parsed.toString();
    if (printed.empty())
        return 0;
    XmlElement reread;
    const bool rereadWellFormed = reread.fromString(printed);
    if ((wellFormed && !rereadWellFormed) || reread.toString() != printed)
        std::abort();
    (void)parsed.findElement("a", "b", "");
    return 0;
}
