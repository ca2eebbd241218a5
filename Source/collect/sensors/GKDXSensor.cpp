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

// Keeps a sensor's catalogue record, source link, column matches and calibration object in step
// with one another. The calibration object is built from a calibration record together with the
// sensor, so a new source or new coefficients mean copying its record, dropping the object and
// building another. Source and columns are held as object IDs and resolved on use; when IDs are
// renumbered, Message passes the pair to RemapIDs, which updates both kinds of link. The
// calibration accessors read the object's record and give a neutral answer while there is none.
const wchar_t* const kSessionCalibrationIDName = L"___Session___";
const wchar_t* const kDocumentCalibrationIDName = L"___ExpFile___";

GKDXSensor::GKDXSensor(const SSensorRecord& sensorRecord, uint32_t sourceID, int32_t channelIndex,
                       const SCalibrationRecord& requestedCalibration)
    : GStdObject(kTypeKDXSensor, nullptr), fSensorRecord(std::make_unique<SSensorRecord>()) {
    // Has to come first: it resets the source ID, channel index, storage and conversion parameters
    // that the following lines set.
    InitFields();
    *fSensorRecord = sensorRecord;
    // No calibration object exists yet, so this only stores the ID, which is then in place when
    // the calibration is chosen.
    AttachToSource(sourceID);
    fChannelIndex = channelIndex;
    fCalibrationStorage = requestedCalibration.m_StorageLocation;
    ChooseCalibration(requestedCalibration, false);
    InitConversionParameters();
}

GKDXSensor::GKDXSensor()
    : GStdObject(kTypeKDXSensor, nullptr), fSensorRecord(std::make_unique<SSensorRecord>()) {
    InitFields();
}

GKDXSensor::~GKDXSensor() {
    // Members are destroyed in reverse order of declaration, which would free the sensor record
    // before the calibration. Resetting here lets the calibration, which was created with a
    // pointer to this sensor, go while the sensor is still whole.
    fCalibration.reset();
}

void GKDXSensor::InitFields() {
    fCalibration.reset();
    fCalibrationStorage = kCalibrationStorageUnsaved;
    fMemoryValid = false;
    fReportedAutoID = 0;
    fManualSetup = false;
    fChannelIndex = -1;
    fChannelOffset = 0.0;
    fResetOnCollect = true;
    fReverse = false;
    fX4Mode = false;
    fTakeMemoryPageUnits = false;
    fApplyMemoryCalibration = false;
    fColumnMatches.clear();
    fTrigger = false;
    fSourceID = 0;
    fPhotogateUnits = GetStringByKey(L"IDSX_SENSORMAP_UNITS_METERS");
    fWavelength = -1.0;
    fWavelengthEnd = -1.0;
    SetZeroAtNextValue(false);
    SetZeroOffset(0.0);
    fZeroDefault = false;
    fConversionParameters.clear();
}

// Null for ID 0, and also when the ID finds no object or one of another type, so callers check the
// result each time.
GKDXSource* GKDXSensor::GetSource() const {
    return fSourceID != 0 ? dynamic_cast<GKDXSource*>(GetObjectByID(fSourceID)) : nullptr;
}

void GKDXSensor::AttachToSource(uint32_t sourceID) {
    fSourceID = sourceID;
    if (!fCalibration)
        return;
    // Taken by value, because the reset below destroys the object that holds the record.
    const SCalibrationRecord record = fCalibration->GetCalibrationRecord();
    // Dropping the old object first means the sensor holds no calibration while the new one is
    // being made. Pointers obtained earlier from GetCalibrationObject end here.
    fCalibration.reset();
    fCalibration.reset(CreateCalibrationObject(record, this));
}

int32_t GKDXSensor::Message(int32_t messageID, void* data) {
    if (messageID != kMsgReplaceListenerID)
        return GStdObject::Message(messageID, data);
    const int32_t answer = GStdObject::Message(messageID, data);
    // For this message the data must point to an ObjectIDPair, since the cast checks nothing. Null
    // data leaves the sensor's own links as they are.
    if (const auto* pair = static_cast<const ObjectIDPair*>(data))
        RemapIDs(pair->first, pair->second);
    return answer;
}

void GKDXSensor::RemapIDs(uint32_t oldID, uint32_t newID) {
    for (SColumnMatch& match : fColumnMatches)
        if (match.m_columnID == oldID)
            match.m_columnID = newID;
    // Attaching again, rather than just storing the new ID, also rebuilds the calibration object
    // against the renumbered source.
    if (oldID == fSourceID)
        AttachToSource(newID);
    if (fColumnMatches.empty())
        return;
    // The matches already carry the new IDs, so the look-up works even if the main column itself
    // was renumbered: with matches 12 and 15 and the pair 12 to 40, it asks for 40. Only this
    // first column is handed the pair.
    if (auto* column = dynamic_cast<GColumn*>(GetObjectByID(fColumnMatches.front().m_columnID))) {
        const ObjectIDPair pair(oldID, newID);
        column->RemapDataSourceID(&pair);
    }
}

