/*
 * Runs a downloader against a loopback HTTP server, and a TLS one for the certificate test, and
 * checks the returned path, the saved file and the progress values. A test sets up a route with a
 * fixed reply, downloads it into the application's temporary folder and deletes what was saved.
 * Failure shows as an empty path, with no file left behind. The fixture is built anew for every
 * test, so the progress list starts empty.
 */
#include "core/net/FileDownloader.h"

#include "core/files/Files.h"

#include "NetTestApp.h"
#include "TlsTestServer.h"
#include "support/net/LoopbackHttpServer.h"

#include <curl/curl.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

// A missing file gives an empty text and no error, so a test that expects content fails at its
// comparison.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FileDownloaderTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the server and the downloader and destroyed after
    // them.
    NetTestApp app;
    LoopbackHttpServer server;
    FileDownloader downloader;
    std::vector<float> progress;

    void SetUp() override {
        downloader.connect([this](float p) { progress.push_back(p); });
    }
    std::string url(const std::string& path) const { return "http://" + server.host() + path; }
    std::string inTemp(const std::string& name) const { return AppTempFolder() + "/" + name; }
};

const std::string Payload(40000, 'x');

// A GET that trusts the given certificate; true when the transfer succeeded.
bool FetchTrusting(const std::string& url, const std::string& certificate) {
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Replaces curl's default authorities with this one certificate; curl goes on verifying the
    // peer as it does by default.
    curl_easy_setopt(curl, CURLOPT_CAINFO, certificate.c_str());
    // The body is dropped, but the callback has to report its full size, or curl ends the transfer
    // with a write error. The plus turns the lambda into the plain function pointer that the
    // variadic curl_easy_setopt needs.
    curl_easy_setopt(
        curl, CURLOPT_WRITEFUNCTION,
        +[](char*, size_t size, size_t count, void*) { return size * count; });
    const bool ok = curl_easy_perform(curl) == CURLE_OK;
    curl_easy_cleanup(curl);
    return ok;
}

} // namespace

TEST_F(FileDownloaderTest, SavesTheBodyUnderTheUrlsNameInTheTemporaryFolder) {
    server.route("/files/notes.txt", {200, {{"Content-Type", "text/plain"}}, "hello"});
    const std::string path = downloader.downloadFile(url("/files/notes.txt"));
    EXPECT_EQ(path, inTemp("notes.txt"));
    EXPECT_EQ(Contents(path), "hello");
    EXPECT_TRUE(progress.empty()); // not "application/" content
    const std::string request = server.requests().at(0);
    EXPECT_NE(request.find("User-Agent: pkyr/2.1.3-OCF\r\n"), std::string::npos) << request;
    DeleteFile(path);
}

TEST_F(FileDownloaderTest, MovesTheDownloadToTheNameTheServerAnnounces) {
    // The unnamed stream closes at the end of this statement, so the older file is on disk before
    // the download that has to replace it.
    std::ofstream(inTemp("manual.pdf")) << "an older file";
    server.route("/get?id=7", {200,
                               {{"Content-Type", "application/pdf"},
                                {"Content-Disposition", "attachment; filename=\"manual.pdf\""}},
                               Payload});
    const std::string path = downloader.downloadFile(url("/get?id=7"));
    EXPECT_EQ(path, inTemp("manual.pdf"));
    EXPECT_EQ(Contents(path), Payload);
    // Nothing may stay under the name taken from the URL, which here includes the query.
    EXPECT_FALSE(FileExists(inTemp("get?id=7")));
    DeleteFile(path);
}

TEST_F(FileDownloaderTest, ReadsHeaderNamesInAnyCase) {
    server.route("/lower", {200,
                            {{"content-type", "application/pdf"},
                             {"CONTENT-DISPOSITION", "attachment; filename=\"lower.pdf\""}},
                            Payload});
    const std::string path = downloader.downloadFile(url("/lower"));
    EXPECT_EQ(path, inTemp("lower.pdf"));
    EXPECT_FALSE(progress.empty()); // the content type was read
    DeleteFile(path);
}

TEST_F(FileDownloaderTest, AnnouncedNamesCannotLeaveTheTemporaryFolder) {
    struct Case {
        const char* disposition;
        const char* saved;
    };
    // The first name is cut to its last part, escape.bin. The next two leave no usable name and
    // the unquoted one is not read, so these three fall back to data.bin from the URL.
    for (const Case c : {Case{"attachment; filename=\"../../escape.bin\"", "escape.bin"},
                         Case{"attachment; filename=\"..\"", "data.bin"},
                         Case{"attachment; filename=\"/\"", "data.bin"},
                         Case{"attachment; filename=unquoted.bin", "data.bin"}}) {
        server.route("/data.bin", {200, {{"Content-Disposition", c.disposition}}, "d"});
        const std::string path = downloader.downloadFile(url("/data.bin"));
        EXPECT_EQ(path, inTemp(c.saved)) << c.disposition;
        DeleteFile(path);
    }
}

