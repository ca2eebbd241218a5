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

constexpr char kSourceFile[] = "GCalibrateLivePanel.cpp";

bool IsConnected(const GKDXSource* source) {
    return source != nullptr && source->GetPortType() != GPortRef::kPortOffline;
}

} // namespace

GCalibrateLivePanel::GCalibrateLivePanel(SCalibrateDlgRecord& record)
    : m_record(record), m_timerObject(*this) {}

GCalibrateLivePanel::~GCalibrateLivePanel() {
    StopLiveCalibration();
}

void GCalibrateLivePanel::InitIDs() {
    m_checkIDs.clear();
    m_readoutIDs.clear();
    for (int32_t row = 0; row < kRows; ++row) {
        m_checkIDs.push_back(kFirstSensorCheck + row);
        m_readoutIDs.push_back(kFirstReadout + row);
    }
}

GKDXSensor* GCalibrateLivePanel::SensorAt(size_t index) const {
    if (index >= m_sensors.size())
        return nullptr;
    // Asked for every listed sensor at every tick: an object deleted since leaves the registry, and a
    // new one never takes its ID, so the registry giving the same object proves it is still there.
    const SLiveSensor& listed = m_sensors[index];
    GStdObject* object = GetObjectByID(listed.sensorID);
    return object != nullptr && object == listed.found ? listed.found : nullptr;
}

GKDXSource* GCalibrateLivePanel::SourceOf(uint32_t sourceID) const {
    return dynamic_cast<GKDXSource*>(GetObjectByID(sourceID));
}

double GCalibrateLivePanel::GetReading(size_t index) const {
    return index < m_sensors.size() ? m_sensors[index].reading : std::nan("");
}

void GCalibrateLivePanel::RebuildSourceList() {
    m_sources.clear();
    m_foundSources.clear();
    m_sourceIndex.clear();
    for (const SLiveSensor& sensor : m_sensors) {
        GKDXSource* source = SourceOf(sensor.sourceID);
        if (source == nullptr)
            Trace(L"A listed sensor has no source", kSourceFile, "RebuildSourceList", __LINE__);
        auto at = std::find(m_sources.begin(), m_sources.end(), sensor.sourceID);
        m_sourceIndex.push_back(size_t(at - m_sources.begin()));
        if (at == m_sources.end()) {
            m_sources.push_back(sensor.sourceID);
            m_foundSources.push_back(source);
        }
    }
}

void GCalibrateLivePanel::AddListed(GKDXSensor& sensor, bool selected) {
    SLiveSensor listed;
    listed.sensorID = sensor.GetID();
    listed.sourceID = sensor.GetSourceID();
    listed.selected = selected;
    listed.name = sensor.GetDisplayName(true, true);
    listed.found = &sensor;
    m_sensors.push_back(std::move(listed));
}

void GCalibrateLivePanel::ResetRows() {
    for (SRowReadout& row : m_rowReadouts)
        row = SRowReadout();
    m_firstRow = 0;
    const int32_t count = int32_t(m_sensors.size());
    OSSetScrollRange(m_dialog, kScroll, 0, std::max(count - 1, 0), kRows);
    OSSetScrollPosition(m_dialog, kScroll, 0);
    OSShowControl(m_dialog, kScroll, count > kRows);
}

bool GCalibrateLivePanel::ResolveListed() {
    bool all = true;
    m_resolvedSources.clear();
    for (size_t i = 0; i < m_sources.size(); ++i) {
        GStdObject* object = GetObjectByID(m_sources[i]);
        m_resolvedSources.push_back(object != nullptr && object == m_foundSources[i] ? m_foundSources[i]
                                                                                     : nullptr);
        all = all && m_resolvedSources.back() != nullptr;
    }
    m_resolvedSensors.clear();
    for (size_t i = 0; i < m_sensors.size(); ++i) {
        m_resolvedSensors.push_back(SensorAt(i));
        all = all && m_resolvedSensors.back() != nullptr && m_sourceIndex[i] < m_resolvedSources.size() &&
              m_resolvedSources[m_sourceIndex[i]] != nullptr;
    }
    return all;
}

// ---- Building the page.

