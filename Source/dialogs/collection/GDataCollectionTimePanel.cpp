// The time-based page of the data-collection dialog: filling its controls, its handlers and the
// sample count and warnings shown while the user types.
#include "dialogs/collection/GDataCollectionTimePanel.h"

#include "app/GTypedField.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Resources.h"
#include "core/GTimeUtils.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "dialogs/GDialogs.h"
#include "dialogs/collection/GCollectionPanelHelpers.h"

#include <cmath>
#include <vector>

namespace {

const char kSourceFile[] = "GDataCollectionTimePanel";

// Above this many samples a run that is not continuous gets the too-many note.
constexpr uint32_t kMostSamplesWithoutNote = 35000;
// The stand-in limit when no sensor names its own: 31 samples a second.
constexpr double kDefaultSensorLimit = 1.0 / 31.0;
// A sensor's limit counts as exceeded only below this margin under it.
constexpr double kSensorLimitMargin = 0.00002;
// The older multi-channel interface leaves real time below this period.
constexpr double kOlderInterfacePeriodLimit = 0.004;
constexpr double kDefaultContinuousThreshold = 10000.0;

// Decimals of the rate edit when the page is filled, by unit (ms, s, min, h).
constexpr int32_t kFillDecimals[4] = {11, 7, 6, 5};
// Decimals of the delta-t edit, and of the rate edit while the user types delta t.
constexpr int32_t kTypingDecimals[4] = {2, 5, 7, 9};

// The unit a code stands for in the tables, the captions and the abbreviations: the conversions take
// negative codes as seconds and codes above 3 as hours.
int32_t TableUnit(int32_t unit) {
    if (unit < kTimeUnitMilliseconds)
        return kTimeUnitSeconds;
    return unit > kTimeUnitHours ? kTimeUnitHours : unit;
}

// The text of the key with the text of the placeholder key replaced by the value.
std::wstring Replaced(const std::wstring& text, const wchar_t* placeholderKey, const std::wstring& value) {
    return ReplaceAllInString(text, GetStringByKey(placeholderKey), value);
}

std::wstring UnitAbbreviation(int32_t unit) {
    return GetTimeUnitsString(TableUnit(unit), true, false);
}

// A bound that is no decimal, written to 12 digits, reads back within this much of it.
constexpr double kBoundSlack = 1e-9;

// The time between samples in the unit for the delta-t edit: rounded to the unit's decimals, or to 12
// digits where the rounding leaves a period the field does not take (below the shortest in minutes
// or hours).
std::wstring PeriodText(double period, int32_t unit) {
    const std::wstring rounded = FormatRoundedNumber(period, kTypingDecimals[TableUnit(unit)]);
    if (IsWithinTypedBounds(StringToDouble(rounded), ShortestTypedSamplePeriod(unit), kHugeValue))
        return rounded;
    return FormatNumber(period, 12, 0);
}

// A per-second rate in the unit, rounded to the decimals.
std::wstring RateText(double ratePerSecond, int32_t unit, int32_t decimals) {
    return FormatRoundedNumber(ConvertRateToTimeUnits(ratePerSecond, unit), decimals);
}

// The text with the text of the placeholder key replaced by the count, its unit agreeing with it.
std::wstring CountReplaced(const std::wstring& text, const wchar_t* placeholderKey,
                           const std::wstring& count) {
    return ReplaceCountInString(text, GetStringByKey(placeholderKey), count);
}

// The continuous-collection sample count, a resource number bounded to what the record can hold.
uint32_t ContinuousThreshold() {
    const double threshold =
        GetStringNumberByKey(L"IDSX_CONTINUOUS_NUM_POINT_THRESHOLD", kDefaultContinuousThreshold);
    if (!(threshold >= 0.0 && threshold <= GCollectionRecord::kMostSamples)) {
        Trace(L"DataCollectionTimePanel::Continuous threshold out of range, using 10000", kSourceFile,
              "GetControls", __LINE__);
        return static_cast<uint32_t>(kDefaultContinuousThreshold);
    }
    return static_cast<uint32_t>(std::trunc(threshold));
}

// Keeps the panel's handlers off while the panel rewrites its own controls, restoring the state
// found on the way out.
class StHandlersOff {
public:
    explicit StHandlersOff(bool& flag) : fFlag(flag), fSaved(flag) { fFlag = false; }
    ~StHandlersOff() { fFlag = fSaved; }
    StHandlersOff(const StHandlersOff&) = delete;
    StHandlersOff& operator=(const StHandlersOff&) = delete;

private:
    bool& fFlag;
    bool fSaved;
};

} // namespace

