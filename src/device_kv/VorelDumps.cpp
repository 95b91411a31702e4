#include "device_kv/SoundDump.h"
#include "device_kv/Vorel.h"

std::unique_ptr<PatchDump> Vorel::createPatchDump(int kind) {
    if (kind != 0)
        return nullptr;
    return std::make_unique<Sound_Dump>(this);
}

bool Vorel::initSound() {
    Sound_Dump sound(this);
    sound.init();
    // A missing initial-sound resource leaves nothing to send: the edit buffer stays as it is.
    return !sound.empty() && sound.transmitTo(EDIT_BUFFER);
}
