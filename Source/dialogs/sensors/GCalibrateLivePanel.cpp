// The live page of the calibration dialog: its sensor list, the start and end of a live calibration,
// the timer's readings, the kept points and the fits stored in the shared record.
#include "dialogs/sensors/GCalibrateLivePanel.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/calibration/SCalibrateDlgRecord.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GMessageIDs.h"
#include "core/GObjectRegistry.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Format.h"
#include "core/GTextUtils_Names.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "core/OSDialogControls.h"
#include "core/OSServices.h"
#include "devices/GPortRef.h"
#include "dialogs/sensors/GCalibrateDlg.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Lists the dialog's sensor at index 0 with connected sensors of the same ID name and units, then
// turns their live raw readings and the user's typed values into fitted calibrations. SetControls
// builds the list, OnCalibrateNow starts a run, OnTimer refreshes the readings, and OnKeep pairs
// them with typed values until the last point calls CompleteLiveCalibration. The sensor and source
// vectors are parallel, so whatever changes the sensor list must call RebuildSourceList and
// ResetRows before the next use. StopLiveCalibration is the common end of a run, whether it was
// completed, cancelled or interrupted by closing the page.
constexpr char kSourceFile[] = "GCalibrateLivePanel.cpp";

// False both for a source that no longer exists and for one on the offline port, so callers may
// pass a lookup result unchecked.
bool IsConnected(const GKDXSource* source) {
    return source != nullptr && source->GetPortType() != GPortRef::kPortOffline;
}

} // namespace

GCalibrateLivePanel::GCalibrateLivePanel(SCalibrateDlgRecord& record)
    : fRecord(record), fTimerObject(*this) {}

// A run still going would leave the sources reading out and the computer kept awake, so it ends
// here too.
GCalibrateLivePanel::~GCalibrateLivePanel() {
    StopLiveCalibration();
}

void GCalibrateLivePanel::InitIDs() {
    fCheckIDs.clear();
    fReadoutIDs.clear();
    for (int32_t row = 0; row < kRows; ++row) {
        fCheckIDs.push_back(kFirstSensorCheck + row);
        fReadoutIDs.push_back(kFirstReadout + row);
    }
}

// Gives null for an index past the end as well as for a sensor that is gone, so SensorAt(0) works
// on an empty list.
GKDXSensor* GCalibrateLivePanel::SensorAt(size_t index) const {
    if (index >= fSensors.size())
        return nullptr;
    // Asked for every listed sensor at every tick: an object deleted since leaves the registry, and a
    // new one never takes its ID, so the registry giving the same object proves it is still there.
    const SLiveSensor& listed = fSensors[index];
    GStdObject* object = GetObjectByID(listed.sensorID);
    return object != nullptr && object == listed.found ? listed.found : nullptr;
}

// The cast also gives null when the ID is unknown or belongs to an object that is no source.
GKDXSource* GCalibrateLivePanel::SourceOf(uint32_t sourceID) const {
    return dynamic_cast<GKDXSource*>(GetObjectByID(sourceID));
}

// An index past the list gives NaN, which can't be mistaken for a real reading of 0.
double GCalibrateLivePanel::GetReading(size_t index) const {
    return index < fSensors.size() ? fSensors[index].reading : std::nan("");
}

// Derives the three source vectors from fSensors. Sensors with source IDs 7, 9, 7 give fSources
// {7, 9} and fSourceIndex {0, 1, 0}.
void GCalibrateLivePanel::RebuildSourceList() {
    fSources.clear();
    fFoundSources.clear();
    fSourceIndex.clear();
    for (const SLiveSensor& sensor : fSensors) {
        GKDXSource* source = SourceOf(sensor.sourceID);
        // A missing source is still listed, with a null pointer. ResolveListed then reports it as
        // gone, and DropGoneSensors removes its sensors.
        if (source == nullptr)
            Trace(L"A listed sensor has no source", kSourceFile, "RebuildSourceList", __LINE__);
        auto at = std::find(fSources.begin(), fSources.end(), sensor.sourceID);
        // Taken before the push: for a new source, find returns the end, whose offset is the
        // position the source is about to get.
        fSourceIndex.push_back(size_t(at - fSources.begin()));
        if (at == fSources.end()) {
            fSources.push_back(sensor.sourceID);
            fFoundSources.push_back(source);
        }
    }
}

