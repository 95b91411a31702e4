#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

// Writes one entry to the system log (syslog) and, when standard error is a
// terminal, to standard error as well. Callable from any thread; a failing log
// is not reported.
void DebugLog(std::string_view text);

namespace qv {
// Replaces the system log and standard error as the target of DebugLog while
// set (tests capture the entries this way); an empty function restores them.
void SetDebugLogSink(std::function<void(std::string_view)> sink);
} // namespace qv

// A debug message under construction. Copies share one message; the message
// goes to DebugLog when the last copy ends, unless it is empty. A VDebug and
// its copies belong to one thread.
class VDebug {
public:
    struct Stream {
        std::string text;
        ~Stream();
    };

    VDebug() : m_stream(std::make_shared<Stream>()) {}

    // The message built so far.
    const std::string& text() const { return m_stream->text; }

    friend VDebug operator<<(VDebug d, std::string_view s);
    friend VDebug operator<<(VDebug d, const char* s) {
        return std::move(d) << std::string_view(s);
    }
    friend VDebug operator<<(VDebug d, const std::string& s) {
        return std::move(d) << std::string_view(s);
    }
    friend VDebug operator<<(VDebug d, char c) { return std::move(d) << std::string_view(&c, 1); }
    friend VDebug operator<<(VDebug d, unsigned char v);
    friend VDebug operator<<(VDebug d, unsigned short v);
    friend VDebug operator<<(VDebug d, const void* p);
    friend VDebug operator<<(VDebug d, float v) { return std::move(d) << std::to_string(v); }
    friend VDebug operator<<(VDebug d, double v) { return std::move(d) << std::to_string(v); }

    // Every other integer type (int, long, unsigned ...) as std::to_string writes it.
    template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
             !std::is_same_v<T, unsigned char> && !std::is_same_v<T, unsigned short>) friend VDebug
    operator<<(VDebug d, T v) {
        return std::move(d) << std::to_string(v);
    }

private:
    std::shared_ptr<Stream> m_stream;
};

// The twin of VDebug that writes nothing.
struct VNoDebug {
    template <typename T>
    friend VNoDebug operator<<(VNoDebug d, const T&) {
        return d;
    }
};

namespace qv {

// Colours what goes to standard error while it lives, only when standard
// output is a terminal and no debugger traces the process.
class console_color {
public:
    enum color_code {
        white = 1,
        red,
        bright_red,
        green,
        bright_green,
        blue,
        cyan,
        yellow,
        grey,
        dark_grey
    };

    explicit console_color(int code);
    ~console_color();
    console_color(const console_color&) = delete;
    console_color& operator=(const console_color&) = delete;

    // The attribute text written after the escape character; any code outside
    // 1 to 10 gives the reset attribute "[0m".
    static std::string_view attr_text(int code);

    struct impl;

private:
    std::unique_ptr<impl> m_impl;
};

// Reports through Stream how long the block it lives in took, unless the
// time stays below the threshold (seconds, 0 for none) or the report is suppressed.
template <typename Stream>
class benchmark {
public:
    explicit benchmark(std::string_view name, double threshold = 0, bool suppress = false)
        : m_threshold(threshold), m_name(name), m_suppress(suppress),
          m_start(std::chrono::steady_clock::now()) {}
    benchmark(const benchmark&) = delete;
    benchmark& operator=(const benchmark&) = delete;

    ~benchmark() {
        m_end = std::chrono::steady_clock::now();
        if (m_suppress)
            return;
        const double seconds =
            std::chrono::duration_cast<std::chrono::nanoseconds>(m_end - m_start).count() /
            1000000000.0;
        if (m_threshold != 0 && seconds < m_threshold)
            return;
        console_color color(console_color::cyan);
        Stream() << m_name << " " << seconds << " s";
    }

private:
    double m_threshold;
    std::string_view m_name;
    bool m_suppress;
    std::chrono::steady_clock::time_point m_start;
    std::chrono::steady_clock::time_point m_end;
};

} // namespace qv
