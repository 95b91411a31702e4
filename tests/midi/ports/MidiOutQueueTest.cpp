/*
 * Pushes packed messages and raw bytes into the output queue and compares the byte string that
 * take() hands back, which shows the order by kind, the merging of controllers and the locking
 * between threads.
 */
#include "midi/ports/MidiOutQueue.h"

#include "support/midi/MidiBytes.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Packs the status into the lowest byte: 90 3C 64 becomes 0x643C90.
uint32_t Message(uint8_t status, uint8_t d1 = 0, uint8_t d2 = 0) {
    return status | uint32_t(d1) << 8 | uint32_t(d2) << 16;
}

std::string Take(MidiOutQueue& queue) {
    Buffer out;
    queue.take(out);
    return HexText(out.subspan(0));
}

TEST(MidiOutQueue, SendsOtherMessagesThenLatestControllersThenNotes) {
    MidiOutQueue queue;
    queue.setOn(true);
    queue.pushMessage(Message(0x90, 0x3C, 0x64));
    queue.pushMessage(Message(0xB1, 0x07, 0x10));
    queue.pushMessage(Message(0xC0, 0x05));
    queue.pushMessage(Message(0x80, 0x3C, 0x40));
    queue.pushMessage(Message(0xB1, 0x07, 0x20));
    queue.pushMessage(Message(0xB0, 0x0A, 0x40));
    const uint8_t sysex[] = {0xF0, 0x01, 0xF7};
    queue.pushBytes(sysex);
    // Of the two B1 07 values only the later, 20, survives, and B0 comes before B1 though pushed
    // after it. The note off 80 leaves as a note on with velocity 0.
    EXPECT_EQ(Take(queue), "C0 05 F0 01 F7 B0 0A 40 B1 07 20 90 3C 64 90 3C 00");
    EXPECT_EQ(Take(queue), "");
}

TEST(MidiOutQueue, SwitchingOnEmptiesIt) {
    MidiOutQueue queue;
    queue.setOn(true);
    queue.pushMessage(Message(0xB0, 0x07, 0x10));
    queue.pushMessage(Message(0x90, 0x3C, 0x64));
    queue.pushMessage(Message(0xF6));
    queue.setOn(true);
    EXPECT_EQ(Take(queue), "");
}

TEST(MidiOutQueue, TakesPushesFromSeveralThreads) {
    MidiOutQueue queue;
    queue.setOn(true);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i)
                queue.pushMessage(Message(0x90, uint8_t(i % 128), 1));
        });
    Buffer out;
    for (auto& thread : threads)
        thread.join();
    queue.take(out);
    // No push may be lost: 4 threads × 500 notes × 3 bytes = 6000.
    EXPECT_EQ(out.size(), 4 * 500 * 3);
}

} // namespace