double HighestTypedSampleRate(int32_t unit) {
    return ConvertRateToTimeUnits(GCollectionRecord::kFastestSampleRate, unit);
}

double ShortestTypedSamplePeriod(int32_t unit) {
    return ConvertSecondsToTimeUnits(GCollectionRecord::kShortestDeltaT, unit);
}

bool IsWithinTypedBounds(double value, double lowest, double highest) {
    return value >= lowest * (1.0 - kBoundSlack) && value <= highest * (1.0 + kBoundSlack);
}

STypedRateBounds TypedRateBounds(bool rate, int32_t unit, double length, bool typedLast) {
    const bool onLength = typedLast && length > 0.0 && length <= kHugeValue;
    if (rate)
        return {onLength ? 1.0 / length : 0.0, HighestTypedSampleRate(unit)};
    return {ShortestTypedSamplePeriod(unit), onLength ? length : kHugeValue};
}

bool IsTakenTypedRate(double value, const STypedRateBounds& bounds) {
    return value > 0.0 && IsWithinTypedBounds(value, bounds.lowest, bounds.highest);
}

void GDataCollectionTimePanel::Initialize(SPlatformDialog* dialog, GCollectionRecord* record) {
    fHandlersEnabled = false;
    m_typedField = 0;
    fLengthTaken = true;
    fRateTaken = true;
    m_dialog = dialog;
    m_record = record;
    SetControls();
    fHandlersEnabled = true;
}

void GDataCollectionTimePanel::SetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "SetControls", __LINE__, L"no record"))
        return;
    StHandlersOff handlersOff(fHandlersEnabled);
    fRateTaken = true;
    GCollectionRecord& record = *m_record;
    GKDXBrain* brain = FindKDXBrain();
    const int32_t unit = TableUnit(record.m_timeUnit);

    FillCollectionModePopup(m_dialog, kTimePanelModePopup, L"IDSX_DATA_COLLECT_MODE_TIME_BASED");
    OSSetPopupItems(m_dialog, kTimePanelUnitPopup, GetTimeUnitsStringList(false, true, kTimeUnitMilliseconds),
                    std::wstring(), unit);
    SetUnitsPerSampleCaption(unit);
    SetSamplesPerUnitCaption(unit);
    OSSetControlText(m_dialog, kTimePanelLength,
                     FormatNumber(ConvertSecondsToTimeUnits(record.m_maxDuration, record.m_timeUnit), 12, 0));

    const bool triggering = record.m_bTriggerEnabled;
    OSSetCheckState(m_dialog, kTimePanelSampleAtZero, record.m_bSampleAtZero && !triggering);
    OSEnableControl(m_dialog, kTimePanelSampleAtZero, !triggering);
    // The box's state holds for a run with this sensor, whatever the record held.
    if (brain != nullptr && !brain->GetSensorPtrVector(std::wstring(L"RM")).empty()) {
        OSEnableControl(m_dialog, kTimePanelSampleAtZero, false);
        OnSampleAtZeroCheck();
    }
    OSSetCheckState(m_dialog, kTimePanelRepeat, record.m_bRepeat);
    OSSetControlText(m_dialog, kTimePanelTriggerInfo,
                     GetStringByKey(triggering ? L"IDSX_TRIGGER_ENABLED" : L"IDSX_TRIGGER_DISABLED"));
    OSSetCheckState(m_dialog, kTimePanelContinuous, record.m_bContinuous);
    OSEnableControl(m_dialog, kTimePanelRepeat, !record.m_bContinuous);
    OSSetCheckState(m_dialog, kTimePanelOversampling, record.m_bOversampling);

    double period = ConvertSecondsToTimeUnits(record.m_deltaT, record.m_timeUnit);
    if (period == 0.0)
        period = 1.0;
    OSSetControlText(m_dialog, kTimePanelRate, GetSampleString(1.0 / period, kFillDecimals[unit]));
    OSSetControlText(m_dialog, kTimePanelDeltaT, PeriodText(period, unit));

    DisableOKWhileCollecting(m_dialog);
    OSSetControlText(m_dialog, kTimePanelSampleCountCaption,
                     GetStringByKey(L"IDSX_DATA_COLLECT_SAMPLE_TO_BE_COLLECTED"));
    UpdateSampleInfo();
}