void GCalibrateLivePanel::SetControls() {
    StopLiveCalibration();
    m_sensors.clear();
    m_sources.clear();
    GKDXSensor* sensor = m_record.m_sensor;
    if (sensor != nullptr) {
        const SSensorRecord& catalogue = sensor->GetSensorRecord();
        OSSetControlText(m_dialog, kSensorName, sensor->GetDisplayName(true, true));
        const bool hasList =
            GCalibrateDlg::HasCurrentCalibration(m_record, "GCalibrateLivePanel::SetControls");
        if (hasList)
            GCalibrateDlg::FillCalibrationPopup(m_dialog, kCalibrations, m_record);
        OSShowControl(m_dialog, kCalibrations, hasList);
        OSShowControl(m_dialog, kSinglePoint, catalogue.m_SinglePointCalibrationSupported);
        OSSetCheckState(m_dialog, kSinglePoint, catalogue.m_SinglePointCalibrationDefault);
        const std::wstring units = sensor->GetUnits();
        OSSetControlText(m_dialog, kUnits, units);

        m_voltsText = GetStringByKey(L"IDSX_SENSORMAP_UNITS_VOLTS");
        m_calibrateNowText = GetStringByKey(L"IDSX_CALIBRATE_NOW");
        m_cancelText = GetStringByKey(L"IDSX_CANCEL_CALIBRATION");
        AddListed(*sensor, true);
        if (const GKDXBrain* brain = FindKDXBrain())
            for (GKDXSensor* other : brain->GetSensorPtrVector(sensor->GetSensorIDName())) {
                if (other == sensor || other->GetUnits() != units ||
                    !IsConnected(SourceOf(other->GetSourceID())))
                    continue;
                AddListed(*other, false);
            }
        RebuildSourceList();
    }
    ResetRows();
    FillPointControls();
    OnUnitsChanged();
    OSEnableControl(m_dialog, kUnits, false);
    OSEnableControl(m_dialog, kInsertSymbol, false);
    m_calibrating = false;
    UpdateSensorRows();
}

void GCalibrateLivePanel::GetControls() {
    StopLiveCalibration();
}

void GCalibrateLivePanel::FillPointControls() {
    const int32_t points = GetNumCalibrationPoints();
    EnableShowControls(0, false, true);
    EnableShowControls(1, false, points > 1);
    EnableShowControls(2, false, points > 2);
}

int32_t GCalibrateLivePanel::GetNumCalibrationPoints() {
    if (OSGetCheckState(m_dialog, kSinglePoint))
        return 1;
    const GKDXSensor* sensor = SensorAt(0);
    return sensor != nullptr ? sensor->GetNumCalibrationCoefficients() : 0;
}

void GCalibrateLivePanel::EnableShowControls(int32_t k, bool enable, bool show) {
    if (!Assert(k >= 0 && k < kMaxPoints, kSourceFile, "EnableShowControls", __LINE__, L"No such point"))
        return;
    for (int32_t id : {kFirstGroup + k, kFirstPrompt + k, kFirstValue + k, kFirstValueUnits + k}) {
        OSShowControl(m_dialog, id, show);
        OSEnableControl(m_dialog, id, enable);
    }
    OSShowControl(m_dialog, kFirstKeep + k, show);
    OSEnableControl(m_dialog, kFirstKeep + k, false);
}

void GCalibrateLivePanel::UpdateSensorRows() {
    bool anySelected = false;
    for (size_t row = 0; row < m_checkIDs.size() && row < m_readoutIDs.size() && row < size_t(kRows); ++row) {
        const size_t index = m_firstRow + row;
        const bool exists = index < m_sensors.size();
        if (exists) {
            const SLiveSensor& listed = m_sensors[index];
            OSSetControlText(m_dialog, m_checkIDs[row], listed.name);
            OSSetCheckState(m_dialog, m_checkIDs[row], listed.selected);
            // A tick formats only the readings that changed.
            SRowReadout& shown = m_rowReadouts[row];
            const bool same =
                shown.index == index && (shown.reading == listed.reading ||
                                         (std::isnan(shown.reading) && std::isnan(listed.reading)));
            if (!same) {
                OSSetControlText(m_dialog, m_readoutIDs[row],
                                 FormatNumberWithPrecision(listed.reading, 2, true) + L" " + m_voltsText);
                shown.index = index;
                shown.reading = listed.reading;
            }
            anySelected = anySelected || listed.selected;
        }
        OSShowControl(m_dialog, m_checkIDs[row], exists);
        OSEnableControl(m_dialog, m_checkIDs[row], exists && !m_calibrating);
        OSShowControl(m_dialog, m_readoutIDs[row], exists && m_sensors[index].selected && m_calibrating);
    }
    const bool hasList = m_record.m_currentCalibration >= 0 &&
                         size_t(m_record.m_currentCalibration) < m_record.m_calibrationList.size();
    OSSetControlText(m_dialog, kCalibrateNow, m_calibrating ? m_cancelText : m_calibrateNowText);
    OSEnableControl(m_dialog, kCalibrateNow, anySelected && (hasList || m_calibrating));
}

// ---- The user's choices.

