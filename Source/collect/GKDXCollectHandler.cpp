// Placeholder bodies of the collect handler until its engine lands.
#include "collect/GKDXCollectHandler.h"

#include "core/GKRXThread.h"

// Sets up and tears down a collect handler and gives its operations neutral results: queries
// answer 0, false or empty text, and commands change nothing. The constructor keeps the source and
// sets the starting counters, and the destructor disposes of the three locks. StLockSharedData
// wraps the shared-data lock for the length of a scope. The brain's run code calls the repeat and
// reset methods in a fixed order and reads -1 as failure.
GKDXCollectHandler::GKDXCollectHandler(GKDXSource* source) : fSource(source) {
    fPendingHead = fPendingTail = 0;
    fFirstBatch = true;
    fCountdown = 1;
    fAutoIDPeriod = 1;
    fCycleCount = 0;
}

// No thread may still hold or wait for one of these locks at this point. The source is not
// released here.
GKDXCollectHandler::~GKDXCollectHandler() {
    OSDisposeMutex(fSharedDataLock);
    OSDisposeMutex(fDeferredCommandsLock);
    OSDisposeMutex(fPollingChangeLock);
}

void GKDXCollectHandler::SetCollectionDone(bool /*done*/) {}

uint32_t GKDXCollectHandler::GetNumSamples() const {
    return 0;
}

bool GKDXCollectHandler::HasCountingSensors() const {
    return false;
}

int32_t GKDXCollectHandler::SpareHook() {
    return 0;
}

std::wstring GKDXCollectHandler::CheckConfigForCollect(const GCollectionRecord& /*record*/) {
    return {};
}

std::wstring GKDXCollectHandler::CheckDigitalConfigForCollect(const GCollectionRecord& /*record*/) {
    return {};
}

int32_t GKDXCollectHandler::PrepareForStart() {
    return 0;
}

void GKDXCollectHandler::StartCollection() {}

void GKDXCollectHandler::StopCollection() {}

int32_t GKDXCollectHandler::DoLiveReadout() {
    return 0;
}

bool GKDXCollectHandler::StartLiveReadouts() {
    return false;
}

void GKDXCollectHandler::StopLiveReadouts() {}

uint32_t GKDXCollectHandler::GetMinPendingDataSize() const {
    return 0;
}

int32_t GKDXCollectHandler::DoRetrieveData() {
    return 0;
}

// Gives false whatever the number of retries, so a caller must not go on as if it held the device.
bool GKDXCollectHandler::LockDeviceIO(int32_t /*retries*/) {
    return false;
}

bool GKDXCollectHandler::UnlockDeviceIO() {
    return false;
}

void GKDXCollectHandler::DoThreadRestart() {}

void GKDXCollectHandler::DoThreadStop() {}

// During a repeat the brain calls this and then ResetSharedData on every handler before it
// prepares any of them.
void GKDXCollectHandler::RepeatStop() {}

// The brain takes only -1 as failure, so this 0 puts the source among the prepared ones that go on
// to RepeatStart2.
int32_t GKDXCollectHandler::RepeatStart1() {
    return 0;
}

// Called by the brain after the synchronized start of all prepared sources.
void GKDXCollectHandler::RepeatStart2() {}

void GKDXCollectHandler::CheckAutoIDValues() {}

// A caller that divides by this interval has to test it first, as it is 0.0.
double GKDXCollectHandler::GetRealDeltaT() {
    return 0.0;
}

bool GKDXCollectHandler::NeedsSettingsRestart() const {
    return false;
}

void GKDXCollectHandler::SynchronizedStart() {}

void GKDXCollectHandler::SynchronizedStartCleanup() {}

void GKDXCollectHandler::AfterSourceStopped() {}

std::wstring GKDXCollectHandler::CheckDigitalTimeBasedConfig(const GCollectionRecord& /*record*/) {
    return {};
}

void GKDXCollectHandler::ResetSharedData() {}

int32_t GKDXCollectHandler::ProcessStreamRecords() {
    return 0;
}

int32_t GKDXCollectHandler::FinishRetrieval() {
    return 0;
}

int32_t GKDXCollectHandler::SendPendingQueries() {
    return 0;
}

bool GKDXCollectHandler::IgnoresSynchronization() const {
    return false;
}

