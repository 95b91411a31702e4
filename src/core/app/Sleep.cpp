/*
 * Blocks the calling thread; zero or a negative time returns at once.
 */
#include "core/app/Sleep.h"

#include <chrono>
#include <thread>

void SleepMs(int ms) {
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
