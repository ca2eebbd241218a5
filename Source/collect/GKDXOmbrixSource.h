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

    // ---- Command lines on the unit.
    // Runs the command with its arguments (as typed, a leading blank kept) on the unit, looked up along
    // its command path when asked, each exchange waiting up to timeoutMS; true with the exit code and
    // what the command printed (the first kMaxCommandOutputBytes of it, invalid UTF-8 as U+FFFD); false
    // when the unit does not run it. A unit that does not answer is reported only when asked.
    static constexpr int32_t kMaxCommandOutputBytes = 1 << 20;
    bool OXExecute(const std::wstring& command, const std::wstring& arguments, int32_t* exitCode,
                   std::wstring* output, bool reportTrouble, bool searchPath, int32_t timeoutMS);

    // ---- The terminal command (application message kMsgAppOXTerminal): one handheld is chosen
    // (OSOXTerminalDialog.h), its terminal runs, and a source opened only for the choice is removed
    // afterwards. Answers 1.
    static constexpr int32_t kMsgAppOXTerminal = 625;
    static int32_t AnswerTerminalCommand();

private:
    QuinIODeviceHandle GetAudioHandle() const;
};
