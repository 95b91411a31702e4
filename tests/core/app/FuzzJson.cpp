#include "core/app/Json.h"

#include <cstdint>
#include <cstdlib>
#include <string>

// A settings file of any bytes either is refused or is written back as text
// that parses to the same values.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Json json;
    if (!json.loadString(text))
        return 0;
    json.writeInt("fuzz", "k", 1);
    json.writeString("", "s", text.substr(0, 16));
    const std::string written = json.toString();
    Json back;
    if (!back.loadString(written) || back.toString() != written)
        std::abort();
    return 0;
}