void GCalibrateLivePanel::AddListed(GKDXSensor& sensor, bool selected) {
    SLiveSensor listed;
    listed.sensorID = sensor.GetID();
    listed.sourceID = sensor.GetSourceID();
    listed.selected = selected;
    listed.name = sensor.GetDisplayName(true, true);
    // Kept for comparison with the registry. Use it through SensorAt, which checks it first.
    listed.found = &sensor;
    fSensors.push_back(std::move(listed));
}

// Needed whenever fSensors is replaced: an index may now mean another sensor, so what the rows
// remember as shown no longer holds.
void GCalibrateLivePanel::ResetRows() {
    for (SRowReadout& row : fRowReadouts)
        row = SRowReadout();
    fFirstRow = 0;
    const int32_t count = int32_t(fSensors.size());
    // The maximum is kept at 0 for an empty list, where count - 1 would be -1.
    OSSetScrollRange(m_dialog, kScroll, 0, std::max(count - 1, 0), kRows);
    OSSetScrollPosition(m_dialog, kScroll, 0);
    OSShowControl(m_dialog, kScroll, count > kRows);
}

// Goes on after the first missing object, because DropGoneSensors needs both scratch lists
// complete to decide which rows stay. The pointers hold for the current call, so look them up
// again on the next one.
bool GCalibrateLivePanel::ResolveListed() {
    bool all = true;
    fResolvedSources.clear();
    for (size_t i = 0; i < fSources.size(); ++i) {
        GStdObject* object = GetObjectByID(fSources[i]);
        fResolvedSources.push_back(object != nullptr && object == fFoundSources[i] ? fFoundSources[i]
                                                                                   : nullptr);
        all = all && fResolvedSources.back() != nullptr;
    }
    fResolvedSensors.clear();
    for (size_t i = 0; i < fSensors.size(); ++i) {
        fResolvedSensors.push_back(SensorAt(i));
        // A sensor counts as present only together with its source, since the readings come
        // through the source.
        all = all && fResolvedSensors.back() != nullptr && fSourceIndex[i] < fResolvedSources.size() &&
              fResolvedSources[fSourceIndex[i]] != nullptr;
    }
    return all;
}

// ---- Building the page.

void GCalibrateLivePanel::SetControls() {
    // Must come before the lists are cleared: stopping walks fSources to end the live readouts.
    StopLiveCalibration();
    fSensors.clear();
    fSources.clear();
    GKDXSensor* sensor = fRecord.m_sensor;
    if (sensor != nullptr) {
        const SSensorRecord& catalogue = sensor->GetSensorRecord();
        OSSetControlText(m_dialog, kSensorName, sensor->GetDisplayName(true, true));
        const bool hasList =
            GCalibrateDlg::HasCurrentCalibration(fRecord, "GCalibrateLivePanel::SetControls");
        if (hasList)
            GCalibrateDlg::FillCalibrationPopup(m_dialog, kCalibrations, fRecord);
        OSShowControl(m_dialog, kCalibrations, hasList);
        OSShowControl(m_dialog, kSinglePoint, catalogue.m_SinglePointCalibrationSupported);
        OSSetCheckState(m_dialog, kSinglePoint, catalogue.m_SinglePointCalibrationDefault);
        const std::wstring units = sensor->GetUnits();
        OSSetControlText(m_dialog, kUnits, units);

        fVoltsText = GetStringByKey(L"IDSX_SENSORMAP_UNITS_VOLTS");
        fCalibrateNowText = GetStringByKey(L"IDSX_CALIBRATE_NOW");
        fCancelText = GetStringByKey(L"IDSX_CANCEL_CALIBRATION");
        // The dialog's sensor goes in first and ticked. Index 0 stands for it in
        // GetNumCalibrationPoints, DropGoneSensors and CompleteLiveCalibration.
        AddListed(*sensor, true);
        if (const GKDXBrain* brain = FindKDXBrain())
            for (GKDXSensor* other : brain->GetSensorPtrVector(sensor->GetSensorIDName())) {
                // Equal units matter because one typed value is kept for all ticked sensors. Those
                // on offline or missing sources could give no live reading.
                if (other == sensor || other->GetUnits() != units ||
                    !IsConnected(SourceOf(other->GetSourceID())))
                    continue;
                AddListed(*other, false);
            }
        RebuildSourceList();
    }
    // The order counts from here: FillPointControls asks the sensor at index 0 for its number of
    // points, so the list must already be built.
    ResetRows();
    FillPointControls();
    OnUnitsChanged();
    OSEnableControl(m_dialog, kUnits, false);
    OSEnableControl(m_dialog, kInsertSymbol, false);
    fCalibrating = false;
    UpdateSensorRows();
}