void GCalibrateLivePanel::OnChangeCalibration() {
    if (!GCalibrateDlg::TakeCalibrationChoice(m_dialog, kCalibrations, m_record, "GCalibrateLivePanel"))
        return;
    OSSetControlText(m_dialog, kUnits,
                     m_record.m_calibrationList[size_t(m_record.m_currentCalibration)].m_PrettyUnits);
    OnUnitsChanged();
}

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
    const size_t index = m_firstRow + size_t(std::max(row, 0));
    if (row >= 0 && row < kRows && index < m_sensors.size())
        m_sensors[index].selected = !m_sensors[index].selected;
    UpdateSensorRows();
}

void GCalibrateLivePanel::OnScroll() {
    const int32_t last = std::max(int32_t(m_sensors.size()) - 1, 0);
    m_firstRow = uint32_t(std::clamp(OSGetScrollPosition(m_dialog, kScroll), 0, last));
    UpdateSensorRows();
}

void GCalibrateLivePanel::OnUserValueChanged(int32_t k) {
    if (k < 0 || k >= kMaxPoints)
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kFirstValue + k, text);
    // The whole text must be one number ("12abc" is none).
    const bool number = StringToDoubleWithDecimalPoint(text);
    OSEnableControl(m_dialog, kFirstKeep + k, number);
    if (number)
        OSSetDefaultButton(m_dialog, kFirstKeep + k);
}

// ---- A live calibration.

void GCalibrateLivePanel::OnCalibrateNow() {
    if (m_calibrating) {
        CancelLiveCalibration();
        return;
    }
    if (DropGoneSensors() || m_sensors.empty())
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
    if (!IsConnected(source) || !source->IsDeviceOpen() || source->IsCollecting()) {
        MessageBox(GetStringByKey(L"IDSX_CALIBRATION_NEEDS_OPEN_NON_COLLECTING_SOURCE"));
        UpdateSensorRows();
        return;
    }
    // A single point keeps the calibration's units.
    const bool singlePoint = OSGetCheckState(m_dialog, kSinglePoint);
    OSEnableControl(m_dialog, kUnits, !singlePoint);
    OSEnableControl(m_dialog, kInsertSymbol, !singlePoint);
    OSGetControlText(m_dialog, kUnits, m_savedUnits);
    OSEnableControl(m_dialog, kCalibrations, false);
    EnableShowControls(0, true, true);
    OSSetFocus(m_dialog, kFirstValue);
    StartLiveCalibration();
    UpdateSensorRows();
}

void GCalibrateLivePanel::StartLiveCalibration() {
    GetCollectHost().PreventSleep();
    m_sleepPrevented = true;
    OSEnableControl(m_dialog, kCalibrations, false);
    OSEnableControl(m_dialog, kSinglePoint, false);
    m_calibrating = true;
    for (uint32_t id : m_sources)
        if (GKDXSource* source = SourceOf(id))
            source->StartLiveReadoutsAndRemember();
    for (SLiveSensor& sensor : m_sensors)
        sensor.points.clear();
    m_timer.Init(kPeriodMS, &m_timerObject, kMsgTimerTick, nullptr);
    OSStartTimer(&m_timer);
}

void GCalibrateLivePanel::CancelLiveCalibration() {
    const int32_t points = GetNumCalibrationPoints();
    EnableShowControls(0, false, true);
    EnableShowControls(1, false, points > 1);
    EnableShowControls(2, false, points > 2);
    for (int32_t k = 0; k < kMaxPoints; ++k)
        OSSetControlText(m_dialog, kFirstValue + k, std::wstring());
    OSEnableControl(m_dialog, kCalibrations, false);
    OSSetControlText(m_dialog, kUnits, m_savedUnits);
    OnUnitsChanged();
    OSEnableControl(m_dialog, kUnits, false);
    OSEnableControl(m_dialog, kInsertSymbol, false);
    StopLiveCalibration();
    UpdateSensorRows();
}

void GCalibrateLivePanel::StopLiveCalibration() {
    if (!m_calibrating)
        return;
    m_timer.Stop();
    m_calibrating = false;
    for (uint32_t id : m_sources)
        if (GKDXSource* source = SourceOf(id))
            source->KDXStopLiveReadouts();
    OSEnableControl(m_dialog, kCalibrations, true);
    OSEnableControl(m_dialog, kSinglePoint, true);
    for (int32_t k = 0; k < kMaxPoints; ++k)
        OSSetControlText(m_dialog, kFirstValue + k, std::wstring());
    if (m_sleepPrevented) {
        m_sleepPrevented = false;
        GetCollectHost().AllowSleep();
    }
}

