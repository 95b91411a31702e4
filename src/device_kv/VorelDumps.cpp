#include "device_kv/SoundDump.h"
#include "device_kv/Vorel.h"

std::unique_ptr<PatchDump> Vorel::createPatchDump(int kind) {
    if (kind != 0)
        return nullptr;
    return std::make_unique<Sound_Dump>(this);
}
