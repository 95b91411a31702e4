#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Buffer;

namespace qv::detail {

// Value of a hex digit ("0"-"9", "A"-"F", "a"-"f"); every other byte gives 0. Defined here so
// that code built without the text conversions (the resource packer) shares the one table.
inline constexpr unsigned char hex_values[256] = {
    // clang-format off
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0, 0, 0,
    0, 10, 11, 12, 13, 14, 15, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 10, 11, 12, 13, 14, 15,
    // clang-format on
};

} // namespace qv::detail

// Decimal (or hex) integer: an optional "-" and digits, the rest ignored. No digit, a "+",
// leading white space or a value outside int give def.
int StringToInt(std::string_view text, bool hex = false, int def = 0);
// The whole text as a number ("." as decimal point, leading white space allowed); anything left
// over, nothing read or plus infinity give def.
double StringToDouble(const std::string& text, double def = 0);
// value with at least as many digits as largest has, zero-filled after the sign.
std::string ZeroPaddedInt(int value, int largest);
// Digits grouped by three with the locale's thousands separator ("," if it has none).
std::string PrintIntWithCommas(long long value);
// Byte count as "x.xx GB", "x.xx MB" or "x.xx KB".
std::string PrintMB(unsigned long long bytes);
// forms is "singular|plural" or just "singular" (plural adds "s").
std::string PrintNoun(std::string_view forms, int count);
// The count, a space and PrintNoun of it.
std::string PrintNounCount(std::string_view forms, int count);
// Whether the second language of "English|other" texts is shown: never.
bool IsAppGreek();
// The English part of "English|other".
std::string TR(std::string_view text);

// The bytes as a UTF-8 text to show: valid UTF-8 stays as it is, and every byte outside a valid
// sequence becomes the Latin-1 character of its code, the encoding in which other programs
// often stored such texts (a damaged text comes out readable too). A NUL byte, which no text
// control holds, becomes U+FFFD. For showing only: the shown text need not be the bytes, so a
// text the user left as it was is written back from the bytes, never from what was shown.
std::string ShownAsUtf8(std::string_view bytes);
// ShownAsUtf8 for a place that shows one line (a name, a cell, a menu item, a title): every
// control byte (a line end, a tab, DEL) and every Unicode line or paragraph separator (U+2028,
// U+2029) becomes a space, so a text another program stored with one stays on its line and
// nothing before or after it is hidden. For showing and exporting only.
std::string ShownOnOneLine(std::string_view bytes);
// The bytes on one line, for a file written in whatever encoding the texts were stored in:
// every control byte (a line end, a tab, NUL, DEL) and every UTF-8 line or paragraph separator
// (U+2028, U+2029) becomes a space, and every other byte stays as it is (a Latin-1 letter stays
// its one byte).
std::string BytesOnOneLine(std::string_view bytes);

// What an XML escape covers besides "&", "<" and ">", which always become entities. The
// readers differ: ours and our formatting turn "%%" back into "%", standard XML readers keep it.
struct XmlEscapes {
    bool percent = false; // "%" doubled
    bool quotes = false;  // the double and the single quote as "&quot;" and "&#39;"
    // Control characters as spaces: XML 1.0 allows none but tab, line feed and carriage return,
    // and a reader folds those to spaces in attribute values anyway.
    bool controls = false;
};
// The text with the escapes applied, appended to out.
void AppendXmlEscaped(std::string& out, std::string_view text, XmlEscapes escapes);
std::string XmlEscaped(std::string_view text, XmlEscapes escapes);

// Escapes & % < > " ' for markup ("%" doubled for a later formatting).
std::string& Webify(std::string& text);
// Decodes "%%", "&amp;", "&gt;" and "&lt;" in one pass, so every escaped text comes back as it
// was written; quote entities stay as they are.
std::string& Unwebify(std::string& text);

// Percent-encoding: everything but ASCII letters, digits and "-._~" becomes "%XX".
std::string UrlEncoded(std::string_view text);
// "+" to space and "%XX" to its byte (non-hex digits count as 0, missing ones too).
std::string UrlDecoded(std::string_view text);

// Base64 of bytes, with the standard alphabet and "=" padding or the URL alphabet and "."
// padding.
std::string base64_encode(const unsigned char* bytes, std::size_t length, bool url);
std::string base64_encode(std::string_view bytes, bool url = false);
// Standard base64 with a line feed after every 64 (PEM) or 76 (MIME) characters.
std::string base64_encode_pem(std::string_view bytes);
std::string base64_encode_mime(std::string_view bytes);
// Decodes either alphabet, optionally removing line feeds first. Throws std::runtime_error
// "Input is not valid base64-encoded data." on any other character, on data after padding in
// a group and on a final group of one character.
std::string base64_decode(std::string_view text, bool removeLineBreaks = false);
std::string EncodeBase64(const Buffer& bytes);
std::string EncodeBase64(const std::string& bytes);
std::string DecodeBase64(const std::string& text);

// Tokens of an edit mask: literal text, or the width of an input field.
using MaskToken = std::variant<std::string, int>;
// Runs of placeholder become their length, runs of other characters literal text.
std::vector<MaskToken> ParseMaskedString(std::string_view mask, char placeholder);
