// The measuring-device source: construction, the defaults of its operations and its helpers.
#include "collect/framework/GKDXSource.h"

#include "collect/brain/GKDXBrain.h"
#include "collect/brain/StStopKDXActivity.h"
#include "collect/calibration/GKDXDataCalibration.h"
#include "collect/framework/GKDXCollectHandler.h"
#include "collect/sensors/GKDXSensor.h"
#include "collect/sensors/SSensorRecord.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GKRXThread.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace {
// How long, in ms, HasPendingData tries for the shared-data lock of a working handler before it
// answers false.
constexpr int32_t kPendingCheckLockMS = 25;
// Timeout given to a digital-out command that DigitalOut queues during a collection; outside one,
// GetCommandTimeout supplies it instead.
constexpr int32_t kQueuedCommandTimeoutMS = 10;
} // namespace

namespace {
// Every source of the process, for the question a worker may ask about all of them.
std::mutex gSourcesLock;
// Plain pointers that own nothing: the constructor adds each source and the destructor takes it
// out, both under gSourcesLock, so an entry stays valid for as long as the lock is held.
std::vector<const GKDXSource*> gSources;
} // namespace

// The base class is built first, so GetID already answers when the lock's name is put together.
GKDXSource::GKDXSource(int32_t interfaceKind, GStdObject* parent)
    : GDeviceIOSource(interfaceKind, parent),
      fAutoIDCopyLockName(L"AutoIDValuesCopyMutex" + UnsignedLongToString(GetID())) {
    {
        // Another thread may see the source from here on, before a family's constructor has run.
        // That works because the scan reads only m_firmwareUpdating, which its member initializer
        // set to false before this body began.
        std::lock_guard<std::mutex> lock(gSourcesLock);
        gSources.push_back(this);
    }
    // The mutexes take no name; the name is kept for the traces about this lock.
    m_autoIDCopyLock = OSNewMutex();
    // Only a text that converts to 1 allows polling; any other number leaves it off for the life
    // of the source.
    fSensorPollingAllowed = StringToInt(GetStringByKey(L"IDSX_SENSOR_POLLING_ALLOWED")) == 1;
}

// Runs after the family's own destructor, so a virtual call made from here reaches this class's
// version and not the family's override.
GKDXSource::~GKDXSource() {
    {
        // Leaving the list comes first: a scan in IsAnySourceUpdatingFirmware either finishes
        // before this gets the lock or no longer finds the source, so it does not read a member
        // that is being destroyed.
        std::lock_guard<std::mutex> lock(gSourcesLock);
        gSources.erase(std::remove(gSources.begin(), gSources.end(), this), gSources.end());
    }
    ClearHeatPulses();
    OSDisposeMutex(m_autoIDCopyLock);
    if (m_pollTimer)
        m_pollTimer->Stop();
    m_pollTimer.reset();
    DeleteCollectHandlers();
}

bool GKDXSource::GenerateData(void* /*data*/) {
    return false;
}

// Ends the collection before the live readouts and answers true whatever the two stops met. Stop()
// comes through here as well.
bool GKDXSource::StopDataGeneration() {
    KDXStopCollection();
    KDXStopLiveReadouts();
    return true;
}

bool GKDXSource::InitDevice(const GPortRef& /*port*/) {
    return false;
}

void GKDXSource::OpenDevice(const GPortRef& port) {
    GDeviceIOSource::OpenDevice(port);
    // An offline port skips the question, and so does a device that failed to open.
    // CheckRemoteDataAvailable does nothing unless a family overrides it.
    if (port.GetPortType() != GPortRef::kPortOffline && IsDeviceOpen())
        CheckRemoteDataAvailable();
}

bool GKDXSource::IsDeviceOpen() const {
    return m_deviceIO != nullptr && m_deviceIO->IsOpen();
}

void GKDXSource::OnSourceCreated() {}

int32_t GKDXSource::KDXTestConnection() {
    return -1;
}

int32_t GKDXSource::KDXPollConnection() {
    return KDXTestConnection();
}

void GKDXSource::PrepareDeviceForUse() {}

void GKDXSource::KDXCreateCollectHandler() {}

