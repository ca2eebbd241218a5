// The measuring-device source: construction, the defaults of its operations and its helpers.
#include "collect/GKDXSource.h"

#include "collect/GCollectionRecord.h"
#include "collect/GKDXCollectHandler.h"
#include "collect/GKDXSensor.h"
#include "core/GKRXThread.h"
#include "core/GUtils.h"
#include "devices/GDeviceIO.h"

#include <algorithm>

namespace {
const char* const kSourceFile = "GKDXSource";
}

GKDXSource::GKDXSource(int32_t interfaceKind, GStdObject* parent) : GDeviceIOSource(interfaceKind, parent) {
    // Pairs with OSDisposeMutex in the destructor, so the lock exists for as long as the source
    // does.
    m_autoIDCopyLock = OSNewMutex();
}

// By the time this runs the derived part of the object is gone, so the calls below reach this
// class's versions and not a family's overrides. A family that holds pulses or handlers of its own
// kind must release what depends on it in its own destructor.
GKDXSource::~GKDXSource() {
    ClearHeatPulses();
    OSDisposeMutex(m_autoIDCopyLock);
    if (m_pollTimer)
        m_pollTimer->Stop();
    m_pollTimer.reset();
    DeleteCollectHandlers();
}

// Writes nothing at all, not even the base class's elements, since the inherited version is not
// called. A family that has settings to keep must write its whole element itself.
void GKDXSource::WriteToXKDXStream(std::wostream& /*out*/) {}

bool GKDXSource::ProcessTag(GFileIO& /*reader*/, int32_t /*tag*/) {
    return false;
}

// Answers 0 to every message without passing it on to the base class; an override that wants
// inherited handling has to call it explicitly.
int32_t GKDXSource::Message(int32_t /*messageID*/, void* /*data*/) {
    return 0;
}

bool GKDXSource::GenerateData(void* /*data*/) {
    return false;
}

// Ends the collection first, then the live readouts. Both steps are run whatever state the source
// is in, so overrides must accept a stop when nothing is running. The result is true regardless,
// as neither step's outcome is looked at.
bool GKDXSource::StopDataGeneration() {
    KDXStopCollection();
    KDXStopLiveReadouts();
    return true;
}

bool GKDXSource::InitDevice(const GPortRef& /*port*/) {
    return false;
}

void GKDXSource::OpenDevice(const GPortRef& /*port*/) {}

bool GKDXSource::IsDeviceOpen() const {
    // The null test must come first: a source without a device object counts as closed, and other
    // methods rely on this answer before they use m_deviceIO.
    return m_deviceIO != nullptr && m_deviceIO->IsOpen();
}

void GKDXSource::OnSourceCreated() {}

int32_t GKDXSource::KDXTestConnection() {
    // The value for a source without a device; 0 is kept for a device that answers.
    return -1;
}

void GKDXSource::PrepareDeviceForUse() {}

void GKDXSource::KDXCreateCollectHandler() {}

void GKDXSource::ConnectIdentifiedSensors() {}

void GKDXSource::Disconnect() {}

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

void GKDXSource::KDXAddCollectHandler(std::unique_ptr<GKDXCollectHandler> handler) {
    // The list is meant to hold a single handler, because IsCollecting and AreLiveReadoutsOn look
    // at index 0 alone. To replace a handler, call DeleteCollectHandlers first.
    Assert(m_collectHandlers.empty(), kSourceFile, "KDXAddCollectHandler", __LINE__,
           L"A source has one collect handler");
    // The source owns the handler from here on; GetCollectHandler lends out plain pointers to it.
    m_collectHandlers.push_back(std::move(handler));
}

void GKDXSource::DeleteCollectHandlers() {
    // Each entry is emptied before the list shrinks. While a handler is being destroyed its slot
    // already reads null, so a call back into GetCollectHandler or IsCollecting finds no handler
    // instead of a half-destroyed one.
    for (auto& handler : m_collectHandlers)
        handler.reset();
    m_collectHandlers.clear();
}

