#include "core/text/EscapedList.h"
#include "core/text/Format.h"
#include "core/text/NaturalSorter.h"
#include "core/text/StringUtils.h"
#include "core/text/TextConv.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// Any format with arguments of every class, and the decoders of outside text, must neither
// crash nor read outside their input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string text(input);
    int local = 0;
    (void)qv::sprintf(input, 'c', static_cast<unsigned char>(200), static_cast<unsigned short>(7),
                      -42, 4294967295u, -9000000000L, 1.25, -1e300, "text", text, input, &local);
    (void)qv::sprintf(input, 3.5f, input, 0);
    try {
        (void)base64_decode(input, true);
    } catch (const std::runtime_error&) {
    }
    (void)UrlDecoded(input);
    std::string web = text;
    Unwebify(Webify(web));
    if (text.find_first_of("\"'") == std::string::npos && web != text) // quotes stay escaped
        __builtin_trap();
    const std::size_t half = size / 2;
    const std::string a(input.substr(0, half));
    const std::string b(input.substr(half));
    const int ab = strcmp_ansi_natural(a.c_str(), b.c_str());
    const int ba = strcmp_ansi_natural(b.c_str(), a.c_str());
    if ((ab < 0) != (ba > 0))
        __builtin_trap();
    (void)StringToInt(input, size % 2 == 0, 0);
    (void)StringToDouble(text, 0);
    (void)ParseMaskedString(input, '#');
    // Any stored list reads; any list of entries (here the input cut at its zero bytes) comes
    // back whole from its stored form.
    (void)SplitEscapedList(input, ';');
    const std::vector<std::string> entries = qv::s_to_strings(input, '\0');
    if (SplitEscapedList(JoinEscapedList(entries, ';'), ';') != entries)
        __builtin_trap();
    return 0;
}
