// The sensor object: construction, its source link, ID remapping, column matches and the accessors
// of the calibration in use.
#include "collect/sensors/GKDXSensor.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/KDXSensorIDNames.h"
#include "collect/sensors/SSensorRecord.h"
#include "core/GMessageIDs.h"
#include "core/GObjectTypes.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "data/GColumn.h"

#include <algorithm>
#include <cmath>
#include <limits>

const wchar_t* const kSessionCalibrationIDName = L"___Session___";
const wchar_t* const kDocumentCalibrationIDName = L"___ExpFile___";

GKDXSensor::GKDXSensor(const SSensorRecord& sensorRecord, uint32_t sourceID, int32_t channelIndex,
                       const SCalibrationRecord& requestedCalibration)
    : GStdObject(kTypeKDXSensor, nullptr), m_sensorRecord(std::make_unique<SSensorRecord>()) {
    InitFields();
    *m_sensorRecord = sensorRecord;
    AttachToSource(sourceID);
    m_channelIndex = channelIndex;
    m_calibrationStorage = requestedCalibration.m_StorageLocation;
    ChooseCalibration(requestedCalibration, false);
    InitConversionParameters();
}

GKDXSensor::GKDXSensor()
    : GStdObject(kTypeKDXSensor, nullptr), m_sensorRecord(std::make_unique<SSensorRecord>()) {
    InitFields();
}

GKDXSensor::~GKDXSensor() {
    m_calibration.reset();
}

void GKDXSensor::InitFields() {
    m_calibration.reset();
    m_calibrationStorage = kCalibrationStorageUnsaved;
    m_memoryValid = false;
    m_reportedAutoID = 0;
    m_manualSetup = false;
    m_channelIndex = -1;
    m_channelOffset = 0.0;
    m_resetOnCollect = true;
    m_reverse = false;
    m_x4Mode = false;
    m_takeMemoryPageUnits = false;
    m_applyMemoryCalibration = false;
    m_columnMatches.clear();
    m_trigger = false;
    m_sourceID = 0;
    m_photogateUnits = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
    m_wavelength = -1.0;
    m_wavelengthEnd = -1.0;
    SetZeroAtNextValue(false);
    SetZeroOffset(0.0);
    m_zeroDefault = false;
    m_conversionParameters.clear();
}

GKDXSource* GKDXSensor::GetSource() const {
    return m_sourceID != 0 ? dynamic_cast<GKDXSource*>(GetObjectByID(m_sourceID)) : nullptr;
}

void GKDXSensor::AttachToSource(uint32_t sourceID) {
    m_sourceID = sourceID;
    if (!m_calibration)
        return;
    const SCalibrationRecord record = m_calibration->GetCalibrationRecord();
    m_calibration.reset();
    m_calibration.reset(CreateCalibrationObject(record, this));
}

int32_t GKDXSensor::Message(int32_t messageID, void* data) {
    if (messageID != kMsgReplaceListenerID)
        return GStdObject::Message(messageID, data);
    const int32_t answer = GStdObject::Message(messageID, data);
    if (const auto* pair = static_cast<const ObjectIDPair*>(data))
        RemapIDs(pair->first, pair->second);
    return answer;
}

void GKDXSensor::RemapIDs(uint32_t oldID, uint32_t newID) {
    for (SColumnMatch& match : m_columnMatches)
        if (match.m_columnID == oldID)
            match.m_columnID = newID;
    if (oldID == m_sourceID)
        AttachToSource(newID);
    if (m_columnMatches.empty())
        return;
    if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(m_columnMatches.front().m_columnID))) {
        const ObjectIDPair pair(oldID, newID);
        column->RemapDataSourceID(&pair);
    }
}

bool GKDXSensor::RequeryAutoID() {
    if (!m_sensorRecord->m_DDS && !m_sensorRecord->m_Unknown)
        return false;
    auto* brain = FindKDXBrain();
    GKDXSource* source = brain != nullptr ? brain->GetSourceByID(m_sourceID) : nullptr;
    if (source == nullptr || source->GetPortType() == -1 || !source->IsDeviceOpen() || source->IsCollecting())
        return false;
    int32_t autoID = 0;
    if (!source->QueryChannelForID(m_channelIndex, &autoID) || autoID == 0)
        return false;
    m_reportedAutoID = autoID;
    return true;
}

void GKDXSensor::SetSensorRecord(const SSensorRecord& record) {
    *m_sensorRecord = record;
}

const std::wstring& GKDXSensor::GetSensorIDName() const {
    return m_sensorRecord->m_IDName;
}

int32_t GKDXSensor::GetSensorType() const {
    return m_sensorRecord->m_SensorType;
}

int32_t GKDXSensor::GetSelectedUnitConversion() const {
    return m_sensorRecord->m_SelectedUnitConversion;
}

void GKDXSensor::SetSelectedUnitConversion(int32_t index) {
    m_sensorRecord->m_SelectedUnitConversion = index;
}

std::vector<SCalibrationRecord> GKDXSensor::GetCalibrationList() const {
    return m_sensorRecord->m_Calibrations;
}

// ---- Column matches.

std::vector<uint32_t> GKDXSensor::GetColumnIDs() const {
    std::vector<uint32_t> ids;
    ids.reserve(m_columnMatches.size());
    for (const SColumnMatch& match : m_columnMatches)
        ids.push_back(match.m_columnID);
    return ids;
}