GKDXCollectHandler* GKDXSource::GetCollectHandler(size_t index) const {
    // An index past the end gives null, and so does a slot that was just reset, so callers must
    // test the result. The pointer is valid until DeleteCollectHandlers runs.
    return index < m_collectHandlers.size() ? m_collectHandlers[index].get() : nullptr;
}

bool GKDXSource::IsCollecting() const {
    // Tests for an empty list, then for an emptied slot, before asking the handler. The second
    // test matters during DeleteCollectHandlers, when the list still has its length but the slot
    // is null.
    return !m_collectHandlers.empty() && m_collectHandlers[0] && m_collectHandlers[0]->IsCollecting();
}

bool GKDXSource::HasPendingData() const {
    return false;
}

int32_t GKDXSource::KDXPrepareForCollection() {
    return 0;
}

void GKDXSource::KDXStartCollection() {}

void GKDXSource::KDXStopCollection() {}

int32_t GKDXSource::KDXProcessCollectedData() {
    return 0;
}

int32_t GKDXSource::KDXProcessEWEData() {
    return 0;
}

bool GKDXSource::IsEventModeWithSensorType10() const {
    return false;
}

void GKDXSource::ThinContinuousColumns(const std::vector<GColumn*>& /*changed*/,
                                       const std::vector<GColumn*>& /*inputs*/) {}

void GKDXSource::KDXSynchronizedStart() {}

void GKDXSource::KDXSynchronizedStartCleanup() {}

void GKDXSource::RestartCollection() {}

void GKDXSource::StorePreparedSensorState() {}

void GKDXSource::SetChannelsToCollect(const std::vector<int32_t>& /*channels*/) {}

void GKDXSource::ProcessDeferredCommand(const SDeferredCommand& /*command*/) {}

void GKDXSource::SendStopCommand() {}

void GKDXSource::StopDevice() {}

int32_t GKDXSource::KDXStartLiveReadouts() {
    return 0;
}

void GKDXSource::KDXStopLiveReadouts() {}

void GKDXSource::OnLiveReadoutsStopped() {}

void GKDXSource::StartLiveReadoutsAndRemember() {
    // Set before the start and left set whatever the start returns, so the flag records that
    // readouts are wanted, not that they are running. AreLiveReadoutsOn gives the actual state.
    m_liveReadoutsWanted = true;
    KDXStartLiveReadouts();
}

bool GKDXSource::AreLiveReadoutsOn() const {
    GKDXCollectHandler* handler = GetCollectHandler(0);
    // Every condition must hold: a port that is not offline, an open device, a handler and that
    // handler being live. The handler is tested for null before IsLive is asked.
    return GetPortType() != GPortRef::kPortOffline && IsDeviceOpen() && handler != nullptr &&
           handler->IsLive();
}

int32_t GKDXSource::KDXProcessLiveReadoutData(bool* /*changed*/) {
    return 0;
}

void GKDXSource::GetLiveReadoutStrings(std::vector<std::wstring>* /*names*/,
                                       std::vector<std::wstring>* /*shortNames*/) const {}

bool GKDXSource::QueryForLiveData(int32_t /*channel*/, double* /*value*/) {
    // The value is not written, so a caller may use it only after a true result.
    return false;
}

int32_t GKDXSource::GetExcludedLiveChannel() const {
    return 0;
}

uint32_t GKDXSource::GetNumSamplesToCollect() const {
    return 0;
}

int32_t GKDXSource::GetEventsOversample() const {
    return 0;
}

double GKDXSource::GetEventsWithEntryDelta() const {
    return 0.0;
}

double GKDXSource::GetEffectiveSamplePeriod(const GCollectionRecord& record, double deltaT, bool a,
                                            bool b) const {
    // The longer of the two periods wins. With a shortest period of 0.1 and a record period of
    // 0.05 the result is 0.1; with a record period of 0.5 it is 0.5. A family normally changes the
    // outcome by overriding GetShortestSamplePeriod.
    return std::max(GetShortestSamplePeriod(deltaT, a, b), record.m_deltaT);
}

double GKDXSource::GetShortestSamplePeriod(double deltaT, bool /*a*/, bool /*b*/) const {
    // Sets no lower limit of its own: the period asked for comes back unchanged, and both flags
    // are ignored.
    return deltaT;
}

