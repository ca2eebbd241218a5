// Sleep and device power: the devices handed over safely before the computer sleeps, the power mode
// that follows a collection, and the older interface's enhanced timing set on all of them.
#include "collect/brain/GKDXBrain.h"
#include "collect/brain/SDeviceFamily.h"

#include "collect/framework/GKDXSource.h"
#include "collect/multichannel/GKDXTessaroSource.h"

#include "core/GMessenger.h"
#include "core/GObjectTypes.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"

#include <chrono>
#include <string>
#include <thread>

namespace {

constexpr char kSourceFile[] = "GKDXBrain_Sleep.cpp";

// Rounds of message delivery, 100 microseconds apart, a firmware update gets to end before sleep.
constexpr int32_t kFirmwareEndRounds = 10;
constexpr auto kFirmwareEndPause = std::chrono::microseconds(100);

// The devices a sleep would lose. The families below are the ones that no bus lists again after the
// wake-up; they go whenever they sit on a port. Of the others, Bluetooth links and the maker's USB
// devices go; serial devices stay connected.
bool IsDisconnectedForSleep(const GKDXSource& source) {
    const int32_t portType = source.GetPortType();
    const SDeviceFamily* family = FindDeviceFamily(source.GetInterfaceKind());
    if (family != nullptr && family->lostInSleepOnAnyPort)
        return portType != GPortRef::kPortOffline;
    return portType == GPortRef::kPortBluetooth ||
           (portType == GPortRef::kPortUSB && source.GetPortRef().GetNumber1() == GPortRef::kMakerVendorID);
}

} // namespace

// Sleep and wake: all activity stops before sleep and the sources come back after it.
// Before sleep: what ran is noted, every activity stops, the settings are saved whole for 623,
// firmware updates are let end (at most ten short rounds of message delivery), the devices that
// can hold an identifier take the source's ID, and the devices the sleep would lose are
// disconnected and sleep-marked: a balance, spectrometer, GPS receiver of the maker or power
// meter on any port, any other device on Bluetooth or on USB with the maker's vendor id.
void GKDXBrain::HandleSleepDemand() {
    m_bCollectingAtSleep = m_bCollecting;
    m_bLiveReadoutsAtSleep = AreLiveReadoutsRunning();
    StopSourceActivity(0);
    m_savedCollectionRecord = *fCollectionRecord;

    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        if (!Assert(source != nullptr, kSourceFile, "HandleSleepDemand", __LINE__,
                    L"A listed source is missing"))
            continue;
        if (source->IsFirmwareUpdating()) {
            source->SetFirmwareUpdating(false);
            // The messages delivered here may end the update (312) or take the source away (267).
            for (int32_t round = 0; round < kFirmwareEndRounds; ++round) {
                source = GetSourceByID(id);
                if (source == nullptr || !source->HasFirmwareUpdater())
                    break;
                DeliverAllPendingMessages();
                std::this_thread::sleep_for(kFirmwareEndPause);
            }
            source = GetSourceByID(id);
            if (source == nullptr) {
                Trace(L"A source went while its firmware update ended", kSourceFile, "HandleSleepDemand",
                      __LINE__);
                continue;
            }
        }
        if (source->SupportsSleep()) {
            const std::wstring identifier = std::to_wstring(source->GetID());
            source->SetSleepTime(identifier);
            source->SetSerialNumber(identifier);
            // The wake-up finds the device again by this text.
            source->SetDeviceIDText(identifier);
        }
        if (IsDisconnectedForSleep(*source)) {
            // No bus lists a serial device after the wake-up: the source opens its port again then.
            source->SetReconnectOnWake(source->GetPortType() == GPortRef::kPortSerial);
            source->SetSleepMark(true);
            DisconnectKDXSource(id);
        }
    }
}

// Around a collection: every source chooses its power mode before the start and is kept powered
// after the stop.
void GKDXBrain::SavePowerMode() {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        if (Assert(source != nullptr, kSourceFile, "SavePowerMode", __LINE__, L"A listed source is missing"))
            source->SavePowerMode();
    }
}

void GKDXBrain::PowerAlwaysOn() {
    for (uint32_t id : GetKDXSourceIDs(0)) {
        GKDXSource* source = GetSourceByID(id);
        if (Assert(source != nullptr, kSourceFile, "PowerAlwaysOn", __LINE__, L"A listed source is missing"))
            source->PowerAlwaysOn();
    }
}

// Sets the enhanced-timing flag of every older-interface source.
void GKDXBrain::SetEnhancedTimingForAllTessaros(bool on) {
    for (uint32_t id : GetKDXSourceIDs(kTypeSourceKDXTessaro)) {
        auto* source = dynamic_cast<GKDXTessaroSource*>(GetSourceByID(id));
        if (Assert(source != nullptr, kSourceFile, "SetEnhancedTimingForAllTessaros", __LINE__,
                   L"An older-interface source of another class"))
            source->SetEnhancedTiming(on);
    }
}
