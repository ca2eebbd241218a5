// The connection watch of a serial device outside a run.
#include "collect/framework/GIdleWatch.h"

#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"

#include <algorithm>
#include <chrono>

namespace {

// Judges at each look whether a device has been silent too long, listening itself or leaving that
// to the live worker. fUnansweredSinceMS marks the start of the silence: with silentMS 4000, a
// mark of 10000 is reported from 14000 on.
const char* const kSourceFile = "GIdleWatch";

int64_t SteadyMS() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

int32_t GIdleWatch::Look(const GKDXCollectHandler* handler, const SLook& look) {
    GKDXSource* source = handler != nullptr ? handler->GetSource() : nullptr;
    GDeviceIO* device = source != nullptr ? source->GetDeviceIO() : nullptr;
    if (source == nullptr || source->GetPortType() == GPortRef::kPortOffline || device == nullptr ||
        !device->IsOpen() || source->IsTroubleReported() || handler->IsCollecting()) {
        fMode = EMode::kNone;
        return 0;
    }
    const EMode mode = look.liveWorkerListens && handler->IsLive() && !handler->GetInputSensors().empty()
                           ? EMode::kLiveWorker
                           : EMode::kListening;
    // A question of before (the last of a run, one whose answer a stop cleared away) is not waited for.
    if (mode != fMode) {
        fMode = mode;
        fUnansweredSinceMS = 0;
    }
    if (mode == EMode::kListening) {
        const int32_t waiting = look.listen ? look.listen() : 0;
        if (waiting < 0)
            return -1;
        if (waiting > 0)
            Heard();
        // Comes after Heard: bytes just taken clear the mark, so the next question goes out in the
        // same look. While the mark stands, no second question is written.
        if (fUnansweredSinceMS == 0 && look.ask && !look.ask())
            return -1;
    }
    Asked();
    if (!IsSilent(look.silentMS))
        return 0;
    Trace(look.name + L" has sent nothing for " + std::to_wstring(look.silentMS / 1000) + L" s: " +
              source->GetSourceDescription(false),
          kSourceFile, "Look", __LINE__);
    return -1;
}

void GIdleWatch::Asked() {
    int64_t none = 0;
    // The exchange succeeds only from 0, so repeated looks keep the oldest mark; the minimum of 1
    // keeps a clock reading of 0 from meaning none.
    fUnansweredSinceMS.compare_exchange_strong(none, std::max<int64_t>(1, SteadyMS()));
}

bool GIdleWatch::IsSilent(int32_t silentMS) const {
    // Read once, since another thread may clear the mark between the test and the subtraction.
    const int64_t since = fUnansweredSinceMS;
    return since != 0 && SteadyMS() - since >= silentMS;
}
