// The shared firmware-update steps: the start title, the family's download and the outcome.
#include "collect/framework/GFirmwareUpdater.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"

namespace {
// Wraps a family's DoFirmwareUpdate in progress reporting: the source's title and value are reset,
// the download runs, and its outcome code is turned into a state and a title. The brain is
// optional throughout; without one the download still runs and the outcome still reaches the
// caller.
constexpr int32_t kStateSucceeded = 1;
constexpr int32_t kStateFailed = 2;
} // namespace

bool GFirmwareUpdater::UpdateFirmware(int32_t* result) {
    if (!GASSERT(m_source != nullptr, L"A firmware updater needs its source")) {
        if (result != nullptr)
            *result = kUpdateFailed;
        return false;
    }
    GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr) {
        brain->SetProgressText(m_source, GetStringByKey(L"IDSX_FIRMWAREUPDATER_UPDATE_BEGIN"));
        brain->SetProgressValue(m_source, 0);
    }
    int32_t code = kUpdateSucceeded;
    // An offline source skips the download and keeps kUpdateSucceeded, so it ends with state 1 and
    // the success title.
    if (m_source->GetPortType() != GPortRef::kPortOffline)
        code = DoFirmwareUpdate();
    // The code tells kUpdateTabuloFailed from kUpdateFailed, which the returned bool merges into
    // false.
    if (result != nullptr)
        *result = code;

    const std::wstring description = m_source->GetSourceDescription(false);
    std::wstring text;
    int32_t state = 0;
    switch (code) {
    case kUpdateFailed:
        state = kStateFailed;
        text = ReplaceAllInString(GetStringByKey(L"IDSX_FIRMWAREUPDATER_FAILED"),
                                  GetStringByKey(L"IDSX_FIRMWAREUPDATER_FAILED_SUB"), description);
        break;
    case kUpdateTabuloFailed:
        state = kStateFailed;
        text = GetStringByKey(L"IDSX_FIRMWAREUPDATER_TABULO_FAILED");
        break;
    case kUpdateSucceeded:
        state = kStateSucceeded;
        text = ReplaceAllInString(GetStringByKey(L"IDSX_FIRMWAREUPDATER_SUCCESS"),
                                  GetStringByKey(L"IDSX_FIRMWAREUPDATER_SUCCESS_SUB"), description);
        break;
    default:
        break; // no state change, an empty title
    }
    if (brain != nullptr) {
        if (state != 0)
            brain->SetProgressState(m_source, state);
        brain->SetProgressText(m_source, text);
    }
    return code == kUpdateSucceeded;
}
