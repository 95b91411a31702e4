/*
 * Collects debug log entries as strings by standing in as the log's sink, for a test to look up
 * afterwards.
 */
#pragma once

#include "core/app/VDebug.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kvtest {

// Captures the entries DebugLog writes while it lives.
class LogCapture {
public:
    LogCapture() {
        qv::SetDebugLogSink([this](std::string_view s) { entries.emplace_back(s); });
    }
    // Puts in an empty sink, not the one set before, so captures cannot be nested.
    ~LogCapture() { qv::SetDebugLogSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool has(const std::string& entry) const {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }

    std::vector<std::string> entries;
};

} // namespace kvtest