void GKDXSource::ConnectIdentifiedSensors() {
    // A single-sensor source taking full spectra has the brain choose the collection set-up from its
    // sensors; that choice comes with the brain's sensor set-up, and families connect their identified
    // sensors before calling this.
}

void GKDXSource::Disconnect() {
    // Activity is stopped while the transport still exists; closing and deleting it come after,
    // and the port type turns offline last. Without a brain the stop is skipped but the device is
    // still closed.
    if (GKDXBrain* brain = FindKDXBrain())
        brain->StopSourceActivity(GetID());
    CloseDevice();
    DeleteDevice();
    m_portRef.SetPortType(GPortRef::kPortOffline);
}

void GKDXSource::CopySettingsFromSource(uint32_t /*sourceID*/) {}

void GKDXSource::ConfigureSerialDevice(GDeviceIO* /*device*/) {}

void GKDXSource::ResetInterface() {}

bool GKDXSource::IsDeviceReady() const {
    return true;
}

void GKDXSource::SavePowerMode() {}

void GKDXSource::PowerAlwaysOn() {}

bool GKDXSource::SupportsSleep() const {
    return false;
}

void GKDXSource::SetSleepTime(const std::wstring& /*text*/) {}

bool GKDXSource::IsBatteryStatusOK() {
    return true;
}

void GKDXSource::Identify() {}

void GKDXSource::BrainNotification(int32_t /*first*/, int32_t /*second*/) {}

void GKDXSource::DeleteCollectHandlers() {
    // Each slot becomes null before its handler is destroyed, while the vector itself is still
    // whole. A handler whose destructor asks the source for handler 0 thus gets null, where
    // clear() alone would have the vector changing under the question.
    for (auto& handler : m_collectHandlers)
        handler.reset();
    m_collectHandlers.clear();
}

// An index past the end gives null, as does a slot already reset, so callers need only the one
// null test. The source keeps ownership.
GKDXCollectHandler* GKDXSource::GetCollectHandler(size_t index) const {
    return index < m_collectHandlers.size() ? m_collectHandlers[index].get() : nullptr;
}

// Asks handler 0 only. The slot is tested as well as the vector, because DeleteCollectHandlers
// leaves null slots for a moment.
bool GKDXSource::IsCollecting() const {
    return !m_collectHandlers.empty() && m_collectHandlers[0] && m_collectHandlers[0]->IsCollecting();
}

bool GKDXSource::HasPendingData() const {
    GKDXCollectHandler* handler = GetCollectHandler(0);
    if (handler == nullptr)
        return false;
    const GKDXBrain* brain = FindKDXBrain();
    // Waiting for a trigger counts as busy too, even when the handler is neither collecting nor
    // live, so the shared columns are then read under the lock.
    const bool busy =
        handler->IsCollecting() || handler->IsLive() || (brain != nullptr && brain->IsWaitingForTrigger());
    // True as soon as one column holds a value; columns that exist but are empty do not count. It
    // takes no lock itself, so the caller decides whether one is needed.
    auto anyValue = [handler] {
        const auto& shared = handler->GetSharedData();
        return std::any_of(shared.begin(), shared.end(),
                           [](const SSharedColumnData& column) { return !column.m_values.empty(); });
    };
    if (!busy)
        return anyValue();
    StLockSharedData lock(handler, kPendingCheckLockMS);
    // False has two meanings here: the columns are empty, or the lock was not obtained within 25
    // ms. While the handler is busy, false is therefore no proof that nothing is left.
    return lock.Locked() && anyValue();
}

int32_t GKDXSource::KDXPrepareForCollection() {
    // Cleared on every attempt, also one that ends in -1 below.
    m_eweDataStarted = false;
    GKDXCollectHandler* handler = GetCollectHandler(0);
    // A handler that is already collecting is not prepared again: the answer is -1, the same as
    // without a handler.
    const int32_t result = handler != nullptr && !handler->IsCollecting() ? handler->PrepareForStart() : -1;
    StorePreparedSensorState();
    return result;
}

void GKDXSource::StorePreparedSensorState() {
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    for (GKDXSensor* sensor : brain->GetSensorPtrVector(std::wstring(), GetID())) {
        // Not every sensor has a calibration object; one without is passed over here but can still
        // be set to zero below.
        if (GKDXDataCalibration* calibration = sensor->GetCalibrationObject())
            calibration->PrepareForCollection(sensor);
        // This only arms the zeroing: it is asked for at the sensor's next value, not done now.
        if (sensor->GetSensorRecord().m_ZeroAtCollection)
            sensor->SetZeroAtNextValue(true);
    }
}