void GDataCollectionTimePanel::GetControls() {
    if (!Assert(m_record != nullptr, kSourceFile, "GetControls", __LINE__, L"no record"))
        return;
    GCollectionRecord& record = *m_record;
    // A popup without a chosen row leaves the unit the length and delta t were shown in.
    const int32_t row = OSGetPopupIndex(m_dialog, kTimePanelUnitPopup);
    if (row >= 0)
        record.m_timeUnit = row;
    // A length OK refuses leaves the record's; OK names the field.
    const double length = ReadTypedFieldNumber(m_dialog, kTimePanelLength);
    if (IsTakenPositiveNumber(length, kHugeValue))
        record.SetMaxDuration(ConvertTimeToSeconds(length, record.m_timeUnit));
    record.SetSampleAtZero(OSGetCheckState(m_dialog, kTimePanelSampleAtZero));
    // Delta t is the handlers' to store, except after a refused OK: the dialog then shows "1" in
    // both rate edits without their handlers, and the next OK takes the shown period.
    if (!(record.m_deltaT > 0.0 && std::isfinite(record.m_deltaT))) {
        const double shown = TypedTextToDouble(ControlText(m_dialog, kTimePanelDeltaT));
        if (shown > 0.0 && std::isfinite(shown))
            record.SetDeltaT(ConvertTimeToSeconds(shown, record.m_timeUnit));
    }
    record.m_bRepeat = OSGetCheckState(m_dialog, kTimePanelRepeat);
    record.m_bOversampling = OSGetCheckState(m_dialog, kTimePanelOversampling);
    // Outside continuous collection the setters have just recounted the samples the label shows; the
    // count is kept as counted, since the label shows a capped count as a quotient that reads as no
    // whole number.
    if (record.m_bContinuous)
        record.m_numSamples = ContinuousThreshold();
}

void GDataCollectionTimePanel::OnLengthUnitsChanged() {
    if (m_record == nullptr)
        return;
    const int32_t row = OSGetPopupIndex(m_dialog, kTimePanelUnitPopup);
    if (row >= 0)
        m_record->m_timeUnit = row;
    OnLengthChanged();
    SetUnitsPerSampleCaption(m_record->m_timeUnit);
    SetSamplesPerUnitCaption(m_record->m_timeUnit);
    OnSampleRateChanged();
}

void GDataCollectionTimePanel::OnLengthChanged() {
    if (m_record == nullptr)
        return;
    if (fHandlersEnabled)
        m_typedField = kTimePanelLength;
    // What is typed stays as typed, every character of it. The field is read as OK reads it: a
    // length OK would refuse changes nothing here and shows no count; OK refuses it naming the field.
    const double length = ReadTypedFieldNumber(m_dialog, kTimePanelLength);
    fLengthTaken = IsTakenPositiveNumber(length, kHugeValue);
    if (fLengthTaken)
        m_record->SetMaxDuration(ConvertTimeToSeconds(length, m_record->m_timeUnit));
    UpdateSampleInfo();
}

void GDataCollectionTimePanel::OnDeltaTChanged() {
    if (!fHandlersEnabled || m_record == nullptr)
        return;
    StHandlersOff handlersOff(fHandlersEnabled);
    m_typedField = kTimePanelDeltaT;
    const int32_t unit = m_record->m_timeUnit;
    // The field is read as OK reads it. A period OK would refuse (no number, zero, a minus, one
    // shorter than any interface collects at or longer than the run) leaves the record as it is and
    // shows no rate and no count: OK refuses the field naming it.
    const double period = ReadTypedFieldNumber(m_dialog, kTimePanelDeltaT);
    fRateTaken = IsTakenTypedRate(period, TypedRateBounds(false, unit, RunLength(), true));
    if (fRateTaken)
        m_record->SetDeltaT(ConvertTimeToSeconds(period, unit));
    OSSetControlText(m_dialog, kTimePanelRate,
                     fRateTaken ? GetSampleString(1.0 / period, kTypingDecimals[TableUnit(unit)])
                                : std::wstring());
    UpdateSampleInfo();
}

