#pragma once
// Where an audio graph's tones go: the platform's tone operation and a wait by default; tests
// install a sink that records the sequence.
//
// GUI thread only.

#include <cstdint>

class GAudioToneSink {
public:
    virtual ~GAudioToneSink() = default;
    // A tone of the frequency in Hz (-1: silence) for the duration; returns after it.
    virtual void PlayTone(int32_t frequency, int32_t milliseconds) = 0;
    virtual void Pause(int32_t milliseconds) = 0;
};

// The installed sink; the platform's one when none is installed.
GAudioToneSink& GetAudioToneSink();
// Installs a sink (null: the platform's again) and answers the one it replaces.
GAudioToneSink* SetAudioToneSink(GAudioToneSink* sink);
