// The handheld family's device with its audio service and the service's lock.
#include "devices/GOmbrixDevice.h"

#include "core/OSThreads.h"

GOmbrixDevice::GOmbrixDevice() : fAudioLock(OSNewMutex()) {}

GOmbrixDevice::~GOmbrixDevice() {
    // The hooks are this class's only while it exists: the device closes here.
    Close();
    OSDisposeMutex(fAudioLock);
}

int32_t GOmbrixDevice::OSOpen(const GPortRef& port) {
    const int32_t result = GQuinIODevice::OSOpen(port);
    if (result != 0)
        return result;
    QuinIODeviceHandle audio = 0;
    // The mini interface has no audio service: the device opens without it.
    if (QuinIO_Device_OpenAudioService(GetHandle(), &audio) == 0)
        fAudio = audio;
    return 0;
}

void GOmbrixDevice::OSClose() {
    const QuinIODeviceHandle audio = fAudio.exchange(0);
    if (audio != 0)
        QuinIO_CloseDevice(audio);
    GQuinIODevice::OSClose();
}

bool GOmbrixDevice::LockAudio(int32_t retries) {
    return OSTryLockMutex(fAudioLock, retries);
}

bool GOmbrixDevice::UnlockAudio() {
    return OSUnlockMutex(fAudioLock);
}
