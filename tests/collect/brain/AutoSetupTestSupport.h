#pragma once
// What the set-up, firmware and activity-guard tests share: a live source whose live readouts,
// identification, firmware, battery and built-in sensor the test sets (its calls counted), a collect
// host playing the open document and the application's settings, and an application that records
// the messages it is sent.

#include "collect/brain/GCollectHost.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/SAutoIDValue.h"
#include "core/GObjectTypes.h"
#include "devices/GPortRef.h"

#include "StatefulKDXSource.h"
#include "support/TestApplication.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

class LiveSource : public StatefulKDXSource {
public:
    explicit LiveSource(GStdObject* parent, int32_t kind = kTypeSourceKDXTessaro)
        : StatefulKDXSource(kind, parent) {
        SetVersion(1.0, L"");
    }
    // Online on a USB port of the location, its device open.
    void PlugIn(const std::wstring& location) {
        SetPortRef(GPortRef(GPortRef::kPortUSB, location, location, GPortRef::kMakerVendorID, 1));
        SetActivityState(true, false, false);
    }
    int32_t KDXStartLiveReadouts() override {
        ++liveStarts;
        if (GetDeviceIO() != nullptr)
            SetActivityState(true, false, true);
        return 1;
    }
    void KDXStopLiveReadouts() override {
        ++liveStops;
        if (GetDeviceIO() != nullptr && IsDeviceOpen())
            SetActivityState(true, false, false);
    }
    void AutoIDAllChannels(std::vector<SAutoIDValue>* values) override {
        ++identifications;
        *values = identified;
    }
    bool SupportsFirmwareUpdate() const override { return canUpdate; }
    double GetFirmwareFileVersion() const override { return newest; }
    double GetRequiredFirmwareVersion() const override { return required; }
    std::wstring GetFirmwareFilePattern() const override { return L"base-tb*.hex"; }
    void StartFirmwareUpdate() override {
        ++firmwareStarts;
        m_firmwareUpdating = true;
    }
    void SetUpdating(bool on) { m_firmwareUpdating = on; }
    bool IsBatteryStatusOK() override { return batteryOK; }
    std::wstring GetBuiltInSensorIDName() const override { return builtIn; }
    void KDXCreateCollectHandler() override { ++handlerRebuilds; }
    void UpdateChannelsInUse() override { ++channelUpdates; }

    std::vector<SAutoIDValue> identified;
    bool canUpdate = false;
    double newest = 0.0;
    double required = 0.0;
    bool batteryOK = true;
    std::wstring builtIn;
    int liveStarts = 0;
    int liveStops = 0;
    int identifications = 0;
    int firmwareStarts = 0;
    int handlerRebuilds = 0;
    int channelUpdates = 0;
};

// The open document and the application's settings as the test sets them.
class SetupHost : public GCollectHost {
public:
    bool HasDocument() const override { return hasDocument; }
    int GetDocumentCreatorApplication() const override { return creator; }
    bool IsManualSensorConfiguration() const override { return manual; }
    void SetManualSensorConfiguration(bool on) override { manual = on; }
    bool AreCollectionSettingsFromFile() const override { return settingsFromFile; }
    void ClearFollowSensorsWithoutAsking() override { ++followClears; }
    void WritePreferences() override { ++preferenceWrites; }
    void PreventSleep() override { ++sleepPrevented; }
    void AllowSleep() override { ++sleepAllowed; }
    bool CanUpdateUI() const override { return canUpdateUI; }

    bool hasDocument = true;
    int creator = 1;
    bool manual = false;
    bool settingsFromFile = false;
    bool canUpdateUI = true;
    int followClears = 0;
    int preferenceWrites = 0;
    int sleepPrevented = 0;
    int sleepAllowed = 0;
};

// Records the ids it is sent, with the source ID of 542.
class RecordingApplication : public TestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        ids.push_back(messageID);
        if (messageID == 542 && data != nullptr)
            destroyedIDs.push_back(*static_cast<const uint32_t*>(data));
        return TestApplication::Message(messageID, data);
    }
    int Count(int32_t id) const { return int(std::count(ids.begin(), ids.end(), id)); }
    std::vector<int32_t> ids;
    std::vector<uint32_t> destroyedIDs;
};
