/*
 * Exercises blocking and background GET requests against a loopback server. A blocking request
 * returns the body, or nullopt on failure. A background one runs on a worker thread, and its body
 * reaches the connected function when the test pumps the application's main loop. The background
 * tests therefore start a request, wait for the workers to end, pump, and then look at what
 * arrived. Held routes keep their reply back until server.release(), so a test can act while a
 * transfer is under way.
 */
#include "core/net/HttpRequest.h"

#include "NetTestApp.h"
#include "support/net/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

using namespace std::chrono_literals;

namespace {

// An upper bound, not a delay: the waits return as soon as their condition holds, and a stuck
// transfer fails the test instead of hanging it.
constexpr auto WaitLimit = 10s;

class HttpRequestTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the request goes first, while the server and the
    // application still exist.
    NetTestApp app;
    LoopbackHttpServer server;
    HttpRequest request{200ms};
};

} // namespace

TEST_F(HttpRequestTest, SyncGetReturnsTheBodyOfThePathAndQuery) {
    server.route("/util/version.php?app=KV", {200, {}, "<version version=\"1.2\"/>"});
    EXPECT_EQ(request.syncRequest(server.host(), "/util/version.php?app=KV"),
              "<version version=\"1.2\"/>");
    const std::vector<std::string> seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    // The request line must carry the query too, not just the path.
    EXPECT_TRUE(seen[0].starts_with("GET /util/version.php?app=KV HTTP/1.1\r\n")) << seen[0];
}

TEST_F(HttpRequestTest, SyncGetIgnoresTheStatusAndFollowsNoRedirect) {
    server.route("/error", {500, {}, "server trouble"});
    server.route("/moved", {302, {{"Location", "/target"}}, "moved away"});
    server.route("/target", {200, {}, "target"});
    server.route("/empty", {200, {}, ""});
    server.route("/unsized", {200, {}, "until close", false});
    EXPECT_EQ(request.syncRequest(server.host(), "/error"), "server trouble");
    EXPECT_EQ(request.syncRequest(server.host(), "/moved"), "moved away");
    // An empty body is a success: the result holds an empty string, which differs from nullopt.
    EXPECT_EQ(request.syncRequest(server.host(), "/empty"), "");
    EXPECT_EQ(request.syncRequest(server.host(), "/unsized"), "until close");
    // Four calls made four requests; following the redirect to /target would have added a fifth.
    EXPECT_EQ(server.requests().size(), 4u);
}

TEST_F(HttpRequestTest, SyncGetRefusesABodyOverTheCapWithOrWithoutALength) {
    // The update check's reply is small: a default request takes at most 1 MiB.
    const std::string cap(1 << 20, 'x');
    // The cap is inclusive: 1048576 bytes pass, and one more gives nullopt, not a shortened body.
    server.route("/cap", {200, {}, cap});
    server.route("/over", {200, {}, cap + "y"});
    server.route("/over-unsized", {200, {}, cap + "y", false});
    EXPECT_EQ(request.syncRequest(server.host(), "/cap"), cap);
    EXPECT_EQ(request.syncRequest(server.host(), "/over"), std::nullopt);
    EXPECT_EQ(request.syncRequest(server.host(), "/over-unsized"), std::nullopt);
    // A request may have a cap of its own.
    const HttpRequest small(200ms, 4);
    server.route("/four", {200, {}, "four", false});
    server.route("/five", {200, {}, "fives", false});
    EXPECT_EQ(small.syncRequest(server.host(), "/four"), "four");
    EXPECT_EQ(small.syncRequest(server.host(), "/five"), std::nullopt);
}

TEST_F(HttpRequestTest, SyncGetGivesNothingWhenNoConnectionIsMade) {
    EXPECT_EQ(request.syncRequest("127.0.0.1:" + std::to_string(ClosedLoopbackPort()), "/"),
              std::nullopt);
    // The closed port above refuses at once, whereas this one never answers, so the request has to
    // give up by itself.
    UnansweredPort silent;
    EXPECT_EQ(request.syncRequest(silent.host(), "/"), std::nullopt);
}

