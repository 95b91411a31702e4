/*
 * Builds debug messages piece by piece and sends each out when its Stream is destroyed, through
 * DebugLog, to the installed sink or else to syslog and a terminal's stderr. Bytes, shorts and
 * pointers are turned into hexadecimal text on the way. Separately, console_color sets a terminal
 * colour for as long as the object lives.
 */
#include "core/app/VDebug.h"

#include <array>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <optional>
#include <syslog.h>
#include <unistd.h>

namespace {

std::mutex g_sinkMutex;
std::function<void(std::string_view)> g_sink;

// digits is a minimum width padded with zeros, not a limit: Hex(10, 2) gives "0x0A" and Hex(4660,
// 2) gives "0x1234".
std::string Hex(std::uintmax_t value, int digits) {
    std::array<char, 40> buf{};
    std::snprintf(buf.data(), buf.size(), "0x%0*" PRIXMAX, digits, value);
    return buf.data();
}

// The process is traced when the kernel names a tracer; nullopt when the
// status could not be read.
std::optional<bool> IsTraced() {
    std::ifstream status("/proc/self/status");
    if (!status)
        return std::nullopt;
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0)
            return std::stol(line.substr(10)) != 0;
    }
    return std::nullopt;
}

} // namespace

void DebugLog(std::string_view text) {
    {
        std::lock_guard lock(g_sinkMutex);
        if (g_sink) {
            // Runs with the mutex held, so calls never overlap, but a sink that logs or replaces
            // the sink itself would lock the same mutex again.
            g_sink(text);
            return;
        }
    }
    // The precision bounds the read because a string_view need not end in a null, and passing the
    // text as an argument keeps its percent signs literal.
    syslog(LOG_USER | LOG_NOTICE, "%.*s", static_cast<int>(text.size()), text.data());
    if (isatty(STDERR_FILENO)) {
        std::string line(text);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
}

void qv::SetDebugLogSink(std::function<void(std::string_view)> sink) {
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

VDebug::Stream::~Stream() {
    if (!text.empty())
        DebugLog(text);
}

VDebug operator<<(VDebug d, std::string_view s) {
    d.m_stream->text.append(s);
    return d;
}

VDebug operator<<(VDebug d, unsigned char v) {
    return std::move(d) << Hex(v, 2);
}

VDebug operator<<(VDebug d, unsigned short v) {
    return std::move(d) << Hex(v, 4);
}

VDebug operator<<(VDebug d, const void* p) {
    return std::move(d) << Hex(reinterpret_cast<std::uintptr_t>(p), 8);
}

namespace qv {

struct console_color::impl {
    static void set_attr(std::string_view attr) {
        if (!isatty(STDOUT_FILENO))
            return;
        const auto traced = IsTraced();
        if (!traced)
            std::fputs(
                "\n** Call to sysctl failed - unable to determine if debugger is active **\n\n",
                stderr);
        else if (*traced)
            return;
        // Character 27 is the escape that starts the sequence; the texts in the table leave it
        // out.
        std::fputc(27, stderr);
        std::fwrite(attr.data(), 1, attr.size(), stderr);
    }
};

std::string_view console_color::attr_text(int code) {
    static constexpr std::array<std::string_view, 10> texts = {
        "[1;37m", "[0;31m", "[1;31m", "[0;32m", "[1;32m",
        "[0;34m", "[0;36m", "[0;33m", "[0;37m", "[1;30m"};
    // Codes 1 to 10 select entry code - 1, so 2 gives "[0;31m"; any other code, such as the
    // destructor's 0, resets the attributes.
    if (code < 1 || code > 10)
        return "[0m";
    return texts[static_cast<std::size_t>(code - 1)];
}

console_color::console_color(int code) : m_impl(std::make_unique<impl>()) {
    impl::set_attr(attr_text(code));
}

console_color::~console_color() {
    impl::set_attr(attr_text(0));
}

} // namespace qv