bool GKDXSensor::RequeryAutoID() {
    if (!fSensorRecord->m_DDS && !fSensorRecord->m_Unknown)
        return false;
    auto* brain = FindKDXBrain();
    GKDXSource* source = brain != nullptr ? brain->GetSourceByID(fSourceID) : nullptr;
    if (source == nullptr || source->GetPortType() == -1 || !source->IsDeviceOpen() || source->IsCollecting())
        return false;
    int32_t autoID = 0;
    if (!source->QueryChannelForID(fChannelIndex, &autoID) || autoID == 0)
        return false;
    // Reached only with a nonzero answer, so a failed query leaves the previously reported ID in
    // place.
    fReportedAutoID = autoID;
    return true;
}

// Replaces the calibration list and the selected unit conversion too, but the calibration object
// in use keeps its own record until it is changed separately.
void GKDXSensor::SetSensorRecord(const SSensorRecord& record) {
    *fSensorRecord = record;
}

const std::wstring& GKDXSensor::GetSensorIDName() const {
    return fSensorRecord->m_IDName;
}

int32_t GKDXSensor::GetSensorType() const {
    return fSensorRecord->m_SensorType;
}

int32_t GKDXSensor::GetSelectedUnitConversion() const {
    return fSensorRecord->m_SelectedUnitConversion;
}

// Changes only this sensor's copy of the record. The index is stored without a range check.
void GKDXSensor::SetSelectedUnitConversion(int32_t index) {
    fSensorRecord->m_SelectedUnitConversion = index;
}

std::vector<SCalibrationRecord> GKDXSensor::GetCalibrationList() const {
    return fSensorRecord->m_Calibrations;
}

// ---- Column matches.

std::vector<uint32_t> GKDXSensor::GetColumnIDs() const {
    std::vector<uint32_t> ids;
    ids.reserve(fColumnMatches.size());
    for (const SColumnMatch& match : fColumnMatches)
        ids.push_back(match.m_columnID);
    return ids;
}

bool GKDXSensor::FeedsColumn(uint32_t columnID) const {
    return std::any_of(fColumnMatches.begin(), fColumnMatches.end(),
                       [columnID](const SColumnMatch& match) { return match.m_columnID == columnID; });
}

// Equality covers ID and tag, so column 7 may appear twice under two different tags, while
// RemoveColumnMatch(7) drops both entries.
void GKDXSensor::AddColumnMatch(const SColumnMatch& match) {
    if (std::find(fColumnMatches.begin(), fColumnMatches.end(), match) == fColumnMatches.end())
        fColumnMatches.push_back(match);
}

void GKDXSensor::SetColumnMatches(const std::vector<SColumnMatch>& matches) {
    // The argument must not be the sensor's own list, which this line empties before the loop
    // reads it.
    fColumnMatches.clear();
    for (const SColumnMatch& match : matches)
        AddColumnMatch(match);
}

// If the first match goes, the next one moves up and becomes the main column.
void GKDXSensor::RemoveColumnMatch(uint32_t columnID) {
    fColumnMatches.erase(
        std::remove_if(fColumnMatches.begin(), fColumnMatches.end(),
                       [columnID](const SColumnMatch& m) { return m.m_columnID == columnID; }),
        fColumnMatches.end());
}

void GKDXSensor::SetSensorColumnIDs(const std::vector<uint32_t>& columnIDs) {
    // Built apart from fColumnMatches, because the tags held there are still needed for columns
    // that can't be found. If 5 is held with tag "t" and neither 5 nor 9 exists, the IDs 5 and 9
    // give (5, "t") and (9, "").
    std::vector<SColumnMatch> matches;
    for (uint32_t id : columnIDs) {
        const auto* column = dynamic_cast<const GColumn*>(GetObjectByID(id));
        if (column != nullptr) {
            matches.push_back({id, column->m_matchTag});
            continue;
        }
        // A column the document lacks (a file opened halfway) keeps the match the sensor holds for it.
        const auto held = std::find_if(fColumnMatches.begin(), fColumnMatches.end(),
                                       [id](const SColumnMatch& match) { return match.m_columnID == id; });
        matches.push_back({id, held != fColumnMatches.end() ? held->m_matchTag : std::wstring()});
    }
    SetColumnMatches(matches);
}

