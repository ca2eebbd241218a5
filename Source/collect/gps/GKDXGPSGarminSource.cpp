// The GPS receiver source: its core, the core's position readouts and the fix taken from it, the
// collect handler, the channel sensors and the document element.
#include "collect/gps/GKDXGPSGarminSource.h"

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/gps/GKDXCollectHandlerGPSGarmin.h"
#include "collect/gps/GKDXGPSCoreGarmin.h"
#include "collect/gps/GKDXGPSCoreNMEA.h"
#include "collect/settings/GCollectionRecord.h"
#include "core/GFileIO.h"
#include "core/GFileIO_Tags.h"
#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "core/StLowerBroadcastLevel.h"

#include <utility>

namespace {
// Holds the one protocol core and passes the source's work to it, so that changing the receiver's
// protocol means changing the core object. Positions travel from the core through UpdateLocation
// into fFix, and the getters answer from that copy without touching the core. The connection test
// in the source's other file swaps cores through SetGPSCore and then has the collect handler made
// here. Whoever swaps the core must first stop the worker that reads it.
const char* const kSourceFile = "GKDXGPSGarminSource";
} // namespace

GKDXGPSGarminSource::GKDXGPSGarminSource(GStdObject* parent)
    : GKDXGPSSource(kTypeSourceKDXGPSGarmin, parent), fCore(std::make_unique<GKDXGPSCore>(this)) {
    // The version stays at -1.0 until a connection test succeeds and sets the receiver's own.
    SetVersion(-1.0, std::wstring());
}

GKDXGPSGarminSource::~GKDXGPSGarminSource() {
    // The collect worker reads the core and the fix: it ends before they go, and the transport the
    // core reads through goes after it.
    DeleteCollectHandlers();
    fCore.reset();
}

// ---- Document element.

void GKDXGPSGarminSource::WriteToXKDXStream(std::wostream& out) {
    WriteStartTag(out, kTagKDXGPSGarminSource, true);
    GKDXSource::WriteToXKDXStream(out);
    WriteEndTag(out, kTagKDXGPSGarminSource, true);
}

bool GKDXGPSGarminSource::ProcessTag(GFileIO& reader, int32_t tag) {
    // Reading the element changes nothing that others must hear of.
    StLowerBroadcastLevel quiet(this);
    // The lowered level lasts until this call returns, so it covers all that the base class reads.
    return GKDXSource::ProcessTag(reader, tag);
}

// ---- Collect handler, sensors, sample period.

void GKDXGPSGarminSource::KDXCreateCollectHandler() {
    // Data generation stops before its handlers are deleted, and they are deleted before the new
    // one is added, so that the new handler is number 0, the one the connection code asks for.
    StopDataGeneration();
    DeleteCollectHandlers();
    KDXAddCollectHandler(std::make_unique<GKDXCollectHandlerGPSGarmin>(this));
    Assert(GetCollectHandler(0) != nullptr, kSourceFile, "KDXCreateCollectHandler", __LINE__, L"");
}

void GKDXGPSGarminSource::ConnectIdentifiedSensors() {
    GKDXBrain* brain = FindKDXBrain();
    if (brain == nullptr)
        return;
    // Both ends of the channel range are included.
    for (int32_t channel = kFirstGPSChannel; channel <= kLastGPSChannel; ++channel)
        brain->ConnectSensorToChannel(GetID(), channel, GetSensorIDNameFromChannelIndex(channel), 0, false);
    // The sensors are connected first because the defaults are chosen from them.
    if (GetCollectHost().IsAutomaticSetupEnabled() &&
        brain->GetCollectionRecord().m_collectionMode == GCollectionRecord::kModeFullSpectrum)
        brain->SetCollectionDefaultsFromSensors();
}

void GKDXGPSGarminSource::AddDefaultSensors() {
    ConnectIdentifiedSensors();
}

double GKDXGPSGarminSource::GetShortestSamplePeriod(double /*duration*/, bool /*sampleAtZero*/,
                                                    bool /*triggered*/) const {
    const GKDXGPSCore* core = GPSCore();
    // The arguments play no part: the core alone sets the limit, with 1.0 as the answer when there
    // is none.
    return core != nullptr ? core->GetMinimumSamplePeriod() : 1.0;
}

// ---- The core.

GKDXGPSCore* GKDXGPSGarminSource::GPSCore() const {
    // The assertion does not replace the result, which may still be null; callers therefore test
    // the pointer as well.
    Assert(fCore != nullptr, kSourceFile, "GPSCore", __LINE__, L"");
    return fCore.get();
}

