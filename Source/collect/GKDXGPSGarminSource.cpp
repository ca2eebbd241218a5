// The GPS receiver source: its core, the core's position readouts and the location taken from it.
#include "collect/GKDXGPSGarminSource.h"

#include "collect/GKDXBrain.h"
#include "collect/GKDXCollectHandlerGPSGarmin.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"

#include <utility>

namespace {
const char* const kSourceFile = "GKDXGPSGarminSource";
} // namespace

// The core is created with the source, and SetGPSCore refuses null, so fCore holds a core for the
// source's whole life.
GKDXGPSGarminSource::GKDXGPSGarminSource(GStdObject* parent)
    : GKDXSource(kTypeSourceKDXGPSGarmin, parent), fCore(std::make_unique<GKDXGPSCore>(this)) {}

GKDXGPSGarminSource::~GKDXGPSGarminSource() {
    // The collect worker reads the core and the location: it ends before they go.
    DeleteCollectHandlers();
}

// The old handlers go before the new one is added, so the new one takes index 0, which the
// assertion then checks.
void GKDXGPSGarminSource::KDXCreateCollectHandler() {
    StopDataGeneration();
    DeleteCollectHandlers();
    KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerGPSGarmin>(this));
    Assert(GetCollectHandler(0) != nullptr, kSourceFile, "KDXCreateCollectHandler", __LINE__);
}

// The assertion does not replace the return value, so callers still test the pointer for null.
GKDXGPSCore* GKDXGPSGarminSource::GPSCore() const {
    Assert(fCore != nullptr, kSourceFile, "GPSCore", __LINE__, L"GPSCore");
    return fCore.get();
}

void GKDXGPSGarminSource::SetGPSCore(std::unique_ptr<GKDXGPSCore> core) {
    if (core == nullptr) {
        Trace(L"A GPS receiver source keeps its core: no core was given", kSourceFile, "SetGPSCore",
              __LINE__);
        return;
    }
    // The assignment destroys the previous core; pointers obtained earlier from GPSCore() are
    // invalid from here on.
    fCore = std::move(core);
}

void GKDXGPSGarminSource::GPSStartCollect() {
    if (GKDXGPSCore* core = GPSCore())
        core->BeginLiveReadouts();
}

void GKDXGPSGarminSource::StartGPSLiveReadouts() {
    if (GKDXGPSCore* core = GPSCore())
        core->BeginLiveReadouts();
}

void GKDXGPSGarminSource::StopGPSLiveReadouts() {
    if (GKDXGPSCore* core = GPSCore())
        core->EndLiveReadouts();
}

bool GKDXGPSGarminSource::UpdateGPSLocation() {
    UpdateLocation();
    return true;
}

// The position is first read into a local variable, so the lock is held only for the copy into
// fLocation and not while the core is asked. A result of 0 means the core had a position.
void GKDXGPSGarminSource::UpdateLocation() {
    SGPSPosition position;
    if (GKDXGPSCore* core = GPSCore(); core != nullptr && core->GetCurrentPosition(&position, false) == 0) {
        std::lock_guard<std::mutex> guard(fLocationMutex);
        fLocation = position;
        return;
    }
    // Offline or with the device closed, a missing position is expected and causes neither a stop
    // nor a trouble report.
    if (GetPortType() == GPortRef::kPortOffline || !IsDeviceOpen())
        return;
    // A receiver that stopped answering: the run cannot go on without it.
    if (IsCollecting())
        PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, "UpdateLocation",
                               __LINE__);
    // Reached whether or not a run is on; only the stop message depends on collecting.
    HandleTroubleCommunicating();
}

// Returns a copy made under the lock, so the caller can use it while the next update writes
// fLocation.
SGPSPosition GKDXGPSGarminSource::Location() const {
    std::lock_guard<std::mutex> guard(fLocationMutex);
    return fLocation;
}

// Each getter takes its own copy, so two calls in a row may see two different updates.
double GKDXGPSGarminSource::GetGPSLatitude() const {
    return Location().m_latitude;
}

double GKDXGPSGarminSource::GetGPSLongitude() const {
    return Location().m_longitude;
}

double GKDXGPSGarminSource::GetGPSAltitude() const {
    return Location().m_altitude;
}

double GKDXGPSGarminSource::GetGPSSpeed() const {
    return Location().m_speed;
}

double GKDXGPSGarminSource::GetGPSDirection() const {
    return Location().m_heading;
}