void GDataCollectionTimePanel::OnSampleRateChanged() {
    if (!fHandlersEnabled || m_record == nullptr)
        return;
    StHandlersOff handlersOff(fHandlersEnabled);
    m_typedField = kTimePanelRate;
    const int32_t unit = m_record->m_timeUnit;
    // As for the period: a rate OK would refuse shows no period and no count.
    const double rate = ReadTypedFieldNumber(m_dialog, kTimePanelRate);
    fRateTaken = IsTakenTypedRate(rate, TypedRateBounds(true, unit, RunLength(), true));
    if (fRateTaken)
        m_record->SetDeltaT(ConvertTimeToSeconds(1.0 / rate, unit));
    OSSetControlText(m_dialog, kTimePanelDeltaT, fRateTaken ? PeriodText(1.0 / rate, unit) : std::wstring());
    UpdateSampleInfo();
}

double GDataCollectionTimePanel::RunLength() const {
    return ConvertSecondsToTimeUnits(m_record->m_maxDuration, m_record->m_timeUnit);
}

void GDataCollectionTimePanel::OnContinuousCheck() {
    if (m_record == nullptr)
        return;
    m_record->m_bContinuous = OSGetCheckState(m_dialog, kTimePanelContinuous);
    OSEnableControl(m_dialog, kTimePanelRepeat, !m_record->m_bContinuous);
    UpdateSampleInfo();
}

void GDataCollectionTimePanel::OnSampleAtZeroCheck() {
    if (m_record == nullptr)
        return;
    m_record->SetSampleAtZero(OSGetCheckState(m_dialog, kTimePanelSampleAtZero));
    UpdateSampleInfo();
}

void GDataCollectionTimePanel::SetSamplesPerUnitCaption(int32_t unit) {
    OSSetControlText(m_dialog, kTimePanelRateCaption,
                     Replaced(GetStringByKey(L"IDSX_SAMPLES_PER_UNIT"), L"IDSX_SAMPLES_PER_UNIT_SUB",
                              GetTimeUnitsString(TableUnit(unit), false, false)));
}

void GDataCollectionTimePanel::SetUnitsPerSampleCaption(int32_t unit) {
    OSSetControlText(m_dialog, kTimePanelDeltaTCaption,
                     Replaced(GetStringByKey(L"IDSX_UNITS_PER_SAMPLE"), L"IDSX_UNITS_PER_SAMPLE_SUB",
                              GetTimeUnitsString(TableUnit(unit), false, true)));
}

std::wstring GDataCollectionTimePanel::GetSampleString(double rate, int32_t decimals) const {
    std::wstring t = FormatRoundedNumber(rate, decimals);
    const int32_t unit = m_record != nullptr ? TableUnit(m_record->m_timeUnit) : kTimeUnitSeconds;
    auto snap = [&t](const wchar_t* to, const wchar_t* trace) {
        t = to;
        Trace(trace, kSourceFile, "GetSampleString", __LINE__);
    };
    // Rates that sit just beside 30 or 60 without being one of the known misses are worth a trace.
    auto traceNearMiss = [&t](const wchar_t* trace) {
        const double value = StringToDouble(t);
        if ((t != L"60" && value > 59.0 && value < 61.0) || (t != L"30" && value > 29.0 && value < 31.0))
            Trace(trace + t, kSourceFile, "GetSampleString", __LINE__);
    };
    switch (unit) {
    case kTimeUnitMilliseconds:
        break;
    case kTimeUnitSeconds:
        if (t == L"30.03003")
            snap(L"30", L"DataCollectionTimePanel::Rounded samples/sec to 30");
        else if (t == L"59.8802395")
            snap(L"60", L"DataCollectionTimePanel::Rounded samples/sec to 60");
        [[fallthrough]];
    case kTimeUnitMinutes:
        if (t == L"59.988002" || t == L"59.88024")
            snap(L"60", L"DataCollectionTimePanel::Rounded samples/minute from 59.988002 to 60");
        else if (t == L"30.003")
            snap(L"30", L"DataCollectionTimePanel::Rounded samples/minute from 30.003 to 30");
        else
            traceNearMiss(L"DataCollectionTimePanel::Possible rounding error - Minutes");
        break;
    default:
        if (t == L"30.003" || t == L"30.00003")
            snap(L"30", L"DataCollectionTimePanel::Rounded samples/hour to 30");
        if (t == L"59.988" || t == L"59.9999" || t == L"59.88024")
            snap(L"60", L"DataCollectionTimePanel::Rounded samples/hour  to 60");
        traceNearMiss(L"DataCollectionTimePanel::Possible rounding error - Hours");
        break;
    }
    if (!IsWithinTypedBounds(StringToDouble(t), 1.0 / kHugeValue, HighestTypedSampleRate(unit)))
        t = FormatNumber(rate, 12, 0);
    return t;
}