void GKDXCollectHandler::BuildSensorLists() {}

bool GKDXCollectHandler::WrapsAnalogOut() const {
    return false;
}

void GKDXCollectHandler::SetThreadStart() {}

void GKDXCollectHandler::SetThreadStop() {}

bool GKDXCollectHandler::IsThreadStart() const {
    return false;
}

bool GKDXCollectHandler::IsThreadStop() const {
    return false;
}

// With false, StLockSharedData records that it holds nothing and leaves out the matching unlock.
bool GKDXCollectHandler::LockSharedData(int32_t /*retries*/) {
    return false;
}

void GKDXCollectHandler::UnlockSharedData() {}

bool GKDXCollectHandler::LockDeferredCommands(int32_t /*retries*/) {
    return false;
}

void GKDXCollectHandler::UnlockDeferredCommands() {}

void GKDXCollectHandler::ClearSharedData() {}

void GKDXCollectHandler::MakeSharedData() {}

// The record pointer is not written, so the caller must test the result before using it.
bool GKDXCollectHandler::GetSharedDataForSensor(const GKDXSensor* /*sensor*/,
                                                SSharedColumnData** /*record*/) {
    return false;
}

void GKDXCollectHandler::ClearPendingData() {}

// False means that none of the values were taken, and CountPendingData stays at 0.
bool GKDXCollectHandler::AddPendingData(const std::vector<double>& /*values*/, uint32_t /*rowSize*/) {
    return false;
}

uint32_t GKDXCollectHandler::CountPendingData() const {
    return 0;
}

// The position is not checked, and the 0.0 cannot be told from a real reading of zero; compare
// with CountPendingData first.
double GKDXCollectHandler::GetPendingValue(uint32_t /*position*/) const {
    return 0.0;
}

// The vector is neither cleared nor resized, so anything the caller left in it remains.
void GKDXCollectHandler::GetPointsFromPendingData(std::vector<double>* /*values*/, uint32_t /*start*/,
                                                  uint32_t /*count*/) {}

void GKDXCollectHandler::AddDeferredCommand(const SDeferredCommand& /*command*/) {}

void GKDXCollectHandler::ProcessDeferredCommands() {}

size_t GKDXCollectHandler::CountDeferredCommands() {
    return 0;
}

int32_t GKDXCollectHandler::DoProcessMultiplePoints(const std::vector<double>& /*values*/, bool /*hasTime*/,
                                                    bool /*timeIsDelta*/) {
    return 0;
}

int32_t GKDXCollectHandler::DoProcessMatrix(const std::vector<std::vector<double>>& /*columns*/,
                                            bool /*hasTime*/, bool /*timeIsDelta*/) {
    return 0;
}

int32_t GKDXCollectHandler::DoProcessPoint(double /*value*/) {
    return 0;
}

bool GKDXCollectHandler::StartRetrievalThread(bool /*liveReadout*/) {
    return false;
}

void GKDXCollectHandler::StopRetrievalThread() {}

// Leaves the flag as it was; the caller has to initialise it.
void GKDXCollectHandler::TakePollingChange(bool* /*changed*/) {}

void GKDXCollectHandler::SetupTriggerInfo() {}

// Returns at once without touching its argument, as do the other thread functions below. The
// results differ: -1 for collecting and live readout, 0 for start and stop, 1 for lock and unlock.
int gCollectThreadFunction(void*) {
    return -1;
}
int gLiveReadoutThreadFunction(void*) {
    return -1;
}
int gStartThreadFunction(void*) {
    return 0;
}
int gStopThreadFunction(void*) {
    return 0;
}
int gLockThreadFunction(void*) {
    return 1;
}
int gUnlockThreadFunction(void*) {
    return 1;
}

// A null handler is allowed: the test comes before the call, and fLocked is then false.
StLockSharedData::StLockSharedData(GKDXCollectHandler* handler, int32_t retries)
    : fHandler(handler), fLocked(handler != nullptr && handler->LockSharedData(retries)) {}

// Unlocks only what this object locked. A true fLocked also proves that the handler is not null,
// so no second test is needed.
StLockSharedData::~StLockSharedData() {
    if (fLocked)
        fHandler->UnlockSharedData();
}

// Reports no crossing for any combination of values.
bool IsTriggerCrossing(int32_t, double, double, double) {
    return false;
}
