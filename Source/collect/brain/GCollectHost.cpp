// The collection layer's host: the answers without an application and the installed host.
#include "collect/brain/GCollectHost.h"

#include "core/GTextUtils_Resources.h"

#include <atomic>

namespace {

// Supplies the answers that hold without an application and decides which host is asked.
// GetCollectHost returns the installed host or, when the pointer is null, this fallback object, so
// callers always get a reference and need no null test. SetCollectHost swaps the pointer in one
// atomic step. The base methods serve two purposes: they are the fallback's behaviour and also
// what a derived host inherits wherever it does not override, so changing an answer here changes
// both.
GCollectHost gNoApplication;
// Not owned: nothing here deletes a host. Whoever installs one must keep it alive until it has
// been replaced and no thread still uses a reference obtained from GetCollectHost.
std::atomic<GCollectHost*> gHost{nullptr};

} // namespace

GCollectHost::~GCollectHost() = default;

// A realistic figure rather than zero: by the common approximation 331.3 + 0.606 T, 20 degrees
// gives a speed of sound of about 343 m/s.
double GCollectHost::GetTemperatureInCelsius() const {
    return 20.0;
}

// The string is left untouched, so the caller must test the result before using it.
bool GCollectHost::GetDocumentVersionText(std::wstring& /*version*/) const {
    return false;
}

int GCollectHost::GetDocumentCreatorApplication() const {
    return 0;
}

bool GCollectHost::IsMDLiveReadoutsEnabled() const {
    return false;
}

void GCollectHost::ClearUndoAndRedo() {}

void GCollectHost::SetDocumentModified() {}

bool GCollectHost::IsDocumentModified() const {
    return false;
}

// Takes the flag read earlier through IsDocumentModified. Nothing is stored here, so that query
// stays false whatever is passed.
void GCollectHost::RestoreDocumentModified(bool /*modified*/) {}

void GCollectHost::HideAutomaticZeroButton() {}

void GCollectHost::SetLastGoodAutoOpenPortNames(const std::wstring& /*names*/) {}

// The data pointer is neither read, kept nor freed here.
void GCollectHost::SendToCurrentPage(int32_t /*messageID*/, void* /*data*/) {}

// Stays empty even after SetLastGoodAutoOpenPortNames, which discards its argument in this class.
std::wstring GCollectHost::GetLastGoodAutoOpenPortNames() const {
    return {};
}

bool GCollectHost::IsApplicationAsleep() const {
    return false;
}

bool GCollectHost::IsInModalDialog() const {
    return false;
}

void GCollectHost::ShowSensorSetupWindow(uint32_t /*sourceID*/) {}
void GCollectHost::HideSensorSetupWindow(uint32_t /*sourceID*/) {}
void GCollectHost::SetManualSensorConfiguration(bool /*manual*/) {}

bool GCollectHost::AreCollectionSettingsFromFile() const {
    return false;
}

void GCollectHost::ClearFollowSensorsWithoutAsking() {}

// Const because the value belongs to the document and not to the host object; false tells the
// caller that nothing was stored.
bool GCollectHost::SetDocumentCreatorApplication(int32_t /*creator*/) const {
    return false;
}

bool GCollectHost::IsReplaying() const {
    return false;
}

void GCollectHost::PreventSleep() {}

void GCollectHost::AllowSleep() {}

bool GCollectHost::IsAutoSaveEnabled() const {
    return false;
}

void GCollectHost::RestartAutoSaveTimer() {}

void GCollectHost::StopAutoSaveTimerAndSave() {}

bool GCollectHost::IsAutomaticallyStoreRunsOn() const {
    return false;
}

bool GCollectHost::CanUpdateUI() const {
    return true;
}

void GCollectHost::SendToCurrentPageObjects(int32_t /*messageID*/, int32_t /*which*/) {}
// ---- Displays of sensor columns: no pages without an application.

std::vector<uint32_t> GCollectHost::GetPageIDs() const {
    return {};
}

// GetCartesianGraphs takes page 0 to mean every page, so a caller that passes this answer on
// without testing it asks about all pages and not about none.
uint32_t GCollectHost::GetCurrentPageID() const {
    return 0;
}

std::vector<SCollectGraph> GCollectHost::GetCartesianGraphs(uint32_t /*pageID*/) const {
    return {};
}

std::vector<SCollectMeter> GCollectHost::GetMeters(int32_t /*type*/) const {
    return {};
}

void GCollectHost::SetMeterColumn(uint32_t /*meterID*/, uint32_t /*columnID*/) {}

// 0 means that no object was made; test for it before using the result as a graph or meter ID.
uint32_t GCollectHost::CreatePageObject(int32_t /*insertCommand*/) {
    return 0;
}

void GCollectHost::SetGraphXColumn(uint32_t /*graphID*/, uint32_t /*columnID*/) {}

void GCollectHost::SetGraphYColumns(uint32_t /*graphID*/, const std::vector<uint32_t>& /*columnIDs*/) {}

void GCollectHost::ClearGraphColumns(uint32_t /*graphID*/) {}

void GCollectHost::SetGraphAxis(uint32_t /*graphID*/, int32_t /*axis*/, const SCollectAxis& /*settings*/) {}