void GCalibrateLivePanel::GetControls() {
    StopLiveCalibration();
}

// Shows one group per point with everything disabled. Two points show groups 0 and 1 and hide
// group 2.
void GCalibrateLivePanel::FillPointControls() {
    const int32_t points = GetNumCalibrationPoints();
    EnableShowControls(0, false, true);
    EnableShowControls(1, false, points > 1);
    EnableShowControls(2, false, points > 2);
}

// One point per coefficient of the dialog's sensor, so an equation with two coefficients takes two
// points. The single point box overrides this with 1, and a sensor that is gone gives 0.
int32_t GCalibrateLivePanel::GetNumCalibrationPoints() {
    if (OSGetCheckState(m_dialog, kSinglePoint))
        return 1;
    const GKDXSensor* sensor = SensorAt(0);
    return sensor != nullptr ? sensor->GetNumCalibrationCoefficients() : 0;
}

// Handles the controls of point k, whose IDs are the first ID plus k: the value field of point 2
// is 1484 + 2 = 1486.
void GCalibrateLivePanel::EnableShowControls(int32_t k, bool enable, bool show) {
    if (!Assert(k >= 0 && k < kMaxPoints, kSourceFile, "EnableShowControls", __LINE__, L"No such point"))
        return;
    for (int32_t id : {kFirstGroup + k, kFirstPrompt + k, kFirstValue + k, kFirstValueUnits + k}) {
        OSShowControl(m_dialog, id, show);
        OSEnableControl(m_dialog, id, enable);
    }
    OSShowControl(m_dialog, kFirstKeep + k, show);
    // Keep stays disabled even when the group is enabled. OnUserValueChanged enables it once the
    // field holds a number.
    OSEnableControl(m_dialog, kFirstKeep + k, false);
}

// Maps the visible rows onto the list from fFirstRow on: with fFirstRow 2, row 1 shows sensor 3.
// Rows past the end of the list are hidden.
void GCalibrateLivePanel::UpdateSensorRows() {
    bool anySelected = false;
    for (size_t row = 0; row < fCheckIDs.size() && row < fReadoutIDs.size() && row < size_t(kRows); ++row) {
        const size_t index = fFirstRow + row;
        const bool exists = index < fSensors.size();
        if (exists) {
            const SLiveSensor& listed = fSensors[index];
            OSSetControlText(m_dialog, fCheckIDs[row], listed.name);
            OSSetCheckState(m_dialog, fCheckIDs[row], listed.selected);
            // A tick formats only the readings that changed.
            SRowReadout& shown = fRowReadouts[row];
            // NaN does not equal itself, so without the second test a NaN reading would be
            // formatted again on every tick. A reset row has index SIZE_MAX, which matches no
            // sensor and forces the first write.
            const bool same =
                shown.index == index && (shown.reading == listed.reading ||
                                         (std::isnan(shown.reading) && std::isnan(listed.reading)));
            if (!same) {
                OSSetControlText(m_dialog, fReadoutIDs[row],
                                 FormatNumberWithPrecision(listed.reading, 2, true) + L" " + fVoltsText);
                shown.index = index;
                shown.reading = listed.reading;
            }
            anySelected = anySelected || listed.selected;
        }
        OSShowControl(m_dialog, fCheckIDs[row], exists);
        // The ticks are locked during a run, so every ticked sensor collects the same number of
        // points.
        OSEnableControl(m_dialog, fCheckIDs[row], exists && !fCalibrating);
        OSShowControl(m_dialog, fReadoutIDs[row], exists && fSensors[index].selected && fCalibrating);
    }
    // The sign is tested before the cast, as a negative index would become a huge size_t.
    const bool hasList = fRecord.m_currentCalibration >= 0 &&
                         size_t(fRecord.m_currentCalibration) < fRecord.m_calibrationList.size();
    OSSetControlText(m_dialog, kCalibrateNow, fCalibrating ? fCancelText : fCalibrateNowText);
    // Starting needs a ticked sensor and a current calibration. During a run the same button
    // cancels, so there the calibration list is not required.
    OSEnableControl(m_dialog, kCalibrateNow, anySelected && (hasList || fCalibrating));
}