TEST_F(FileDownloaderTest, ReportsProgressOnlyForApplicationContentOfKnownSize) {
    server.route("/a.zip", {200, {{"Content-Type", "application/zip"}}, Payload});
    const std::string path = downloader.downloadFile(url("/a.zip"));
    // An ASSERT, because back() below needs at least one value.
    ASSERT_FALSE(progress.empty());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    DeleteFile(path);

    // Without this, values from the first download would fail the check for the second.
    progress.clear();
    // The final false makes the server send no length, so there is no total to measure progress
    // against.
    server.route("/b.zip", {200, {{"Content-Type", "application/zip"}}, Payload, false});
    DeleteFile(downloader.downloadFile(url("/b.zip")));
    EXPECT_TRUE(progress.empty()); // no length announced
}

TEST_F(FileDownloaderTest, FollowsRedirects) {
    server.route("/old.txt", {301, {{"Location", "/new.txt"}}, "moved"});
    server.route("/new.txt", {200, {}, "new content"});
    const std::string path = downloader.downloadFile(url("/old.txt"));
    // The content alone is checked, not which of the two URLs gives the file its name.
    EXPECT_EQ(Contents(path), "new content");
    DeleteFile(path);
}

TEST_F(FileDownloaderTest, FailureGivesNoPathAndLeavesNoPartialFile) {
    // The 404 reply has a body, which must not be kept as if it were the file.
    server.route("/missing.bin", {404, {}, "no such file"});
    EXPECT_EQ(downloader.downloadFile(url("/missing.bin")), "");
    EXPECT_FALSE(FileExists(inTemp("missing.bin")));
    // Nothing listens on this port, so the transfer fails before a reply arrives.
    const std::string refused =
        "http://127.0.0.1:" + std::to_string(ClosedLoopbackPort()) + "/refused.bin";
    EXPECT_EQ(downloader.downloadFile(refused), "");
    EXPECT_FALSE(FileExists(inTemp("refused.bin")));
    EXPECT_EQ(downloader.downloadFile(url("/")), ""); // no file name in the URL
}

TEST_F(FileDownloaderTest, ADownloadOverTheCapFailsWithOrWithoutALengthAndLeavesNoFile) {
    FileDownloader small(1000);
    // The cap itself is still allowed: 1000 bytes pass and 1001 fail.
    server.route("/cap.bin", {200, {}, std::string(1000, 'c')});
    server.route("/over.bin", {200, {}, std::string(1001, 'o')});
    // With no length announced, the excess shows only while the body comes in, so a file already
    // begun has to be removed.
    server.route("/over-unsized.bin", {200, {}, std::string(1001, 'u'), false});
    const std::string path = small.downloadFile(url("/cap.bin"));
    EXPECT_EQ(Contents(path), std::string(1000, 'c'));
    DeleteFile(path);
    for (const char* name : {"over.bin", "over-unsized.bin"}) {
        EXPECT_EQ(small.downloadFile(url(std::string("/") + name)), "") << name;
        EXPECT_FALSE(FileExists(inTemp(name))) << name;
    }
    // 256u << 20 is 268435456 bytes, or 256 MiB.
    EXPECT_EQ(FileDownloader::DefaultMaxBytes, 256u << 20);
}

TEST_F(FileDownloaderTest, RefusesSchemesOtherThanHttpAndHttps) {
    // This names a local file, which would otherwise be copied into the temporary folder as
    // "hostname".
    EXPECT_EQ(downloader.downloadFile("file:///etc/hostname"), "");
    EXPECT_FALSE(FileExists(inTemp("hostname")));
}

TEST_F(FileDownloaderTest, RefusesAServerWhoseCertificateIsNotTrusted) {
    TlsTestServer tls;
    if (!tls.available())
        GTEST_SKIP() << "the openssl command is missing";
    // The server works for a client that trusts its certificate ...
    ASSERT_TRUE(FetchTrusting(tls.url("/untrusted.bin"), tls.certificate()));
    // ... and the downloader, which trusts only the system's authorities, refuses it.
    EXPECT_EQ(downloader.downloadFile(tls.url("/untrusted.bin")), "");
    EXPECT_FALSE(FileExists(inTemp("untrusted.bin")));
}
