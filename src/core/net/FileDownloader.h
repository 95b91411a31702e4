#pragma once

#include "core/app/Signal.h"

#include <cstdint>
#include <optional>
#include <string>

struct FileDownload_Private;

// Saves a URL (http or https; redirects followed, the peer's certificate always
// verified) into the application's temporary folder. It is itself the progress
// signal (0 to 1), emitted only for "application/" content of known length.
// A download longer than the downloader's cap fails, whether the server announces
// its length or not.
class FileDownloader : public qv::signal<float> {
public:
    static constexpr uint64_t DefaultMaxBytes = uint64_t(256) << 20;

    explicit FileDownloader(uint64_t maxBytes = DefaultMaxBytes) : m_maxBytes(maxBytes) {}

    // Blocks for the download and returns the path of the saved file: the URL's
    // file name in the temporary folder, or the name the server announced.
    // Empty on any failure (an HTTP error status included); a partial file is removed.
    // Run on another thread, the progress reaches the main thread later, and the
    // downloader must live until it has.
    std::string downloadFile(const std::string& url);

private:
    // Moves the finished download to the announced name, if any; empty when that fails.
    std::string renameToAnnounced(const std::string& local) const;

    friend struct FileDownload_Private;
    // What the server announced for the current download.
    std::optional<std::string> m_fileName;
    bool m_applicationContent = false;
    uint64_t m_maxBytes;
};