// ---- The user's choices.

void GCalibrateLivePanel::OnChangeCalibration() {
    if (!GCalibrateDlg::TakeCalibrationChoice(m_dialog, kCalibrations, fRecord, "GCalibrateLivePanel"))
        return;
    // Indexing is valid here because TakeCalibrationChoice has just accepted the choice.
    OSSetControlText(m_dialog, kUnits,
                     fRecord.m_calibrationList[size_t(fRecord.m_currentCalibration)].m_PrettyUnits);
    OnUnitsChanged();
}

// Repeats the text of the units field beside each point's value. Empty units stay empty instead of
// becoming a bare pair of parentheses.
void GCalibrateLivePanel::OnUnitsChanged() {
    std::wstring units;
    OSGetControlText(m_dialog, kUnits, units);
    if (!units.empty())
        units = ParenthesizeString(units);
    for (int32_t k = 0; k < kMaxPoints; ++k)
        OSSetControlText(m_dialog, kFirstValueUnits + k, units);
}

void GCalibrateLivePanel::OnSinglePointClicked() {
    FillPointControls();
}

void GCalibrateLivePanel::OnSensorCheck(int32_t row) {
    // A negative row is raised to 0 just to keep the unsigned sum from wrapping. The next test
    // still rejects it.
    const size_t index = fFirstRow + size_t(std::max(row, 0));
    if (row >= 0 && row < kRows && index < fSensors.size())
        fSensors[index].selected = !fSensors[index].selected;
    UpdateSensorRows();
}

void GCalibrateLivePanel::OnScroll() {
    const int32_t last = std::max(int32_t(fSensors.size()) - 1, 0);
    // With six sensors the position is held between 0 and 5, so the first row shows an existing
    // sensor. An empty list gives 0.
    fFirstRow = uint32_t(std::clamp(OSGetScrollPosition(m_dialog, kScroll), 0, last));
    UpdateSensorRows();
}

void GCalibrateLivePanel::OnUserValueChanged(int32_t k) {
    if (k < 0 || k >= kMaxPoints)
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kFirstValue + k, text);
    // The whole text must be one number ("12abc" is none).
    const bool number = StringToDoubleWithDecimalPoint(text);
    // Runs on each edit, so Keep is disabled again as soon as the text stops being a number.
    OSEnableControl(m_dialog, kFirstKeep + k, number);
    if (number)
        OSSetDefaultButton(m_dialog, kFirstKeep + k);
}

// ---- A live calibration.