// ---- The calibration in use.

bool GKDXSensor::GetCurrentCalibrationRecord(SCalibrationRecord* record) const {
    if (!fCalibration || record == nullptr)
        return false;
    *record = fCalibration->GetCalibrationRecord();
    return true;
}

std::wstring GKDXSensor::GetCalibrationUnits() const {
    return fCalibration ? fCalibration->GetCalibrationRecord().m_Units : std::wstring();
}

std::wstring GKDXSensor::GetCalibrationPrettyUnits() const {
    return fCalibration ? fCalibration->GetCalibrationRecord().m_PrettyUnits : std::wstring();
}

std::wstring GKDXSensor::GetCalibrationIDName() const {
    return fCalibration ? fCalibration->GetCalibrationRecord().m_IDName : std::wstring();
}

int32_t GKDXSensor::GetCalibrationEquationType() const {
    return fCalibration ? fCalibration->GetCalibrationRecord().m_EquationType : 0;
}

int32_t GKDXSensor::GetCalibrationIDValue() const {
    return fCalibration ? fCalibration->GetCalibrationRecord().m_IDValue : 0;
}

int32_t GKDXSensor::GetCalibrationInterfaceOp() const {
    return fCalibration ? fCalibration->GetCalibrationRecord().m_InterfaceOp : 0;
}

int32_t GKDXSensor::GetCalibrationDDSIndex() const {
    return fCalibration ? fCalibration->GetCalibrationRecord().m_DDSIndex : -1;
}

std::vector<double> GKDXSensor::GetCalibrationCoefficients() const {
    return fCalibration ? fCalibration->GetCoefficients() : std::vector<double>();
}

// Does nothing without a calibration. The new coefficients reach only the calibration in use; the
// entry in the sensor record's list keeps its old ones.
void GKDXSensor::SetCalibrationCoefficients(const std::vector<double>& coefficients) {
    if (!fCalibration)
        return;
    // The object computes with its own copy of the record: a copy with the new coefficients
    // replaces it.
    SCalibrationRecord record = fCalibration->GetCalibrationRecord();
    record.m_Coefficients = coefficients;
    fCalibration.reset();
    fCalibration.reset(CreateCalibrationObject(record, this));
}

// The count follows from the equation type, not from the length of the stored coefficient list.
int32_t GKDXSensor::GetNumCalibrationCoefficients() const {
    return fCalibration ? GKDXDataCalibration::GetNumCalibrationCoefficients(GetCalibrationEquationType())
                        : 0;
}

int32_t GKDXSensor::GetAutoID() const {
    if (fSensorRecord->m_NumAutoIDs <= 0)
        return 0;
    // Without a calibration there is nothing to pick one ID out of several, so the base ID
    // answers. With three auto-IDs, base 12 and a calibration value of 14, the result is 14.
    if (fSensorRecord->m_NumAutoIDs == 1 || !fCalibration)
        return fSensorRecord->m_BaseAutoID;
    return GetCalibrationIDValue();
}

namespace {

// A period of 0.05 s gives 20 samples per second and a negative one gives NaN. Zero passes the
// test and gives infinity in IEEE arithmetic, so callers should expect non-finite rates.
double RateOfPeriod(double seconds) {
    return seconds < 0.0 ? std::numeric_limits<double>::quiet_NaN() : 1.0 / seconds;
}

} // namespace

double GKDXSensor::GetTypicalSampleRate() const {
    return RateOfPeriod(fSensorRecord->m_Delta);
}

double GKDXSensor::GetMaximumSampleRate() const {
    return RateOfPeriod(fSensorRecord->m_MaxDelta);
}

bool GKDXSensor::ShowsLiveReadout() const {
    if (fSensorRecord->m_ChannelKind == kChannelKindDigitalOut || !fCalibration)
        return false;
    if (fCalibration->GetCalibrationRecord().m_LiveReadouts)
        return true;
    // Motion detectors whose calibration doesn't ask for live readouts still show them when the
    // host's setting allows it.
    return GetCollectHost().IsMDLiveReadoutsEnabled() &&
           (GetSensorIDName() == kSensorIDMotionDetector || GetSensorIDName() == kSensorIDUSBMotionDetector);
}

// Motion detectors, rotary sensors and digital counters qualify by name or type, whatever their
// channel class.
bool GKDXSensor::IsAnalogOrCounterSensor() const {
    return fSensorRecord->m_ChannelClass == kChannelClassAnalog ||
           GetSensorIDName() == kSensorIDMotionDetector || GetSensorType() == kSensorTypeRotary ||
           GetSensorType() == kSensorTypeDigitalCount;
}
