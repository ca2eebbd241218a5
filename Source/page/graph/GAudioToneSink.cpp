// The installed tone sink and the platform's one.
#include "page/graph/GAudioToneSink.h"

#include "core/OSServices.h"

namespace {

// The platform's tone operation takes no pitch and no duration here: it sounds once, then the
// sequence waits the tone's length so that the timing holds.
class PlatformToneSink : public GAudioToneSink {
public:
    void PlayTone(int32_t frequency, int32_t milliseconds) override {
        if (frequency > 0)
            OSBeep();
        OSSleepMilliseconds(milliseconds);
    }
    void Pause(int32_t milliseconds) override { OSSleepMilliseconds(milliseconds); }
};

PlatformToneSink gPlatformSink;
GAudioToneSink* gInstalledSink = nullptr;

} // namespace

GAudioToneSink& GetAudioToneSink() {
    return gInstalledSink != nullptr ? *gInstalledSink : gPlatformSink;
}

GAudioToneSink* SetAudioToneSink(GAudioToneSink* sink) {
    GAudioToneSink* previous = gInstalledSink;
    gInstalledSink = sink;
    return previous;
}
