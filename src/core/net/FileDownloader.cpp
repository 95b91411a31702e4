#include "core/net/FileDownloader.h"

#include "core/files/Files.h"
#include "core/net/CurlHandle.h"
#include "core/text/StringUtils.h"

#include <curl/curl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>

namespace {

constexpr const char* UserAgent = "pkyr/2.1.3-OCF";

// The text between the first double quote after "filename=" and the last double
// quote of the value; nothing when the value has no such quoted text.
std::optional<std::string> QuotedFileName(std::string_view value) {
    const size_t key = value.find("filename=");
    if (key == std::string_view::npos)
        return std::nullopt;
    const size_t open = value.find('"', key + 9);
    const size_t close = value.rfind('"');
    if (open == std::string_view::npos || close <= open)
        return std::nullopt;
    return std::string(value.substr(open + 1, close - open - 1));
}

// A plain file name that stays inside the folder it is joined to.
bool IsSafeFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

} // namespace

// The three transfer callbacks of a download.
struct FileDownload_Private {
    // Where the body goes: the open file, the bytes written so far and the most it may take.
    struct Sink {
        std::FILE* file;
        uint64_t written;
        uint64_t max;
    };

    static size_t read_header(char* data, size_t size, size_t count, void* downloader);
    static size_t write_data(char* data, size_t size, size_t count, void* sink);
    static int report_progress(void* downloader, curl_off_t total, curl_off_t received, curl_off_t,
                               curl_off_t);
};

size_t FileDownload_Private::read_header(char* data, size_t size, size_t count, void* downloader) {
    auto& self = *static_cast<FileDownloader*>(downloader);
    const std::string_view line(data, size * count);
    const size_t colon = line.find(": ");
    if (colon == std::string_view::npos)
        return size * count;
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = line.substr(colon + 2);
    // Header names are case-insensitive (HTTP/2 sends them in lower case).
    if (qv::l_iequals(name, "Content-Type")) {
        if (value.starts_with("application/"))
            self.m_applicationContent = true;
    } else if (qv::l_iequals(name, "Content-Disposition")) {
        if (const std::optional<std::string> quoted = QuotedFileName(value)) {
            const std::string fileName = GetFileName(*quoted);
            if (IsSafeFileName(fileName))
                self.m_fileName = fileName;
        }
    }
    return size * count;
}

// A piece that would take the file past its cap is refused, which ends the transfer with an
// error: this holds a server that announces no length to the cap.
size_t FileDownload_Private::write_data(char* data, size_t size, size_t count, void* sink) {
    auto& to = *static_cast<Sink*>(sink);
    const uint64_t n = uint64_t(size) * count;
    if (n > to.max - to.written)
        return 0;
    to.written += n;
    return std::fwrite(data, size, count, to.file) * size;
}

int FileDownload_Private::report_progress(void* downloader, curl_off_t total, curl_off_t received,
                                          curl_off_t, curl_off_t) {
    auto& self = *static_cast<FileDownloader*>(downloader);
    if (total > 0 && self.m_applicationContent)
        self(float(double(received) / double(total)));
    return 0;
}

std::string FileDownloader::downloadFile(const std::string& url) {
    m_fileName.reset();
    m_applicationContent = false;
    const std::string name = GetFileName(url);
    CurlEasy curl = OpenCurl(url, "http,https", std::chrono::milliseconds(0));
    if (!curl || !IsSafeFileName(name))
        return {};
    const std::string local = AppTempFolder() + "/" + name;
    qv::file file(local, "wb");
    if (!file.is_open())
        return {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_USERAGENT, UserAgent);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, FileDownload_Private::read_header);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    // A server that announces a longer file is refused before it sends any of it.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(m_maxBytes));
    FileDownload_Private::Sink sink{file.get(), 0, m_maxBytes};
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, FileDownload_Private::write_data);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, FileDownload_Private::report_progress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    const CURLcode result = curl_easy_perform(c);
    const bool closed = std::fclose(file.release()) == 0;
    if (result != CURLE_OK || !closed) {
        DeleteFile(local);
        return {};
    }
    return renameToAnnounced(local);
}

std::string FileDownloader::renameToAnnounced(const std::string& local) const {
    if (!m_fileName)
        return local;
    const std::string announced = AppTempFolder() + "/" + *m_fileName;
    if (announced == local)
        return local;
    std::string moved;
    try {
        DeleteFile(announced);
        moved = MoveFile(local, announced);
    } catch (const std::exception&) {
        moved.clear();
    }
    if (moved.empty())
        DeleteFile(local);
    return moved;
}