void GKDXSource::SetChannelsToCollect(const std::vector<int32_t>& /*channels*/) {}

void GKDXSource::ProcessDeferredCommand(const SDeferredCommand& /*command*/) {}

void GKDXSource::SendStopCommand() {}

void GKDXSource::StopDevice() {}

void GKDXSource::StartLiveReadoutsAndRemember() {
    // Remembered before the start and whatever it answers, so the wish stands even when the
    // readouts could not begin.
    m_liveReadoutsWanted = true;
    KDXStartLiveReadouts();
}

bool GKDXSource::QueryForLiveData(int32_t /*channel*/, double* /*value*/) {
    return false;
}

int32_t GKDXSource::GetExcludedLiveChannel() const {
    return 0;
}

double GKDXSource::GetEffectiveSamplePeriod(const GCollectionRecord& record, double deltaT, bool a,
                                            bool b) const {
    // The larger of the device's shortest period and the settings' delta t wins. With a shortest
    // period of 0.02 s and a delta t of 0.01 s the answer is 0.02; with a delta t of 0.5 it is
    // 0.5. The base's shortest period of 0 leaves a positive delta t as it is.
    return std::max(GetShortestSamplePeriod(deltaT, a, b), record.m_deltaT);
}

double GKDXSource::GetShortestSamplePeriod(double /*duration*/, bool /*sampleAtZero*/,
                                           bool /*triggered*/) const {
    return 0.0;
}

double GKDXSource::GetRealSamplePeriod(const GCollectionRecord& record) const {
    return record.m_deltaT;
}

uint32_t GKDXSource::GetSynchronizationDelay() const {
    return 0;
}

bool GKDXSource::IsHighSpeedDeltaT(double /*deltaT*/) const {
    return false;
}

int32_t GKDXSource::GetMaximumSamplesInDevice() const {
    return -1;
}

int32_t GKDXSource::GetEventsOversampleCount(double /*value*/) const {
    return 1;
}

int32_t GKDXSource::GetCommandTimeout() const {
    return 0;
}

bool GKDXSource::IsPortNamed() const {
    // A serial line behind a USB-serial adapter is named by its line, as one on a serial port is.
    if (GetPortType() == GPortRef::kPortUSB)
        return GetPortRef().GetNumber1() == GPortRef::kFTDIVendorID;
    return GetPortType() != GPortRef::kPortOffline;
}

// The location of the present port, which changes with SetPortRef; the text kept from the last
// connection is m_deviceIDText.
std::wstring GKDXSource::GetDeviceID() const {
    return m_portRef.GetLocation();
}

// The default leaves the list as it came and does not empty it, unlike FullIdentifyAllChannels.
void GKDXSource::AutoIDAllChannels(std::vector<SAutoIDValue>* /*values*/) {}

bool GKDXSource::QueryChannelForID(int32_t /*channel*/, int32_t* /*autoID*/) {
    return false;
}

void GKDXSource::CheckRemoteDataAvailable() {}

int32_t GKDXSource::KDXGetChannelType(int32_t /*channel*/) const {
    return 0;
}

void GKDXSource::KDXZeroSensor(int32_t /*channel*/) {}

int32_t GKDXSource::KDXZeroSensors(const std::vector<int32_t>& channels) {
    for (int32_t channel : channels)
        KDXZeroSensor(channel);
    // The number of channels asked for, not of those that were zeroed: KDXZeroSensor reports
    // nothing back. An empty list gives 0.
    return static_cast<int32_t>(channels.size());
}

void GKDXSource::CalibrationChanged(GKDXSensor* /*sensor*/) {}

int32_t GKDXSource::KDXReadSensorDDSMemoryBlock(int32_t /*channel*/, DDSRecord& /*bytes*/,
                                                int32_t /*extra*/) {
    return -1;
}

int32_t GKDXSource::KDXWriteSensorDDSMemoryBlock(int32_t /*channel*/, const DDSRecord& /*bytes*/,
                                                 GProgressMonitor* /*progress*/, int32_t /*extra*/) {
    return -1;
}