bool GKDXSensor::FeedsColumn(uint32_t columnID) const {
    return std::any_of(m_columnMatches.begin(), m_columnMatches.end(),
                       [columnID](const SColumnMatch& match) { return match.m_columnID == columnID; });
}

void GKDXSensor::AddColumnMatch(const SColumnMatch& match) {
    if (std::find(m_columnMatches.begin(), m_columnMatches.end(), match) == m_columnMatches.end())
        m_columnMatches.push_back(match);
}

void GKDXSensor::SetColumnMatches(const std::vector<SColumnMatch>& matches) {
    m_columnMatches.clear();
    for (const SColumnMatch& match : matches)
        AddColumnMatch(match);
}

void GKDXSensor::RemoveColumnMatch(uint32_t columnID) {
    m_columnMatches.erase(
        std::remove_if(m_columnMatches.begin(), m_columnMatches.end(),
                       [columnID](const SColumnMatch& m) { return m.m_columnID == columnID; }),
        m_columnMatches.end());
}

void GKDXSensor::SetSensorColumnIDs(const std::vector<uint32_t>& columnIDs) {
    std::vector<SColumnMatch> matches;
    for (uint32_t id : columnIDs) {
        const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id));
        if (column != nullptr) {
            matches.push_back({id, column->m_matchTag});
            continue;
        }
        // A column the document lacks (a file opened halfway) keeps the match the sensor holds for it.
        const auto held = std::find_if(m_columnMatches.begin(), m_columnMatches.end(),
                                       [id](const SColumnMatch& match) { return match.m_columnID == id; });
        matches.push_back({id, held != m_columnMatches.end() ? held->m_matchTag : std::wstring()});
    }
    SetColumnMatches(matches);
}

// ---- The calibration in use.

bool GKDXSensor::GetCurrentCalibrationRecord(SCalibrationRecord* record) const {
    if (!m_calibration || record == nullptr)
        return false;
    *record = m_calibration->GetCalibrationRecord();
    return true;
}

std::wstring GKDXSensor::GetCalibrationUnits() const {
    return m_calibration ? m_calibration->GetCalibrationRecord().m_Units : std::wstring();
}

std::wstring GKDXSensor::GetCalibrationPrettyUnits() const {
    return m_calibration ? m_calibration->GetCalibrationRecord().m_PrettyUnits : std::wstring();
}

std::wstring GKDXSensor::GetCalibrationIDName() const {
    return m_calibration ? m_calibration->GetCalibrationRecord().m_IDName : std::wstring();
}

int32_t GKDXSensor::GetCalibrationEquationType() const {
    return m_calibration ? m_calibration->GetCalibrationRecord().m_EquationType : 0;
}

int32_t GKDXSensor::GetCalibrationIDValue() const {
    return m_calibration ? m_calibration->GetCalibrationRecord().m_IDValue : 0;
}

int32_t GKDXSensor::GetCalibrationInterfaceOp() const {
    return m_calibration ? m_calibration->GetCalibrationRecord().m_InterfaceOp : 0;
}

int32_t GKDXSensor::GetCalibrationDDSIndex() const {
    return m_calibration ? m_calibration->GetCalibrationRecord().m_DDSIndex : -1;
}

std::vector<double> GKDXSensor::GetCalibrationCoefficients() const {
    return m_calibration ? m_calibration->GetCoefficients() : std::vector<double>();
}

void GKDXSensor::SetCalibrationCoefficients(const std::vector<double>& coefficients) {
    if (!m_calibration)
        return;
    // The object computes with its own copy of the record: a copy with the new coefficients
    // replaces it.
    SCalibrationRecord record = m_calibration->GetCalibrationRecord();
    record.m_Coefficients = coefficients;
    m_calibration.reset();
    m_calibration.reset(CreateCalibrationObject(record, this));
}

int32_t GKDXSensor::GetNumCalibrationCoefficients() const {
    return m_calibration ? GKDXDataCalibration::GetNumCalibrationCoefficients(GetCalibrationEquationType())
                         : 0;
}

int32_t GKDXSensor::GetAutoID() const {
    if (m_sensorRecord->m_NumAutoIDs <= 0)
        return 0;
    if (m_sensorRecord->m_NumAutoIDs == 1 || !m_calibration)
        return m_sensorRecord->m_BaseAutoID;
    return GetCalibrationIDValue();
}

namespace {

double RateOfPeriod(double seconds) {
    return seconds < 0.0 ? std::numeric_limits<double>::quiet_NaN() : 1.0 / seconds;
}

} // namespace

double GKDXSensor::GetTypicalSampleRate() const {
    return RateOfPeriod(m_sensorRecord->m_Delta);
}

double GKDXSensor::GetMaximumSampleRate() const {
    return RateOfPeriod(m_sensorRecord->m_MaxDelta);
}

bool GKDXSensor::ShowsLiveReadout() const {
    if (m_sensorRecord->m_ChannelKind == kChannelKindDigitalOut || !m_calibration)
        return false;
    if (m_calibration->GetCalibrationRecord().m_LiveReadouts)
        return true;
    return GetCollectHost().IsMDLiveReadoutsEnabled() &&
           (GetSensorIDName() == kSensorIDMotionDetector || GetSensorIDName() == kSensorIDUSBMotionDetector);
}

bool GKDXSensor::IsAnalogOrCounterSensor() const {
    return m_sensorRecord->m_ChannelClass == kChannelClassAnalog ||
           GetSensorIDName() == kSensorIDMotionDetector || GetSensorType() == kSensorTypeRotary ||
           GetSensorType() == kSensorTypeDigitalCount;
}
