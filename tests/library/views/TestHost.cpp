/*
 * Pumps the queue until the device is idle and the watched runs are closed and stopped, rereading
 * the list so runs started meanwhile count too.
 */
#include "TestHost.h"

#include "midi/device/MidiDevice.h"

namespace kvtest {

bool RunWatcher::waitAll(const MidiDevice& device, int timeoutMs) {
    return PumpUntil(
        [&] {
            if (device.isRunActive())
                return false;
            for (const auto& run : runs)
                if (!run->isClosed() || run->isRunning())
                    return false;
            return true;
        },
        timeoutMs);
}

} // namespace kvtest