void GCalibrateLivePanel::OnCalibrateNow() {
    if (fCalibrating) {
        CancelLiveCalibration();
        return;
    }
    // DropGoneSensors has already rebuilt the page when it returns true, so the user starts again
    // from the new list.
    if (DropGoneSensors() || fSensors.empty())
        return;
    const GKDXSensor* sensor = SensorAt(0);
    SCalibrationRecord current;
    const bool supported =
        sensor != nullptr && sensor->GetSensorRecord().m_UserCalibrationSupported &&
        sensor->GetCurrentCalibrationRecord(&current) &&
        (current.m_EquationType < kCalibrationMotion || current.m_EquationType > kCalibrationDropCounter);
    if (!supported) {
        MessageBox(GetStringByKey(L"IDSX_LIVE_CALIBRATION_NOT_SUPPORTED"));
        UpdateSensorRows();
        return;
    }
    const GKDXSource* source = SourceOf(sensor->GetSourceID());
    // Live readouts are started on this source, so it must be connected, open and not busy
    // collecting.
    if (!IsConnected(source) || !source->IsDeviceOpen() || source->IsCollecting()) {
        MessageBox(GetStringByKey(L"IDSX_CALIBRATION_NEEDS_OPEN_NON_COLLECTING_SOURCE"));
        UpdateSensorRows();
        return;
    }
    // A single point keeps the calibration's units.
    const bool singlePoint = OSGetCheckState(m_dialog, kSinglePoint);
    OSEnableControl(m_dialog, kUnits, !singlePoint);
    OSEnableControl(m_dialog, kInsertSymbol, !singlePoint);
    // Saved before the user can edit the units, so that CancelLiveCalibration can put them back.
    OSGetControlText(m_dialog, kUnits, fSavedUnits);
    OSEnableControl(m_dialog, kCalibrations, false);
    EnableShowControls(0, true, true);
    OSSetFocus(m_dialog, kFirstValue);
    StartLiveCalibration();
    UpdateSensorRows();
}

// Each step here has its counterpart in StopLiveCalibration. The timer starts last, when the
// sources are reading out and the point lists are empty.
void GCalibrateLivePanel::StartLiveCalibration() {
    GetCollectHost().PreventSleep();
    fSleepPrevented = true;
    OSEnableControl(m_dialog, kCalibrations, false);
    OSEnableControl(m_dialog, kSinglePoint, false);
    fCalibrating = true;
    for (uint32_t id : fSources)
        if (GKDXSource* source = SourceOf(id))
            source->StartLiveReadoutsAndRemember();
    // Points stay in the list after a run ends, because the fit needs them. They are cleared here
    // so that the next run does not mix with them.
    for (SLiveSensor& sensor : fSensors)
        sensor.points.clear();
    fTimer.Init(kPeriodMS, &fTimerObject, kMsgTimerTick, nullptr);
    OSStartTimer(&fTimer);
}

// Undoes what the user typed in the run, then stops it. The fields and units go back to their
// state before the start, and nothing is stored in the record.
void GCalibrateLivePanel::CancelLiveCalibration() {
    const int32_t points = GetNumCalibrationPoints();
    EnableShowControls(0, false, true);
    EnableShowControls(1, false, points > 1);
    EnableShowControls(2, false, points > 2);
    for (int32_t k = 0; k < kMaxPoints; ++k)
        OSSetControlText(m_dialog, kFirstValue + k, std::wstring());
    OSEnableControl(m_dialog, kCalibrations, false);
    OSSetControlText(m_dialog, kUnits, fSavedUnits);
    OnUnitsChanged();
    OSEnableControl(m_dialog, kUnits, false);
    OSEnableControl(m_dialog, kInsertSymbol, false);
    StopLiveCalibration();
    UpdateSensorRows();
}

void GCalibrateLivePanel::StopLiveCalibration() {
    // Lets the destructor, SetControls and GetControls call this at any time. A second call does
    // nothing.
    if (!fCalibrating)
        return;
    fTimer.Stop();
    fCalibrating = false;
    // Looks each source up again, since one may have gone during the run. Those are skipped and
    // the rest are still stopped.
    for (uint32_t id : fSources)
        if (GKDXSource* source = SourceOf(id))
            source->KDXStopLiveReadouts();
    OSEnableControl(m_dialog, kCalibrations, true);
    OSEnableControl(m_dialog, kSinglePoint, true);
    for (int32_t k = 0; k < kMaxPoints; ++k)
        OSSetControlText(m_dialog, kFirstValue + k, std::wstring());
    // The flag pairs each AllowSleep with one PreventSleep.
    if (fSleepPrevented) {
        fSleepPrevented = false;
        GetCollectHost().AllowSleep();
    }
}

