#pragma once
// The handheld unit's handler of its built-in audio channel (the microphone sensors, "QWIMIC"). The
// audio channel is a service of its own in the device, with its own lock: the worker holds the audio
// lock and the device I/O lock for its whole life, so no other audio command reaches the device while
// it collects. Each cycle reads the same number of samples from every microphone channel (the
// smallest count waiting), converts them to volts and calibrates them; rows are stamped from delta t.
//
// DoRetrieveData and the locks run on the collect worker; the rest on the GUI thread.

#include "collect/handheld/GKDXCollectHandlerOmbrix.h"

#include <cstdint>
#include <vector>

class GKDXOmbrixSource;
class GKDXSensor;

class GKDXCollectHandlerOmbrixAudio : public GKDXCollectHandlerOmbrix {
public:
    explicit GKDXCollectHandlerOmbrixAudio(GKDXOmbrixSource* source);
    ~GKDXCollectHandlerOmbrixAudio() override;

    // 0 when ready; -1 when not.
    int32_t PrepareForStart() override;
    // 0, or -1 after a failed read (nothing of the cycle is handed on).
    int32_t DoRetrieveData() override;
    // On a GOmbrixDevice: the audio lock, then the device I/O lock, each with the retries; true only
    // when both were had (a lock had without the other is let go at once). True without such a device.
    bool LockDeviceIO(int32_t retries) override;
    // Releases both; true when both releases succeeded (true without a GOmbrixDevice).
    bool UnlockDeviceIO() override;
    // Sends the start command on the audio service without waiting for its reply.
    void SynchronizedStart() override;
    // Reads the start command's reply on the audio service, then starts the collect worker.
    void SynchronizedStartCleanup() override;
    // The source's audio stop and clear.
    bool StopAndClear() override;

    const std::vector<GKDXSensor*>& GetMicrophones() const { return fMicrophones; }

private:
    GKDXOmbrixSource* fAudio;
    std::vector<GKDXSensor*> fMicrophones;
    std::vector<int32_t> fRaw;
};