void GKDXSource::SetupAllSensors() {}

void GKDXSource::SetupChannel(int32_t /*channel*/, bool /*force*/) {}

void GKDXSource::SetupSensor(GKDXSensor* /*sensor*/) {}

bool GKDXSource::IsAnalogOutChannel(int32_t /*channel*/) const {
    return false;
}

bool GKDXSource::IsAnalogChannel(int32_t /*channel*/) const {
    return true;
}

bool GKDXSource::IsDigitalChannel(int32_t /*channel*/) const {
    return false;
}

// First and last channel are both 1 by default, so a loop from one to the other runs once; a
// family with more channels overrides the range.
int32_t GKDXSource::GetFirstChannel() const {
    return 1;
}

int32_t GKDXSource::GetLastChannel() const {
    return 1;
}

std::wstring GKDXSource::GetChannelFullName(int32_t /*channel*/) const {
    return {};
}

std::wstring GKDXSource::GetChannelShortName(int32_t /*channel*/) const {
    return {};
}

std::wstring GKDXSource::GetBuiltInSensorIDName() const {
    return {};
}

// Follows from the built-in sensor's name alone: a family that overrides GetBuiltInSensorIDName
// with a name becomes a single-sensor source here, in HasNoBuiltInSensor and in
// IsBuiltInSensorChannel together.
bool GKDXSource::IsMultiChannelInterface() const {
    return GetBuiltInSensorIDName().empty();
}

bool GKDXSource::HasNoBuiltInSensor() const {
    return GetBuiltInSensorIDName().empty();
}

void GKDXSource::AddDefaultSensors() {}

void GKDXSource::ConnectDefaultSensor(int32_t channel, const std::wstring& sensorIDName) {
    GKDXBrain* brain = FindKDXBrain();
    // A sensor already on the channel is kept, so calling this again does not replace it.
    if (brain == nullptr || brain->GetSensorForChannelIndex(GetID(), channel) != nullptr)
        return;
    brain->ConnectSensorToChannel(GetID(), channel, sensorIDName, 0, false);
}

void GKDXSource::TakeSettingsFromSource(uint32_t /*sourceID*/) {}

bool GKDXSource::IsBuiltInSensorChannel(int32_t /*channel*/) const {
    // The channel number plays no part: on a single-sensor source every channel counts as the
    // built-in one.
    return !IsMultiChannelInterface();
}

bool GKDXSource::IsConflictingSensors(int32_t /*channel*/, const std::wstring& /*sensorIDName*/) {
    return false;
}

std::wstring GKDXSource::GetChannelName(int32_t channel) const {
    // Goes through the virtual full name, so a family that overrides GetChannelFullName changes
    // this name too.
    return GetChannelFullName(channel);
}

void GKDXSource::SensorRemovedFromChannel(int32_t /*channel*/) {}

bool GKDXSource::CalibratesAsWhole() const {
    return false;
}

bool GKDXSource::OffersCalibration() const {
    return true;
}

int32_t GKDXSource::GetDigitalIndexFromChannelIndex(int32_t /*channel*/) const {
    return -1;
}

void GKDXSource::SetMotionDetectorUndersample(int32_t /*channel*/, int32_t /*factor*/) {}

int32_t GKDXSource::GetSensorOrder(const GKDXSensor* sensor) const {
    // Sensors are ordered by channel; a null sensor gets 0.
    return sensor != nullptr ? sensor->GetChannelIndex() : 0;
}

void GKDXSource::ValidateSettings() {}

void GKDXSource::PrepareSensorRecord(SSensorRecord* /*record*/) {}

bool GKDXSource::AcceptsChangeableSensors() const {
    return false;
}

bool GKDXSource::IsGPSSource() const {
    return false;
}

void GKDXSource::RefreshSensorPresence() {}

void GKDXSource::ColumnsAddedForSensor(GKDXSensor* /*sensor*/, const std::vector<uint32_t>& /*columnIDs*/) {}

bool GKDXSource::SupportsAnalogOut() const {
    return false;
}

int32_t GKDXSource::GetAnalogOutChannel() const {
    return -1;
}