// Returns true after rebuilding the page, and callers must then give up their work: indexes and
// resolved pointers from before no longer fit the list.
bool GCalibrateLivePanel::DropGoneSensors() {
    if (ResolveListed())
        return false;
    std::vector<SLiveSensor> kept;
    bool ownGone = false;
    for (size_t i = 0; i < fSensors.size(); ++i) {
        // If sensor 1 of three loses its source, sensors 0 and 2 are kept and become indexes 0 and
        // 1.
        if (fResolvedSensors[i] != nullptr && fResolvedSources[fSourceIndex[i]] != nullptr)
            kept.push_back(fSensors[i]);
        else if (i == 0)
            ownGone = true;
    }
    const bool wasCalibrating = fCalibrating;
    // Cancelled while fSources still holds the old list, so the sources that remain get their stop
    // call.
    if (wasCalibrating)
        CancelLiveCalibration();
    // Without the dialog's own sensor nothing is calibrated together with it.
    if (ownGone)
        kept.clear();
    fSensors = std::move(kept);
    RebuildSourceList();
    ResetRows();
    UpdateSensorRows();
    // The message comes last, when the timer has stopped and the lists agree again, so whatever
    // runs while the box is open finds a consistent page.
    if (wasCalibrating)
        MessageBox(GetStringByKey(L"IDSX_LIVE_CAL_DEVICE_GONE"));
    else
        Trace(L"A listed sensor went while the dialog was open", kSourceFile, "DropGoneSensors", __LINE__);
    return true;
}

void GCalibrateLivePanel::OnTimer() {
    // DropGoneSensors leaves every listed sensor and source resolved when none went.
    if (!fCalibrating || DropGoneSensors())
        return;
    // Each source takes in its new data once, before any sensor looks for its value, even when
    // several sensors share the source.
    for (GKDXSource* source : fResolvedSources)
        source->KDXProcessLiveReadoutData(nullptr);
    for (size_t i = 0; i < fSensors.size(); ++i) {
        const uint32_t sourceID = fSensors[i].sourceID;
        const int32_t channel = fResolvedSensors[i]->GetChannelIndex();
        // If a channel has several values, the last one in the list stays. If it has none, the
        // previous reading is kept.
        for (const SLiveValueInfo& reading : fResolvedSources[fSourceIndex[i]]->GetChannelValues())
            if (reading.m_sourceID == sourceID && reading.m_channel == channel)
                fSensors[i].reading = reading.m_rawValue;
    }
    UpdateSensorRows();
}

void GCalibrateLivePanel::OnKeep(int32_t k) {
    if (!Assert(k >= 0 && k < kMaxPoints, kSourceFile, "OnKeep", __LINE__, L"No such point") ||
        !fCalibrating || DropGoneSensors())
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kFirstValue + k, text);
    double value = 0.0;
    if (!StringToDoubleWithDecimalPoint(text, &value))
        return; // Keep is offered only for a number
    // Ticked sensors get the same known value, each with its own latest raw reading.
    for (SLiveSensor& sensor : fSensors)
        if (sensor.selected)
            sensor.points.push_back({sensor.reading, value});
    const int32_t points = GetNumCalibrationPoints();
    // With two points, k = 0 goes on to the next group and k = 1 comes here. Every ticked sensor's
    // points are checked before any fit, so one bad set cancels the run before anything is stored.
    if (k + 1 == points)
        for (size_t i = 0; i < fSensors.size(); ++i) {
            const GKDXSensor* sensor = SensorAt(i);
            if (!fSensors[i].selected || sensor == nullptr)
                continue;
            const std::wstring problem = sensor->GetCalibrationPointsMessage(fSensors[i].points);
            if (!problem.empty()) {
                CancelLiveCalibration();
                MessageBox(problem);
                OSSetDefaultButton(m_dialog, kCalibrateNow);
                return;
            }
        }
    EnableShowControls(k, false, true);
    if (k + 1 < points) {
        EnableShowControls(k + 1, true, true);
        OSSetFocus(m_dialog, kFirstValue + k + 1);
    } else {
        OSEnableControl(m_dialog, kInsertSymbol, false);
        OSEnableControl(m_dialog, kUnits, false);
        OSEnableControl(m_dialog, kCalibrations, false);
        CompleteLiveCalibration();
        UpdateSensorRows();
    }
    // The Keep button just used is disabled by now, so the default moves back to Calibrate Now.
    OSSetDefaultButton(m_dialog, kCalibrateNow);
}

