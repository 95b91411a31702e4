/*
 * Composes a mail as MIME text in memory. BuildMailMessage makes the attachment part first, then
 * writes the headers, the two text forms and last the finished attachment. The boundary names are
 * plain literals repeated where they are announced and where parts open or close, so each must be
 * changed in all its places together.
 */
#include "core/net/MailMessage.h"

#include "core/app/VDebug.h"
#include "core/files/FileLimits.h"
#include "core/files/Files.h"
#include "core/text/Regex.h"
#include "core/text/StringUtils.h"
#include "core/text/TextConv.h"
#include "core/values/Buffer.h"

#include <algorithm>

namespace {

constexpr const char* HtmlHead =
    "<head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
    "<style>body, td { font-family: Segoe UI, Helvetica Neue, Helvetica, Arial, sans-serif; "
    "font-size: 13px; } "
    "td.head { padding: 3px; vertical-align: middle; background: #eaeaea; } "
    "td.white { padding: 3px; vertical-align: middle; background: #ffffff; } "
    "td.white1 { padding: 3px; vertical-align: middle; background: #f5f5f5; }</style></head>";

// Base64 lines of a MIME body stay within 76 characters (mail servers refuse
// lines over 998).
constexpr size_t Base64LineLength = 76;

// Each CR and each LF becomes one space, so the length stays the same: "a\r\nb" turns into "a",
// two spaces, "b".
std::string HeaderText(std::string text) {
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The cast is needed where char is signed: there the byte 0xC3 is negative and would not compare
// as 0x80 or above.
bool HasHighBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return uint8_t(c) >= 0x80; });
}

// A name with non-ASCII bytes goes out as a MIME encoded word, since plain header text is ASCII:
// "é" (C3 A9) becomes "=?UTF-8?B?w6k=?=". The name is cleaned before it is encoded, because line
// breaks could not be found afterwards.
std::string RecipientLine(const MailParts& parts) {
    const std::string name = HeaderText(parts.recipientName);
    const std::string address = HeaderText(parts.recipientAddress);
    if (HasHighBytes(name))
        return "To: =?UTF-8?B?" + EncodeBase64(name) + "?= <" + address + ">\r\n";
    return "To: " + name + " <" + address + ">\r\n";
}

// The plain text comes before the HTML because mail readers show the last alternative they can
// handle.
std::string Alternatives(const std::string& html) {
    std::string text = "Content-Transfer-Encoding: 8bit\r\n"
                       "Content-Type: multipart/alternative; boundary=AlternativeBoundary\r\n\r\n";
    text += "--AlternativeBoundary\r\nContent-Type: text/plain; charset=\"UTF-8\"\r\n\r\n";
    text += ReplaceEmptyLines(StripHtml(html), "\r\n") + "\r\n";
    text += "--AlternativeBoundary\r\nContent-Type: text/html; charset=\"UTF-8\"\r\n\r\n";
    std::string body = html;
    text += std::string("<html>") + HtmlHead + "<body>" + vx<char>::replace(body, "\r\n", "<br/>") +
            "</body></html>\r\n\r\n";
    return text + "--AlternativeBoundary--\r\n";
}

std::optional<std::string> AttachmentPart(const std::string& path) {
    Buffer bytes;
    if (!bytes.fromFile(path, FileLimit::Attachment)) {
        VDebug() << "Mail not sent: the attachment " << path << " cannot be read";
        return std::nullopt;
    }
    std::string name = HeaderText(GetFileName(path));
    // A double quote would end the quoted file name in the header early.
    name.erase(std::remove(name.begin(), name.end(), '"'), name.end());
    std::string text = "--MixedBoundary\r\nContent-Type: application/octet-stream\r\n"
                       "Content-Transfer-Encoding: base64\r\n"
                       "Content-Disposition: attachment; filename=\"" +
                       name + "\"\r\n\r\n";
    const std::string base64 = EncodeBase64(bytes);
    // The last line takes what is left: 100 characters give one line of 76 and one of 24.
    for (size_t at = 0; at < base64.size(); at += Base64LineLength)
        text += base64.substr(at, Base64LineLength) + "\r\n";
    return text + "--MixedBoundary--\r\n";
}

} // namespace

std::optional<std::string> BuildMailMessage(const MailParts& parts) {
    const bool attached = !parts.attachmentPath.empty();
    std::optional<std::string> attachment;
    // The assignment inside the condition is intended: it keeps the part for the end of the
    // message and stops at once when the file cannot be read.
    if (attached && !(attachment = AttachmentPart(parts.attachmentPath)))
        return std::nullopt;
    std::string text = "Date: " + HeaderText(parts.date) + "\r\n" + RecipientLine(parts);
    text +=
        "From: " + HeaderText(parts.senderName) + " <" + HeaderText(parts.senderAddress) + ">\r\n";
    text += "Subject: " + HeaderText(parts.subject) + "\r\nMIME-Version: 1.0\r\n";
    // The empty line ends the mail's headers, and the delimiter opens the first part, whose
    // headers are the ones Alternatives starts with. Without an attachment those same lines simply
    // complete the mail's own headers.
    if (attached)
        text +=
            "Content-Type: multipart/mixed; boundary=\"MixedBoundary\"\r\n\r\n--MixedBoundary\r\n";
    text += Alternatives(parts.html);
    if (attached)
        text += *attachment;
    return text;
}