void GKDXSource::SendAnalogOut() {}

void GKDXSource::StopAnalogOut() {}

void GKDXSource::StopAllDigitalOut() {}

// Handed to ProcessDeferredCommand directly on the calling thread, without DigitalOut's queue;
// m_timeoutMS keeps the command's own default.
void GKDXSource::DigitalOutOff(int32_t digitalChannel) {
    SDeferredCommand command;
    command.m_kind = kDeferredLineOff;
    command.m_channel = digitalChannel;
    ProcessDeferredCommand(command);
}

void GKDXSource::DigitalOut(int32_t digitalChannel, int32_t pattern) {
    SDeferredCommand command;
    command.m_kind = kDeferredDigitalOut;
    command.m_channel = digitalChannel;
    command.m_value = pattern;
    GKDXCollectHandler* handler = GetCollectHandler(0);
    // During a collection the command is queued on the handler and this returns without waiting
    // for it to be carried out.
    if (IsCollecting() && handler != nullptr) {
        command.m_timeoutMS = kQueuedCommandTimeoutMS;
        handler->AddDeferredCommand(command);
        return;
    }
    // Lives until the method returns, so the direct command below runs within its scope.
    StStopKDXActivity stopped;
    command.m_timeoutMS = GetCommandTimeout();
    ProcessDeferredCommand(command);
}

bool GKDXSource::SupportsRemoteCollection() const {
    return false;
}

bool GKDXSource::SupportsRemoteRetrieval() const {
    return false;
}

bool GKDXSource::IsRemoteSetupOK() const {
    return false;
}

bool GKDXSource::RunRemoteSetupDialog() {
    return false;
}

bool GKDXSource::DoRemoteSetup() {
    return false;
}

// The default touches neither the list nor the message, so both keep what the caller put in.
void GKDXSource::DoRetrieveRemoteData(std::vector<STemporaryRemoteData>* /*runs*/,
                                      std::wstring* /*message*/) {}

void GKDXSource::ProtectRemoteData() {}

void GKDXSource::ClearRemoteData() {}

bool GKDXSource::KeepsRemoteDataAfterRetrieval() const {
    return true;
}

bool GKDXSource::OmitFromRemoteDataNotice() const {
    return true;
}

bool GKDXSource::ClearsRemoteDataAfterRetrieval() const {
    return false;
}

bool GKDXSource::IsReceiverReady() const {
    return true;
}

bool GKDXSource::AskToDisconnectAfterRemoteSetup() const {
    return true;
}

bool GKDXSource::RemoteColumnsCarryCalibration() const {
    return false;
}

void GKDXSource::CancelRemoteSetup() {}

bool GKDXSource::HasRemoteDataFiles() const {
    return false;
}

bool GKDXSource::AutoIDAfterRemoteRetrieval() const {
    return false;
}

void GKDXSource::SetHeatPulser(int32_t /*channel*/, int32_t /*state*/) {}

bool GKDXSource::IsHeatPulseOn(int32_t channel) const {
    return std::find(m_heatPulseOnChannels.begin(), m_heatPulseOnChannels.end(), channel) !=
           m_heatPulseOnChannels.end();
}

void GKDXSource::SetHeatPulseOn(int32_t channel, bool on) {
    // A channel stands in the list at most once: switching on one already listed adds nothing, and
    // so a single erase is enough to switch it off. Switching off a channel that is not listed
    // changes nothing.
    const auto found = std::find(m_heatPulseOnChannels.begin(), m_heatPulseOnChannels.end(), channel);
    if (on && found == m_heatPulseOnChannels.end())
        m_heatPulseOnChannels.push_back(channel);
    else if (!on && found != m_heatPulseOnChannels.end())
        m_heatPulseOnChannels.erase(found);
}

bool GKDXSource::IsAnySourceUpdatingFirmware() {
    // Held for the whole scan, which keeps a source from finishing its destructor meanwhile. The
    // mutex is not recursive, so nothing called within the scan may create or delete a source. The
    // answer holds for the moment of the scan only.
    std::lock_guard<std::mutex> lock(gSourcesLock);
    return std::any_of(gSources.begin(), gSources.end(),
                       [](const GKDXSource* source) { return source->m_firmwareUpdating.load(); });
}
