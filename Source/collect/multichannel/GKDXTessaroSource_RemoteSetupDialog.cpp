// The older interface source's part of its remote set-up dialog: the dialog itself, its
// instructions and its sensor list.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/multichannel/OSTessaroRemoteSetupDialog.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Resources.h"

bool GKDXTessaroSource::RunRemoteSetupDialog() {
    return OSTessaroRemoteSetupDialog(this);
}

std::wstring GKDXTessaroSource::GetRemoteSetupInstructions() const {
    const GKDXBrain* brain = FindKDXBrain();
    const bool timeBased =
        brain != nullptr && brain->GetCollectionRecord().m_collectionMode == GCollectionRecord::kModeTime;
    const std::wstring paragraphBreak = L"\n\n";
    return GetStringByKey(L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS1") + paragraphBreak +
           GetStringByKey(HasOlderRemoteFirmware() ? L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS2"
                                                   : L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS2_NEWER") +
           paragraphBreak +
           GetStringByKey(timeBased ? L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS3"
                                    : L"IDSX_TESSARO_REMOTE_SETUP_INSTRUCTIONS4");
}

std::wstring GKDXTessaroSource::GetRemoteSensorListText() const {
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return {};
    std::wstring text;
    for (const GKDXSensor* sensor : brain->GetSensorPtrVector(GKDXBrain::kSensorsInput, GetID())) {
        const SSensorRecord& record = sensor->GetSensorRecord();
        text += GetChannelFullName(sensor->GetChannelIndex()) + GetStringByKey(L"IDSX_COLON") +
                GetStringByKey(L"IDSX_SPACE") + record.m_LocalName + sensor->GetParenthesizedUnits();
        if (!record.m_UserRemoteSupported)
            text += GetStringByKey(L"IDSX_SPACE") + GetStringByKey(L"IDSX_REMOTE_UNSUPPORTED");
        text += L"\n";
    }
    return text;
}
