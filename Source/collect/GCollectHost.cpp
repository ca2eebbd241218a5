// The collection layer's host: the answers without an application and the installed host.
#include "collect/GCollectHost.h"

#include <atomic>

namespace {

// Supplies the answers the collection layer gets when no application is present. The base-class
// bodies are complete defaults: questions return fixed values and commands do nothing, so a
// derived host overrides just what it can serve. GetCollectHost falls back to this object while
// gHost is null, which spares callers a null check.
GCollectHost gNoApplication;
std::atomic<GCollectHost*> gHost{nullptr};

} // namespace

GCollectHost::~GCollectHost() = default;

double GCollectHost::GetTemperatureInCelsius() const {
    return 20.0;
}

// The string is left untouched, so a caller may use it only after a true result.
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

void GCollectHost::SetLastGoodAutoOpenPortNames(const std::wstring& /*names*/) {}

void GCollectHost::SendToCurrentPage(int32_t /*messageID*/, void* /*data*/) {}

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

// One load serves both the test and the dereference, so a swap on another thread cannot put a null
// between them. The acquire pairs with the release in SetCollectHost, making the host's
// construction visible here.
GCollectHost& GetCollectHost() {
    GCollectHost* host = gHost.load(std::memory_order_acquire);
    return host != nullptr ? *host : gNoApplication;
}

// Ownership stays with the caller, and a replaced host is not deleted. Passing the returned
// pointer back later reinstalls the previous host.
GCollectHost* SetCollectHost(GCollectHost* host) {
    return gHost.exchange(host, std::memory_order_acq_rel);
}

// ---- Runs and columns.

bool GCollectHost::IsAutomaticSetupEnabled() const {
    return true;
}

std::wstring GCollectHost::AddPhotogateDistanceConstant(double /*value*/, double /*increment*/,
                                                        const std::wstring& /*units*/) {
    return std::wstring();
}