TEST_F(HttpRequestTest, AsyncGetEmitsTheBodyOnceOnTheMainThread) {
    // The status is ignored here as well: the body of a 404 is delivered like any other.
    server.route("/v", {404, {}, "body"});
    std::vector<std::string> bodies;
    std::vector<std::thread::id> threads;
    request.connect([&](const std::string& body) {
        bodies.push_back(body);
        threads.push_back(std::this_thread::get_id());
    });
    request.asyncRequest(server.host(), "/v");
    EXPECT_TRUE(bodies.empty()); // never during the call
    ASSERT_TRUE(HttpRequest::waitForWorkers(WaitLimit));
    // The worker has ended, but its body is delivered only now, by the main loop on this thread.
    app.pump();
    ASSERT_EQ(bodies, std::vector<std::string>{"body"});
    EXPECT_EQ(threads[0], std::this_thread::get_id());
    // A second pump would show a body that was queued twice.
    app.pump();
    EXPECT_EQ(bodies.size(), 1u);
}

TEST_F(HttpRequestTest, AsyncGetThatFailsEmitsNothing) {
    int calls = 0;
    request.connect([&](const std::string&) { ++calls; });
    request.asyncRequest("127.0.0.1:" + std::to_string(ClosedLoopbackPort()), "/");
    ASSERT_TRUE(HttpRequest::waitForWorkers(WaitLimit));
    // Pumping first matters: a call queued by mistake would otherwise go unnoticed.
    app.pump();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestTest, TwoAsyncGetsEachEmitTheirOwnBodyInAnyOrder) {
    // The last two arguments announce a length and hold the reply until release().
    server.route("/slow", {200, {}, "slow", true, true});
    server.route("/fast", {200, {}, "fast"});
    std::vector<std::string> bodies;
    request.connect([&](const std::string& body) { bodies.push_back(body); });
    request.asyncRequest(server.host(), "/slow");
    // Waiting for each request to reach the server makes sure that both transfers overlap before
    // the slow reply is released.
    ASSERT_TRUE(server.waitForRequests(1, WaitLimit));
    request.asyncRequest(server.host(), "/fast");
    ASSERT_TRUE(server.waitForRequests(2, WaitLimit));
    server.release();
    ASSERT_TRUE(HttpRequest::waitForWorkers(WaitLimit));
    app.pump();
    // The order of arrival is left open, so the bodies are sorted before the comparison.
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(HttpRequestTest, AsyncGetDoesNotDeliverIntoADestroyedRequest) {
    server.route("/late", {200, {}, "late", true, true});
    int calls = 0;
    // Held by a pointer so that the test can destroy the request in the middle of its transfer.
    auto doomed = std::make_unique<HttpRequest>(200ms);
    doomed->connect([&](const std::string&) { ++calls; });
    doomed->asyncRequest(server.host(), "/late");
    // Without this wait the request might be destroyed before its transfer had reached the server.
    ASSERT_TRUE(server.waitForRequests(1, WaitLimit));
    doomed.reset();
    server.release();
    ASSERT_TRUE(HttpRequest::waitForWorkers(WaitLimit));
    app.pump(); // AddressSanitizer reports any touch of the freed request
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestTest, DestroyingARequestStopsItsHeldTransfersAndEndsTheirThreads) {
    server.route("/held", {200, {}, "held", true, true});
    int calls = 0;
    auto doomed = std::make_unique<HttpRequest>(200ms);
    doomed->connect([&](const std::string&) { ++calls; });
    doomed->asyncRequest(server.host(), "/held");
    doomed->asyncRequest(server.host(), "/held");
    ASSERT_TRUE(server.waitForRequests(2, WaitLimit));
    doomed.reset();
    // The server still holds both replies, yet no thread of the request is left.
    EXPECT_TRUE(HttpRequest::waitForWorkers(0ms));
    // Released only after the check; an earlier release would let the threads finish by themselves
    // and prove nothing.
    server.release();
    app.pump();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestTest, ARequestKeepsWorkingAfterItsEarlierTransfersEnded) {
    server.route("/one", {200, {}, "one"});
    std::vector<std::string> bodies;
    request.connect([&](const std::string& body) { bodies.push_back(body); });
    // Each round starts after the previous worker has ended, so the request must be able to start
    // new transfers after old ones are finished.
    for (int round = 0; round < 3; ++round) {
        request.asyncRequest(server.host(), "/one");
        ASSERT_TRUE(HttpRequest::waitForWorkers(WaitLimit));
        app.pump();
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"one", "one", "one"}));
}
