/*
 * Runs xmllint through the shell and turns its exit status and merged output into test results.
 * Both entry points check for the executable first, then run one command and wait for it to end.
 */
#include "ExportTestSupport.h"

#include <unistd.h>

namespace exporttest {

namespace {

constexpr const char* kXmllint = "/usr/bin/xmllint";
constexpr const char* kNoXmllint = "xmllint is not installed (package libxml2-utils) ";

bool HaveXmllint() {
    return ::access(kXmllint, X_OK) == 0;
}

// Nothing can be escaped inside single quotes, so an apostrophe closes them, adds an escaped one
// and opens them again: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Runs the command and gives its exit status and everything it printed.
std::pair<int, std::string> Run(const std::string& command) {
    std::string output;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return {-1, "cannot run " + command};
    char chunk[512];
    size_t read = 0;
    while ((read = std::fread(chunk, 1, sizeof chunk, pipe)) > 0)
        output.append(chunk, read);
    // This is the wait status, not the bare exit code, so it is only good for comparing with 0.
    return {::pclose(pipe), output};
}

} // namespace

std::string XmlWellFormedProblems(const std::string& path) {
    if (!HaveXmllint())
        return kNoXmllint;
    // --nonet: the document type names a web address, which must not be fetched.
    const auto [status, output] =
        Run(std::string(kXmllint) + " --noout --nonet " + ShellQuoted(path));
    // The added space keeps the result non-empty when xmllint fails without printing.
    return status == 0 ? std::string() : output + " ";
}

std::pair<bool, std::string> XPathString(const std::string& path, const std::string& expression) {
    if (!HaveXmllint())
        return {false, kNoXmllint};
    const auto [status, output] = Run(std::string(kXmllint) + " --nonet --xpath " +
                                      ShellQuoted(expression) + " " + ShellQuoted(path));
    std::string value = output;
    if (!value.empty() && value.back() == '\n')
        value.pop_back();
    return {status == 0, value};
}

} // namespace exporttest