void GKDXGPSGarminSource::SetGPSCore(std::unique_ptr<GKDXGPSCore> core) {
    if (core == nullptr) {
        Trace(L"A GPS receiver source keeps its core: no core was given", kSourceFile, "SetGPSCore",
              __LINE__);
        return;
    }
    // The former core is destroyed here, so a pointer taken earlier from GPSCore() must not be
    // used afterwards.
    fCore = std::move(core);
    // The new core is asked afresh whether the receiver holds stored data.
    SetRemoteDataAnswer(false, false);
}

void GKDXGPSGarminSource::InstallBaseCore() {
    SetGPSCore(std::make_unique<GKDXGPSCore>(this));
}

void GKDXGPSGarminSource::InstallGarminCore() {
    SetGPSCore(std::make_unique<GKDXGPSCoreGarmin>(this));
}

// The core is only made here; the connection test installs it and discards it again if no receiver
// answers.
std::unique_ptr<GKDXGPSCore> GKDXGPSGarminSource::MakeConnectionCore() {
    return std::make_unique<GKDXGPSCoreGarmin>(this);
}

std::unique_ptr<GKDXGPSCore> GKDXGPSGarminSource::MakeSentenceConnectionCore() {
    return std::make_unique<GKDXGPSCoreNMEA>(this);
}

void GKDXGPSGarminSource::InstallNMEACore() {
    SetGPSCore(std::make_unique<GKDXGPSCoreNMEA>(this));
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

// ---- The fix.

bool GKDXGPSGarminSource::UpdateGPSLocation() {
    SGPSPosition position;
    // The local position is dropped: the useful results are the kept fix and the answer, which
    // TookNewGPSReport reads.
    fLastLocationAnswer = UpdateLocation(&position, false);
    return true;
}

bool GKDXGPSGarminSource::TookNewGPSReport() const {
    // Only an answer of 1 gives false; 0 and -1 both give true, as does the initial 0 before any
    // update.
    return fLastLocationAnswer != 1;
}

int32_t GKDXGPSGarminSource::UpdateLocation(SGPSPosition* position, bool wait) {
    SGPSPosition taken;
    GKDXGPSCore* core = GPSCore();
    // The core is asked before the lock is taken, so a call that waits for the receiver does not
    // hold up a thread reading the fix.
    const int32_t answer = core != nullptr ? core->GetCurrentPosition(&taken, wait) : -1;
    if (answer != -1) {
        // An answer of 1 brought nothing new, so the idle watch is not told, though the core's
        // position is still stored below.
        if (answer == 0)
            fIdleWatch.Heard();
        if (position != nullptr)
            *position = taken;
        std::lock_guard<std::mutex> guard(fFixMutex);
        fFix = taken;
        return answer;
    }
    // Without an open device the lack of a position is expected, so nothing is stopped or
    // reported.
    if (GetPortType() == GPortRef::kPortOffline || !IsDeviceOpen())
        return -1;
    // A receiver that stopped answering: the run cannot go on without it.
    if (IsCollecting())
        PostAsyncMessageNoData(kBrainObjectID, kMsgKDXStopCollection, kSourceFile, "UpdateLocation",
                               __LINE__);
    // The trouble is handled whether or not a run was going; fFix is not touched on this path and
    // keeps the last position.
    HandleTroubleCommunicating();
    return -1;
}

SGPSPosition GKDXGPSGarminSource::Fix() const {
    // The whole fix is copied under the lock, so its values belong together and the lock is
    // released before the caller uses them.
    std::lock_guard<std::mutex> guard(fFixMutex);
    return fFix;
}

double GKDXGPSGarminSource::GetGPSLatitude() const {
    // Reading the kept copy never waits for the receiver; the other getters work the same way.
    return Fix().m_latitude;
}

double GKDXGPSGarminSource::GetGPSLongitude() const {
    return Fix().m_longitude;
}

double GKDXGPSGarminSource::GetGPSAltitude() const {
    return Fix().m_altitude;
}

double GKDXGPSGarminSource::GetGPSSpeed() const {
    return Fix().m_speed;
}

double GKDXGPSGarminSource::GetGPSHeading() const {
    return Fix().m_heading;
}

double GKDXGPSGarminSource::GetGPSHorizontalError() const {
    return Fix().m_horizontalError;
}
