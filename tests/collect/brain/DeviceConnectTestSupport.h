#pragma once
// What the tests of source creation, device connection and hot plug share: an application that
// records what reaches it (and each new source's name as it is announced), a collection host that
// plays the preferences, the sleep state and the dialogs, the single-sensor stand-in library reset
// around each test, a log file read back, and the brain under test.

#include "collect/brain/GCollectHost.h"
#include "collect/brain/GKDXBrain.h"
#include "collect/framework/GKDXSource.h"
#include "collect/sensors/GKDXSensorMap.h"
#include "core/GMessenger.h"
#include "core/GObjectRegistry.h"
#include "core/GTextUtils_Convert.h"
#include "core/GTextUtils_Resources.h"
#include "core/GUtils.h"
#include "devices/GPortRef.h"
#include "devices/GUSBDevices.h"
#include "devices/standin/ZedIO.h"

#include "TestSupport.h"
#include "support/TestApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

constexpr int32_t kZandleProduct = 3;
constexpr int32_t kTervolaProduct = 2;
constexpr int32_t kVantrelProduct = 4;

// The application: the ids it receives, and the name a source has when 543 announces it.
class DeviceTestApplication : public TestApplication {
public:
    int32_t Message(int32_t messageID, void* data) override {
        ids.push_back(messageID);
        if (messageID == kMsgKDXSourceCreated && data != nullptr)
            if (const auto* source =
                    dynamic_cast<const GKDXSource*>(GetObjectByID(*static_cast<const uint32_t*>(data))))
                announcedNames.push_back(source->GetPortName());
        return TestApplication::Message(messageID, data);
    }
    int Count(int32_t id) const { return int(std::count(ids.begin(), ids.end(), id)); }
    std::vector<int32_t> ids;
    std::vector<std::wstring> announcedNames;
};

// The preferences' auto-open ports, the sleep state, dialogs and the sensor-setup windows shown.
class DeviceTestHost : public GCollectHost {
public:
    std::wstring GetLastGoodAutoOpenPortNames() const override { return autoOpen; }
    void SetLastGoodAutoOpenPortNames(const std::wstring& names) override { storedAutoOpen = names; }
    bool IsApplicationAsleep() const override { return asleep; }
    bool IsInModalDialog() const override { return inDialog; }
    void ShowSensorSetupWindow(uint32_t sourceID) override { shownSetupWindows.push_back(sourceID); }
    void SetDocumentModified() override { ++modified; }
    // A new document of this program, which follows the connected sensors.
    bool HasDocument() const override { return true; }
    int GetDocumentCreatorApplication() const override { return 1; }
    bool IsDocumentOpenedAsTemplate() const override { return true; }

    std::wstring autoOpen;
    std::wstring storedAutoOpen;
    bool asleep = false;
    bool inDialog = false;
    std::vector<uint32_t> shownSetupWindows;
    int modified = 0;
};

// The log file while alive; Text closes it and reads what was logged.
class StLogFile {
public:
    StLogFile() : fName(OpenLogFile()) {}
    ~StLogFile() { CloseLogFile(); }
    StLogFile(const StLogFile&) = delete;
    StLogFile& operator=(const StLogFile&) = delete;
    std::string Text() {
        CloseLogFile();
        return fName.empty() ? std::string() : ReadTestFile(WideToUTF8String(fName));
    }

private:
    std::wstring fName;
};

// The brain on its own application and collect host, the stand-in library reset around each test.
template <class Application = DeviceTestApplication, class Host = DeviceTestHost>
class DeviceTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::wstring text;
        if (!FindStringByKey(L"IDSX_DEFAULT_EQ_VAR_SUB", text))
            OSInitResourceStrings();
        ZedIOStandIn_Reset();
        GKDXBrain::ForgetFirstStart();
        fPreviousHost = SetCollectHost(&fHost);
    }
    void TearDown() override {
        SetCollectHost(fPreviousHost);
        DeleteAllPendingMessages();
        ZedIOStandIn_Reset();
        GKDXBrain::ForgetFirstStart();
    }
    // A device of the maker's family product on the stand-in library, listed and answering.
    static GPortRef AddDevice(const std::string& name, int32_t product = kZandleProduct) {
        ZedIOStandIn_AddMeasuringDevice(name, GPortRef::kMakerVendorID, uint32_t(product),
                                        [](int64_t, int64_t sample) { return int32_t(sample); });
        return UsbPort(name, product);
    }
    static GPortRef UsbPort(const std::string& name, int32_t product = kZandleProduct) {
        const std::wstring wide = UTF8ToWideString(name);
        return GPortRef(GPortRef::kPortUSB, wide, wide, GPortRef::kMakerVendorID, product);
    }
    void Plug(const GPortRef& port) {
        GPortRef copy = port;
        fBrain.Message(kMsgKDXUSBPlugged, static_cast<GFileRef*>(&copy));
    }
    void Unplug(const GPortRef& port) {
        GPortRef copy = port;
        fBrain.Message(kMsgKDXUSBUnplugged, static_cast<GFileRef*>(&copy));
    }
    // The sources of the type (every device source for 0), in the source server's order.
    std::vector<GKDXSource*> Sources(int32_t type = 0) const {
        std::vector<GKDXSource*> sources;
        for (uint32_t id : fBrain.GetKDXSourceIDs(type))
            if (GKDXSource* source = fBrain.GetSourceByID(id))
                sources.push_back(source);
        return sources;
    }
    std::vector<std::wstring> Names(int32_t type = 0) const {
        std::vector<std::wstring> names;
        for (const GKDXSource* source : Sources(type))
            names.push_back(source->GetPortName());
        return names;
    }
    GKDXSource* SourceAt(const std::string& location) const {
        for (GKDXSource* source : Sources())
            if (source->GetPortRef().GetLocation() == UTF8ToWideString(location))
                return source;
        return nullptr;
    }

    Application fApp;
    GKDXBrain fBrain{&fApp};
    Host fHost;
    GCollectHost* fPreviousHost = nullptr;
};
using DeviceTestBase = DeviceTestFixture<>;