void GDataCollectionTimePanel::UpdateSampleInfo() {
    if (m_record == nullptr)
        return;
    GCollectionRecord& record = *m_record;
    record.CalculateNumSamples();
    const uint32_t n = record.m_numSamples;
    const double deltaT = record.m_deltaT;
    const int32_t unit = record.m_timeUnit;
    const bool triggering = record.m_bTriggerEnabled;

    // The samples a run of the record collects at that period.
    auto countAt = [&record](double period) {
        GCollectionRecord at = record;
        at.m_deltaT = period;
        at.CalculateNumSamples();
        if (record.m_bContinuous)
            return Replaced(GetStringByKey(L"IDSX_CONTINUOUS_NUM_SAMPLES_TEXT"),
                            L"IDSX_CONTINUOUS_NUM_SAMPLES_TEXT_SUB",
                            GetStringByKey(L"IDSX_CONTINUOUS_NUM_POINT_THRESHOLD"));
        if (at.m_numSamples == GCollectionRecord::kMostSamples)
            return FormatNumber(record.m_maxDuration / period, 3, 2);
        return UnsignedLongToString(at.m_numSamples);
    };
    OSSetControlText(m_dialog, kTimePanelSampleCount,
                     fLengthTaken && fRateTaken ? countAt(deltaT) : std::wstring());

    GKDXBrain* brain = FindKDXBrain();
    // What each live interface says about collecting so comes first.
    std::wstring warnings = GetCollectHandlerMessages(record, GCollectionRecord::kModeTime);
    if (!warnings.empty() && warnings.back() != L'\n')
        warnings += L'\n';
    if (brain != nullptr) {
        // The slowest sensor that names its own limit; the motion detector's limit is no limit here.
        const std::vector<GKDXSensor*> sensors = brain->GetSensorPtrVector(int32_t{GKDXBrain::kSensorsInput});
        const GKDXSensor* limiting = nullptr;
        double limit = 0.0;
        for (const GKDXSensor* sensor : sensors) {
            const double period = sensor->GetSensorRecord().m_MaxDelta;
            if (period > 0.0 && sensor->GetSensorIDName() != L"MD" &&
                (limiting == nullptr || period > limit)) {
                limiting = sensor;
                limit = period;
            }
        }
        if ((limiting == nullptr || limiting->GetSensorIDName().empty()) && !sensors.empty()) {
            limiting = sensors.front();
            limit = kDefaultSensorLimit;
        }
        std::wstring sensorWarning;
        if (limiting != nullptr && deltaT < limit - kSensorLimitMargin) {
            const double maxRate = ConvertRateToTimeUnits(1.0 / limit, unit);
            const std::wstring rate = FormatRoundedNumber(maxRate, maxRate < 1.0 ? 4 : 2);
            sensorWarning = Replaced(GetStringByKey(L"IDSX_SAMPLE_RATE_EXCEEDS_SENSOR_WARNING"),
                                     L"IDSX_SAMPLE_RATE_EXCEEDS_SENSOR_MAX_SENSOR_SUB",
                                     limiting->GetSensorRecord().m_LocalName);
            sensorWarning =
                CountReplaced(sensorWarning, L"IDSX_SAMPLE_RATE_EXCEEDS_SENSOR_MAX_RATE_SUB", rate);
            sensorWarning = Replaced(sensorWarning, L"IDSX_SAMPLE_RATE_EXCEEDS_SENSOR_MAX_UNITS_SUB",
                                     UnitAbbreviation(unit));
        }

        std::wstring tooFast;
        std::wstring actualRates;
        const std::vector<uint32_t> sourceIDs = brain->GetKDXSourceIDs(0);
        for (uint32_t id : sourceIDs) {
            const GKDXSource* source = brain->GetSourceByID(id);
            if (source == nullptr)
                continue;
            const double shortest =
                source->GetShortestSamplePeriod(record.m_maxDuration, record.m_bSampleAtZero, triggering);
            if (shortest > deltaT) {
                const std::wstring rate = RateText(1.0 / shortest, unit, 4);
                std::wstring text =
                    Replaced(GetStringByKey(L"IDSX_SOURCE_TOO_FAST"), L"IDSX_SOURCE_TOO_FAST_SOURCE",
                             source->GetSourceDescription(false));
                text = CountReplaced(text, L"IDSX_SOURCE_TOO_FAST_RATE", rate);
                tooFast += Replaced(text, L"IDSX_SOURCE_TOO_FAST_UNITS", UnitAbbreviation(unit));
                // The source's own sensor is the limiting one: the source's warning says it already.
                const std::wstring builtIn = source->GetBuiltInSensorIDName();
                if (limiting != nullptr && !builtIn.empty() && builtIn == limiting->GetSensorIDName())
                    sensorWarning.clear();
            }
            if (std::isfinite(deltaT)) {
                const double real = source->GetRealSamplePeriod(record);
                const std::wstring realRate = RateText(1.0 / real, unit, 4);
                if (RateText(1.0 / deltaT, unit, 4) != realRate) {
                    std::wstring text = Replaced(GetStringByKey(L"IDSX_SAMPLE_RATE_ACTUAL_VALUE_DIFFERENT"),
                                                 L"IDSX_SAMPLE_RATE_ACTUAL_VALUE_DIFFERENT_SOURCE_SUB",
                                                 source->GetSourceDescription(false));
                    text = CountReplaced(text, L"IDSX_SAMPLE_RATE_ACTUAL_VALUE_DIFFERENT_RATE_SUB", realRate);
                    // The count above is the asked-for rate's: this source's own count beside its rate.
                    text = CountReplaced(text, L"IDSX_SAMPLE_RATE_ACTUAL_VALUE_DIFFERENT_COUNT_SUB",
                                         countAt(real));
                    actualRates += Replaced(text, L"IDSX_SAMPLE_RATE_ACTUAL_VALUE_DIFFERENT_UNITS_SUB",
                                            UnitAbbreviation(unit));
                }
            }
        }
        warnings += sensorWarning + tooFast + actualRates;

        const std::vector<uint32_t> olderInterfaces = brain->GetKDXSourceIDs(kTypeSourceKDXTessaro);
        const std::wstring limitRate = FormatNumber(1.0 / kOlderInterfacePeriodLimit, 12, 0);
        if (deltaT <= kOlderInterfacePeriodLimit && triggering && !olderInterfaces.empty() &&
            sourceIDs.size() > 1)
            warnings += CountReplaced(GetStringByKey(L"IDSX_TRIGGERING_ON_MULTIPLE_SOURCES"),
                                      L"IDSX_TRIGGERING_ON_MULTIPLE_SOURCES_RATE", limitRate);
        if (record.m_bContinuous) {
            bool nonRealTime = false;
            for (uint32_t id : olderInterfaces)
                if (const GKDXSource* source = brain->GetSourceByID(id))
                    nonRealTime =
                        nonRealTime || source->GetRealSamplePeriod(record) < kOlderInterfacePeriodLimit;
            if (nonRealTime)
                warnings += CountReplaced(GetStringByKey(L"IDSX_CONTINUOUS_WITH_NRT_COLLECTION"),
                                          L"IDSX_CONTINUOUS_WITH_NRT_COLLECTION_RATE_SUB", limitRate);
        }
    }

    if (!warnings.empty()) {
        // The texts end in line breaks, which the resource texts write as carriage return and line feed.
        const size_t size = warnings.size();
        if (size >= 2 && warnings.compare(size - 2, 2, L"\r\n") == 0)
            warnings.erase(size - 2);
        else if (warnings.back() == L'\n' || warnings.back() == L'\r')
            warnings.pop_back();
        OSEnableControl(m_dialog, kTimePanelWarning, true);
        OSSetControlText(m_dialog, kTimePanelWarning, warnings);
    } else {
        OSEnableControl(m_dialog, kTimePanelWarning, false);
        OSSetControlText(m_dialog, kTimePanelWarning, std::wstring());
    }
    const bool tooMany = n > kMostSamplesWithoutNote && !record.m_bContinuous;
    OSSetControlText(m_dialog, kTimePanelTooManyNote,
                     tooMany ? GetStringByKey(L"IDSX_TOO_MANY_SAMPLES") : std::wstring());
}