double GKDXSource::GetRealSamplePeriod(const GCollectionRecord& record) const {
    // The record's own period, without the lower limit that GetEffectiveSamplePeriod applies. The
    // two differ when the shortest period is longer than the record's.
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

int32_t GKDXSource::KDXRawBytesToInterface(const uint8_t* /*bytes*/, int32_t* /*count*/) {
    return 0;
}

int32_t GKDXSource::KDXRawBytesFromInterface(uint8_t* /*buffer*/, int32_t* /*count*/, int32_t /*capacity*/,
                                             int32_t /*timeoutMS*/) {
    // Neither the buffer nor the count is written, so a caller should set the count beforehand and
    // not read the buffer on the strength of the 0 alone.
    return 0;
}

int32_t GKDXSource::KDXRawBytesToDelimeterFromInterface(uint8_t* /*buffer*/, uint8_t /*delimiter*/,
                                                        int32_t* /*count*/, int32_t /*capacity*/,
                                                        int32_t /*timeoutMS*/) {
    return 0;
}

int32_t GKDXSource::KDXBytesAvailableFromInterface() {
    // The open test also guards the pointer, since IsDeviceOpen is false for a null device. A
    // closed device reports 0 bytes, the same as an open one with nothing waiting.
    return IsDeviceOpen() ? m_deviceIO->BytesAvailable() : 0;
}

int32_t GKDXSource::KDXCommandToInterface(const std::string& /*command*/, int32_t /*delayMS*/) {
    return 0;
}

int32_t GKDXSource::GetCommandTimeout() const {
    return 0;
}

void GKDXSource::HandleTroubleCommunicating() {}

std::wstring GKDXSource::GetSourceDescription(bool /*forFileName*/) const {
    return {};
}

bool GKDXSource::IsPortNamed() const {
    // USB and offline are the two port types without a name to show; any other type counts as
    // named.
    return GetPortType() != GPortRef::kPortUSB && GetPortType() != GPortRef::kPortOffline;
}

std::wstring GKDXSource::GetDeviceID() const {
    // The port's location serves as the device's ID, so the ID follows the port reference and not
    // the hardware behind it.
    return m_portRef.GetLocation();
}

void GKDXSource::SetAutoIDValuesCopy(const std::vector<SAutoIDValue>& /*values*/) {}

std::vector<SAutoIDValue> GKDXSource::GetAutoIDValuesCopy() const {
    return {};
}

void GKDXSource::AutoIDAllChannels(std::vector<SAutoIDValue>* /*values*/) {}

void GKDXSource::AutoIDOneChannel(SAutoIDValue* /*value*/) {}

std::wstring GKDXSource::GetSensorIDNameForChannel(int32_t /*channel*/) {
    return {};
}

bool GKDXSource::IsSensorPollingAllowed() const {
    return false;
}

bool GKDXSource::QueryChannelForID(int32_t /*channel*/, int32_t* /*autoID*/) {
    // The ID is left unwritten along with the false result, so the caller must not read it.
    return false;
}

void GKDXSource::StartPollTimer() {}

bool GKDXSource::HasRemoteData() {
    return false;
}

void GKDXSource::CheckRemoteDataAvailable() {}

int32_t GKDXSource::KDXGetChannelType(int32_t /*channel*/) const {
    return 0;
}

void GKDXSource::KDXZeroSensor(int32_t /*channel*/) {}

int32_t GKDXSource::KDXZeroSensors(const std::vector<int32_t>& channels) {
    // Channels are zeroed one by one in the order given, and one listed twice is zeroed twice.
    for (int32_t channel : channels)
        KDXZeroSensor(channel);
    // Counts the channels handed in, not successes, because KDXZeroSensor reports none: channels
    // 1, 1 and 2 give 3, and an empty list gives 0.
    return static_cast<int32_t>(channels.size());
}

void GKDXSource::CalibrationChanged(GKDXSensor* /*sensor*/) {}

int32_t GKDXSource::KDXReadSensorDDSMemoryBlock(int32_t /*channel*/, DDSRecord& /*bytes*/,
                                                int32_t /*extra*/) {
    // The record is left as it was, so the -1 has to be checked before its bytes are used.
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
    // True for any number, even one outside GetFirstChannel to GetLastChannel; a family with
    // digital channels must override this together with IsDigitalChannel.
    return true;
}

bool GKDXSource::IsDigitalChannel(int32_t /*channel*/) const {
    return false;
}

int32_t GKDXSource::GetFirstChannel() const {
    return 1;
}

int32_t GKDXSource::GetLastChannel() const {
    // Equal to GetFirstChannel, and both ends are included, so the default source has exactly one
    // channel, numbered 1.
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

bool GKDXSource::IsMultiChannelInterface() const {
    // The built-in sensor's name decides: an empty name means a multi-channel interface.
    // Overriding GetBuiltInSensorIDName alone therefore switches this answer and
    // IsBuiltInSensorChannel together.
    return GetBuiltInSensorIDName().empty();
}

bool GKDXSource::IsBuiltInSensorChannel(int32_t /*channel*/) const {
    // The channel is not looked at: on an interface with a built-in sensor every channel number
    // answers true.
    return !IsMultiChannelInterface();
}

bool GKDXSource::IsConflictingSensors() const {
    return false;
}

void GKDXSource::SensorRemovedFromChannel(int32_t /*channel*/) {}

bool GKDXSource::CalibratesAsWhole() const {
    return false;
}

bool GKDXSource::OffersCalibration() const {
    return true;
}

int32_t GKDXSource::GetDigitalIndexFromChannelIndex(int32_t /*channel*/) const {
    // Goes with IsDigitalChannel being false: -1 marks a channel without a digital index and must
    // not be used as one.
    return -1;
}

void GKDXSource::SetMotionDetectorUndersample(int32_t /*channel*/, int32_t /*factor*/) {}

int32_t GKDXSource::GetSensorOrder(const GKDXSensor* sensor) const {
    // Sensors are ordered by channel. A null sensor gives 0, while a sensor that sits on no
    // channel gives its -1 and so comes before it.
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
    // Matches SupportsAnalogOut being false; ask that first, since -1 is no channel to send to.
    return -1;
}

void GKDXSource::SendAnalogOut() {}

void GKDXSource::StopAnalogOut() {}

void GKDXSource::StopAllDigitalOut() {}

void GKDXSource::DigitalOutOff(int32_t /*digitalChannel*/) {}

void GKDXSource::DigitalOut(int32_t /*digitalChannel*/, int32_t /*pattern*/) {}

bool GKDXSource::SupportsFirmwareUpdate() const {
    return false;
}

double GKDXSource::GetRequiredFirmwareVersion() const {
    return 0.0;
}

std::wstring GKDXSource::GetFirmwareFilePattern() const {
    return {};
}

std::wstring GKDXSource::GetFirmwareFilePath() const {
    return {};
}

double GKDXSource::GetFirmwareFileVersion() const {
    return 0.0;
}

bool GKDXSource::IsFirmwareVersionOK() const {
    // An equal version is enough: with 2.5 required, 2.5 passes and 2.4 does not. The default
    // requirement of 0.0 accepts any version that is not negative.
    return GetRequiredFirmwareVersion() <= m_versionNumber;
}

bool GKDXSource::IsNewerFirmwareAvailable() const {
    // Strictly greater, so a file of the same version as the device is not offered again. The
    // default file version of 0.0 offers nothing to a device whose version is 0 or more.
    return GetFirmwareFileVersion() > m_versionNumber;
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

void GKDXSource::DoRetrieveRemoteData(std::vector<uint32_t>* /*dataSetIDs*/) {}

void GKDXSource::ProtectRemoteData() {}

void GKDXSource::ClearRemoteData() {}

bool GKDXSource::KeepsRemoteDataAfterRetrieval() const {
    // Must agree with ClearsRemoteDataAfterRetrieval, which answers false here; a family that
    // changes one should look at the other.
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

void GKDXSource::ClearHeatPulses() {}

void GKDXSource::InitializeHeatColumnsForCollection() {}

void GKDXSource::PostProcessHeatColumnsAfterCollection() {}

void GKDXSource::SetHeatPulser(int32_t /*channel*/, int32_t /*state*/) {}