// Fits each ticked sensor from its kept points and stores the results in the record. The sensors
// are used for the fitting but get their own coefficients back.
void GCalibrateLivePanel::CompleteLiveCalibration() {
    // Clears the value fields but not the kept points, which the loop below reads.
    StopLiveCalibration();
    const bool singlePoint = OSGetCheckState(m_dialog, kSinglePoint);
    std::wstring units;
    OSGetControlText(m_dialog, kUnits, units);
    bool unitsRefused = false;
    for (size_t i = 0; i < fSensors.size(); ++i) {
        GKDXSensor* sensor = SensorAt(i);
        if (!fSensors[i].selected || sensor == nullptr)
            continue;
        const std::vector<double> saved = sensor->GetCalibrationCoefficients();
        std::wstring temperatureUnits;
        // This equation is fitted in a known temperature scale, so the typed units must match one
        // of three names. Other text ends the loop before this sensor is fitted.
        if (sensor->GetCalibrationEquationType() == kCalibrationSteinhartHart) {
            if (units == GetStringByKey(L"IDSX_CELSIUS_SHORT"))
                temperatureUnits = L"C";
            else if (units == GetStringByKey(L"IDSX_FAHRENHEIT_SHORT"))
                temperatureUnits = L"F";
            else if (units == GetStringByKey(L"IDSX_KELVIN_SHORT"))
                temperatureUnits = L"K";
            else {
                MessageBox(GetStringByKey(L"IDSX_SMART_SENSOR_CALIB_TEMP_UNITS_BAD"));
                unitsRefused = true;
                break;
            }
        }
        const SSensorRecord& catalogue = sensor->GetSensorRecord();
        const std::vector<SCalibrationPoint>& points = fSensors[i].points;
        SCalibrationRecord made;
        int32_t status = 0;
        // When the catalogue has a calibration in the typed units, the fit starts from that
        // record. Otherwise the sensor fits its current equation and the typed text becomes the
        // units.
        if (GetCalibrationRecordByPrettyUnits(catalogue, &made, units, sensor->GetAutoID(),
                                              kCalibrationStorageSensorMap)) {
            // A single point only moves the current calibration.
            if (singlePoint)
                made.m_Coefficients = saved;
            std::unique_ptr<GKDXDataCalibration> fit(CreateCalibrationObject(made, sensor));
            status = fit->CalibrateToPoints(points, temperatureUnits);
            made = fit->GetCalibrationRecord();
        } else {
            status = sensor->CalibrateToPoints(points, temperatureUnits);
            sensor->GetCurrentCalibrationRecord(&made);
            made.m_Units = units;
            FillCalibrationDisplayInfo(catalogue, made, nullptr);
        }
        // Restored before the status is looked at, so a failed fit leaves the coefficients as they
        // were too.
        sensor->SetCalibrationCoefficients(saved);
        if (status != 0) {
            MessageBox(GetStringByKey(L"IDSX_INVALID_CALIBRATION"));
            fRecord.m_otherSensors.clear();
            fRecord.m_otherCalibrations.clear();
            break;
        }
        // Index 0 is the dialog's own sensor, whose result joins its calibration list. The others
        // go into two parallel lists, so sensor and calibration must be added together.
        if (i != 0) {
            made.m_StorageLocation = kCalibrationStorageUnsaved;
            made.m_IDName = GCalibrateDlg::kSessionIDName;
            fRecord.m_otherSensors.push_back(sensor);
            fRecord.m_otherCalibrations.push_back(made);
        } else {
            fRecord.m_calibrationChanged = true;
            GCalibrateDlg::StoreSessionCalibration(fRecord, made);
            GCalibrateDlg::FillCalibrationPopup(m_dialog, kCalibrations, fRecord);
            OSShowControl(m_dialog, kCalibrations, true);
        }
    }
    UpdateSensorRows();
    // Units that are no temperature keep the focus, so that the user can put them right.
    OSSetFocus(m_dialog, unitsRefused ? kUnits : kCalibrateNow);
}
