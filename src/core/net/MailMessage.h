#pragma once

#include <optional>
#include <string>

// What goes into one mail. Header texts lose any line breaks, so a value can
// never start a header of its own.
struct MailParts {
    std::string date; // mail-header form
    std::string senderName;
    std::string senderAddress;
    std::string recipientName;
    std::string recipientAddress;
    std::string subject;
    std::string html;
    std::string attachmentPath; // empty for none
};

// The whole message with CR LF line ends: a plain-text and an HTML alternative,
// wrapped in a mixed part with the file in Base64 when there is an attachment.
// Nothing when the attachment cannot be read.
std::optional<std::string> BuildMailMessage(const MailParts& parts);
