/*
 * Fixes the exact text qv::sprintf gives for pairs of conversion and argument type, including
 * results that differ from C's printf. Most tests fill a table of cases and hand it to ExpectAll.
 * They cover literal text, the conversions rendered by the formatter itself, those passed on to
 * the C library, those answered with "?", and the limit of 255 characters. The last two tests call
 * the formatter class and the integer helpers in qv::detail directly.
 */
#include "core/text/Format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Case {
    const char* what;
    std::string got;
    std::string want;
};

// The formatting has already run when the table is built; this only compares. It carries on after
// a mismatch, so one run reports every wrong case by its what text.
void ExpectAll(const std::vector<Case>& cases) {
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(Format, ScansLiteralTextAndPercentSigns) {
    using namespace std::string_literals;
    // In "50% off" the space is read as a flag and the o as the conversion; it has no argument, so
    // the text ends before it. In "%5%d" the second percent sign breaks off the first attempt, so
    // "%5" is copied and %d prints the 7.
    ExpectAll({
        {"plain text", qv::sprintf("hello"), "hello"},
        {"%% gives one percent", qv::sprintf("100%%"), "100%"},
        {"format for a second formatting", qv::sprintf("%%0%dd", 3), "%03d"},
        {"lone % at the end is dropped", qv::sprintf("abc%"), "abc"},
        {"% and 5 at the end stay", qv::sprintf("abc%5"), "abc%5"},
        {"%5%d: literal then conversion", qv::sprintf("%5%d", 7), "%57"},
        {"space taken as a flag", qv::sprintf("50% off"), "50"},
        {"format not zero-terminated", qv::sprintf(std::string_view("%dXYZ", 2), 4), "4"},
        {"zero byte in literal text", qv::sprintf("a\0b%d"s, 1), "a\0b1"s},
    });
}

TEST(Format, CutsTheTextAtTheFirstConversionWithoutArgument) {
    // The closing bracket is lost too, since nothing after the conversion without an argument is
    // kept. Surplus arguments, as in the next two checks, are ignored.
    EXPECT_EQ(qv::sprintf("%s (%d)", "name"), "name (");
    EXPECT_EQ(qv::sprintf("%d", 1, 2), "1");
    EXPECT_EQ(qv::sprintf("no conversion", 1, "x"), "no conversion");
    EXPECT_EQ(qv::sprintf("a %d b %d c", 1, 2), "a 1 b 2 c");
}

TEST(Format, RendersIntegersByTheirOwnForms) {
    // The sign counts towards the width, so -5 under %03d is "-05". A space flag fills between
    // sign and digits, giving "- 5" where C would give " -5". %d keeps the low 32 bits as a signed
    // number: 0x100000005 prints 5 and 4294967295 prints -1. %c keeps the low byte, so 0x142 is
    // 0x42, a B.
    ExpectAll({
        {"bare d", qv::sprintf("%d", -1234567), "-1234567"},
        {"d of zero", qv::sprintf("%d", 0), "0"},
        {"d of int min", qv::sprintf("%d", INT32_MIN), "-2147483648"},
        {"%03d of -5", qv::sprintf("%03d", -5), "-05"},
        {"%02d of 7", qv::sprintf("%02d", 7), "07"},
        {"%02d wider value", qv::sprintf("%02d", 12345), "12345"},
        {"space fill negative", qv::sprintf("% 3d", -5), "- 5"},
        {"space fill width 4", qv::sprintf("% 4d", 42), "  42"},
        {"d of unsigned max", qv::sprintf("%d", 4294967295u), "-1"},
        {"d of long takes low 32 bits", qv::sprintf("%d", 0x100000005L), "5"},
        {"d of char", qv::sprintf("%d", static_cast<char>(-3)), "-3"},
        {"c", qv::sprintf("%c", 65), "A"},
        {"c takes the low byte", qv::sprintf("%c", 0x142), "B"},
        {"b true", qv::sprintf("%b", 5), "true"},
        {"b false", qv::sprintf("%b", 0), "false"},
        {"bool", qv::sprintf("%b", true), "true"},
    });
}

TEST(Format, RendersHexInUpperCase) {
    // Signed values are widened to 64 bits with their sign, so -1 prints sixteen F even from a
    // char (where char is signed), while the largest unsigned int prints eight. To print a byte
    // with two digits, pass it as unsigned char. A width counts only with the 0 flag: 0x203 gives
    // "203" under %6X and "000203" under %06X.
    ExpectAll({
        {"%02X of 10", qv::sprintf("%02X", 10), "0A"},
        {"bare X of 255", qv::sprintf("%X", 255), "FF"},
        {"%6X ignores the width", qv::sprintf("%6X", 0x203), "203"},
        {"%06X pads", qv::sprintf("%06X", 0x203), "000203"},
        {"%08X of unsigned", qv::sprintf("%08X", 2748u), "00000ABC"},
        {"X of int -1", qv::sprintf("%X", -1), "FFFFFFFFFFFFFFFF"},
        {"X of unsigned max", qv::sprintf("%X", 4294967295u), "FFFFFFFF"},
        {"X of negative char", qv::sprintf("%02X", static_cast<char>(-1)), "FFFFFFFFFFFFFFFF"},
        {"X of unsigned char", qv::sprintf("%02X ", static_cast<unsigned char>(0xF0)), "F0 "},
        {"X of long", qv::sprintf("%X", 0x123456789AL), "123456789A"},
        {"X of zero", qv::sprintf("%04X", 0), "0000"},
    });
}

TEST(Format, RendersNumbersUnderSByTheirType) {
    // Under %s the small unsigned types print as hex, so 65 becomes 0x41, while unsigned int
    // prints in decimal and char as a character. A number with a width prints nothing but still
    // uses up its argument, so the 1 reaches the second %s.
    ExpectAll({
        {"int", qv::sprintf("%s", 42), "42"},
        {"negative int", qv::sprintf("%s", -42), "-42"},
        {"unsigned char", qv::sprintf("%s", static_cast<unsigned char>(65)), "0x41"},
        {"unsigned short", qv::sprintf("%s", static_cast<unsigned short>(4660)), "0x1234"},
        {"char", qv::sprintf("%s", 'A'), "A"},
        {"unsigned int", qv::sprintf("%s", 4294967295u), "4294967295"},
        {"long", qv::sprintf("%s", -9000000000L), "-9000000000"},
        {"double", qv::sprintf("%s", 1.5), "1.500000"},
        {"float", qv::sprintf("%s", 0.25f), "0.250000"},
        {"s with a width prints nothing", qv::sprintf("[%5s][%s]", 42, 1), "[][1]"},
        {"s with a width of a double", qv::sprintf("[%5s]", 1.5), "[]"},
    });
}

TEST(Format, RendersFixedPointRoundingHalvesAwayFromZero) {
    // 2.5, 0.125 and -12.25 are exact in binary and so true halves: they round to 3, 0.13 and
    // -12.3, where C's usual rounding to even gives 2, 0.12 and -12.2. The minus sign stays even
    // when the digits round to zero, as for -0.04.
    ExpectAll({
        {"%.2f", qv::sprintf("%.2f", 3.14159), "3.14"},
        {"negative rounding to zero", qv::sprintf("%.1f", -0.04), "-0.0"},
        {"carry", qv::sprintf("%.2f", 1.999), "2.00"},
        {"no decimals", qv::sprintf("%.0f", 2.5), "3"},
        {"half up", qv::sprintf("%.2f", 0.125), "0.13"},
        {"leading zeros of the fraction", qv::sprintf("%.3f", 1.05), "1.050"},
        {"negative", qv::sprintf("%.1f", -12.25), "-12.3"},
        {"int range edge", qv::sprintf("%.1f", 2147483646.0), "2147483646.0"},
        {"outside the int range goes to C", qv::sprintf("%.1f", 1e12), "1000000000000.0"},
        {"infinity goes to C", qv::sprintf("%.2f", HUGE_VAL), "inf"},
        {"bare f goes to C", qv::sprintf("%f", 0.5), "0.500000"},
        {"width goes to C", qv::sprintf("%6.2f", 0.5), "  0.50"},
        {"g goes to C", qv::sprintf("%g", 0.5), "0.5"},
    });
}

TEST(Format, RendersTextAndPointers) {
    using namespace std::string_literals;
    const std::string s = "str";
    const char array[] = "arr";
    char mutableText[] = "mut";
    // The string_view covers 3 of 6 characters and has no terminator there, so its length must be
    // respected; a std::string, in contrast, ends at its first zero byte. %p pads to eight hex
    // digits, so 4660 (0x1234) prints 0x00001234. Given a const char*, it prints the address and
    // must not read the text, as 0x10 points to nothing readable.
    ExpectAll({
        {"literal", qv::sprintf("%s", "lit"), "lit"},
        {"std::string", qv::sprintf("<%s>", s), "<str>"},
        {"char array", qv::sprintf("%s", array), "arr"},
        {"char*", qv::sprintf("%s", static_cast<char*>(mutableText)), "mut"},
        {"string_view", qv::sprintf("%s!", std::string_view("abcdef", 3)), "abc!"},
        {"string stops at a zero byte", qv::sprintf("%s|", "ab\0cd"s), "ab|"},
        {"%10s pads on the left", qv::sprintf("%10s", "abc"), "       abc"},
        {"%-4s pads on the right", qv::sprintf("%-4s|", "ab"), "ab  |"},
        {"%.2s cuts", qv::sprintf("%.2s", "abcdef"), "ab"},
        {"pointer", qv::sprintf("%p", reinterpret_cast<const void*>(4660)), "0x00001234"},
        {"pointer under s", qv::sprintf("%s", reinterpret_cast<int*>(0xABCDEF012)), "0xABCDEF012"},
        {"address of text", qv::sprintf("%p", reinterpret_cast<const char*>(0x10)), "0x00000010"},
    });
}

TEST(Format, PrintsQuestionMarkForConversionsThatDoNotFitTheArgument) {
    int local = 0;
    // A conversion that does not fit prints "?" and uses up its argument, so in "%d-%d" the 4
    // still belongs to the second %d.
    ExpectAll({
        {"d of text", qv::sprintf("%d", "x"), "?"},
        {"f of int", qv::sprintf("%f", 3), "?"},
        {"g of int", qv::sprintf("%g", 3), "?"},
        {"p of int", qv::sprintf("%p", 3), "?"},
        {"X of double", qv::sprintf("%X", 1.0), "?"},
        {"d of double", qv::sprintf("%d", 1.0), "?"},
        {"c of text", qv::sprintf("%c", "x"), "?"},
        {"X of pointer", qv::sprintf("%X", &local), "?"},
        {"e of int", qv::sprintf("%e", 3), "?"},
        {"o of double", qv::sprintf("%o", 3.0), "?"},
        {"e of text", qv::sprintf("%e", "x"), "?"},
        {"null text", qv::sprintf("%s", static_cast<const char*>(nullptr)), "?"},
        {"goes on after ?", qv::sprintf("%d-%d", "x", 4), "?-4"},
    });
}

TEST(Format, HandsOtherConversionsToTheCLibraryWithTheArgumentsClass) {
    // The argument's own type decides how it is passed on, not the length letters: %ld of an int
    // still prints -7, and %lc of a long prints a plain A. Letters that narrow do take effect, so
    // %hhx of 0x1FF prints ff. The value expected for -1 under %lu is 2^64 - 1, so long must have
    // 64 bits.
    ExpectAll({
        {"u of unsigned max", qv::sprintf("%u", 4294967295u), "4294967295"},
        {"x lower case", qv::sprintf("%x", 255), "ff"},
        {"o", qv::sprintf("%o", 8), "10"},
        {"%4d", qv::sprintf("%4d", 42), "  42"},
        {"%-3d", qv::sprintf("%-3d|", 4), "4  |"},
        {"%+d", qv::sprintf("%+d", 4), "+4"},
        {"%ld of long", qv::sprintf("%ld", 9000000000L), "9000000000"},
        {"%lu of long", qv::sprintf("%lu", -1L), "18446744073709551615"},
        {"%ld of int is read as int", qv::sprintf("%ld", -7), "-7"},
        {"%lld of size_t", qv::sprintf("%llu", std::size_t{12}), "12"},
        {"%hhx of int", qv::sprintf("%hhx", 0x1FF), "ff"},
        {"%3c", qv::sprintf("%3c", 'z'), "  z"},
        {"%3c of long is no wide character", qv::sprintf("%3lc", 0x41L), "  A"},
        {"%-2hc", qv::sprintf("%-2hc|", 0x42), "B |"},
        {"%10s of a pointer prints the pointer", qv::sprintf("%12s", reinterpret_cast<void*>(16)),
         "        0x10"},
    });
}

TEST(Format, RefusesConversionsThatWouldReadMissingArgumentsOrWriteMemory) {
    int target = 0;
    // The scan runs on to the first letter it knows as a conversion, and the whole stretch is then
    // refused. In "%nd" that letter is the d, so one "?" replaces all three characters. In "%ized"
    // it is the e, so the final d is left over as literal text.
    ExpectAll({
        {"%n", qv::sprintf("%nd", 5), "?"},
        {"%n under text", qv::sprintf("%ns", "x"), "?"},
        {"star width", qv::sprintf("%*d", 5), "?"},
        {"star precision", qv::sprintf("%.*s", "abc"), "?"},
        {"positional", qv::sprintf("%1$d", 5), "?"},
        {"positional text", qv::sprintf("%2$s", "abc"), "?"},
        {"letters inside", qv::sprintf("%ized", 5), "?d"},
        {"high bytes inside", qv::sprintf("%\xC3\xA9s", "x"), "?"},
        {"too long", qv::sprintf("%000000000000000005d", 1), "?"},
        {"huge width", qv::sprintf("%999999999999d", 1), "?"},
    });
    // "n" is no conversion character: "%n" stays literal and "%s" prints the pointer.
    EXPECT_EQ(qv::sprintf("%n%s", &target).substr(0, 4), "%n0x");
    // Still zero, so no conversion wrote through the pointer.
    EXPECT_EQ(target, 0);
}

// A width or a precision counts up to the 255 characters that a conversion keeps, so the C
// library never works through, or allocates for, characters that would be cut.
TEST(Format, CutsGeneralConversionsAt255Characters) {
    // The width itself is limited to 255 before padding, not the padded result: cutting 300
    // characters would lose the 1 at the end, yet 254 spaces and the 1 are expected. The limit
    // holds per conversion, so the "|" after 252 spaces and "abc" comes as character 256. For the
    // precision, "1.5" and 252 zeros make 255.
    ExpectAll({
        {"width", qv::sprintf("%300d", 1), std::string(254, ' ') + "1"},
        {"huge zero-padded width", qv::sprintf("%0999999999d", -5),
         "-" + std::string(253, '0') + "5"},
        {"the int's largest width", qv::sprintf("%2147483647s|", "abc"),
         std::string(252, ' ') + "abc|"},
        {"huge precision", qv::sprintf("%.1000000000f", 1.5f), "1.5" + std::string(252, '0')},
    });
}

TEST(Format, GrowsPastTheInlineStorage) {
    const std::string literal(300, 'a');
    EXPECT_EQ(qv::sprintf(literal), literal);
    // These 1000 characters arrive whole, so the limit of 255 does not apply to a bare %s.
    const std::string text(1000, 'b');
    EXPECT_EQ(qv::sprintf("%s%s%d", literal, text, 7), literal + text + "7");
    std::string hex;
    std::string expected;
    // Each number from 0 to 199 adds two digits and a space, which makes 600 characters for %s to
    // pass through unchanged.
    for (int i = 0; i < 200; ++i) {
        hex += qv::sprintf("%02X ", i);
        expected += qv::sprintf("%02X ", i);
    }
    EXPECT_EQ(qv::sprintf("%s", hex), expected);
}

TEST(Format, FormatterCanBeReadInPlace) {
    // Reads the result from the formatter object itself, without the string that sprintf returns.
    qv::detail::formatter<char> f("%s=%04X", "key", 0xBEEF);
    EXPECT_EQ(f.view(), "key=BEEF");
    EXPECT_EQ(std::string(f.data(), f.size()), "key=BEEF");
}

TEST(Format, ConvertsIntegersToDecimalText) {
    // The longest int text, "-2147483648", has 11 characters, so 16 are enough. Every check uses
    // the same buffer and has to compare its result before the next call overwrites it.
    char buf[16];
    EXPECT_EQ(qv::detail::itos_len(-905, buf), "-905");
    EXPECT_EQ(qv::detail::itos_len(0, buf), "0");
    EXPECT_EQ(qv::detail::itos_len(INT32_MIN, buf), "-2147483648");
    // The sign counts towards the width of 4, leaving three places for the digit and its zeros. A
    // width smaller than the number cuts nothing, as 123 at width 2 shows.
    EXPECT_EQ(qv::detail::itos_width(-5, 4, buf, '0'), "-005");
    EXPECT_EQ(qv::detail::itos_width(123, 2, buf, '0'), "123");
    EXPECT_EQ(qv::detail::itos_width(42, 5, buf, ' '), "   42");
    EXPECT_EQ(qv::detail::itos_rev(2147483647), "2147483647");
    EXPECT_EQ(qv::detail::itos_rev(10000), "10000");
    EXPECT_EQ(qv::detail::itos_rev(99999999), "99999999");
}

} // namespace
