// The USB motion detector's stand-alone run: the description of the run the settings give and the
// command that sets the detector up for it.
#include "collect/motion/GKDXVantrelSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/motion/OSVantrelRemoteSetupDialog.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"

#include <cmath>
#include <string>

namespace {

// Describes the stand-alone run that the brain's current collection settings give, and sends those
// settings to the motion detector as one 8-byte command. The description and the set-up each read
// the collection record afresh, so settings changed between the two calls give a command that
// differs from the text shown before. Without a brain the text falls back to the no-description
// string and the set-up returns false.
std::wstring WithValues(const wchar_t* key, const wchar_t* firstSub, const std::wstring& first,
                        const wchar_t* secondSub = nullptr, const std::wstring& second = {}) {
    std::wstring text = ReplaceAllInString(GetStringByKey(key), GetStringByKey(firstSub), first);
    if (secondSub != nullptr)
        text = ReplaceAllInString(text, GetStringByKey(secondSub), second);
    return text;
}

// Shifting makes the byte order independent of the host: 0x00012345 is stored as 45 23 01 00.
void PutWord(uint8_t* at, uint32_t value) {
    for (int32_t i = 0; i < 4; ++i)
        at[i] = static_cast<uint8_t>(value >> (8 * i));
}

} // namespace

// Asks only for an open handle; a source that is busy is turned away later, in DoRemoteSetup.
bool GKDXVantrelSource::IsRemoteSetupOK() const {
    return GetDeviceHandle() != 0;
}

bool GKDXVantrelSource::RunRemoteSetupDialog() {
    return OSVantrelRemoteSetupDialog(this);
}

std::wstring GKDXVantrelSource::GetDescriptionForRemoteSettings() const {
    const GKDXBrain* brain = FindKDXBrain();
    // The null test has to come first, because the second test reads the record through brain.
    if (brain == nullptr || IsEventsCollectionMode(brain->GetCollectionRecord()))
        return GetStringByKey(L"IDSX_NO_REMOTE_DESCRIPTION");
    const GCollectionRecord& record = brain->GetCollectionRecord();
    const int32_t unit = record.m_timeUnit;
    // The real period is never below the device's shortest one, so the rate is finite.
    const double period = ConvertSecondsToTimeUnits(GetRealSamplePeriod(record), unit);
    // The rate is the reciprocal of the period in the chosen unit: 0.05 s with seconds as the unit
    // gives 20.
    std::wstring text =
        ReplaceCountInString(GetStringByKey(L"IDSX_REMOTE_RATE"), GetStringByKey(L"IDSX_REMOTE_RATE_SUB1"),
                             FormatNumber(1.0 / period, 3, 0));
    text = ReplaceAllInString(text, GetStringByKey(L"IDSX_REMOTE_RATE_SUB2"),
                              GetTimeUnitsString(unit, false, false));
    text += L"\n" + WithValues(L"IDSX_REMOTE_DURATION", L"IDSX_REMOTE_DURATION_SUB1",
                               FormatNumber(ConvertSecondsToTimeUnits(record.m_maxDuration, unit), 3, 0),
                               L"IDSX_REMOTE_DURATION_SUB2", GetTimeUnitsString(unit, false, true));
    text += L"\n" + WithValues(L"IDSX_REMOTE_TOTALDATAPOINTS", L"IDSX_REMOTE_TOTALDATAPOINTS_SUB",
                               UnsignedLongToString(record.m_numSamples));
    return text;
}

bool GKDXVantrelSource::DoRemoteSetup() {
    if (IsCollecting() || AreLiveReadoutsOn())
        return false;
    const GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return false;
    const GCollectionRecord& record = brain->GetCollectionRecord();
    // Whole ticks of at most 32 bits: the real period is rounded to them and bounded.
    const double ticks = std::round(GetRealSamplePeriod(record) / GetMeasurementPeriodUnit());
    uint8_t parameters[8];
    // The rounding above matters here: the cast alone would cut a quotient of 49999.9999 to 49999.
    PutWord(parameters, static_cast<uint32_t>(ticks));
    PutWord(parameters + 4, record.m_numSamples);
    // Only a result of 0 counts as the device having taken the command.
    return SendCmdAndGetResponse(kCmdSetRemoteCollection, parameters, static_cast<int32_t>(sizeof parameters),
                                 nullptr, nullptr, kCommandTimeoutMS) == 0;
}
