// The older interface source's texts for the remote set-up: its battery, the current its
// remote-capable sensors draw and their longest warm-up time.
#include "collect/multichannel/GKDXTessaroSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr size_t kBatteryStatusValue = 2;

std::vector<GKDXSensor*> RemoteSensors(const GKDXTessaroSource& source) {
    const GKDXBrain* brain = FindKDXBrain();
    return brain != nullptr ? brain->GetSensorPtrVector(GKDXBrain::kSensorsRemoteSupported, source.GetID())
                            : std::vector<GKDXSensor*>{};
}

std::wstring WithValue(const wchar_t* key, const wchar_t* subKey, const std::wstring& value) {
    return ReplaceAllInString(GetStringByKey(key), GetStringByKey(subKey), value);
}
} // namespace

std::wstring GKDXTessaroSource::GetBatteryStatusText() const {
    // The held status only: no request. Without one the battery counts as very low.
    const double battery = GetLastStatusValue(kBatteryStatusValue);
    const wchar_t* state = L"IDSX_BATTERY_REALLY_LOW";
    if (battery >= 0.0 && battery < 1.0)
        state = L"IDSX_BATTERY_OK";
    else if (battery >= 1.0 && battery < 2.0)
        state = L"IDSX_BATTERY_LOW";
    return WithValue(L"IDSX_TESSAROBATTERYSTATUS", L"IDSX_TESSAROBATTERYSTATUS_SUB", GetStringByKey(state));
}

std::wstring GKDXTessaroSource::GetSensorCurrentRequirementsText() const {
    double sum = 0.0;
    size_t counted = 0;
    for (const GKDXSensor* sensor : RemoteSensors(*this)) {
        // A sensor the catalogue gives no current for adds nothing to the mean.
        const double current = sensor->GetSensorRecord().m_AvgCurrent;
        if (std::isfinite(current)) {
            sum += current;
            ++counted;
        }
    }
    if (counted == 0)
        return {};
    return WithValue(L"IDSX_SENSORCURRENTREQUIREMENTS", L"IDSX_SENSORCURRENTREQUIREMENTS_SUB",
                     FormatNumber(sum / static_cast<double>(counted), 1, 1));
}

std::wstring GKDXTessaroSource::GetWarmupTimeText() const {
    double longest = 0.0;
    for (const GKDXSensor* sensor : RemoteSensors(*this)) {
        const double warmUp = sensor->GetSensorRecord().m_WarmUpTime;
        if (std::isfinite(warmUp))
            longest = std::max(longest, warmUp);
    }
    if (!(longest > 0.0))
        return {};
    return WithValue(L"IDSX_WARMUPTIME", L"IDSX_WARMUPTIME_SUB", FormatNumber(longest, -1, 0));
}
