// The helpers the mode pages of the data-collection dialog share.
#include "dialogs/collection/GCollectionPanelHelpers.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/framework/GKDXSource.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/OSDialogControls.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Fills and updates the controls that several mode pages have in common, and keeps no state
// between calls. The brain is looked up afresh each time, and a null brain is an accepted case: no
// messages, an untouched OK button and an enabled averaging box.
constexpr int32_t kOKButton = 10000;

} // namespace

std::wstring ControlText(SPlatformDialog* dialog, int32_t id) {
    std::wstring text;
    OSGetControlText(dialog, id, text);
    return text;
}

void FillCollectionModePopup(SPlatformDialog* dialog, int32_t popup, const wchar_t* modeKey) {
    OSSetPopupItems(dialog, popup, GetCollectionModeNames(), GetStringByKey(modeKey), -1);
}

std::wstring GetCollectHandlerMessages(const GCollectionRecord& record, int32_t mode) {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return std::wstring();
    // The handlers judge a copy that already has the page's mode, so the caller's record keeps its
    // own.
    GCollectionRecord inMode = record;
    inMode.m_collectionMode = mode;
    std::wstring messages;
    for (uint32_t id : brain->GetLiveSourceIDs(0))
        if (GKDXSource* source = brain->GetSourceByID(id))
            if (GKDXCollectHandler* handler = source->GetCollectHandler(0)) {
                const std::wstring message = handler->CheckConfigForCollect(inMode);
                if (message.empty())
                    continue;
                // Each interface's note on a line of its own.
                if (!messages.empty() && messages.back() != L'\n')
                    messages += L'\n';
                // The line break goes before a message rather than after it, so the text ends as
                // its last message does: "A" and "B" give "A", a break, then "B".
                messages += message;
            }
    return messages;
}

// This only disables; nothing here turns the button on again once a collection ends.
void DisableOKWhileCollecting(SPlatformDialog* dialog) {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain != nullptr && brain->IsCollecting())
        OSEnableControl(dialog, kOKButton, false);
}

void SetAveragingCaption(SPlatformDialog* dialog, int32_t box) {
    // The setting comes from the resources: kept within what the caption's integer can show.
    const double seconds = std::trunc(GetAverageDataSeconds());
    // The limits are tested before the cast, since converting a double outside the int32_t range
    // is undefined in C++. NaN fails both comparisons and leaves 0; 2.9 shows as 2.
    int32_t whole = 0;
    if (seconds >= std::numeric_limits<int32_t>::max())
        whole = std::numeric_limits<int32_t>::max();
    else if (seconds <= std::numeric_limits<int32_t>::min())
        whole = std::numeric_limits<int32_t>::min();
    else if (!std::isnan(seconds))
        whole = static_cast<int32_t>(seconds);
    OSSetControlText(dialog, box,
                     ReplaceCountInString(GetStringByKey(L"IDSX_DATA_COLLECT_AVERAGE_DATA"),
                                          GetStringByKey(L"IDSX_DATA_COLLECT_AVERAGE_DATA_SUB"),
                                          LongToString(whole)));
    const GKDXBrain* brain = FindKDXBrain();
    OSEnableControl(dialog, box,
                    brain == nullptr ||
                        brain->GetSensorPtrVector(int32_t{GKDXBrain::kSensorsDigitalInput}).empty());
}
