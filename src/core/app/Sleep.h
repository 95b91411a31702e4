#pragma once

// Sleeps the calling thread; any thread.
void SleepMs(int ms);