std::vector<uint32_t> GCollectHost::GetObjectLinks(uint32_t /*objectID*/, bool /*yLinks*/) const {
    return {};
}

void GCollectHost::SetObjectLinks(uint32_t /*objectID*/, bool /*yLinks*/,
                                  const std::vector<uint32_t>& /*ids*/) {}

void GCollectHost::RequestAutoArrange(uint32_t /*pageID*/) {}

// Unlike its neighbours this answer is looked up, anew at each call, and
// SetManualSensorConfiguration has no effect on it in this class. The match is exact: 1 gives
// true, while 0 or 2 gives false.
bool GCollectHost::IsManualSensorConfiguration() const {
    return GetStringNumberByKey(L"IDSX_MANUAL_SENSOR_CONFIG", 0.0) == 1.0;
}

bool GCollectHost::HasPageObjectOfType(int32_t /*type*/) const {
    return false;
}

uint32_t GCollectHost::CreatePageObjectOnPage(uint32_t /*pageID*/, int32_t /*insertCommand*/) {
    return 0;
}

void GCollectHost::AddGraphYColumn(uint32_t /*graphID*/, uint32_t /*columnID*/) {}

void GCollectHost::RemoveGraphYColumn(uint32_t /*graphID*/, uint32_t /*columnID*/) {}

void GCollectHost::AddGraphRightYAxisColumn(uint32_t /*graphID*/, uint32_t /*columnID*/) {}

void GCollectHost::RemoveGraphRightYAxisColumn(uint32_t /*graphID*/, uint32_t /*columnID*/) {}

void GCollectHost::SetGraphAutoscaleMode(uint32_t /*graphID*/, int32_t /*mode*/) {}

void GCollectHost::SetGraphPointProtectors(uint32_t /*graphID*/, bool /*shown*/) {}

void GCollectHost::SetGraphConnectLines(uint32_t /*graphID*/, bool /*connected*/) {}

void GCollectHost::SetGraphTitle(uint32_t /*graphID*/, const std::wstring& /*title*/) {}

void GCollectHost::LinkGraphXAxes(uint32_t /*pageID*/, const std::vector<uint32_t>& /*graphIDs*/) {}

void GCollectHost::InvalidatePage(uint32_t /*pageID*/) {}

void GCollectHost::SelectAllOnPage(uint32_t /*pageID*/, bool /*selected*/) {}

bool GCollectHost::HasSelectionOnPage(uint32_t /*pageID*/) const {
    return false;
}

GCollectHost& GetCollectHost() {
    // Loaded once into a local, so the pointer tested is the one dereferenced even if another
    // thread swaps hosts in between. The acquire pairs with the release in SetCollectHost, making
    // the host's construction visible to the thread that finds it.
    GCollectHost* host = gHost.load(std::memory_order_acquire);
    return host != nullptr ? *host : gNoApplication;
}

GCollectHost* SetCollectHost(GCollectHost* host) {
    // The release half publishes the new host, and the acquire half lets the caller see what other
    // threads wrote before installing the old one. The fallback is never returned, only null in
    // its place: installing A and then B returns null and then A, and passing A back restores it.
    return gHost.exchange(host, std::memory_order_acq_rel);
}

// ---- Sensor conflicts.

bool GCollectHost::IsDocumentOpenedAsTemplate() const {
    return false;
}

bool GCollectHost::IsDocumentSensorConflictEnabled() const {
    return false;
}

// ---- Runs and columns.

bool GCollectHost::IsAutomaticSetupEnabled() const {
    return true;
}

// An empty result means that no constant exists, so it must not be used as a constant's name.
std::wstring GCollectHost::AddPhotogateDistanceConstant(double /*value*/, double /*increment*/,
                                                        const std::wstring& /*units*/) {
    return std::wstring();
}

std::wstring GCollectHost::AddMathConstant(const std::wstring& /*name*/, double /*value*/,
                                           double /*increment*/, const std::wstring& /*units*/) {
    return std::wstring();
}

// Has no result, so a caller cannot learn from it whether a constant was changed.
void GCollectHost::SetMathConstantValue(const std::wstring& /*name*/, double /*value*/, double /*increment*/,
                                        const std::wstring& /*units*/) {}

bool GCollectHost::ShowConstantOnCurrentPage(const std::wstring& /*name*/) {
    return false;
}

// ---- Runs stored on devices: no document without an application.

bool GCollectHost::HasDocument() const {
    return false;
}

std::vector<uint32_t> GCollectHost::ImportDocumentDataSets(const std::wstring& /*path*/,
                                                           uint32_t* baseColumnID) {
    // The output is optional, but when given it is written even though nothing is imported, so the
    // caller never reads an unset value; 0 stands for no independent column.
    if (baseColumnID != nullptr)
        *baseColumnID = 0;
    return {};
}

void GCollectHost::EnsureColumnsAreGraphed(const std::vector<std::pair<uint32_t, uint32_t>>& /*pairs*/,
                                           bool /*allowNewGraph*/) {}

bool GCollectHost::OpenDocumentChosenByUser() {
    return false;
}

// False here, as in OpenDocumentChosenByUser, means that no document has been replaced.
bool GCollectHost::OpenDocumentFile(const std::wstring& /*path*/) {
    return false;
}

void GCollectHost::ForgetDocumentFile() {}

void GCollectHost::WritePreferences() {}