bool GCalibrateLivePanel::DropGoneSensors() {
    if (ResolveListed())
        return false;
    std::vector<SLiveSensor> kept;
    bool ownGone = false;
    for (size_t i = 0; i < m_sensors.size(); ++i) {
        if (m_resolvedSensors[i] != nullptr && m_resolvedSources[m_sourceIndex[i]] != nullptr)
            kept.push_back(m_sensors[i]);
        else if (i == 0)
            ownGone = true;
    }
    const bool wasCalibrating = m_calibrating;
    if (wasCalibrating)
        CancelLiveCalibration();
    // Without the dialog's own sensor nothing is calibrated together with it.
    if (ownGone)
        kept.clear();
    m_sensors = std::move(kept);
    RebuildSourceList();
    ResetRows();
    UpdateSensorRows();
    if (wasCalibrating)
        MessageBox(GetStringByKey(L"IDSX_LIVE_CAL_DEVICE_GONE"));
    else
        Trace(L"A listed sensor went while the dialog was open", kSourceFile, "DropGoneSensors", __LINE__);
    return true;
}

void GCalibrateLivePanel::OnTimer() {
    // DropGoneSensors leaves every listed sensor and source resolved when none went.
    if (!m_calibrating || DropGoneSensors())
        return;
    for (GKDXSource* source : m_resolvedSources)
        source->KDXProcessLiveReadoutData(nullptr);
    for (size_t i = 0; i < m_sensors.size(); ++i) {
        const uint32_t sourceID = m_sensors[i].sourceID;
        const int32_t channel = m_resolvedSensors[i]->GetChannelIndex();
        for (const SLiveValueInfo& reading : m_resolvedSources[m_sourceIndex[i]]->GetChannelValues())
            if (reading.m_sourceID == sourceID && reading.m_channel == channel)
                m_sensors[i].reading = reading.m_rawValue;
    }
    UpdateSensorRows();
}

void GCalibrateLivePanel::OnKeep(int32_t k) {
    if (!Assert(k >= 0 && k < kMaxPoints, kSourceFile, "OnKeep", __LINE__, L"No such point") ||
        !m_calibrating || DropGoneSensors())
        return;
    std::wstring text;
    OSGetControlText(m_dialog, kFirstValue + k, text);
    double value = 0.0;
    if (!StringToDoubleWithDecimalPoint(text, &value))
        return; // Keep is offered only for a number
    for (SLiveSensor& sensor : m_sensors)
        if (sensor.selected)
            sensor.points.push_back({sensor.reading, value});
    const int32_t points = GetNumCalibrationPoints();
    if (k + 1 == points)
        for (size_t i = 0; i < m_sensors.size(); ++i) {
            const GKDXSensor* sensor = SensorAt(i);
            if (!m_sensors[i].selected || sensor == nullptr)
                continue;
            const std::wstring problem = sensor->GetCalibrationPointsMessage(m_sensors[i].points);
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
    OSSetDefaultButton(m_dialog, kCalibrateNow);
}

void GCalibrateLivePanel::CompleteLiveCalibration() {
    StopLiveCalibration();
    const bool singlePoint = OSGetCheckState(m_dialog, kSinglePoint);
    std::wstring units;
    OSGetControlText(m_dialog, kUnits, units);
    bool unitsRefused = false;
    for (size_t i = 0; i < m_sensors.size(); ++i) {
        GKDXSensor* sensor = SensorAt(i);
        if (!m_sensors[i].selected || sensor == nullptr)
            continue;
        const std::vector<double> saved = sensor->GetCalibrationCoefficients();
        std::wstring temperatureUnits;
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
        const std::vector<SCalibrationPoint>& points = m_sensors[i].points;
        SCalibrationRecord made;
        int32_t status = 0;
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
        sensor->SetCalibrationCoefficients(saved);
        if (status != 0) {
            MessageBox(GetStringByKey(L"IDSX_INVALID_CALIBRATION"));
            m_record.m_otherSensors.clear();
            m_record.m_otherCalibrations.clear();
            break;
        }
        if (i != 0) {
            made.m_StorageLocation = kCalibrationStorageUnsaved;
            made.m_IDName = GCalibrateDlg::kSessionIDName;
            m_record.m_otherSensors.push_back(sensor);
            m_record.m_otherCalibrations.push_back(made);
        } else {
            m_record.m_calibrationChanged = true;
            GCalibrateDlg::StoreSessionCalibration(m_record, made);
            GCalibrateDlg::FillCalibrationPopup(m_dialog, kCalibrations, m_record);
            OSShowControl(m_dialog, kCalibrations, true);
        }
    }
    UpdateSensorRows();
    // Units that are no temperature keep the focus, so that the user can put them right.
    OSSetFocus(m_dialog, unitsRefused ? kUnits : kCalibrateNow);
}
