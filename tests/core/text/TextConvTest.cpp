/*
 * Checks the conversions between text and other forms: numbers, nouns, displayable UTF-8, markup,
 * URLs, base64 and edit masks. Several helpers form pairs, such as Webify with Unwebify and
 * UrlEncoded with UrlDecoded, and are run back to back to show that the text returns unchanged.
 * Bad input is answered in different ways: the number parsers return the caller's default,
 * base64_decode throws std::runtime_error, and UrlDecoded reads bad hex digits as zero. Callers
 * depend on which of these they get, so the tests fix each one.
 */
#include "core/text/TextConv.h"

#include "core/values/Buffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

TEST(TextConv, ParsesIntegersStrictlyWithADefault) {
    struct Case {
        const char* text;
        bool hex;
        int value;
    };
    // No case parses to -99, so that value marks the default. Digits are read up to the first
    // other character: 12abc gives 12, and 0x1F read as hex stops at the x with 0. A text that
    // does not start with a number, or a value outside the range of int, gives the default.
    const Case cases[] = {
        {"", false, -99},
        {"-", false, -99},
        {" 5", false, -99},
        {"+5", false, -99},
        {"12abc", false, 12},
        {"-0", false, 0},
        {"7F", true, 127},
        {"1F", true, 31},
        {"0x1F", true, 0},
        {"ff", true, 255},
        {"2147483647", false, 2147483647},
        {"2147483648", false, -99},
        {"-2147483648", false, std::numeric_limits<int>::min()},
        {"-2147483649", false, -99},
        {"99999999999", false, -99},
        {"-12", false, -12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToInt(c.text, c.hex, -99), c.value) << c.text;
}

TEST(TextConv, ParsesWholeTextsAsDoublesWithADefault) {
    EXPECT_EQ(StringToDouble("1.5", -1), 1.5);
    EXPECT_EQ(StringToDouble(" 2.25", -1), 2.25);
    // White space is accepted before the number but not after it.
    EXPECT_EQ(StringToDouble("1.5 ", -1), -1);
    EXPECT_EQ(StringToDouble("abc", -1), -1);
    EXPECT_EQ(StringToDouble("", -1), -1);
    // A positive overflow gives the default, while a negative one comes back as -HUGE_VAL, so the
    // two must not be expected to mirror each other.
    EXPECT_EQ(StringToDouble("1e999", -1), -1);
    EXPECT_EQ(StringToDouble("-1e999", -1), -HUGE_VAL);
    EXPECT_EQ(StringToDouble("1,5", -1), -1);
}

TEST(TextConv, PrintsNumbersForTheUser) {
    // The second argument sets the width by its count of digits: 480 has three, so 5 becomes 005.
    // A minus sign comes on top of that width, and a longer number is not cut.
    EXPECT_EQ(ZeroPaddedInt(5, 480), "005");
    EXPECT_EQ(ZeroPaddedInt(1234, 99), "1234");
    EXPECT_EQ(ZeroPaddedInt(-5, 480), "-005");
    EXPECT_EQ(ZeroPaddedInt(0, 0), "0");
    EXPECT_EQ(PrintIntWithCommas(0), "0");
    EXPECT_EQ(PrintIntWithCommas(999), "999");
    EXPECT_EQ(PrintIntWithCommas(1000), "1,000");
    EXPECT_EQ(PrintIntWithCommas(-1234567), "-1,234,567");
    // The lowest long long has no positive counterpart, so a conversion that simply negates the
    // value would overflow here.
    EXPECT_EQ(PrintIntWithCommas(std::numeric_limits<long long>::min()),
              "-9,223,372,036,854,775,808");
    EXPECT_EQ(PrintMB(0), "0.00 KB");
    // Units step by 1024: 5000 / 1024 is 4.88. KB is the smallest unit, also for zero, and GB the
    // largest, so 2^62 bytes print as 2^32 GB.
    EXPECT_EQ(PrintMB(5000), "4.88 KB");
    EXPECT_EQ(PrintMB(10485), "10.24 KB");
    EXPECT_EQ(PrintMB(1048576), "1.00 MB");
    EXPECT_EQ(PrintMB(1073741824), "1.00 GB");
    EXPECT_EQ(PrintMB(1ULL << 62), "4294967296.00 GB");
}

TEST(TextConv, PicksSingularOrPluralNouns) {
    EXPECT_EQ(PrintNoun("Child Patch|Child Patches", 1), "Child Patch");
    EXPECT_EQ(PrintNoun("Child Patch|Child Patches", 2), "Child Patches");
    // Without a | the plural is the text with an s added, whatever its spelling, and -1 counts as
    // plural.
    EXPECT_EQ(PrintNoun("patch", 2), "patchs");
    EXPECT_EQ(PrintNoun("patch", -1), "patchs");
    EXPECT_EQ(PrintNoun("|", 1), "");
    // An empty noun stays empty instead of turning into a lone s.
    EXPECT_EQ(PrintNoun("", 3), "");
    EXPECT_EQ(PrintNounCount("patch|patches", 3), "3 patches");
    EXPECT_EQ(PrintNounCount("file", 0), "0 files");
}

TEST(TextConv, ShowsTheEnglishPartOfTwoLanguageTexts) {
    // The expectations below hold only while this is false: TR then takes the part before the |,
    // or the whole text if there is none.
    EXPECT_FALSE(IsAppGreek());
    EXPECT_EQ(TR("Done!|\xCE\x9F\xCE\xBB\xCE\xBF"), "Done!");
    EXPECT_EQ(TR("Done!"), "Done!");
    EXPECT_EQ(TR("|x"), "");
}

// Valid UTF-8 is shown as it is, up to the edges of what it allows; every other byte as the
// Latin-1 character of its code, and NUL as U+FFFD.
TEST(TextConv, ShowsBytesThatAreNoUtf8AsLatin1Characters) {
    // A Latin-1 byte from 80 to BF becomes C2 and itself, one from C0 to FF becomes C3 and itself
    // less 40, so FC turns into C3 BC. A broken sequence is converted byte by byte: E2 82 at the
    // end gives C3 A2 C2 82. Some literals are split because a hex escape would swallow a
    // following letter such as A or b as a further digit.
    const struct {
        const char* what;
        std::string bytes;
        std::string shown;
    } cases[] = {
        {"ASCII", "Piano 1", "Piano 1"},
        {"two bytes", "Fl\xC3\xBCgel", "Fl\xC3\xBCgel"},
        {"two bytes, lowest and highest", "\xC2\x80\xDF\xBF", "\xC2\x80\xDF\xBF"},
        {"three bytes, highest", "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
        {"three bytes, lowest", "\xE0\xA0\x80", "\xE0\xA0\x80"},
        {"three bytes, below the surrogates", "\xED\x9F\xBF", "\xED\x9F\xBF"},
        {"four bytes, lowest", "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
        {"four bytes, U+10FFFF", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
        {"Latin-1", "Fl\xFCgel", "Fl\xC3\xBCgel"},
        // E9 leads a three-byte form and AB continues it, but C9 ends it: a lead, no
        // continuation.
        {"Latin-1 that starts a three-byte form", "Caf\xE9\xAB\xC9lan\xBB",
         "Caf\xC3\xA9\xC2\xAB\xC3\x89lan\xC2\xBB"},
        {"the highest byte", "\xFF", "\xC3\xBF"},
        {"a continuation on its own", "\x80", "\xC2\x80"},
        {"a sequence cut by the end", "A\xE2\x82", "A\xC3\xA2\xC2\x82"},
        {"a sequence cut by a letter",
         "\xE2\x82"
         "A",
         "\xC3\xA2\xC2\x82"
         "A"},
        {"an overlong two-byte form", "\xC1\xBF", "\xC3\x81\xC2\xBF"},
        {"an overlong three-byte form", "\xE0\x9F\xBF", "\xC3\xA0\xC2\x9F\xC2\xBF"},
        {"an overlong four-byte form", "\xF0\x8F\xBF\xBF", "\xC3\xB0\xC2\x8F\xC2\xBF\xC2\xBF"},
        {"a surrogate", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
        {"a lead past F4", "\xF5\x80\x80\x80", "\xC3\xB5\xC2\x80\xC2\x80\xC2\x80"},
        {"NUL", std::string("a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownAsUtf8(c.bytes), c.shown) << c.what;
}

TEST(TextConv, AOneLineTextShowsEveryControlByteAndLineSeparatorAsASpace) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string shown;
    };
    // Each control byte gives its own space, so CR LF gives two, while the three bytes of U+2028
    // give one. NUL becomes U+FFFD, not a space, and bytes that are not UTF-8 are converted from
    // Latin-1.
    const Case cases[] = {
        {"a line end at the end", "Warm Pad\n", "Warm Pad "},
        {"a tab and a line end inside", "A\tB\nC", "A B C"},
        {"a carriage return and line feed", "Gig\r\nSet", "Gig  Set"},
        {"DEL and a low control byte",
         "a\x7F"
         "b\x01",
         "a b "},
        {"Latin-1 beside a line end", "Fl\xFCgel\n", "Fl\xC3\xBCgel "},
        {"NUL stays visible", std::string("a\0b", 3),
         "a\xEF\xBF\xBD"
         "b"},
        {"plain text", "Studio Grand", "Studio Grand"},
        // The Unicode line and paragraph separators a text copied from a web page carries.
        {"a line separator", "Ab\u2028Cd", "Ab Cd"},
        {"a paragraph separator", "Ef\u2029Gh", "Ef Gh"},
        {"separators at both ends and side by side", "\u2029A\u2028\u2029B\u2028", " A  B "},
        {"a separator after Latin-1", "Fl\xFCgel\xE2\x80\xA8X", "Fl\xC3\xBCgel X"},
        // The characters beside them stay: U+2027 and U+202A.
        {"the neighbours of the separators", "a\u2027b\u202Ac", "a\u2027b\u202Ac"},
        // A Latin-1 text's byte E2 is the letter U+00E2, also where a separator's bytes follow
        // it in part.
        {"Latin-1 with a lone E2", "Cr\xE2pe", "Cr\xC3\xA2pe"},
        {"Latin-1 E2 80 before a letter",
         "\xE2\x80"
         "A",
         "\xC3\xA2\xC2\x80"
         "A"},
        {"Latin-1 E2 80 at the end", "Ab\xE2\x80", "Ab\xC3\xA2\xC2\x80"},
        {"Latin-1 E2 before A8", "\xE2\xA8", "\xC3\xA2\xC2\xA8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShownOnOneLine(c.bytes), c.shown) << c.what;
}

// For files written in the bytes the names hold: only what breaks a line changes.
TEST(TextConv, BytesOnOneLineMakeEveryControlByteAndLineSeparatorASpaceAndKeepTheRest) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string line;
    };
    // Unlike ShownOnOneLine, this turns NUL into a space and passes Latin-1 bytes through: FC
    // stays one byte. A separator is replaced only when its three bytes are complete, so E2 80
    // alone is kept.
    const Case cases[] = {
        {"a line feed", "Warm\nPad", "Warm Pad"},
        {"a carriage return and line feed", "Gig\r\nSet", "Gig  Set"},
        {"a tab", "Tab\tX", "Tab X"},
        {"NUL", std::string("a\0b", 3), "a b"},
        {"the lowest and highest control bytes and DEL", "\x01x\x1Fy\x7F", " x y "},
        {"the bytes beside them", " ~\x80", " ~\x80"},
        {"a line separator", "Ab\u2028Cd", "Ab Cd"},
        {"a paragraph separator", "Ef\u2029Gh", "Ef Gh"},
        {"separators at both ends and side by side", "\u2029A\u2028\u2029B\u2028", " A  B "},
        {"the neighbours of the separators", "a\u2027b\u202Ac", "a\u2027b\u202Ac"},
        {"Latin-1", "Fl\xFCgel", "Fl\xFCgel"},
        {"Latin-1 beside a line end", "Fl\xFCgel\n", "Fl\xFCgel "},
        {"UTF-8", "Fl\u00FCgel", "Fl\u00FCgel"},
        {"Latin-1 with a lone E2", "Cr\xE2pe", "Cr\xE2pe"},
        {"E2 80 before a letter",
         "\xE2\x80"
         "A",
         "\xE2\x80"
         "A"},
        {"E2 80 at the end", "Ab\xE2\x80", "Ab\xE2\x80"},
        {"E2 before A8", "\xE2\xA8", "\xE2\xA8"},
        {"a separator after Latin-1", "Fl\xFCgel\xE2\x80\xA8X", "Fl\xFCgel X"},
        {"nothing", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BytesOnOneLine(c.bytes), c.line) << c.what;
}

TEST(TextConv, EscapesMarkup) {
    std::string s = "<a & 50%>";
    // The percent sign is doubled too, the form that a printf-style format prints as one.
    EXPECT_EQ(Webify(s), "&lt;a &amp; 50%%&gt;");
    s = "&lt;";
    // The & of text that looks escaped is escaped again; otherwise Unwebify would turn it into <
    // instead of giving back the original.
    EXPECT_EQ(Webify(s), "&amp;lt;");
    s = "\"q\" 'a'";
    EXPECT_EQ(Webify(s), "&quot;q&quot; &#39;a&#39;");
}

TEST(TextConv, EscapesXmlForTheReaderItIsFor) {
    const std::string text = "<a & b> 5% \"q\" 'p'\t\x01";
    // With no option set only <, > and & change; percent signs, quotes and control bytes each have
    // their own switch.
    EXPECT_EQ(XmlEscaped(text, {}), "&lt;a &amp; b&gt; 5% \"q\" 'p'\t\x01");
    EXPECT_EQ(XmlEscaped(text, {.percent = true}), "&lt;a &amp; b&gt; 5%% \"q\" 'p'\t\x01");
    // The tab and the \x01 become one space each, and the % stays single because its switch is
    // off.
    EXPECT_EQ(XmlEscaped(text, {.quotes = true, .controls = true}),
              "&lt;a &amp; b&gt; 5% &quot;q&quot; &#39;p&#39;  ");
    std::string out = "x=";
    AppendXmlEscaped(out, "&", {});
    EXPECT_EQ(out, "x=&amp;");
}

TEST(TextConv, UnescapesMarkupSoEscapedTextRoundTrips) {
    // Texts that look escaped already are the hard ones: &amp;gt; becomes &amp;amp;gt; and must
    // lose exactly one level on the way back.
    const char* texts[] = {"&lt;", "&amp;gt;", "a<b>c & 100%", "%%", "&amp;amp;", "&&;<<", ""};
    for (const char* text : texts) {
        std::string s = text;
        Webify(s);
        EXPECT_EQ(Unwebify(s), text);
    }
    std::string quotes = "&quot;&#39;&gt;";
    // Quote entities are not undone, so a text with quotes does not survive Webify and Unwebify
    // unchanged.
    EXPECT_EQ(Unwebify(quotes), "&quot;&#39;>");
}

TEST(TextConv, PercentEncodesUrls) {
    EXPECT_EQ(UrlEncoded(" "), "%20");
    EXPECT_EQ(UrlEncoded("/"), "%2F");
    EXPECT_EQ(UrlEncoded("\xC3\xA9"), "%C3%A9");
    // The explicit length is needed because a plain literal would end at the NUL and give an empty
    // view.
    EXPECT_EQ(UrlEncoded(std::string_view("\0", 1)), "%00");
    EXPECT_EQ(UrlEncoded("azAZ09-._~"), "azAZ09-._~");
    // A plus sign decodes to a space although UrlEncoded writes %20, and hex digits may be lower
    // case.
    EXPECT_EQ(UrlDecoded("a+b%20c%2f"), "a b c/");
    EXPECT_EQ(UrlDecoded("%C3%A9"), "\xC3\xA9");
    // A digit that is not hex counts as 0, and so does a missing one: %4 below is read as 40,
    // which is @.
    EXPECT_EQ(UrlDecoded("%zz"), std::string(1, '\0'));
    EXPECT_EQ(UrlDecoded("%4"), "@");
    EXPECT_EQ(UrlDecoded("%"), std::string(1, '\0'));
    EXPECT_EQ(UrlDecoded(UrlEncoded("a b/\xC3\xA9~")), "a b/\xC3\xA9~");
}

TEST(TextConv, EncodesBase64InBothAlphabets) {
    EXPECT_EQ(base64_encode("abc"), "YWJj");
    EXPECT_EQ(base64_encode("ab"), "YWI=");
    // The flag selects the other alphabet: - and _ replace + and /, and the padding is a dot
    // instead of =.
    EXPECT_EQ(base64_encode("ab", true), "YWI.");
    EXPECT_EQ(base64_encode("a"), "YQ==");
    EXPECT_EQ(base64_encode(""), "");
    EXPECT_EQ(base64_encode("\xFB\xFF"), "+/8=");
    EXPECT_EQ(base64_encode("\xFB\xFF", true), "-_8.");
    EXPECT_EQ(EncodeBase64(std::string("foobar")), "Zm9vYmFy");
    Buffer buffer;
    // The text is read as hex, so four bytes are encoded: F0 43 10 gives 8EMQ, and F7 alone gives
    // 9w==.
    buffer.fromString("F0 43 10 F7");
    EXPECT_EQ(EncodeBase64(buffer), "8EMQ9w==");
    EXPECT_EQ(EncodeBase64(Buffer()), "");
    const std::string long48(48, 'x');
    const std::string pem = base64_encode_pem(long48 + long48);
    EXPECT_EQ(pem.find('\n'), 64u);
    EXPECT_EQ(pem.size(), 128u + 1);
    const std::string mime = base64_encode_mime(long48 + long48);
    EXPECT_EQ(mime.find('\n'), 76u);
    EXPECT_NE(mime.back(), '\n');
}

TEST(TextConv, DecodesBase64OfEitherAlphabet) {
    EXPECT_EQ(base64_decode("YWJj"), "abc");
    EXPECT_EQ(base64_decode("YWI="), "ab");
    EXPECT_EQ(base64_decode("YWI."), "ab");
    // Missing padding is accepted.
    EXPECT_EQ(base64_decode("YWI"), "ab");
    EXPECT_EQ(base64_decode("+/8="), "\xFB\xFF");
    EXPECT_EQ(base64_decode("-_8="), "\xFB\xFF");
    // The flag lets the decoder skip line feeds; without it the same text is refused, as the next
    // test shows.
    EXPECT_EQ(base64_decode("YW\nJj", true), "abc");
    EXPECT_EQ(DecodeBase64(EncodeBase64(std::string("\0\x01\xFF", 3))),
              std::string("\0\x01\xFF", 3));
    // Holds each byte value once. Its 344 encoded characters span several PEM lines, so decoding
    // must also skip the breaks.
    const std::string all = [] {
        std::string s;
        for (int i = 0; i < 256; ++i)
            s += static_cast<char>(i);
        return s;
    }();
    EXPECT_EQ(base64_decode(base64_encode_pem(all), true), all);
}

TEST(TextConv, RefusesInvalidBase64) {
    // In turn: a foreign character, a lone fifth character whose six bits make no byte, a line
    // feed without the flag, padding in the middle, and a space.
    const char* bad[] = {"YW*j", "YWJjY", "YW\nJj", "Y=Jj", "YW Jj"};
    for (const char* text : bad) {
        try {
            base64_decode(text);
            // Reached only when nothing was thrown; the loop still goes on to the other texts.
            ADD_FAILURE() << text;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Input is not valid base64-encoded data.");
        }
    }
}

TEST(TextConv, ParsesEditMasksIntoLiteralsAndFieldWidths) {
    using Tokens = std::vector<MaskToken>;
    // A run of mask characters becomes its length as a number, and the text between runs becomes a
    // string.
    EXPECT_EQ(ParseMaskedString("##:##", '#'), (Tokens{2, std::string(":"), 2}));
    EXPECT_EQ(ParseMaskedString("(###) ##", '#'),
              (Tokens{std::string("("), 3, std::string(") "), 2}));
    EXPECT_EQ(ParseMaskedString("", '#'), Tokens{});
    EXPECT_EQ(ParseMaskedString("ab", '#'), (Tokens{std::string("ab")}));
    EXPECT_EQ(ParseMaskedString("#", '#'), (Tokens{1}));
}

} // namespace
