#pragma once
// The source of the handheld interface unit (object type kTypeSourceKDXOmbrix); what the family shares
// lives in GKDXOmbrixBaseSource. The unit has a built-in audio channel with a service of its own in
// the device (its commands, period and measurements), which the microphone sensors ("QWIMIC") use.
//
// The audio calls run on the GUI thread and on the audio handler's worker (which holds the audio
// lock and the device I/O lock); the rest is GUI thread only.

#include "collect/GKDXOmbrixBaseSource.h"

class GKDXOmbrixSource : public GKDXOmbrixBaseSource {
public:
    explicit GKDXOmbrixSource(GStdObject* parent);
    ~GKDXOmbrixSource() override = default;

    // With a microphone on the source: the audio handler; otherwise as the family chooses.
    void KDXCreateCollectHandler() override;

    // The built-in microphone needs the firmware version IDSX_QWI_UMBRELLA_VERSION_REQUIRED gives.
    bool IsBuiltInMicrophoneUsable() const override;
    int32_t GetAnalogSocketCount() const override { return 4; }

    // ---- The audio service.
    // Stop command on the audio service (2500 ms for the reply), then its replies and measurements
    // are cleared; true on success.
    bool StopAndClearAudio();
    // 0 on success, the library's error otherwise.
    int32_t SetAudioMeasurementPeriod(double seconds);
    // The enable command with the mask of the microphone sensors' channels; true on success.
    bool EnableAudioChannels();
    int32_t GetNumAudioMeasurementsAvailable(int32_t channel);
    // Up to count raw samples of the channel; *read the number read. 0 on success.
    int32_t ReadMeasurementsAudio(int32_t channel, int32_t* values, int32_t count, int32_t* read);
    int32_t SendAudioCmd(uint8_t command, const uint8_t* params, int32_t paramBytes);
    int32_t GetNextAudioResponse(uint8_t* buffer, int32_t* bytes, int32_t timeoutMS);

private:
    QuinIODeviceHandle GetAudioHandle() const;
};
