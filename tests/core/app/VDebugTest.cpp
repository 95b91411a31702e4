/*
 * Checks a debug stream whose copies build one shared text, which goes to the log when the last
 * copy ends. LogCapture collects the entries, and the tests use inner braces to decide when a
 * message ends and so when its entry must appear. The value formats, writing from several threads,
 * console colours and scope timing that reports through the same stream are covered too.
 */
#include "core/app/VDebug.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using kvtest::LogCapture;

TEST(VDebug, CopiesShareOneMessageWrittenWhenTheLastCopyEnds) {
    LogCapture log;
    {
        VDebug first;
        VDebug second = first;
        first << "left ";
        {
            // Ending this copy writes nothing, since two others still hold the message.
            VDebug third = second;
            third << "middle ";
        }
        EXPECT_TRUE(log.entries.empty());
        second << "right";
        // The assignment gives up this copy's share and takes a new, empty message. The text stays
        // unwritten because second still holds it.
        first = VDebug();
        EXPECT_TRUE(log.entries.empty());
    }
    ASSERT_EQ(log.entries.size(), 1u);
    // The parts stand in the order they were written, whichever copy took them.
    EXPECT_EQ(log.entries[0], "left middle right");
}

TEST(VDebug, AnEmptyMessageWritesNothing) {
    LogCapture log;
    { VDebug d; }
    EXPECT_TRUE(log.entries.empty());
}

TEST(VDebug, FormatsEachKindOfValue) {
    struct Case {
        VDebug d;
        std::string expected;
    };
    // Unsigned char and unsigned short print as hexadecimal padded to two and four digits,
    // pointers to at least eight. Other integers print in decimal, floating values with six
    // decimals, and a plain char as itself.
    const Case cases[] = {
        {VDebug() << "text", "text"},
        {VDebug() << std::string("str"), "str"},
        {VDebug() << -12, "-12"},
        {VDebug() << 7L, "7"},
        {VDebug() << 4000000000u, "4000000000"},
        {VDebug() << 1.5, "1.500000"},
        {VDebug() << 0.25f, "0.250000"},
        {VDebug() << static_cast<unsigned char>(10), "0x0A"},
        {VDebug() << static_cast<unsigned char>(0xff), "0xFF"},
        {VDebug() << static_cast<unsigned short>(0xab), "0x00AB"},
        {VDebug() << reinterpret_cast<const void*>(0x1234), "0x00001234"},
        {VDebug() << reinterpret_cast<const void*>(0x123456789a), "0x123456789A"},
        {VDebug() << "a" << 1 << 'b', "a1b"},
    };
    LogCapture log;
    for (const auto& c : cases)
        EXPECT_EQ(c.d.text(), c.expected);
}

TEST(VDebug, MessagesFromSeveralThreadsArriveWhole) {
    LogCapture log;
    std::vector<std::thread> threads;
    // The number is captured by value, because the loop changes its own variable while the threads
    // run.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                VDebug() << "thread " << t << " line " << i;
        });
    for (auto& t : threads)
        t.join();
    // Four threads with 50 messages each; a lost or merged message would change the count.
    EXPECT_EQ(log.entries.size(), 200u);
}

TEST(ConsoleColor, CodesMapToTheirAttributesAndOthersReset) {
    // The last three rows lie outside the colour codes, 0 and 11 just beyond 1 and 10, and get the
    // reset text.
    const std::pair<int, std::string_view> cases[] = {
        {1, "[1;37m"}, {2, "[0;31m"}, {7, "[0;36m"}, {10, "[1;30m"},
        {0, "[0m"},    {11, "[0m"},   {-3, "[0m"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(qv::console_color::attr_text(code), text) << code;
}

TEST(ConsoleColor, WritesNoEscapeWhenStandardOutputIsNotATerminal) {
    // On a terminal the escapes are wanted, so there is nothing to check.
    if (isatty(STDOUT_FILENO))
        GTEST_SKIP() << "standard output is a terminal";
    testing::internal::CaptureStderr();
    {
        // Created and destroyed inside the capture, so both the colour and its reset would show up
        // in the captured text.
        qv::console_color c(qv::console_color::red);
        qv::benchmark<VNoDebug> b("quiet");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(Benchmark, ReportsOnlyAboveItsThreshold) {
    // The report is made when the scope ends. An empty scope stays below a threshold of 1000, the
    // third argument silences it even at 0, and by default it reports.
    LogCapture log;
    { qv::benchmark<VDebug> b("fast", 1000.0); }
    EXPECT_TRUE(log.entries.empty());
    { qv::benchmark<VDebug> b("suppressed", 0, true); }
    EXPECT_TRUE(log.entries.empty());
    { qv::benchmark<VDebug> b("always"); }
    ASSERT_EQ(log.entries.size(), 1u);
    // Only the start is compared, as the measured time differs from run to run.
    EXPECT_EQ(log.entries[0].rfind("always ", 0), 0u);
}

} // namespace
