#pragma once
// The handheld interface family's device: the library device and, on the handheld unit, its audio
// service, which has a lock of its own besides the device lock so that one worker can hold the audio
// channel while the device's other calls go on.

#include "devices/GQuinIODevice.h"

#include <atomic>

struct SOSMutex;

class GOmbrixDevice : public GQuinIODevice {
public:
    GOmbrixDevice();
    ~GOmbrixDevice() override;

    // The audio service's handle; 0 while closed or on a device without one.
    QuinIODeviceHandle GetAudioHandle() const { return fAudio; }

    // The audio-service lock, tried retries + 1 times 1 ms apart (once for retries <= 0). Recursive.
    bool LockAudio(int32_t retries);
    // False when the lock was not held.
    bool UnlockAudio();

protected:
    // Opens the device, then its audio service when it has one.
    int32_t OSOpen(const GPortRef& port) override;
    void OSClose() override;

private:
    SOSMutex* fAudioLock = nullptr;
    std::atomic<QuinIODeviceHandle> fAudio{0};
};
